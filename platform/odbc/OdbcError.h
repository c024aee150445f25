// Driver diagnostics turned into exceptions. The text is the driver's own messages, one per
// diagnostic record, converted to code page 950; secrets registered by the connection (its
// password) are masked before the text leaves this layer.
#pragma once

#include "platform/text/Exceptions.h"

#include <algorithm>
#include <sql.h>
#include <string>
#include <vector>

class EOdbcError : public Exception {
public:
    EOdbcError(AnsiString message, std::string sqlState, int nativeError)
        : Exception(std::move(message)), sqlState_(std::move(sqlState)), nativeError_(nativeError) {}
    const std::string& SqlState() const { return sqlState_; }
    int NativeError() const { return nativeError_; }
    // Every diagnostic record's state and native error, the first one's included: a driver
    // may tell that the server is gone in a later record.
    struct TRecord {
        std::string sqlState;
        int nativeError;
    };
    const std::vector<TRecord>& Records() const { return records_; }
    void AddRecord(std::string sqlState, int nativeError) { records_.push_back({std::move(sqlState), nativeError}); }
    // The connection is gone (SQLSTATE class 08, or what the connection knows its driver to
    // say instead): callers must reconnect.
    bool ConnectionLost() const
    {
        return lost_ || sqlState_.starts_with("08") ||
               std::any_of(records_.begin(), records_.end(), [](const TRecord& r) { return r.sqlState.starts_with("08"); });
    }
    void SetConnectionLost() { lost_ = true; }

private:
    std::string sqlState_;
    int nativeError_;
    std::vector<TRecord> records_;
    bool lost_ = false;
};

// Replaces every occurrence of each secret in Text by "***".
AnsiString MaskSecrets(AnsiString text, const std::vector<AnsiString>& secrets);

// Raises EOdbcError with the diagnostics of the handle; Context goes first when the handle
// has none (a failed allocation, a driver that reports nothing).
[[noreturn]] void RaiseOdbcError(SQLSMALLINT handleType, SQLHANDLE handle, const char* context,
                                 const std::vector<AnsiString>& secrets = {});

// True for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO.
inline bool OdbcOk(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }
