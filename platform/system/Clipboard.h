// The system clipboard behind one service, so that tests can watch and script it. The
// editor writes several formats in one opening (its plain text and its private block)
// and reads the private one first, so the service keeps the platform's shape: open,
// empty, hand over blocks by format, close. Blocks are bytes of the system's text; the Qt
// service turns the plain-text format into UTF-8 text for other programs.
#pragma once

#include "platform/text/System.h"

#include <map>
#include <optional>
#include <string_view>

using TClipboardFormat = unsigned;
// The standard plain-text format: the text in the system's code page and one NUL byte.
inline constexpr TClipboardFormat CF_TEXT = 1;

// The number of a private format, the same for the same name during the whole run.
TClipboardFormat RegisterClipboardFormat(std::string_view name);
// The name a private format was registered under; empty for a standard format.
AnsiString ClipboardFormatName(TClipboardFormat format);

class IClipboardService {
public:
    virtual ~IClipboardService() = default;
    // False when the clipboard cannot be opened now; every other call needs it open.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual void Empty() = 0;
    // False when the block cannot be handed over.
    virtual bool SetData(TClipboardFormat format, std::string_view block) = 0;
    virtual bool HasFormat(TClipboardFormat format) const = 0;
    // The block of a format, or nothing when it is not on the clipboard or cannot be read.
    virtual std::optional<AnsiString> GetData(TClipboardFormat format) const = 0;
};

// The service in force; never null.
IClipboardService& Clipboard();
// Installs a service (the program's Qt clipboard, a test's memory clipboard); nullptr
// restores the default memory clipboard. Answers the service that was in force.
IClipboardService* SetClipboardService(IClipboardService* service);

// A clipboard in memory: the default until the program installs the Qt one, and the fake
// of tests, which can make opening or handing over a format fail.
class TMemoryClipboard : public IClipboardService {
public:
    bool Open() override;
    void Close() override { open_ = false; }
    void Empty() override { blocks_.clear(); }
    bool SetData(TClipboardFormat format, std::string_view block) override;
    bool HasFormat(TClipboardFormat format) const override { return blocks_.count(format) != 0; }
    std::optional<AnsiString> GetData(TClipboardFormat format) const override;

    bool IsOpen() const { return open_; }
    bool FailOpen = false;
    std::optional<TClipboardFormat> FailFormat;  // SetData of this format fails
    bool FailRead = false;                       // GetData answers nothing

private:
    bool open_ = false;
    std::map<TClipboardFormat, AnsiString> blocks_;
};

// Installs a memory clipboard for the scope of a test and restores the previous service.
class TScopedMemoryClipboard : public TMemoryClipboard {
public:
    TScopedMemoryClipboard() : previous_(SetClipboardService(this)) {}
    ~TScopedMemoryClipboard() override { SetClipboardService(previous_); }
    TScopedMemoryClipboard(const TScopedMemoryClipboard&) = delete;
    TScopedMemoryClipboard& operator=(const TScopedMemoryClipboard&) = delete;

private:
    IClipboardService* previous_;
};
