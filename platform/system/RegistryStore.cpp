#include "platform/system/RegistryStore.h"

#include "platform/classes/FilePaths.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <cstdlib>

namespace {

constexpr std::string_view StoreFolder = "VeskNavigator";
constexpr std::string_view StoreFile = "registry.reg";

AnsiString& StoreOverride()
{
    static AnsiString name;
    return name;
}

// Byte-wise, so that a trail byte 0x5C survives the round trip like any other backslash.
AnsiString Quote(std::string_view text)
{
    AnsiString out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out + '"';
}

// Reads a quoted text at Pos (on its opening quote); Pos ends after the closing quote.
bool Unquote(std::string_view line, size_t& pos, AnsiString& text)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    text.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\' && pos + 1 < line.size()) {
            char next = line[++pos];
            text += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        } else {
            text += c;
        }
    }
    return false;
}

AnsiString FormatValue(const TRegValue& value)
{
    AnsiString out = value.Name.empty() ? AnsiString("@") : Quote(value.Name);
    out += '=';
    switch (value.Type) {
    case rdString: return out + Quote(value.Data);
    case rdExpandString: return out + "expand:" + Quote(value.Data);
    case rdInteger: {
        uint32_t n = 0;
        for (size_t i = 0; i < 4 && i < value.Data.size(); ++i)
            n |= static_cast<uint32_t>(static_cast<unsigned char>(value.Data[i])) << (8 * i);
        return out + "dword:" + LowerCase(IntToHex(n, 8));
    }
    default: {
        out += "hex:";
        for (size_t i = 0; i < value.Data.size(); ++i) {
            if (i > 0)
                out += ',';
            out += LowerCase(IntToHex(static_cast<unsigned char>(value.Data[i]), 2));
        }
        return out;
    }
    }
}

bool ParseHex(std::string_view text, uint32_t& n)
{
    if (text.empty() || text.size() > 8)
        return false;
    n = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return false;
        n = n << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

bool ParseValue(std::string_view line, TRegValue& value)
{
    size_t pos = 0;
    if (line.substr(0, 1) == "@") {
        value.Name.clear();
        pos = 1;
    } else if (!Unquote(line, pos, value.Name)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != '=')
        return false;
    std::string_view data = line.substr(++pos);
    if (data.substr(0, 1) == "\"") {
        value.Type = rdString;
        size_t at = pos;
        return Unquote(line, at, value.Data);
    }
    if (data.substr(0, 7) == "expand:") {
        value.Type = rdExpandString;
        size_t at = pos + 7;
        return Unquote(line, at, value.Data);
    }
    if (data.substr(0, 6) == "dword:") {
        uint32_t n;
        if (!ParseHex(data.substr(6), n))
            return false;
        value.Type = rdInteger;
        value.Data.clear();
        for (int i = 0; i < 4; ++i)
            value.Data += static_cast<char>(n >> (8 * i) & 0xFF);
        return true;
    }
    if (data.substr(0, 4) == "hex:") {
        value.Type = rdBinary;
        value.Data.clear();
        data.remove_prefix(4);
        while (!data.empty()) {
            size_t comma = data.find(',');
            uint32_t n;
            if (!ParseHex(data.substr(0, comma), n) || n > 0xFF)
                return false;
            value.Data += static_cast<char>(n);
            data = comma == std::string_view::npos ? std::string_view() : data.substr(comma + 1);
        }
        return true;
    }
    return false;
}

bool IsBelow(std::string_view path, std::string_view ancestor)
{
    AnsiString upperPath = UpperCase(path);
    AnsiString prefix = UpperCase(ancestor) + '\\';
    return upperPath.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

AnsiString RegistryStoreFileName()
{
    if (!StoreOverride().empty())
        return StoreOverride();
    AnsiString folder;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') {
        folder = Utf8ToAnsi(config);
    } else {
        const char* home = std::getenv("HOME");
        folder = Utf8ToAnsi(home && *home ? home : "/tmp") + "/.config";
    }
    return IncludeTrailingPathDelimiter(folder) + AnsiString(StoreFolder) + PathDelim + AnsiString(StoreFile);
}

void SetRegistryStoreFileName(std::string_view fileName) { StoreOverride() = AnsiString(fileName); }

AnsiString NormalizeKeyPath(std::string_view path)
{
    AnsiString out;
    std::string_view rest = path;
    while (true) {
        std::string_view component = FirstKeyComponent(rest, rest);
        if (component.empty())
            return out;
        if (!out.empty())
            out += '\\';
        out += component;
    }
}

std::string_view FirstKeyComponent(std::string_view path, std::string_view& rest)
{
    size_t start = 0;
    while (start < path.size() && path[start] == '\\')
        ++start;
    size_t end = start;
    while (end < path.size() && path[end] != '\\')
        end += CharLength(path, end);
    end = std::min(end, path.size());
    rest = path.substr(end);
    return path.substr(start, end - start);
}

TRegValue* TRegKeyEntry::FindValue(std::string_view name)
{
    for (TRegValue& value : Values)
        if (SameText(value.Name, name))
            return &value;
    return nullptr;
}

const TRegValue* TRegKeyEntry::FindValue(std::string_view name) const
{
    return const_cast<TRegKeyEntry*>(this)->FindValue(name);
}

bool TRegistryStore::Load()
{
    keys_.clear();
    AnsiString file = RegistryStoreFileName();
    if (!FileExists(file))
        return true;
    try {
        SetText(ReadFileBytes(file));
        return true;
    } catch (const EFOpenError&) {
        return false;  // an unreadable store is not loaded: the caller keeps its defaults
    }
}

void TRegistryStore::Save() const
{
    AnsiString file = RegistryStoreFileName();
    ForceDirectories(ExtractFilePath(file));
    WriteFileBytes(file, Text());
}

AnsiString TRegistryStore::Text() const
{
    AnsiString text;
    for (const TRegKeyEntry& key : keys_) {
        text += '[' + key.Path + "]\n";
        for (const TRegValue& value : key.Values)
            text += FormatValue(value) + '\n';
        text += '\n';
    }
    return text;
}

// Lines that do not parse are dropped rather than refusing the whole store.
void TRegistryStore::SetText(std::string_view text)
{
    keys_.clear();
    TRegKeyEntry* key = nullptr;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']' && ByteType(line, line.size() - 1) != mbTrailByte) {
            AnsiString path = NormalizeKeyPath(line.substr(1, line.size() - 2));
            key = path.empty() ? nullptr : &CreateKey(path);
            continue;
        }
        TRegValue value;
        if (key && ParseValue(line, value)) {
            if (TRegValue* existing = key->FindValue(value.Name))
                *existing = std::move(value);
            else
                key->Values.push_back(std::move(value));
        }
    }
}

bool TRegistryStore::KeyExists(std::string_view path) const
{
    for (const TRegKeyEntry& key : keys_)
        if (SameText(key.Path, path) || IsBelow(key.Path, path))
            return true;
    return false;
}

TRegKeyEntry* TRegistryStore::FindKey(std::string_view path)
{
    for (TRegKeyEntry& key : keys_)
        if (SameText(key.Path, path))
            return &key;
    return nullptr;
}

const TRegKeyEntry* TRegistryStore::FindKey(std::string_view path) const
{
    return const_cast<TRegistryStore*>(this)->FindKey(path);
}

TRegKeyEntry& TRegistryStore::CreateKey(std::string_view path)
{
    if (TRegKeyEntry* key = FindKey(path))
        return *key;
    keys_.push_back({AnsiString(path), {}});
    return keys_.back();
}

bool TRegistryStore::DeleteKey(std::string_view path)
{
    size_t before = keys_.size();
    std::erase_if(keys_, [&](const TRegKeyEntry& key) { return SameText(key.Path, path) || IsBelow(key.Path, path); });
    return keys_.size() != before;
}

std::vector<AnsiString> TRegistryStore::SubKeyNames(std::string_view path) const
{
    std::vector<AnsiString> names;
    for (const TRegKeyEntry& key : keys_) {
        if (!IsBelow(key.Path, path))
            continue;
        std::string_view rest;
        AnsiString name(FirstKeyComponent(std::string_view(key.Path).substr(path.size()), rest));
        bool known = false;
        for (const AnsiString& n : names)
            known = known || SameText(n, name);
        if (!known)
            names.push_back(name);
    }
    return names;
}
