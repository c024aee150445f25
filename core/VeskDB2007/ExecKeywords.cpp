#include "core/VeskDB2007/ExecKeywords.h"

#include "platform/text/WideStrings.h"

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

WideString TrimStatement(std::u16string_view SQL)
{
    WideString s = WideTrim(SQL);
    if (!s.empty() && s.back() == u';')
        s.pop_back();
    if (!s.empty() && s.back() == u'/')
        s.pop_back();
    return s;
}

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
