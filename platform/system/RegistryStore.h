// The registry's file: one section per key, "[HKEY_CURRENT_USER\Software\...]", then its
// values, one a line:
//   "Name"="text"   "Name"=expand:"text"   "Name"=dword:0000000a   "Name"=hex:01,ff
// with @ naming the key's default value. Texts are the system's bytes with "\", the
// double quote, CR and LF escaped by a backslash. Key names compare without letter case.
#pragma once

#include "platform/system/Registry.h"

#include <vector>

struct TRegValue {
    AnsiString Name;
    TRegDataType Type = rdUnknown;
    AnsiString Data;  // text bytes, the integer's four bytes (little-endian) or the binary
};

struct TRegKeyEntry {
    AnsiString Path;  // root name and the components joined by "\"
    std::vector<TRegValue> Values;

    TRegValue* FindValue(std::string_view name);
    const TRegValue* FindValue(std::string_view name) const;
};

// "A\\B\" -> "A\B": components joined by one "\" (trail bytes are not delimiters).
AnsiString NormalizeKeyPath(std::string_view path);
// The first component; the rest after it (both empty when there is nothing).
std::string_view FirstKeyComponent(std::string_view path, std::string_view& rest);

class TRegistryStore {
public:
    // A missing file is an empty store; False when the file exists but cannot be read.
    bool Load();
    // Replaces the file whole; raises EFCreateError when it cannot.
    void Save() const;

    AnsiString Text() const;
    void SetText(std::string_view text);

    bool KeyExists(std::string_view path) const;
    TRegKeyEntry* FindKey(std::string_view path);
    const TRegKeyEntry* FindKey(std::string_view path) const;
    TRegKeyEntry& CreateKey(std::string_view path);
    bool DeleteKey(std::string_view path);
    std::vector<AnsiString> SubKeyNames(std::string_view path) const;

private:
    std::vector<TRegKeyEntry> keys_;
};
