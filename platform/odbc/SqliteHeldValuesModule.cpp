// A loadable SQLite module whose functions do, in one call a row, what the statement that
// reads values as held otherwise asks of SQLite's own functions in a dozen: a real column's
// values spelled, the row's storage classes found. Built alone, against SQLite's extension
// interface; the driver's SQLite runs it.
#include "platform/odbc/HeldValueFunctions.h"

#include <sqlite3ext.h>
// SQLite's routines as the loading SQLite hands them over (what SQLITE_EXTENSION_INIT1 declares),
// of this copy of the module alone: the same module loaded from two folders must not share it.
static const sqlite3_api_routines* sqlite3_api = nullptr;

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Hexadecimal digits of Bytes, as hex() writes them.
void AppendHex(std::string& out, const void* bytes, int count)
{
    const char* digits = HexDigits;
    const auto* p = static_cast<const unsigned char*>(bytes);
    const size_t at = out.size();
    out.resize(at + 2 * size_t(count));
    for (int i = 0; i < count; ++i) {
        out[at + 2 * size_t(i)] = digits[p[i] >> 4];
        out[at + 2 * size_t(i) + 1] = digits[p[i] & 15];
    }
}

// Whether V, a text, holds a NUL byte (instr(v, char(0))).
bool HoldsNul(sqlite3_value* v)
{
    const void* text = sqlite3_value_text(v);
    return text && std::memchr(text, 0, size_t(sqlite3_value_bytes(v)));
}

// V as quote() writes it: SQLite's own spelling, asked of SQLite, for the rare real beside a
// row's classes, whose digits the reader keeps as they are.
bool AppendQuoted(std::string& out, sqlite3_context* context, sqlite3_value* v)
{
    sqlite3_stmt* stmt = nullptr;
    bool done = sqlite3_prepare_v2(sqlite3_context_db_handle(context), "select quote(?1)", -1, &stmt, nullptr) ==
                    SQLITE_OK &&
                sqlite3_bind_value(stmt, 1, v) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
    if (done)
        out.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), size_t(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    return done;
}

void Answer(sqlite3_context* context, const std::string& text)
{
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void HeldValue(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* v = arguments[0];
    char number[32];
    std::string text;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_text(context, "NULL", 4, SQLITE_STATIC); return;
    case SQLITE_INTEGER: {
        const auto end = std::to_chars(number, number + sizeof number, sqlite3_value_int64(v)).ptr;
        sqlite3_result_text(context, number, int(end - number), SQLITE_TRANSIENT);
        return;
    }
    case SQLITE_FLOAT: {
        // The reader takes the number, not its spelling. An infinity is spelled as quote()
        // spells it.
        const double real = sqlite3_value_double(v);
        if (!std::isfinite(real))
            break;
        uint64_t bits;
        std::memcpy(&bits, &real, sizeof bits);
        number[0] = RealBitsMark;
        for (int i = 0; i < 16; ++i)
            number[1 + i] = HexDigits[(bits >> (60 - 4 * i)) & 15];
        sqlite3_result_text(context, number, 17, SQLITE_TRANSIENT);
        return;
    }
    case SQLITE_BLOB:
        text = "X'";
        AppendHex(text, sqlite3_value_blob(v), sqlite3_value_bytes(v));
        text += '\'';
        Answer(context, text);
        return;
    case SQLITE_TEXT:
        if (HoldsNul(v)) {
            text = std::string(1, NulTextMark) + "'";
            AppendHex(text, sqlite3_value_blob(v), sqlite3_value_bytes(v));
            text += '\'';
            Answer(context, text);
            return;
        }
        break;
    }
    if (!AppendQuoted(text, context, v)) {
        sqlite3_result_error(context, "A value could not be spelled", -1);
        return;
    }
    Answer(context, text);
}

// Whether V has the usual class of a column of Code, or is NULL.
bool Usual(char code, sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    switch (code) {
    case SpelledCode: return true;
    case 'i': return type == SQLITE_INTEGER || type == SQLITE_NULL;
    case 'r': return type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_NULL;
    case 'b': return type == SQLITE_BLOB || type == SQLITE_NULL;
    default: return type == SQLITE_NULL || (type == SQLITE_TEXT && !HoldsNul(v));
    }
}

void StorageClasses(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    const auto* codes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int columns = count - 1;
    if (!codes || sqlite3_value_bytes(arguments[0]) != columns) {
        sqlite3_result_error(context, "The storage classes need a code a column", -1);
        return;
    }
    sqlite3_value** values = arguments + 1;
    int c = 0;
    while (c < columns && Usual(codes[c], values[c]))
        ++c;
    if (c == columns)
        return;  // NULL: the common row costs no text of its own
    // A letter a column, the first of typeof()'s word; after them, the digits of each real in
    // a column whose own expression does not carry its reals, and the hexadecimal digits of
    // each text holding a NUL where the column's value would end there.
    std::string letters(size_t(columns), ' '), tails;
    for (c = 0; c < columns; ++c) {
        static constexpr char typeLetters[] = "?irtbn";  // by SQLITE_INTEGER .. SQLITE_NULL
        sqlite3_value* v = values[c];
        const int type = sqlite3_value_type(v);
        const char code = codes[c];
        letters[size_t(c)] = typeLetters[type];
        if (type == SQLITE_TEXT && code != 'b' && code != SpelledCode && HoldsNul(v)) {
            letters[size_t(c)] = NulTextLetter;
            tails += ',';
            AppendHex(tails, sqlite3_value_blob(v), sqlite3_value_bytes(v));
        } else if (type == SQLITE_FLOAT && code != 'r' && code != SpelledCode) {
            tails += ',';
            if (!AppendQuoted(tails, context, v)) {
                sqlite3_result_error(context, "A real could not be spelled", -1);
                return;
            }
        }
    }
    Answer(context, letters + tails);
}

void JoinedClasses(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    const sqlite3_int64 per = sqlite3_value_int64(arguments[0]);
    const auto* codes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
    const size_t columns = size_t(sqlite3_value_bytes(arguments[1]));
    const int parts = count - 2;
    if (!codes || per <= 0 || size_t(parts) != (columns + size_t(per) - 1) / size_t(per)) {
        sqlite3_result_error(context, "The joined storage classes need a part each so many columns", -1);
        return;
    }
    sqlite3_value** answers = arguments + 2;
    int p = 0;
    while (p < parts && sqlite3_value_type(answers[p]) == SQLITE_NULL)
        ++p;
    if (p == parts)
        return;
    // A part of usual values stands as its usual letters, which read alike.
    std::string letters, tails;
    for (p = 0; p < parts; ++p) {
        const size_t first = size_t(p) * size_t(per), width = std::min(size_t(per), columns - first);
        const auto* answer = reinterpret_cast<const char*>(sqlite3_value_text(answers[p]));
        if (!answer) {
            letters.append(codes + first, width);
            continue;
        }
        const size_t length = size_t(sqlite3_value_bytes(answers[p]));
        letters.append(answer, std::min(width, length));
        if (length > width)
            tails.append(answer + width, length - width);
    }
    Answer(context, letters + tails);
}

// Runs Function, answering SQLite's own error where memory runs out.
template <void (*Function)(sqlite3_context*, int, sqlite3_value**)>
void Guarded(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    try {
        Function(context, count, arguments);
    } catch (const std::bad_alloc&) {
        // No exception may cross into SQLite's C: the statement fails with SQLite's own error.
        sqlite3_result_error_nomem(context);
    }
}

}  // namespace

extern "C" int sqlite3_extension_init(sqlite3* db, char**, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function(db, HeldValueFunction, 1, flags, nullptr, Guarded<HeldValue>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, ClassesFunction, -1, flags, nullptr, Guarded<StorageClasses>, nullptr,
                                     nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, JoinedClassesFunction, -1, flags, nullptr, Guarded<JoinedClasses>, nullptr,
                                     nullptr);
    return rc;
}
