// The exception classes of the platform layer. Messages are the system's own texts,
// 8-bit in code page 950; HelpContext is shown by callers that report it.
#pragma once

#include "platform/text/System.h"

#include <stdexcept>

class Exception : public std::exception {
public:
    explicit Exception(AnsiString message, int helpContext = 0)
        : message_(std::move(message)), helpContext_(helpContext) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const AnsiString& Message() const { return message_; }
    void SetMessage(AnsiString message) { message_ = std::move(message); }
    int HelpContext() const { return helpContext_; }

private:
    AnsiString message_;
    int helpContext_;
};

#define VESK_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {             \
    public:                                \
        using Base::Base;                  \
    };

VESK_DECLARE_EXCEPTION(EConvertError, Exception)
VESK_DECLARE_EXCEPTION(EListError, Exception)
VESK_DECLARE_EXCEPTION(EStringListError, Exception)
VESK_DECLARE_EXCEPTION(EAssertionFailed, Exception)
VESK_DECLARE_EXCEPTION(EInOutError, Exception)
VESK_DECLARE_EXCEPTION(EStreamError, Exception)
VESK_DECLARE_EXCEPTION(EFOpenError, EStreamError)
VESK_DECLARE_EXCEPTION(EFCreateError, EStreamError)
VESK_DECLARE_EXCEPTION(EAbort, Exception)

// Raises EAbort with no message: the silent exception that handlers use to stop an action.
[[noreturn]] void Abort();
