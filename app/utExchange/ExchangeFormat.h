// The navigator's three exchange layouts, as the table export, the result export and the
// table import write and read them: every value is already an SQL literal, so a line of
// values goes unchanged into the VALUES clause of an INSERT.
//   line layout (".txt", ".csv", none): a header of field names, then one line per row;
//   statement layout (".sql"): one "insert into T(cols) values (vals);" per row.
// Files are code page 950 bytes with CR LF line ends.
//
// Inside a quoted literal a line break cannot stay, so the writer spells CR LF as
// "<<CRLF>>" (as files have always had it), a lone CR as "<<CR>>", a lone LF as "<<LF>>",
// and a "<<" that would otherwise read as one of these as "<<LT>>". The reader undoes the
// spelling inside quoted literals only, in both layouts, and turns the "<,>" separator into
// "," only outside them, so no text value can split or change a row.
#pragma once

#include "platform/odbc/DatabaseTraits.h"
#include "platform/text/System.h"

#include <cstdint>
#include <string>
#include <string_view>

// --- Kinds, file names, separators ------------------------------------------------------

// The extension of a file dialog's filter index: 1 ".txt", 2 ".csv", 3 ".sql", else none.
AnsiString KindExtension(int filterIndex);
// The kind of a file named in a dialog: the typed name's own extension when it is ".txt",
// ".csv" or ".sql" (any letter case), else the filter's. Each dialog keeps its last filter,
// so the name typed is the surer sign of the layout meant.
AnsiString FileKind(std::string_view fileName, int filterIndex);
bool IsStatementLayout(std::string_view extension);
// The name as typed, with the extension appended when it holds no "." anywhere.
AnsiString CompleteFileName(const AnsiString& fileName, std::string_view extension);
// "<,>" for a ".txt" kind or a name ending in ".txt" (either without regard to case), else
// ",". A statement-layout file always joins with ",": its lines are SQL as they stand.
AnsiString WriterSeparator(std::string_view extension, std::string_view fileName);
// The table name that a result export's statements insert into: after the last "\" or "/"
// and before the last ".", trimmed.
AnsiString ExportBaseName(std::string_view fileName);

// --- Values -------------------------------------------------------------------------------

// How the target database and the engine spell what is not plain: ExportDBType 0 (Oracle)
// writes dates through To_Date (the table export through ADO spells it "to_Date"); 2
// (MySQL) doubles backslashes, which MySQL reads as escapes inside quoted text; the null
// keyword is "null" in the table export through the BDE engine and "NULL" elsewhere.
struct TExportDialect {
    bool oracleDates = false;
    bool backslashEscapes = false;
    const char* dateFunction = "To_Date('";
    const char* nullKeyword = "NULL";
    // NaN and the infinities as the database the rows come from writes them (its traits'
    // spelling): only a database of its kind is sure to hold them again. Without one they
    // cannot be written.
    const TRealSpelling* reals = nullptr;
    // Bytes as the database the rows come from reads them; null: X'00FF'.
    const TBytesSpelling* bytes = nullptr;
};
enum class TExportEngine { ADO, BDE, Result };
TExportDialect ExportDialect(int exportDBType, TExportEngine engine);

// One field's value as a source hands it over. Text travels as UTF-8 until it is written.
struct TExportValue {
    enum Kind : uint8_t { Null, Text, Integer, Float, Decimal, Boolean, Date, Time, DateTime, Bytes };
    Kind kind = Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;  // Text: UTF-8; Decimal: its digits (or a word: 'NaN'); Bytes: raw bytes
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, nanosecond = 0;
    // Dates and times: the database's own text of the value where the parts above do not
    // say it all (PostgreSQL's 'infinity' and BC dates, MariaDB's zero dates and times
    // beyond a day, SQLite's text as it is stored), written as it is; empty otherwise.
    std::string spelled;
    bool hasSpelling = false;
    bool partsWhole = true;  // with Spelled: the parts still name the value (an Oracle date call)
};

// What a value lost on its way into the file, which the caller must say: characters that
// code page 950 cannot hold, written as "?"; a NaN or infinity that the dialect cannot
// write, written as the null keyword; a fraction of a second that an Oracle date call
// cannot hold, written without it; a text holding a NUL byte, which only a target that reads
// backslash escapes has a literal for ("\0"), written as the null keyword elsewhere.
enum class TValueLoss : uint8_t { None, CodePage, NoNumber, Fraction, Nul };
// Appends the value's literal.
TValueLoss AppendValueText(std::string& line, const TExportValue& value, const TExportDialect& dialect);
// "'" + text with quotes doubled and line breaks spelled + "'"; Text is code page 950. A NUL
// byte is spelt "\0" where backslashes are doubled; elsewhere it stays as it is, which no
// driver reads back (AppendValueText writes no such text).
void AppendQuotedText(std::string& line, std::string_view text, bool doubleBackslashes);
// A double's shortest text that reads back to the same double, with "." whatever the locale.
AnsiString RealText(double value);

// --- Lines --------------------------------------------------------------------------------

// "insert into " + target + "(" + columns + ")"; a row's line is this + " values (" + row + ");".
AnsiString StatementHead(std::string_view target, std::string_view columnList);
inline constexpr std::string_view StatementValues = " values (";
inline constexpr std::string_view StatementEnd = ");";
inline constexpr std::string_view LineEnd = "\r\n";

// --- Reader -------------------------------------------------------------------------------

// A line-layout line (header or row) as it goes into the statement: "<,>" outside quoted
// literals becomes "," and the spelled line breaks inside them become line breaks again.
// Outside a literal "<,>" can only be a separator, so it is replaced whatever the file's
// name and kind: a file written with "<,>" reads back under any filter. Appended to Out, so
// that a run builds each statement in one buffer it keeps.
void AppendLineLayout(std::string& out, std::string_view line);
AnsiString ReadLineLayout(std::string_view line);
// A statement of a statement-layout file as it is executed: trimmed, its terminator removed
// (see TrimmedStatement, by the database's Lexis) and trimmed again, spelled line breaks
// inside quoted literals restored. Appended to Out.
void AppendStatementLine(std::string& out, std::string_view line, const TSqlLexis& lexis);
AnsiString ReadStatementLine(std::string_view line, const TSqlLexis& lexis);
// A statement for a database other than Oracle: the Oracle date calls that an export to the
// Oracle target writes (to_Date('2008/03/26 14:05:09','YYYY/MM/DD HH24:MI:SS') and its
// date-only and time-only forms, in any letter case) become the quoted value in ISO's form
// ('2008-03-26 14:05:09'), which those databases read whole and SQLite as a date. PostgreSQL's to_date would keep the date alone; SQLite and MariaDB
// have none. A statement that holds no "to_date('" is left as it is, without a copy.
void PlainDates(AnsiString& statement);
// The four lines of a line-layout row's statement, each ended by CR LF: the head, the row,
// then InsertStatementEnd.
AnsiString InsertStatement(std::string_view target, std::string_view columnList, std::string_view row);
AnsiString InsertStatementHead(std::string_view target, std::string_view columnList);
inline constexpr std::string_view InsertStatementEnd = ")\r\n";
// The spelled line breaks of a literal's inside turned back (the reader's half of
// AppendQuotedText), appended to Out.
void AppendRestoredLineBreaks(std::string& out, std::string_view text);
AnsiString RestoreLineBreaks(std::string_view text);

// --- Log pages ----------------------------------------------------------------------------

// Prefix ("Exp_" or "Imp_") + object with "." as "_" + "_Result", then "/", "\" and ":" as
// "_"; any other character a component name cannot hold becomes "_" as well, so the page's
// controls can bear the name.
AnsiString LogPageName(std::string_view prefix, std::string_view objectName);
