// The registry operations through which highlighter attributes are saved and loaded. It has
// the shape of the platform's registry object, so that one adapts to it by delegation;
// tests give it a store of their own.
#pragma once

#include "platform/text/System.h"

#include <cstdint>
#include <string_view>

class TSynRegistry : public TObject {
public:
    virtual void SetRootKey(uint32_t root) = 0;
    // The open key's path below the root, without a leading "\".
    virtual AnsiString CurrentPath() const = 0;
    // A key that begins with "\" is taken from the root, any other from the open key.
    virtual bool OpenKey(std::string_view key, bool canCreate) = 0;
    virtual bool OpenKeyReadOnly(std::string_view key) = 0;
    virtual void CloseKey() = 0;
    virtual bool ValueExists(std::string_view name) const = 0;
    virtual AnsiString ReadString(std::string_view name) const = 0;
    virtual int ReadInteger(std::string_view name) const = 0;
    virtual void WriteInteger(std::string_view name, int value) = 0;
};
