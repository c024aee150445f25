#include "core/VeskDB2007/ExecKeywords.h"

#include "platform/text/Cp950.h"
#include "platform/text/WideStrings.h"

#include <type_traits>

namespace {

constexpr std::u16string_view adoKeywords[] = {u"insert", u"update", u"delete", u"create",
                                                u"alter",  u"drop",   u"truncate"};
constexpr std::u16string_view bdeKeywords[] = {u"insert", u"update", u"delete", u"create",
                                               u"alter",  u"drop",   u"modify", u"truncate"};

// Nine characters hold the longest keyword, "truncate", with the white space after it.
constexpr size_t TestLength = 9;

bool IsWhiteSpace(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

const std::span<const std::u16string_view> ADOExecKeywords(adoKeywords);
const std::span<const std::u16string_view> BDEExecKeywords(bdeKeywords);

namespace {

size_t CharSize(std::u16string_view, size_t) { return 1; }
size_t CharSize(std::string_view s, size_t i) { return CharLength(s, i); }

// The index of S's last character when it stands in the statement's code, outside every
// quote ('…', "…", `…`) and comment (/* … */, -- to the line's end); npos when S ends
// inside one or with a character of one (the "/" closing a comment). Scanned character by
// character, so that a trail byte never counts for the character it equals.
template <typename Char>
size_t LastCodeChar(std::basic_string_view<Char> s)
{
    enum { Code, Quote, BlockComment, LineComment } state = Code;
    Char quote = 0;
    size_t last = std::basic_string_view<Char>::npos;
    for (size_t i = 0; i < s.size();) {
        const Char c = s[i];
        const Char next = i + 1 < s.size() ? s[i + 1] : Char(0);
        last = std::basic_string_view<Char>::npos;
        switch (state) {
        case Code:
            if (c == '\'' || c == '"' || c == '`') {
                state = Quote;
                quote = c;
            } else if (c == '/' && next == '*') {
                state = BlockComment;
                i += 2;
                continue;
            } else if (c == '-' && next == '-') {
                state = LineComment;
            } else {
                last = i;
            }
            break;
        case Quote:  // a doubled quote closes and opens again
            if (c == quote)
                state = Code;
            break;
        case BlockComment:
            if (c == '*' && next == '/') {
                state = Code;
                i += 2;
                continue;
            }
            break;
        case LineComment:
            if (c == '\n' || c == '\r')
                state = Code;
            break;
        }
        i += CharSize(s, i);
    }
    return last;
}

template <typename Char>
std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> s)
{
    auto blank = [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    // Only a terminator of the statement's own goes: a ";" or "/" that ends a comment or a
    // quoted text belongs to it.
    for (Char terminator : {Char(';'), Char('/')}) {
        if (!s.empty() && s.back() == terminator && LastCodeChar(s) == s.size() - 1)
            s.remove_suffix(1);
    }
    return s;
}

}  // namespace

WideString TrimStatement(std::u16string_view SQL) { return WideString(Trimmed(SQL)); }
std::u16string_view TrimmedStatement(std::u16string_view SQL) { return Trimmed(SQL); }
std::string_view TrimmedStatement(std::string_view SQL) { return Trimmed(SQL); }

bool ExecKeywords(std::u16string_view Statement, std::span<const std::u16string_view> Keywords)
{
    // Lower-cased, with every kind of white space as a blank: "UPDATE\r\nt set a=1" is an
    // action statement as much as "update t set a=1".
    WideString test = WideTrim(Statement).substr(0, TestLength);
    for (char16_t& c : test) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        else if (IsWhiteSpace(c))
            c = u' ';
    }
    for (std::u16string_view keyword : Keywords)
        if (test.find(WideString(keyword) + u' ') != WideString::npos)
            return true;
    return false;
}
