#include "core/utCommon/VeskINI.h"

#include "core/utCommon/MessageBoxes.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"

#include <optional>

namespace {

constexpr size_t npos = std::string_view::npos;

// One header rule for every operation: a line whose trimmed text begins with "[" and that
// holds no "=". Every key line holds "=", so neither a "]" inside a value nor a key that
// begins with "[" makes a key line a header. The name is the text up to and including
// the first "]", trimmed and upper-cased.
std::optional<AnsiString> HeaderName(const AnsiString& line)
{
    AnsiString trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] != '[' || FindAnsi(trimmed, "=") != npos)
        return std::nullopt;
    size_t close = FindAnsi(trimmed, "]");
    return UpperCase(close == npos ? trimmed : trimmed.substr(0, close + 1));
}

bool IsHeader(const AnsiString& line) { return HeaderName(line).has_value(); }

// A ";END" line closes a section for lookups: the whole line, upper-cased, untrimmed.
bool IsEndLine(const AnsiString& line) { return UpperCase(line) == ";END"; }

AnsiString TargetHeader(const AnsiString& section) { return "[" + UpperCase(Trim(section)) + "]"; }

// Upper-cased, trimmed text before the first "="; '' for a line without "=".
AnsiString KeyName(const AnsiString& line)
{
    size_t eq = FindAnsi(line, "=");
    return eq == npos ? AnsiString() : UpperCase(Trim(std::string_view(line).substr(0, eq)));
}

AnsiString ValueOf(const AnsiString& line)
{
    size_t eq = FindAnsi(line, "=");
    return eq == npos ? AnsiString() : Trim(std::string_view(line).substr(eq + 1));
}

// A line that starts with ";" or "'" is a comment for the key list, so a key that begins
// with one is written one blank in; lookups trim it away.
AnsiString KeyLine(const AnsiString& key, const AnsiString& value)
{
    bool likeComment = !key.empty() && (key[0] == ';' || key[0] == '\'');
    return (likeComment ? " " : "") + key + " = " + value;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != npos; }

// What a write would store but a reload could not read back the same is refused: a line
// break splits the line, an "=" in a key moves the split, and an "=" or "]" in a section
// name breaks its header.
void CheckWritable(const AnsiString& section, const AnsiString& key, const AnsiString& value)
{
    if (HasLineBreak(section) || FindAnsi(section, "=") != npos || FindAnsi(section, "]") != npos)
        throw Exception("Invalid section name \"" + section + "\": it cannot hold \"=\", \"]\" or a line break");
    if (HasLineBreak(key) || FindAnsi(key, "=") != npos)
        throw Exception("Invalid key name \"" + key + "\": it cannot hold \"=\" or a line break");
    if (HasLineBreak(value))
        throw Exception("The value of key \"" + key + "\" cannot hold a line break");
}

// Runs an operation inside the settings file's trap: a failure is shown with the
// operation's caption and the help-context number, and the caller keeps what was reached.
template <class F>
void Trap(const char* operation, F&& body)
{
    AnsiString caption = AnsiString("TVeskINI.") + operation + "().Error ID = ";
    try {
        body();
    } catch (const Exception& e) {
        ErrorBox(caption + IntToStr(e.HelpContext()), e.Message());
    } catch (const std::exception& e) {
        ErrorBox(caption + "0", e.what());
    }
}

}  // namespace

TVeskINI::TVeskINI(const AnsiString& FileName)
{
    Trap("Create", [&] { Load(FileName); });
}

bool TVeskINI::LoadFormFile(const AnsiString& FileName)
{
    Trap("LoadFormFile", [&] { Load(FileName); });
    return loaded_;
}

void TVeskINI::Load(const AnsiString& fileName)
{
    lines_.Clear();
    fileName_ = fileName;
    loaded_ = false;
    if (!FileExists(fileName))
        return;
    lines_.SetText(ReadFileBytes(fileName));
    loaded_ = true;
}

std::unique_ptr<TStringList> TVeskINI::getSectionKeyList(const AnsiString& Section)
{
    auto keys = std::make_unique<TStringList>();
    Trap("getSectionKeyList", [&] {
        int header = FindSection(Section);
        if (header < 0)
            return;
        for (int i = header + 1; i < lines_.Count(); ++i) {
            const AnsiString& line = lines_.At(i);
            if (IsHeader(line))
                break;
            size_t eq = FindAnsi(line, "=");
            if (eq != npos && line[0] != '\'' && line[0] != ';')
                keys->Add(Trim(std::string_view(line).substr(0, eq)));
        }
    });
    return keys;
}

void TVeskINI::GetProfileString(const AnsiString& Section, const AnsiString& Key, AnsiString& Value)
{
    Value.clear();
    Trap("GetProfileString", [&] {
        int i = FindKeyLine(Section, Key);
        if (i >= 0)
            Value = ValueOf(lines_.At(i));
    });
}

int TVeskINI::IndexOf(const AnsiString& Section, const AnsiString& Key)
{
    int result = -1;
    Trap("IndexOf", [&] { result = FindKeyLine(Section, Key); });
    return result;
}

int TVeskINI::IndexOfSection(const AnsiString& Section)
{
    int result = -1;
    Trap("IndexOfSection", [&] { result = FindSection(Section); });
    return result;
}

// Searches the first block of the section; a later block of the same name only after
// another header or a ";END" line has closed the one before.
int TVeskINI::FindKeyLine(const AnsiString& section, const AnsiString& key) const
{
    if (!loaded_)
        return -1;
    AnsiString target = TargetHeader(section), targetKey = UpperCase(Trim(key));
    bool inside = false;
    for (int i = 0; i < lines_.Count(); ++i) {
        const AnsiString& line = lines_.At(i);
        std::optional<AnsiString> header = HeaderName(line);
        if (inside && (header || IsEndLine(line)))
            inside = false;
        else if (header && *header == target)
            inside = true;
        else if (inside && KeyName(line) == targetKey)
            return i;
    }
    return -1;
}

int TVeskINI::FindSection(const AnsiString& section) const
{
    if (!loaded_)
        return -1;
    AnsiString target = TargetHeader(section);
    for (int i = 0; i < lines_.Count(); ++i)
        if (HeaderName(lines_.At(i)) == target)
            return i;
    return -1;
}

int TVeskINI::WriteProfileString(const AnsiString& Section, const AnsiString& Key, const AnsiString& Value)
{
    int result = -1;
    Trap("WriteProfileString", [&] {
        CheckWritable(Section, Key, Value);
        if (loaded_) {
            result = EditKeyLine(Trim(Section), Trim(Key), KeyLine(Trim(Key), Value));
            Save();
        } else if (!Trim(fileName_).empty()) {
            CreateFile(Section, KeyLine(Key, Value));
        }
    });
    return result;
}

int TVeskINI::EditKeyLine(const AnsiString& section, const AnsiString& key, const AnsiString& keyLine)
{
    int i = FindKeyLine(section, key);
    if (i >= 0) {
        lines_.Put(i, keyLine);
        return i;
    }
    int header = FindSection(section);
    if (header >= 0) {
        int last = lines_.Count() - 1;
        if (header == last)
            return lines_.Add(keyLine);
        // A new key goes before the blank, header or ";END" line that ends the section's
        // keys: after a ";END" line lookups would never find it.
        int at = header + 1;
        for (int k = header + 1; k <= last; ++k) {
            const AnsiString& line = lines_.At(k);
            if (Trim(line).empty() || IsHeader(line) || IsEndLine(line)) {
                at = k;
                break;
            }
        }
        lines_.Insert(at, keyLine);
        return at;
    }
    if (lines_.Count() > 0 && !Trim(lines_.At(lines_.Count() - 1)).empty())
        lines_.Add("");
    lines_.Add("[" + section + "]");
    return lines_.Add(keyLine);
}

// The first write into a missing file makes it. A file that exists but was not loaded
// (it could not be read) is never overwritten, and nothing is kept unless the save worked,
// so a failed attempt cannot leave a second copy of the section behind.
void TVeskINI::CreateFile(const AnsiString& section, const AnsiString& keyLine)
{
    if (FileExists(fileName_))
        throw EFCreateError("Cannot create file \"" + fileName_ + "\". It exists but could not be read");
    TStringList created;
    created.Add("[" + section + "]");
    created.Add(keyLine);
    created.Add("");
    WriteFileBytes(fileName_, created.Text(), TFileAccess::OwnerOnly);
    lines_.Assign(created);
    loaded_ = true;
}

// The file holds passwords in plain text, so a new file is readable by its owner only.
void TVeskINI::Save() const { WriteFileBytes(fileName_, lines_.Text(), TFileAccess::OwnerOnly); }
