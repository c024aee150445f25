// The editor's line store: the text as line records that also cache what the painter and
// the highlighter ask for on every paint (the scanner state at the line's end, the length
// after tab expansion). Lines are numbered from 0 here; the editor counts from 1.
#pragma once

#include "editor/SynEditMiscProcs.h"
#include "editor/SynEditTypes.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Strings.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

VESK_DECLARE_EXCEPTION(ESynEditStringList, Exception)

enum TSynLineEndFormat : uint8_t { lefCRLF, lefLF, lefCR };

enum TSynEditStringFlag : uint8_t {
    slfHasTabs = 1,
    slfHasNoTabs = 2,
    slfExpandedLengthUnknown = 4,
};

// Hands over up to Size bytes of a text being loaded; 0 at its end.
using TReadPiece = std::function<size_t(char* buf, size_t size)>;

using TSynLinesChangeEvent = TMethodPtr<void(TObject* Sender, int Index, int Count)>;

class TSynEditStringList : public TStrings {
public:
    TSynEditStringList();
    ~TSynEditStringList() override;

    int Count() const override { return static_cast<int>(lines_.size()); }
    AnsiString Get(int index) const override;
    // The stored line itself, for readers of many lines that need no copy; empty outside the store.
    const AnsiString& Line(int index) const;
    void Put(int index, const AnsiString& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    int Add(const AnsiString& s) override;
    void AddStrings(const TStrings& source) override;
    void Insert(int index, const AnsiString& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    // The lines joined by CR LF, without a final line break.
    AnsiString Text() const override;

    int Capacity() const { return capacity_; }
    void SetCapacity(int value);

    void InsertLines(int index, int numLines);
    // Inserts the texts as lines at Index with one notice: a large insertion moves its
    // lines into the store instead of filling empty lines one at a time.
    void InsertStrings(int index, std::vector<AnsiString>&& texts);
    void DeleteLines(int index, int numLines);

    AnsiString ExpandedLine(int index);
    int ExpandedLineLength(int index);
    int LongestLineLength();

    TSynEditRange LineRange(int index) const;
    void SetLineRange(int index, TSynEditRange range);
    uint8_t LineFlags(int index) const;

    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int value);

    TSynLineEndFormat LineEndFormat = lefCRLF;

    void LoadFromStream(std::istream& stream);
    void SaveToStream(std::ostream& stream) const;
    void LoadFromFile(const AnsiString& fileName) override;
    // Replaces the file whole or leaves it untouched: the bytes go to a temporary file
    // that is renamed over the target.
    void SaveToFile(const AnsiString& fileName) const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;
    TNotifyEvent OnLinesCleared;
    TSynLinesChangeEvent OnLinesDeleted;
    TSynLinesChangeEvent OnLinesInserted;
    TSynLinesChangeEvent OnLinePut;

protected:
    void SetUpdateState(bool updating) override;

private:
    struct TSynEditStringRec {
        AnsiString Text;
        TObject* Data = nullptr;
        TSynEditRange Range = NullRange;
        int32_t ExpandedLength = -1;
        uint8_t Flags = slfExpandedLengthUnknown;
    };

    void CheckIndex(int index, int last) const;
    void Grow(int needed);
    void InsertItem(int index, AnsiString&& text);
    int AddLine(AnsiString&& text);
    void ComputeExpansion(TSynEditStringRec& rec) const;
    void LoadPieces(const TReadPiece& read, size_t lineBreaks);
    AnsiString SaveToBytes() const;

    std::vector<TSynEditStringRec> lines_;
    int capacity_ = 0;
    TConvertTabsProc convertTabs_;
    int indexOfLongestLine_ = -1;
    int tabWidth_ = 8;
};
