// The friendly labels of the HTML Help control's and the browser library's versions: the
// first row, from the top, that the version reaches names it.
#include "helpkit/hh_funcs.h"

#include <span>

namespace hh_funcs {

namespace {

struct TVersionLabel {
    TVersionParts Version;
    bool Beyond;  // the version must be greater, not merely reach it
    const char* Label;
};

AnsiString FirstLabel(const TVersionParts& version, std::span<const TVersionLabel> rows, const char* lowest)
{
    for (const TVersionLabel& row : rows)
        if (CompareVersions(version, row.Version) >= (row.Beyond ? 1 : 0))
            return row.Label;
    return lowest;
}

constexpr TVersionLabel HtmlHelpLabels[] = {
    {{5, 2, 3669, 0}, true, "> 1.4a"},
    {{5, 2, 3669, 0}, false, "1.4a"},  // reached but not passed: exactly this version
    {{5, 2, 3626, 0}, false, "1.4"},
    {{4, 74, 9273, 0}, false, "1.33"},
    {{4, 74, 8857, 0}, false, "1.32"},
    {{4, 74, 8793, 0}, false, "1.31"},
    {{4, 74, 8702, 0}, false, "1.3"},
    {{4, 73, 8561, 0}, false, "1.22"},
    {{4, 73, 8474, 0}, false, "1.21a"},
    {{4, 73, 8412, 0}, false, "1.21"},
    {{4, 73, 8252, 0}, false, "1.2"},
    {{4, 72, 8164, 0}, false, "1.1b"},
    {{4, 72, 7325, 0}, false, "1.1a"},
    {{4, 72, 7323, 0}, false, "1.1"},
    {{4, 72, 7290, 0}, false, "1.0"},
};

constexpr TVersionLabel IELabels[] = {
    {{8, 0, 0, 0}, true, "> Internet Explorer 8"},
    {{7, 0, 0, 0}, true, "> Internet Explorer 7"},
    {{6, 0, 3790, 0}, false, "Internet Explorer 6 (Windows Server 2003)"},
    {{6, 0, 3718, 0}, false, "Internet Explorer 6 (Windows Server 2003 RC2)"},
    {{6, 0, 3663, 0}, false, "Internet Explorer 6 (Windows Server 2003 RC1)"},
    {{6, 0, 2900, 2180}, false, "Internet Explorer 6 (Windows XP SP2)"},
    {{6, 0, 2800, 1106}, false, "Internet Explorer 6 SP1"},
    {{6, 0, 2712, 300}, false, "Internet Explorer 6 (Windows XP + minor update)"},
    {{6, 0, 2600, 0}, false, "Internet Explorer 6 (Windows XP)"},
    {{6, 0, 2479, 6}, false, "Internet Explorer 6 Public Preview (Beta) Refresh"},
    {{6, 0, 2462, 0}, false, "Internet Explorer 6 Public Preview (Beta)"},
    {{5, 50, 4807, 2300}, false, "Internet Explorer 5.5 Service Pack 2"},
    {{5, 50, 4522, 1800}, false, "Internet Explorer 5.5 Service Pack 1"},
    {{5, 50, 4308, 2900}, false, "Internet Explorer 5.5 Advanced Security Privacy Beta"},
    {{5, 50, 4134, 600}, false, "Internet Explorer 5.5"},
    {{5, 50, 4134, 100}, false, "Internet Explorer 5.5 for Windows Me (4.90.3000)"},
    {{5, 50, 4030, 2400}, false, "Internet Explorer 5.5 & Internet Tools Beta"},
    {{5, 50, 3825, 1300}, false, "Internet Explorer 5.5 Developer Preview"},
    {{5, 0, 2919, 6307}, false, "Internet Explorer 5.01"},
    {{5, 0, 2919, 3800}, false, "Internet Explorer 5.01 (Windows 2000 RC2, build 5.00.2128)"},
    {{5, 0, 2919, 800}, false, "Internet Explorer 5.01 (Windows 2000 RC1, build 5.00.2072)"},
    {{5, 0, 2721, 1400}, false, "Internet Explorer 5.0 updated"},
    {{5, 0, 2614, 0}, false, "Internet Explorer 5.0b"},
    {{5, 0, 2314, 0}, false, "Internet Explorer 5.0a"},
    {{5, 0, 2014, 0}, false, "Internet Explorer 5.0"},
    {{5, 0, 910, 0}, false, "Internet Explorer 5 Beta (Beta 2)"},
    {{5, 0, 518, 0}, false, "Internet Explorer 5 Developer Preview (Beta 1)"},
    {{4, 72, 3612, 0}, false, "Internet Explorer 4.01 Service Pack 2 (SP2)"},
    {{4, 72, 3110, 0}, false, "Internet Explorer 4.01 Service Pack 1 (SP1)"},
    {{4, 72, 2106, 0}, false, "Internet Explorer 4.01"},
    {{4, 71, 1712, 0}, false, "Internet Explorer 4.0"},
    {{4, 71, 1008, 0}, false, "Internet Explorer 4.0 Platform Preview 2.0 (PP2)"},
    {{4, 71, 544, 0}, false, "Internet Explorer 4.0 Platform Preview 1.0 (PP1)"},
    {{4, 70, 1300, 0}, false, "Internet Explorer 3.02"},
    {{4, 70, 1215, 0}, false, "Internet Explorer 3.01"},
    {{4, 70, 1158, 0}, false, "Internet Explorer 3.0 (OSR2)"},
    {{4, 70, 1155, 0}, false, "Internet Explorer 3.0"},
    {{4, 40, 520, 0}, false, "Internet Explorer 2.0"},
    {{4, 40, 308, 0}, false, "Internet Explorer 1.0 (Plus!)"},
};

}  // namespace

AnsiString HtmlHelpFriendlyLabel(const TVersionParts& version)
{
    return FirstLabel(version, HtmlHelpLabels, "< 1.0");
}

AnsiString IEFriendlyLabel(const TVersionParts& version)
{
    return FirstLabel(version, IELabels, "< Internet Explorer 1.0 (Plus!)");
}

}  // namespace hh_funcs
