#include "platform/odbc/SelectShape.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <cctype>
#include <cstring>
#include <optional>

namespace {

struct TWord {
    AnsiString text;
    int depth = 0;  // parentheses around it
};

// Words outside quotes and comments; "(", ")" and "," are words of their own, a quoted
// part stays in the word it belongs to ("a"."b c" is one word).
std::vector<TWord> Words(const AnsiString& sql)
{
    std::vector<TWord> words;
    int depth = 0;
    size_t i = 0, n = sql.size();
    while (i < n) {
        char ch = sql[i];
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == ';') {
            ++i;
        } else if (ch == '-' && i + 1 < n && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i);
            i = end == AnsiString::npos ? n : end + 1;
        } else if (ch == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            i = end == AnsiString::npos ? n : end + 2;
        } else if (ch == '(' || ch == ')' || ch == ',') {
            if (ch == ')')
                --depth;
            words.push_back({AnsiString(1, ch), depth});
            if (ch == '(')
                ++depth;
            ++i;
        } else if (ch == '\'') {
            size_t end = FindAnsi(sql, "'", i + 1);
            words.push_back({sql.substr(i, (end == AnsiString::npos ? n : end + 1) - i), depth});
            i = end == AnsiString::npos ? n : end + 1;
        } else {
            size_t start = i;
            while (i < n && !std::strchr(" \t\r\n;(),'", sql[i])) {
                char open = sql[i];
                if (open == '"' || open == '`' || open == '[') {
                    char close = open == '[' ? ']' : open;
                    size_t end = FindAnsi(sql, AnsiString(1, close), i + 1);
                    i = end == AnsiString::npos ? n : end + 1;
                } else {
                    i += CharLength(sql, i);
                }
            }
            words.push_back({sql.substr(start, i - start), depth});
        }
    }
    return words;
}

bool IsWord(const TWord& w, const char* text) { return w.depth == 0 && SameText(w.text, text); }

// The parts of a dotted name ("t.id", "\"T\".\"a b\"", "`x`.*"), quotes undone; none when
// Text is anything else (an operator, a number, a function call's name alone...).
std::optional<std::vector<AnsiString>> NameParts(const AnsiString& text)
{
    std::vector<AnsiString> parts;
    size_t i = 0, n = text.size();
    while (i < n) {
        AnsiString part;
        char open = text[i];
        if (open == '"' || open == '`' || open == '[') {
            const char close = open == '[' ? ']' : open;
            for (++i;; ++i) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == close) {
                    if (close != ']' && i + 1 < n && text[i + 1] == close) {
                        part += close;
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                part += text[i];
            }
        } else if (open == '*') {
            part = "*";
            ++i;
        } else {
            const auto first = static_cast<unsigned char>(open);
            if (std::isdigit(first))
                return std::nullopt;
            while (i < n && text[i] != '.') {
                const auto c = static_cast<unsigned char>(text[i]);
                if (!(std::isalnum(c) || c == '_' || c == '$' || c >= 0x80))
                    return std::nullopt;
                const size_t length = CharLength(text, i);
                part.append(text, i, length);
                i += length;
            }
            if (part.empty())
                return std::nullopt;
        }
        parts.push_back(part);
        if (i < n) {
            if (text[i] != '.' || i + 1 == n)
                return std::nullopt;
            ++i;
        }
    }
    return parts;
}

// Bare words that read as values, not as columns.
bool IsValueWord(const AnsiString& word)
{
    static const char* const values[] = {"null", "true", "false", "current_date", "current_time",
                                         "current_timestamp"};
    for (const char* v : values)
        if (SameText(word, v))
            return true;
    return false;
}

// One item of the select list: "*", "t.*", a column as it is ("c", "t.c", "c AS x",
// "c x"), or an expression.
TSelectItem ItemOf(const std::vector<TWord>& words, size_t first, size_t end)
{
    TSelectItem item;
    const size_t count = end - first;
    const bool aliased = count == 2 || (count == 3 && IsWord(words[first + 1], "as"));
    if (count == 0 || (count != 1 && !aliased))
        return item;
    const AnsiString& text = words[first].text;
    std::optional<std::vector<AnsiString>> parts = NameParts(text);
    if (!parts || parts->size() > 3 || (text.size() && !std::strchr("\"`[", text[0]) && parts->size() == 1 &&
                                        IsValueWord(text)))
        return item;
    if (parts->back() == "*" && text.back() == '*') {
        item.star = count == 1;
        return item;
    }
    for (const AnsiString& part : *parts)
        if (part == "*")
            return item;
    item.column = parts->back();
    return item;
}

}  // namespace

TSelectShape ShapeOfSelect(const AnsiString& sql)
{
    TSelectShape shape;
    const std::vector<TWord> words = Words(sql);
    auto refuse = [&](const char* why) {
        shape.table.clear();
        shape.refusal = why;
        return shape;
    };
    if (words.empty() || !IsWord(words[0], "select"))
        return refuse(words.size() && IsWord(words[0], "with") ? "a common table expression" : "not a SELECT");
    size_t from = SIZE_MAX;
    for (size_t w = 1; w < words.size(); ++w) {
        static const std::pair<const char*, const char*> refusals[] = {
            {"union", "UNION"},   {"intersect", "INTERSECT"}, {"except", "EXCEPT"}, {"minus", "MINUS"},
            {"join", "a join"},   {"group", "GROUP BY"},      {"having", "HAVING"}, {"distinct", "DISTINCT"},
            {"window", "WINDOW"},
        };
        for (const auto& [word, why] : refusals)
            if (IsWord(words[w], word))
                return refuse(why);
        if (from == SIZE_MAX && IsWord(words[w], "from"))
            from = w;
    }
    if (from == SIZE_MAX || from + 1 >= words.size())
        return refuse("no table");
    if (words[from + 1].text == "(")
        return refuse("a sub-query");
    static const char* const ends[] = {"where", "order", "limit", "offset", "fetch", "for"};
    auto isEnd = [&](size_t w) {
        if (w >= words.size())
            return true;
        for (const char* e : ends)
            if (IsWord(words[w], e))
                return true;
        return false;
    };
    size_t next = from + 2;
    if (!isEnd(next)) {
        if (IsWord(words[next], "as"))
            ++next;
        if (words[next].text == "," || !isEnd(next + 1))
            return refuse("a join");
    }
    shape.table = words[from + 1].text;
    size_t first = 1;
    if (IsWord(words[first], "all"))
        ++first;
    for (size_t w = first; w <= from; ++w)
        if (w == from || (words[w].depth == 0 && words[w].text == ",")) {
            shape.items.push_back(ItemOf(words, first, w));
            first = w + 1;
        }
    return shape;
}

AnsiString SingleTableOfSelect(const AnsiString& sql)
{
    TSelectShape shape = ShapeOfSelect(sql);
    return shape.refusal.empty() ? shape.table : AnsiString();
}
