#include "core/VeskDB2007/ExecKeywords.h"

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

template <typename Char>
std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> s)
{
    auto blank = [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    if (!s.empty() && s.back() == ';')
        s.remove_suffix(1);
    if (!s.empty() && s.back() == '/')
        s.remove_suffix(1);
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
