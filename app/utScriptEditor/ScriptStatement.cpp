#include "app/utScriptEditor/ScriptStatement.h"

#include "platform/odbc/SqlLexis.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Strings.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 10> ScriptCommandKeywords = {
    "DELETE", "CREATE", "UPDATE", "INSERT", "ALTER", "DROP", "EXEC", "BEGIN", "MODIFY", "TRUNCATE",
};

// Drops the leading block comment of Lines, read by Lexis (PostgreSQL's nest); the line that
// closes it stays when text follows the comment on it.
void DropLeadingBlockComment(TStringList& lines, const TSqlLexis& lexis)
{
    if (lines.Count() == 0 || !Trim(lines.Strings(0)).starts_with("/*"))
        return;
    TSqlScan scan(lexis);
    TSqlScan::TPiece kind;
    while (lines.Count() > 0) {
        const AnsiString line = Trim(lines.Strings(0));
        const size_t end = scan.Next(line, 0, kind);
        if (scan.Open()) {
            lines.Delete(0);
            continue;
        }
        if (end == line.size())
            lines.Delete(0);
        return;
    }
}

// Drops the comments after the statement's last code: they do nothing, and SQLite's driver
// takes them for a second statement it refuses. A comment whose text the server runs
// (MariaDB's "/*!") stays.
AnsiString WithoutTrailingComments(const AnsiString& statement, const TSqlLexis& lexis)
{
    TSqlScan scan(lexis);
    TSqlScan::TPiece kind;
    size_t end = 0;  // past the last code or quoted piece
    for (size_t at = 0; at < statement.size();) {
        const size_t next = scan.Next(statement, at, kind);
        const std::string_view piece = std::string_view(statement).substr(at, next - at);
        if (kind == TSqlScan::TPiece::Comment) {
            if (lexis.executableComments && (piece.starts_with("/*!") || piece.starts_with("/*M!")))
                return statement;
        } else if (piece.find_first_not_of(" \t\r\n") != piece.npos) {
            end = next;
        }
        at = next;
    }
    return end == 0 ? statement : statement.substr(0, end);
}

}  // namespace

AnsiString ScriptStatement(const AnsiString& Text, const TSqlLexis& Lexis)
{
    TStringList lines;
    lines.SetText(Text);
    while (lines.Count() > 0 && Trim(lines.Strings(0)).starts_with("--"))
        lines.Delete(0);
    DropLeadingBlockComment(lines, Lexis);
    lines.SetText(WithoutTrailingComments(Trim(lines.Text()), Lexis));
    return lines.Text();
}

bool IsScriptCommand(const AnsiString& Statement)
{
    const AnsiString head = UpperCase(Trim(Statement).substr(0, 8));
    for (std::string_view keyword : ScriptCommandKeywords)
        if (std::string_view(head).starts_with(keyword))
            return true;
    return false;
}

AnsiString ElapsedText(uint32_t Milliseconds) { return Ansi("花費 ") + FloatToStr(Milliseconds / 1000.0) + Ansi(" 秒."); }

AnsiString CountText(const AnsiString& Count) { return Ansi("共 ") + Count + Ansi(" 筆"); }
