#include "platform/graphics/ColorNames.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"

namespace {

struct ColorName {
    TColor value;
    const char* name;
};

// The order decides which name a colour with two names gets: the first one.
constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"}, {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"},
    {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"}, {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"}, {clNone, "clNone"}, {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
    {clBtnHighlight, "cl3DHighlight"},
};

}  // namespace

std::optional<TColor> IdentToColor(std::string_view ident)
{
    for (const ColorName& c : kColorNames)
        if (SameText(ident, c.name))
            return c.value;
    return std::nullopt;
}

std::optional<AnsiString> ColorToIdent(TColor c)
{
    for (const ColorName& n : kColorNames)
        if (n.value == c)
            return AnsiString(n.name);
    return std::nullopt;
}

AnsiString ColorToString(TColor c)
{
    if (auto ident = ColorToIdent(c))
        return *ident;
    return "$" + IntToHex(static_cast<uint32_t>(c), 8);
}

TColor StringToColor(std::string_view s)
{
    if (auto c = IdentToColor(s))
        return *c;
    std::string_view t = s;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    bool negative = !t.empty() && t.front() == '-';
    if (negative)
        t.remove_prefix(1);
    uint64_t value = 0;
    bool ok = !t.empty();
    if (ok && (t.front() == '$' || (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')))) {
        t.remove_prefix(t.front() == '$' ? 1 : 2);
        ok = !t.empty() && t.size() <= 8;
        for (char ch : t) {
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) {
                ok = false;
                break;
            }
            value = value * 16 + d;
        }
    } else {
        for (char ch : t) {
            if (ch < '0' || ch > '9' || value > 0xFFFFFFFFull) {
                ok = false;
                break;
            }
            value = value * 10 + (ch - '0');
        }
        ok = ok && value <= (negative ? 0x80000000ull : 0xFFFFFFFFull);
    }
    if (!ok)
        throw EConvertError("'" + AnsiString(s) + "' is not a valid integer value");
    auto v = static_cast<uint32_t>(value);
    return static_cast<TColor>(negative ? 0u - v : v);
}
