#include "platform/system/Registry.h"

#include "platform/system/RegistryStore.h"
#include "platform/text/AnsiStrings.h"

#include <cstring>
#include <optional>

namespace {

const char* RootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    default: return nullptr;
    }
}

[[noreturn]] void InvalidDataType(std::string_view name)
{
    throw ERegistryException("Invalid data type for '" + AnsiString(name) + "'");
}

[[noreturn]] void FailedToSet(std::string_view name)
{
    throw ERegistryException("Failed to set data for '" + AnsiString(name) + "'");
}

// A key's path may not hold a line break: the store keeps one key name to a line.
bool ValidKeyName(std::string_view key) { return key.find_first_of("\r\n") == std::string_view::npos; }

// The value as the store holds it, nullptr when the key or the value is missing.
std::optional<TRegValue> LoadValue(const AnsiString& keyPath, std::string_view name)
{
    TRegistryStore store;
    store.Load();
    const TRegKeyEntry* key = store.FindKey(keyPath);
    const TRegValue* value = key ? key->FindValue(name) : nullptr;
    return value ? std::optional<TRegValue>(*value) : std::nullopt;
}

}  // namespace

void TRegistry::SetRootKey(HKEY root)
{
    CloseKey();
    rootKey_ = root;
}

AnsiString TRegistry::KeyPath(std::string_view key) const
{
    const char* root = RootName(rootKey_);
    if (!root || !ValidKeyName(key))
        return {};
    AnsiString relative = !key.empty() && key.front() == '\\' ? AnsiString(key) : currentPath_ + '\\' + AnsiString(key);
    AnsiString path = NormalizeKeyPath(relative);
    return path.empty() ? AnsiString(root) : root + ('\\' + path);
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate)
{
    AnsiString path = KeyPath(key);
    if (path.empty())
        return false;
    TRegistryStore store;
    bool loaded = store.Load();
    bool isRoot = path.find('\\') == AnsiString::npos;
    if (!isRoot && !store.KeyExists(path)) {
        if (!canCreate || !loaded)
            return false;
        store.CreateKey(path);
        try {
            store.Save();
        } catch (const Exception&) {
            return false;  // a key that cannot be written is not opened: the caller's False
        }
    }
    open_ = true;
    readOnly_ = false;
    currentPath_ = isRoot ? AnsiString() : path.substr(path.find('\\') + 1);
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key)
{
    if (!OpenKey(key, false))
        return false;
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey()
{
    open_ = false;
    readOnly_ = false;
    currentPath_.clear();
}

bool TRegistry::KeyExists(std::string_view key) const
{
    AnsiString path = KeyPath(key);
    if (path.empty())
        return false;
    TRegistryStore store;
    store.Load();
    return path.find('\\') == AnsiString::npos || store.KeyExists(path);
}

bool TRegistry::DeleteKey(std::string_view key)
{
    AnsiString path = KeyPath(key);
    if (path.empty() || path.find('\\') == AnsiString::npos)
        return false;
    TRegistryStore store;
    if (!store.Load() || !store.DeleteKey(path))
        return false;
    try {
        store.Save();
        return true;
    } catch (const Exception&) {
        return false;  // the registry's answer for a change that did not reach the file
    }
}

bool TRegistry::ValueExists(std::string_view name) const { return GetDataSize(name) >= 0; }

TRegDataType TRegistry::GetDataType(std::string_view name) const
{
    auto value = open_ ? LoadValue(KeyPath(""), name) : std::nullopt;
    return value ? value->Type : rdUnknown;
}

int TRegistry::GetDataSize(std::string_view name) const
{
    auto value = open_ ? LoadValue(KeyPath(""), name) : std::nullopt;
    if (!value)
        return -1;
    // Texts count their terminating zero, as the original store reported them.
    bool text = value->Type == rdString || value->Type == rdExpandString;
    return static_cast<int>(value->Data.size()) + (text ? 1 : 0);
}

bool TRegistry::DeleteValue(std::string_view name)
{
    if (!open_ || readOnly_)
        return false;
    TRegistryStore store;
    if (!store.Load())
        return false;
    TRegKeyEntry* key = store.FindKey(KeyPath(""));
    if (!key || !key->FindValue(name))
        return false;
    std::erase_if(key->Values, [&](const TRegValue& v) { return SameText(v.Name, name); });
    try {
        store.Save();
        return true;
    } catch (const Exception&) {
        return false;  // the registry's answer for a change that did not reach the file
    }
}

void TRegistry::GetValueNames(TStrings& list) const
{
    list.Clear();
    if (!open_)
        return;
    TRegistryStore store;
    store.Load();
    if (const TRegKeyEntry* key = store.FindKey(KeyPath("")))
        for (const TRegValue& value : key->Values)
            list.Add(value.Name);
}

void TRegistry::GetKeyNames(TStrings& list) const
{
    list.Clear();
    if (!open_)
        return;
    TRegistryStore store;
    store.Load();
    for (const AnsiString& name : store.SubKeyNames(KeyPath("")))
        list.Add(name);
}

AnsiString TRegistry::ReadString(std::string_view name) const
{
    auto value = open_ ? LoadValue(KeyPath(""), name) : std::nullopt;
    if (!value)
        return {};
    if (value->Type != rdString && value->Type != rdExpandString)
        InvalidDataType(name);
    return value->Data;
}

int TRegistry::ReadInteger(std::string_view name) const
{
    auto value = open_ ? LoadValue(KeyPath(""), name) : std::nullopt;
    if (!value || value->Type != rdInteger || value->Data.size() != 4)
        InvalidDataType(name);
    uint32_t n = 0;
    for (size_t i = 0; i < 4; ++i)
        n |= static_cast<uint32_t>(static_cast<unsigned char>(value->Data[i])) << (8 * i);
    return static_cast<int>(n);
}

bool TRegistry::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

int TRegistry::ReadBinaryData(std::string_view name, void* buffer, int bufSize) const
{
    auto value = open_ ? LoadValue(KeyPath(""), name) : std::nullopt;
    if (!value)
        return 0;
    if (value->Type != rdBinary || static_cast<int>(value->Data.size()) > bufSize)
        InvalidDataType(name);
    std::memcpy(buffer, value->Data.data(), value->Data.size());
    return static_cast<int>(value->Data.size());
}

void TRegistry::WriteValue(std::string_view name, TRegDataType type, std::string_view data)
{
    if (!open_ || readOnly_)
        FailedToSet(name);
    TRegistryStore store;
    if (!store.Load())
        FailedToSet(name);
    TRegKeyEntry& key = store.CreateKey(KeyPath(""));
    TRegValue* value = key.FindValue(name);
    if (!value) {
        key.Values.push_back({AnsiString(name), type, {}});
        value = &key.Values.back();
    }
    value->Type = type;
    value->Data = AnsiString(data);
    try {
        store.Save();
    } catch (const Exception&) {
        FailedToSet(name);  // raises the registry's own error, naming the value
    }
}

void TRegistry::WriteString(std::string_view name, std::string_view value) { WriteValue(name, rdString, value); }

void TRegistry::WriteExpandString(std::string_view name, std::string_view value)
{
    WriteValue(name, rdExpandString, value);
}

void TRegistry::WriteInteger(std::string_view name, int value)
{
    char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i) & 0xFF);
    WriteValue(name, rdInteger, std::string_view(bytes, 4));
}

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteBinaryData(std::string_view name, const void* buffer, int bufSize)
{
    WriteValue(name, rdBinary, std::string_view(static_cast<const char*>(buffer), static_cast<size_t>(bufSize)));
}

TRegIniFile::TRegIniFile(std::string_view key) : key_(key) {}

AnsiString TRegIniFile::SectionKey(std::string_view section) const
{
    AnsiString key = key_;
    if (key.empty() || key.front() != '\\')
        key.insert(key.begin(), '\\');
    return key + '\\' + AnsiString(section);
}

AnsiString TRegIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const
{
    TRegistry registry;
    if (registry.OpenKeyReadOnly(SectionKey(section)) && registry.GetDataType(ident) == rdString)
        return registry.ReadString(ident);
    return AnsiString(def);
}

int TRegIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) const
{
    TRegistry registry;
    if (registry.OpenKeyReadOnly(SectionKey(section)) && registry.GetDataType(ident) == rdInteger)
        return registry.ReadInteger(ident);
    return StrToIntDef(ReadString(section, ident, ""), def);
}

bool TRegIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value)
{
    TRegistry registry;
    if (!registry.OpenKey(SectionKey(section), true))
        FailedToSet(ident);
    registry.WriteString(ident, value);
}

// Integers go in as texts, as the original settings store wrote them.
void TRegIniFile::WriteInteger(std::string_view section, std::string_view ident, int value)
{
    WriteString(section, ident, IntToStr(value));
}

void TRegIniFile::WriteBool(std::string_view section, std::string_view ident, bool value)
{
    WriteInteger(section, ident, value ? 1 : 0);
}
