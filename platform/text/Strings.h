// TStrings and TStringList: the list of text lines with an object per line that the whole
// system passes around. Text is joined with CR LF; loading accepts CR LF, LF or CR.
// Files are code page 950 bytes; file names are the system's text (converted at the OS edge).
#pragma once

#include "platform/text/System.h"

#include <string_view>
#include <vector>

class TStrings : public TObject {
public:
    virtual int Count() const = 0;
    virtual AnsiString Get(int index) const = 0;
    virtual void Put(int index, const AnsiString& s);
    virtual TObject* GetObject(int index) const;
    virtual void PutObject(int index, TObject* object);
    virtual int Add(const AnsiString& s);
    virtual int AddObject(const AnsiString& s, TObject* object);
    virtual void Insert(int index, const AnsiString& s) = 0;
    virtual void InsertObject(int index, const AnsiString& s, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(std::string_view s) const;  // case-insensitive unless a list says otherwise
    virtual void Exchange(int a, int b);
    void Move(int from, int to);
    int IndexOfObject(const TObject* object) const;
    void Append(const AnsiString& s) { Add(s); }
    virtual void AddStrings(const TStrings& other);
    virtual void Assign(const TStrings& other);
    bool Equals(const TStrings& other) const;

    AnsiString operator[](int index) const { return Get(index); }
    AnsiString Strings(int index) const { return Get(index); }

    // "Name=Value" lines.
    AnsiString Names(int index) const;
    AnsiString ValueFromIndex(int index) const;
    AnsiString Values(std::string_view name) const;
    void SetValue(std::string_view name, const AnsiString& value);
    int IndexOfName(std::string_view name) const;

    // Every line followed by CR LF.
    virtual AnsiString Text() const;
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    virtual void SetText(std::string_view text);
    AnsiString CommaText() const;
    void SetCommaText(std::string_view text);
    AnsiString DelimitedText(char delimiter, char quote = '"') const;

    // Raise EFOpenError / EFCreateError naming the file when it cannot be read or written.
    // Saving writes a temporary file beside the target and renames it, so a failed save
    // never loses the old file.
    virtual void LoadFromFile(const AnsiString& fileName);
    virtual void SaveToFile(const AnsiString& fileName) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

protected:
    // Called around every change; while updating, only the outermost bracket notifies.
    virtual void SetUpdateState(bool updating);
    int updateCount_ = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(const TStringList& other) : TStrings() { Assign(other); }
    TStringList& operator=(const TStringList& other) { Assign(other); return *this; }

    int Count() const override { return static_cast<int>(items_.size()); }
    AnsiString Get(int index) const override;
    const AnsiString& At(int index) const;  // no copy; raises like Get
    void Put(int index, const AnsiString& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    int Add(const AnsiString& s) override;
    int AddObject(const AnsiString& s, TObject* object) override;
    void Insert(int index, const AnsiString& s) override;
    void InsertObject(int index, const AnsiString& s, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(std::string_view s) const override;
    void Exchange(int a, int b) override;
    void SetText(std::string_view text) override;
    void Assign(const TStrings& other) override;

    // Binary search of a sorted list; Index is where S is or would be inserted.
    bool Find(std::string_view s, int& index) const;
    void Sort();
    using TCompare = int (*)(const TStringList& list, int a, int b);
    void CustomSort(TCompare compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    virtual void Changed();
    virtual void Changing();
    int CompareStrings(std::string_view a, std::string_view b) const;

private:
    struct Item {
        AnsiString text;
        TObject* object = nullptr;
    };
    void CheckIndex(int index, bool allowEnd = false) const;
    void InsertItem(int index, const AnsiString& s, TObject* object);
    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

// The messages of the list errors, formatted with the index where they name one.
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SDuplicateString = "String list does not allow duplicates";
inline constexpr const char* SSortedListError = "Operation not allowed on sorted list";
