// TVeskINI: the navigator's settings file, kept in memory as its list of lines.
// Lookups match section and key names without regard to case; a ";END" line closes a
// section; every write saves the whole file at once. Operations never raise: a failure
// is shown in an error box captioned with the operation, and the object stays usable.
#pragma once

#include "platform/text/Strings.h"

#include <memory>

class TVeskINI : public TObject {
public:
    // Loads FileName when it exists.
    explicit TVeskINI(const AnsiString& FileName);

    // Starts afresh on FileName, as the constructor does; answers Loaded.
    bool LoadFormFile(const AnsiString& FileName);

    // The key names of Section in file order (trimmed, case as written); comments skipped.
    std::unique_ptr<TStringList> getSectionKeyList(const AnsiString& Section);
    // Value := the trimmed value of the first matching key line, '' when there is none.
    void GetProfileString(const AnsiString& Section, const AnsiString& Key, AnsiString& Value);
    // Line indexes; -1 when absent or nothing is loaded.
    int IndexOf(const AnsiString& Section, const AnsiString& Key);
    int IndexOfSection(const AnsiString& Section);
    // Writes "Key = Value" and saves; answers the line's index, -1 for the first write into
    // a missing file (which creates it) and when nothing was written. What a reload could
    // not read back the same (a line break anywhere, "=" in the key, "=" or "]" in the
    // section) is refused through the error box.
    int WriteProfileString(const AnsiString& Section, const AnsiString& Key, const AnsiString& Value);

    const TStringList& Lines() const { return lines_; }
    const AnsiString& FileName() const { return fileName_; }
    bool Loaded() const { return loaded_; }

private:
    void Load(const AnsiString& fileName);
    int FindKeyLine(const AnsiString& section, const AnsiString& key) const;
    int FindSection(const AnsiString& section) const;
    int EditKeyLine(const AnsiString& section, const AnsiString& key, const AnsiString& keyLine);
    void CreateFile(const AnsiString& section, const AnsiString& keyLine);
    void Save() const;

    TStringList lines_;
    AnsiString fileName_;
    bool loaded_ = false;
};
