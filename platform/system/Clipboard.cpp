#include "platform/system/Clipboard.h"

#include <mutex>
#include <vector>

namespace {

// Private formats are numbered from here, above the standard ones, in registration order.
constexpr TClipboardFormat FirstPrivateFormat = 0xC000;

std::vector<AnsiString>& PrivateFormatNames()
{
    static std::vector<AnsiString> names;
    return names;
}

std::mutex& FormatMutex()
{
    static std::mutex mutex;
    return mutex;
}

TMemoryClipboard& DefaultClipboard()
{
    static TMemoryClipboard clipboard;
    return clipboard;
}

IClipboardService*& CurrentClipboard()
{
    static IClipboardService* current = &DefaultClipboard();
    return current;
}

}  // namespace

TClipboardFormat RegisterClipboardFormat(std::string_view name)
{
    std::lock_guard lock(FormatMutex());
    auto& names = PrivateFormatNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return FirstPrivateFormat + static_cast<TClipboardFormat>(i);
    names.emplace_back(name);
    return FirstPrivateFormat + static_cast<TClipboardFormat>(names.size() - 1);
}

AnsiString ClipboardFormatName(TClipboardFormat format)
{
    std::lock_guard lock(FormatMutex());
    auto& names = PrivateFormatNames();
    if (format < FirstPrivateFormat || format - FirstPrivateFormat >= names.size())
        return {};
    return names[format - FirstPrivateFormat];
}

IClipboardService& Clipboard() { return *CurrentClipboard(); }

IClipboardService* SetClipboardService(IClipboardService* service)
{
    IClipboardService* previous = CurrentClipboard();
    CurrentClipboard() = service ? service : &DefaultClipboard();
    return previous;
}

bool TMemoryClipboard::Open()
{
    if (FailOpen || open_)
        return false;
    open_ = true;
    return true;
}

bool TMemoryClipboard::SetData(TClipboardFormat format, std::string_view block)
{
    if (!open_ || (FailFormat && *FailFormat == format))
        return false;
    blocks_[format] = AnsiString(block);
    return true;
}

std::optional<AnsiString> TMemoryClipboard::GetData(TClipboardFormat format) const
{
    auto it = blocks_.find(format);
    if (FailRead || it == blocks_.end())
        return std::nullopt;
    return it->second;
}
