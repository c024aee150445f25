// The registry: keys under a handful of roots, each key holding named values (text,
// integer or binary). On this platform it is one file of the user's own, read afresh by
// every operation and replaced whole on every write, so that separate registry objects
// (and separate runs) always see one another's changes.
#pragma once

#include "platform/text/Exceptions.h"
#include "platform/text/Strings.h"

#include <cstdint>
#include <string_view>

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKEY HKEY_USERS = 0x80000003;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

VESK_DECLARE_EXCEPTION(ERegistryException, Exception)

// The store: $XDG_CONFIG_HOME/VeskNavigator/registry.reg, ~/.config when that is unset.
AnsiString RegistryStoreFileName();
// Tests keep a store of their own; an empty name restores the user's.
void SetRegistryStoreFileName(std::string_view fileName);

class TRegistry : public TObject {
public:
    TRegistry() = default;  // root HKEY_CURRENT_USER, no key open

    HKEY RootKey() const { return rootKey_; }
    void SetRootKey(HKEY root);  // closes the open key
    // The open key's path below the root, without a leading "\".
    const AnsiString& CurrentPath() const { return currentPath_; }

    // A key that begins with "\" is taken from the root, any other from the open key.
    // Answers False when the key does not exist and may not be created, or cannot be.
    bool OpenKey(std::string_view key, bool canCreate);
    bool OpenKeyReadOnly(std::string_view key);
    void CloseKey();
    bool KeyExists(std::string_view key) const;
    bool DeleteKey(std::string_view key);  // the key and everything below it

    bool ValueExists(std::string_view name) const;
    TRegDataType GetDataType(std::string_view name) const;
    int GetDataSize(std::string_view name) const;  // -1 when the value is missing
    bool DeleteValue(std::string_view name);
    void GetValueNames(TStrings& list) const;
    void GetKeyNames(TStrings& list) const;  // the open key's direct subkeys

    // A missing text value reads as empty; a value of another kind, and a missing integer
    // or boolean, raise ERegistryException "Invalid data type for 'NAME'".
    AnsiString ReadString(std::string_view name) const;
    int ReadInteger(std::string_view name) const;
    bool ReadBool(std::string_view name) const;
    // Copies the value into Buffer and answers its size; raises when it does not fit.
    int ReadBinaryData(std::string_view name, void* buffer, int bufSize) const;

    // Raise ERegistryException "Failed to set data for 'NAME'" when no key is open for
    // writing or the store cannot be written.
    void WriteString(std::string_view name, std::string_view value);
    void WriteExpandString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, int value);
    void WriteBool(std::string_view name, bool value);
    void WriteBinaryData(std::string_view name, const void* buffer, int bufSize);

private:
    AnsiString KeyPath(std::string_view key) const;  // the store's path of a key, "" when invalid
    void WriteValue(std::string_view name, TRegDataType type, std::string_view data);

    HKEY rootKey_ = HKEY_CURRENT_USER;
    AnsiString currentPath_;
    bool open_ = false;
    bool readOnly_ = false;
};

// Sections are subkeys of the key given at creation (current user); each "ident" a value.
// Reading never creates a key; writing creates the section's key.
class TRegIniFile : public TObject {
public:
    explicit TRegIniFile(std::string_view key);

    AnsiString ReadString(std::string_view section, std::string_view ident, std::string_view def) const;
    int ReadInteger(std::string_view section, std::string_view ident, int def) const;
    bool ReadBool(std::string_view section, std::string_view ident, bool def) const;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    void WriteBool(std::string_view section, std::string_view ident, bool value);

private:
    AnsiString SectionKey(std::string_view section) const;
    AnsiString key_;
};
