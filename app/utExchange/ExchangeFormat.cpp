#include "app/utExchange/ExchangeFormat.h"

#include "core/VeskDB2007/ExecKeywords.h"
#include "platform/ado/AdoProviders.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view WideSeparator = "<,>";

// The spelled line breaks, and the spelling of a "<<" that would read as one of them.
struct TBreakSpelling {
    std::string_view spelled;
    std::string_view text;
};
constexpr TBreakSpelling BreakSpellings[] = {
    {"<<CRLF>>", "\r\n"},
    {"<<CR>>", "\r"},
    {"<<LF>>", "\n"},
    {"<<LT>>", "<<"},
};

// The spelling that starts at S's beginning, or null.
const TBreakSpelling* SpellingAt(std::string_view s)
{
    if (s.size() < 2 || s[0] != '<' || s[1] != '<')
        return nullptr;
    for (const auto& b : BreakSpellings)
        if (s.starts_with(b.spelled))
            return &b;
    return nullptr;
}

// A byte that is written as something else, or that may take the byte after it; every other
// byte is written as it is.
bool NeedsALook(unsigned char c)
{
    return c >= 0x80 || c == '\'' || c == '\\' || c == '\n' || c == '\r' || c == '<' || c == '\0';
}

bool EndsWithText(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

// Value in at least Width digits, zero-padded (a negative one keeps its sign first).
void AppendDigits(std::string& out, int value, int width)
{
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -int64_t(value) : int64_t(value));
    int digits = int(end - buffer);
    if (value < 0)
        out += '-';
    if (digits < width)
        out.append(size_t(width - digits - (value < 0)), '0');
    out.append(buffer, end);
}

void AppendDate(std::string& out, const TExportValue& v)
{
    AppendDigits(out, v.year, 4);
    out += '/';
    AppendDigits(out, v.month, 2);
    out += '/';
    AppendDigits(out, v.day, 2);
}

void AppendTime(std::string& out, const TExportValue& v, bool fraction)
{
    AppendDigits(out, v.hour, 2);
    out += ':';
    AppendDigits(out, v.minute, 2);
    out += ':';
    AppendDigits(out, v.second, 2);
    if (!fraction || v.nanosecond <= 0)
        return;
    std::string digits;
    AppendDigits(digits, v.nanosecond, 9);
    digits.erase(digits.find_last_not_of('0') + 1);
    out += '.';
    out += digits;
}

TValueLoss AppendDateLiteral(std::string& out, const TExportValue& v, const TExportDialect& d)
{
    if (v.hasSpelling && (!d.oracleDates || !v.partsWhole)) {
        AppendQuotedText(out, v.spelled, d.backslashEscapes);
        return TValueLoss::None;
    }
    out += d.oracleDates ? d.dateFunction : "'";
    if (v.kind != TExportValue::Time)
        AppendDate(out, v);
    if (v.kind == TExportValue::DateTime)
        out += ' ';
    if (v.kind != TExportValue::Date)
        AppendTime(out, v, !d.oracleDates);
    if (!d.oracleDates) {
        out += '\'';
        return TValueLoss::None;
    }
    out += v.kind == TExportValue::Date   ? "','YYYY/MM/DD')"
           : v.kind == TExportValue::Time ? "','HH24:MI:SS')"
                                          : "','YYYY/MM/DD HH24:MI:SS')";
    return v.kind != TExportValue::Date && v.nanosecond > 0 ? TValueLoss::Fraction : TValueLoss::None;
}

// "[+-]digits[.digits][e[+-]digits]": a number any database reads bare.
bool IsPlainNumber(std::string_view text)
{
    size_t i = 0;
    auto digits = [&] {
        size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t whole = digits(), fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digits();
    }
    if (whole + fraction == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// Code page 950 text of UTF-8; False when a character became "?".
bool ToAnsi(std::string_view utf8, AnsiString& ansi)
{
    ansi = Utf8ToAnsi(utf8);
    return std::count(ansi.begin(), ansi.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
}

// Copies S to Out, handing each quoted literal's inside (quotes doubled) to Inside and the
// rest to Outside. A literal left open runs to the end of the line.
template <class InsideFn, class OutsideFn>
void SplitLiterals(std::string_view s, InsideFn inside, OutsideFn outside)
{
    size_t i = 0;
    while (i < s.size()) {
        size_t quote = s.find('\'', i);
        outside(s.substr(i, quote == std::string_view::npos ? s.npos : quote - i));
        if (quote == std::string_view::npos)
            return;
        size_t j = quote + 1;
        for (;;) {
            j = s.find('\'', j);
            if (j == std::string_view::npos || j + 1 >= s.size() || s[j + 1] != '\'')
                break;
            j += 2;
        }
        size_t end = j == std::string_view::npos ? s.size() : j + 1;
        inside(s.substr(quote, end - quote));
        i = end;
    }
}

}  // namespace

AnsiString KindExtension(int filterIndex)
{
    switch (filterIndex) {
    case 1: return ".txt";
    case 2: return ".csv";
    case 3: return ".sql";
    default: return "";
    }
}

AnsiString FileKind(std::string_view fileName, int filterIndex)
{
    for (const char* extension : {".txt", ".csv", ".sql"})
        if (EndsWithText(fileName, extension))
            return extension;
    return KindExtension(filterIndex);
}

bool IsStatementLayout(std::string_view extension) { return extension == ".sql"; }

AnsiString CompleteFileName(const AnsiString& fileName, std::string_view extension)
{
    if (fileName.find('.') != AnsiString::npos)
        return fileName;
    return fileName + AnsiString(extension);
}

AnsiString WriterSeparator(std::string_view extension, std::string_view fileName)
{
    if (IsStatementLayout(extension))
        return ",";
    return SameText(extension, ".txt") || EndsWithText(fileName, ".txt") ? AnsiString(WideSeparator) : ",";
}

AnsiString ExportBaseName(std::string_view fileName)
{
    size_t slash = fileName.find_last_of("\\/");
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    return Trim(name);
}

TExportDialect ExportDialect(int exportDBType, TExportEngine engine)
{
    TExportDialect d;
    // The target's own reading: Oracle's date calls, MySQL's backslash escapes.
    const TDatabaseKindRow* target = ExportTargetKindRow(exportDBType);
    const TDatabaseTraits& traits = DatabaseTraitsOf(target ? target->DbmsName : "");
    d.oracleDates = traits.readsOracleDateCalls;
    d.backslashEscapes = traits.lexis.backslashEscapes;
    d.dateFunction = engine == TExportEngine::ADO ? "to_Date('" : "To_Date('";
    d.nullKeyword = engine == TExportEngine::BDE ? "null" : "NULL";
    return d;
}

AnsiString RealText(double value)
{
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? AnsiString(buffer, end) : AnsiString("0");
}

void AppendQuotedText(std::string& line, std::string_view text, bool doubleBackslashes)
{
    line += '\'';
    size_t i = 0;
    while (i < text.size()) {
        // The run of bytes up to the next that needs a look goes at once: a table's texts are
        // mostly such runs, and a byte at a time was a good part of an export's own work.
        const size_t run = i;
        while (i < text.size() && !NeedsALook(static_cast<unsigned char>(text[i])))
            ++i;
        line.append(text.substr(run, i - run));
        if (i == text.size())
            break;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(c) && i + 1 < text.size()) {
            line.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (c == '<' && SpellingAt(text.substr(i))) {
            line += "<<LT>>";
            i += 2;
            continue;
        }
        switch (c) {
        case '\'': line += "''"; break;
        case '\\': line += doubleBackslashes ? "\\\\" : "\\"; break;
        case '\n': line += "<<LF>>"; break;
        case '\0':
            if (doubleBackslashes)
                line += "\\0";
            else
                line += '\0';
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                line += "<<CRLF>>";
                ++i;
            } else {
                line += "<<CR>>";
            }
            break;
        default: line += char(c);
        }
        ++i;
    }
    line += '\'';
}

TValueLoss AppendValueText(std::string& line, const TExportValue& v, const TExportDialect& d)
{
    switch (v.kind) {
    case TExportValue::Null: line += d.nullKeyword; return TValueLoss::None;
    case TExportValue::Text: {
        // Elsewhere a NUL has no literal: a raw one ends the statement at the driver, and the
        // whole line fails on import.
        if (!d.backslashEscapes && v.text.find('\0') != std::string::npos) {
            line += d.nullKeyword;
            return TValueLoss::Nul;
        }
        // ASCII is the same bytes in code page 950: no conversion, no copy.
        if (std::all_of(v.text.begin(), v.text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            AppendQuotedText(line, v.text, d.backslashEscapes);
            return TValueLoss::None;
        }
        AnsiString ansi;
        bool whole = ToAnsi(v.text, ansi);
        AppendQuotedText(line, ansi, d.backslashEscapes);
        return whole ? TValueLoss::None : TValueLoss::CodePage;
    }
    case TExportValue::Integer: {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, v.integer).ptr;
        line.append(buffer, end);
        return TValueLoss::None;
    }
    case TExportValue::Float: {
        if (v.real == 0 && std::signbit(v.real) && d.reals && d.reals->negativeZero) {
            line += d.reals->negativeZero;
            return TValueLoss::None;
        }
        if (std::isfinite(v.real)) {
            line += RealText(v.real);
            return TValueLoss::None;
        }
        const char* spelled = !d.reals                ? nullptr
                              : std::isnan(v.real)    ? d.reals->nan
                              : v.real > 0            ? d.reals->infinity
                                                      : d.reals->negativeInfinity;
        line += spelled ? spelled : d.nullKeyword;
        return spelled ? TValueLoss::None : TValueLoss::NoNumber;
    }
    case TExportValue::Decimal:
        // PostgreSQL's numeric 'NaN' and 'Infinity' are words, read back when quoted.
        if (IsPlainNumber(v.text))
            line += v.text;
        else
            AppendQuotedText(line, v.text, d.backslashEscapes);
        return TValueLoss::None;
    case TExportValue::Boolean: line += v.integer ? '1' : '0'; return TValueLoss::None;
    case TExportValue::Date:
    case TExportValue::Time:
    case TExportValue::DateTime: return AppendDateLiteral(line, v, d);
    case TExportValue::Bytes:
        // A hexadecimal literal keeps every byte on one line.
        line += d.bytes ? d.bytes->open : "X'";
        for (unsigned char c : v.text) {
            static constexpr char hex[] = "0123456789ABCDEF";
            line += hex[c >> 4];
            line += hex[c & 15];
        }
        line += d.bytes ? d.bytes->close : "'";
        return TValueLoss::None;
    }
    return TValueLoss::None;
}

AnsiString StatementHead(std::string_view target, std::string_view columnList)
{
    AnsiString head = "insert into ";
    head.append(target).append("(").append(columnList).append(")");
    return head;
}

void AppendRestoredLineBreaks(std::string& out, std::string_view text)
{
    // Every spelling begins with "<", which is no trail byte of code page 950: a text without
    // one has nothing to restore, and most texts have none.
    if (text.find('<') == std::string_view::npos) {
        out.append(text);
        return;
    }
    size_t plain = 0;  // text[plain, i) goes out as it is, in one piece
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x81 && IsLeadByte(c) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (const TBreakSpelling* b = c == '<' ? SpellingAt(text.substr(i)) : nullptr) {
            out.append(text.substr(plain, i - plain)).append(b->text);
            i += b->spelled.size();
            plain = i;
            continue;
        }
        ++i;
    }
    out.append(text.substr(plain));
}

AnsiString RestoreLineBreaks(std::string_view text)
{
    AnsiString out;
    AppendRestoredLineBreaks(out, text);
    return out;
}

void AppendLineLayout(std::string& out, std::string_view line)
{
    SplitLiterals(
        line, [&](std::string_view literal) { AppendRestoredLineBreaks(out, literal); },
        [&](std::string_view rest) {
            for (size_t i = 0;;) {
                size_t separator = rest.find(WideSeparator, i);
                out.append(rest.substr(i, separator == std::string_view::npos ? separator : separator - i));
                if (separator == std::string_view::npos)
                    return;
                out += ',';
                i = separator + WideSeparator.size();
            }
        });
}

AnsiString ReadLineLayout(std::string_view line)
{
    AnsiString out;
    out.reserve(line.size());
    AppendLineLayout(out, line);
    return out;
}

void AppendStatementLine(std::string& out, std::string_view line, const TSqlLexis& lexis)
{
    std::string_view statement = TrimmedStatement(line, lexis);
    // Blanks before the terminator that went: TrimmedStatement left the start trimmed.
    while (!statement.empty() && static_cast<unsigned char>(statement.back()) <= ' ')
        statement.remove_suffix(1);
    SplitLiterals(
        statement, [&](std::string_view literal) { AppendRestoredLineBreaks(out, literal); },
        [&](std::string_view rest) { out.append(rest); });
}

AnsiString ReadStatementLine(std::string_view line, const TSqlLexis& lexis)
{
    AnsiString out;
    out.reserve(line.size());
    AppendStatementLine(out, line, lexis);
    return out;
}

namespace {

// The value of an Oracle date call's text, checked against its format: digits where the
// format has them, its own separators elsewhere.
struct TOracleDateFormat {
    std::string_view format, shape;
};
constexpr TOracleDateFormat OracleDateFormats[] = {
    {"YYYY/MM/DD HH24:MI:SS", "9999/99/99 99:99:99"},
    {"YYYY/MM/DD", "9999/99/99"},
    {"HH24:MI:SS", "99:99:99"},
};

bool HasShape(std::string_view value, std::string_view shape)
{
    if (value.size() != shape.size())
        return false;
    for (size_t i = 0; i < value.size(); ++i)
        if (shape[i] == '9' ? value[i] < '0' || value[i] > '9' : value[i] != shape[i])
            return false;
    return true;
}

// The length of an Oracle date call at S's start, with its value; 0 when there is none.
size_t OracleDateCall(std::string_view s, std::string_view& value)
{
    constexpr std::string_view open = "to_date('";
    if (s.size() < open.size() || !SameText(s.substr(0, open.size()), open))
        return 0;
    size_t valueEnd = s.find('\'', open.size());
    if (valueEnd == std::string_view::npos || s.substr(valueEnd, 3) != "','")
        return 0;
    value = s.substr(open.size(), valueEnd - open.size());
    size_t formatStart = valueEnd + 3, formatEnd = s.find('\'', formatStart);
    if (formatEnd == std::string_view::npos || s.substr(formatEnd, 2) != "')")
        return 0;
    std::string_view format = s.substr(formatStart, formatEnd - formatStart);
    for (const TOracleDateFormat& f : OracleDateFormats)
        if (SameText(format, f.format) && HasShape(value, f.shape))
            return formatEnd + 2;
    return 0;
}

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether S holds "to_date('" in any letter case, as every Oracle date call does: most
// statements hold none, and go without the character by character pass.
bool MayHoldDateCall(std::string_view s)
{
    constexpr std::string_view name = "to_date";
    for (size_t at = s.find("('"); at != std::string_view::npos; at = s.find("('", at + 2))
        if (at >= name.size() && SameText(s.substr(at - name.size(), name.size()), name))
            return true;
    return false;
}

}  // namespace

void PlainDates(AnsiString& statement)
{
    if (!MayHoldDateCall(statement))
        return;
    AnsiString out;
    out.reserve(statement.size());
    bool quoted = false;
    for (size_t i = 0; i < statement.size();) {
        const char c = statement[i];
        // Whole characters, in and out of quotes: a trail byte "t" starts no call.
        if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < statement.size()) {
            out.append(statement, i, 2);
            i += 2;
            continue;
        }
        std::string_view value;
        const bool mayCall = !quoted && (c | 0x20) == 't' && (i == 0 || !IsNameChar(statement[i - 1]));
        if (size_t call = mayCall ? OracleDateCall(std::string_view(statement).substr(i), value) : 0) {
            // ISO's "-" between the date's parts: SQLite keeps the text as it comes, and only
            // that form is a date to its date functions and its comparisons; the servers
            // read it as well.
            out += '\'';
            for (char d : value)
                out += d == '/' ? '-' : d;
            out += '\'';
            i += call;
            continue;
        }
        quoted ^= c == '\'';
        out += c;
        ++i;
    }
    statement.swap(out);
}

AnsiString InsertStatementHead(std::string_view target, std::string_view columnList)
{
    AnsiString s = "Insert into ";
    s.append(target).append(LineEnd);
    s.append("  (").append(columnList).append(")").append(LineEnd);
    s.append("values").append(LineEnd);
    s.append("  (");
    return s;
}

AnsiString InsertStatement(std::string_view target, std::string_view columnList, std::string_view row)
{
    AnsiString s = InsertStatementHead(target, columnList);
    s.append(row).append(InsertStatementEnd);
    return s;
}

AnsiString LogPageName(std::string_view prefix, std::string_view objectName)
{
    AnsiString name = AnsiString(prefix) + AnsiString(objectName) + "_Result";
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (IsLeadByte(c) && i + 1 < name.size()) {
            ++i;
            continue;
        }
        bool nameChar = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!nameChar)
            name[i] = '_';
    }
    return name;
}
