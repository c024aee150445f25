#include "platform/odbc/ReadingStatements.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <vector>

namespace {

bool WordChar(unsigned char c) { return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Where the quoted text, comment or dollar-quoted string starting at I ends (past its
// closing mark, or the end of Sql); I itself when nothing starts there.
size_t SkipQuotedOrComment(std::string_view sql, size_t i)
{
    const char c = sql[i];
    const auto past = [&](std::string_view close, size_t from) {
        const size_t end = FindAnsi(sql, close, from);
        return end == std::string_view::npos ? sql.size() : end + close.size();
    };
    if (c == '\'' || c == '"' || c == '`')
        return past(std::string_view(&sql[i], 1), i + 1);
    if (c == '[')
        return past("]", i + 1);
    if (sql.substr(i, 2) == "--")
        return past("\n", i + 2);
    if (sql.substr(i, 2) == "/*")
        return past("*/", i + 2);
    if (c == '$') {
        // $tag$ ... $tag$, the tag empty or a word.
        size_t k = i + 1;
        while (k < sql.size() && WordChar(static_cast<unsigned char>(sql[k])) && sql[k] != '$')
            ++k;
        if (k < sql.size() && sql[k] == '$')
            return past(sql.substr(i, k + 1 - i), k + 1);
    }
    return i;
}

}  // namespace

bool OnlyReads(std::string_view sql)
{
    std::vector<std::string_view> words;
    for (size_t i = 0; i < sql.size();) {
        const size_t skipped = SkipQuotedOrComment(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (!WordChar(static_cast<unsigned char>(sql[i]))) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < sql.size() && WordChar(static_cast<unsigned char>(sql[i])))
            i += CharLength(sql, i);
        words.push_back(sql.substr(start, std::min(i, sql.size()) - start));
    }
    if (words.empty())
        return false;
    bool query = false;
    for (const char* first : {"select", "values", "table", "with"})
        query = query || SameText(words[0], first);
    if (!query)
        return false;
    for (size_t w = 0; w < words.size(); ++w) {
        const bool lockClause = w > 0 && (SameText(words[w - 1], "for") || SameText(words[w - 1], "key"));
        if (SameText(words[w], "update") && lockClause)
            continue;
        for (const char* writing : {"insert", "update", "delete", "merge", "replace", "upsert"})
            if (SameText(words[w], writing))
                return false;
    }
    return true;
}
