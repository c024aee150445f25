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

// Whether S's last character stands in its code by Lexis. Wide text is read as the system's
// 8-bit text, where each character stays one character and every quote and comment mark
// stays what it is.
bool EndsInCode(std::string_view s, const TSqlLexis& lexis) { return LastCodeChar(s, lexis) == s.size() - 1; }
bool EndsInCode(std::u16string_view s, const TSqlLexis& lexis)
{
    const AnsiString ansi = WideToAnsi(s);
    return EndsInCode(std::string_view(ansi), lexis);
}

template <typename Char>
std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> s, const TSqlLexis& lexis)
{
    auto blank = [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    // Only a terminator of the statement's own goes: a ";" or "/" that ends a comment or a
    // quoted text belongs to it.
    for (Char terminator : {Char(';'), Char('/')}) {
        if (!s.empty() && s.back() == terminator && EndsInCode(s, lexis))
            s.remove_suffix(1);
    }
    return s;
}

}  // namespace

WideString TrimStatement(std::u16string_view SQL, const TSqlLexis& Lexis) { return WideString(Trimmed(SQL, Lexis)); }
std::u16string_view TrimmedStatement(std::u16string_view SQL, const TSqlLexis& Lexis) { return Trimmed(SQL, Lexis); }
std::string_view TrimmedStatement(std::string_view SQL, const TSqlLexis& Lexis) { return Trimmed(SQL, Lexis); }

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
