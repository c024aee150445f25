#include "platform/odbc/OdbcError.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <sqlext.h>
#include <sqlucode.h>

namespace {

// A record's text with its lines ended by CR LF and without the tab that libpq (through
// PostgreSQL's driver) puts before a continued line ("...refused\n\tIs the server running"):
// in a box or a memo it shows as a stray gap.
void AppendRecordText(AnsiString& out, std::string_view record)
{
    for (size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        if (c == '\n' && (i == 0 || record[i - 1] != '\r'))
            out += '\r';
        out += c;
        if (c == '\n')
            while (i + 1 < record.size() && record[i + 1] == '\t')
                ++i;
    }
}

}  // namespace

AnsiString MaskSecrets(AnsiString text, const std::vector<AnsiString>& secrets)
{
    for (const AnsiString& secret : secrets) {
        if (secret.empty())
            continue;
        for (size_t at = FindAnsi(text, secret); at != AnsiString::npos; at = FindAnsi(text, secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

void RaiseOdbcError(SQLSMALLINT handleType, SQLHANDLE handle, const char* context,
                    const std::vector<AnsiString>& secrets)
{
    AnsiString text;
    std::string firstState;
    int firstNative = 0;
    std::vector<EOdbcError::TRecord> records;
    for (SQLSMALLINT record = 1; handle; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[2048];
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message,
                                      SQLSMALLINT(std::size(message)), &length);
        if (!OdbcOk(rc))
            break;
        if (length >= SQLSMALLINT(std::size(message)))
            length = SQLSMALLINT(std::size(message) - 1);
        std::u16string_view wide(reinterpret_cast<const char16_t*>(message), size_t(length));
        std::string recordState;
        for (int i = 0; i < 5; ++i)
            recordState += char(state[i]);
        if (record == 1) {
            firstState = recordState;
            firstNative = int(native);
        }
        records.push_back({recordState, int(native)});
        if (!text.empty())
            text += "\r\n";
        AppendRecordText(text, WideToAnsi(wide));
    }
    if (text.empty())
        text = context;
    EOdbcError failure(MaskSecrets(std::move(text), secrets), firstState, firstNative);
    for (EOdbcError::TRecord& r : records)
        failure.AddRecord(std::move(r.sqlState), r.nativeError);
    throw failure;
}
