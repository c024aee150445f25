#include "app/utScriptEditor/ScriptStatement.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Strings.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 10> ScriptCommandKeywords = {
    "DELETE", "CREATE", "UPDATE", "INSERT", "ALTER", "DROP", "EXEC", "BEGIN", "MODIFY", "TRUNCATE",
};

// Where the block comment that opens Line (trimmed, starting "/*") closes: the index after
// its first "*/", or npos. The opener's own star never closes it ("/*/" stays open).
size_t CommentEnd(const AnsiString& line, size_t from)
{
    const size_t close = line.find("*/", from);
    return close == AnsiString::npos ? close : close + 2;
}

// Drops the leading block comment of Lines; the line that closes it stays when text follows
// the comment on it.
void DropLeadingBlockComment(TStringList& lines)
{
    if (lines.Count() == 0 || !Trim(lines.Strings(0)).starts_with("/*"))
        return;
    size_t from = 2;
    while (lines.Count() > 0) {
        const AnsiString line = Trim(lines.Strings(0));
        const size_t end = CommentEnd(line, from);
        if (end == AnsiString::npos) {
            lines.Delete(0);
            from = 0;
            continue;
        }
        if (end == line.size())
            lines.Delete(0);
        return;
    }
}

}  // namespace

AnsiString ScriptStatement(const AnsiString& Text)
{
    TStringList lines;
    lines.SetText(Text);
    while (lines.Count() > 0 && Trim(lines.Strings(0)).starts_with("--"))
        lines.Delete(0);
    DropLeadingBlockComment(lines);
    lines.SetText(Trim(lines.Text()));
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
