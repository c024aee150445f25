#include "platform/odbc/ReadingStatements.h"

#include "platform/odbc/SqlLexis.h"
#include "platform/text/AnsiStrings.h"

#include <vector>

namespace {

bool WordChar(unsigned char c) { return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// The words of Sql's code in order, and whether code follows a ";" (a second statement) or
// a comment the server runs: then Sql is none of these words alone.
struct TCodeWords {
    std::vector<std::string_view> words;
    bool more = false;
};

TCodeWords CodeWords(std::string_view sql, const TSqlLexis& lexis)
{
    TCodeWords out;
    TSqlScan scan(lexis);
    TSqlScan::TPiece kind;
    bool ended = false;  // a ";" stood in code
    size_t word = std::string_view::npos;
    for (size_t i = 0; i < sql.size();) {
        const size_t end = scan.Next(sql, i, kind);
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const bool letter = kind == TSqlScan::TPiece::Code && WordChar(c);
        if (!letter && word != std::string_view::npos) {
            out.words.push_back(sql.substr(word, i - word));
            word = std::string_view::npos;
        }
        if (kind == TSqlScan::TPiece::Comment) {
            const std::string_view comment = sql.substr(i, end - i);
            out.more = out.more || (lexis.executableComments &&
                                    (comment.starts_with("/*!") || comment.starts_with("/*M!")));
        } else if (c > ' ' || kind != TSqlScan::TPiece::Code) {
            out.more = out.more || ended;
            ended = ended || (kind == TSqlScan::TPiece::Code && c == ';');
        }
        if (letter && word == std::string_view::npos)
            word = i;
        i = end;
    }
    if (word != std::string_view::npos)
        out.words.push_back(sql.substr(word));
    return out;
}

}  // namespace

bool OnlyReads(std::string_view sql, const TSqlLexis& lexis)
{
    const TCodeWords code = CodeWords(sql, lexis);
    const std::vector<std::string_view>& words = code.words;
    if (words.empty() || code.more)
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
