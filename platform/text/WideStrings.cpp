#include "platform/text/WideStrings.h"

WideString WideTrim(std::u16string_view s)
{
    while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
    while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
    return WideString(s);
}
