#include "platform/system/ThemeServices.h"

namespace {

class TThemesOff : public IThemeServices {
public:
    bool ThemesEnabled() const override { return false; }
    void DrawElement(TCanvas&, std::string_view, int, int, const TRect&) override {}
    TColor GetThemeColor(std::string_view, int, int, int) override { return clBlack; }
};

IThemeServices* gService = nullptr;

}  // namespace

IThemeServices& ThemeServices()
{
    if (!gService) {
        static TThemesOff themesOff;
        gService = &themesOff;
    }
    return *gService;
}

IThemeServices* SetThemeServices(IThemeServices* services)
{
    IThemeServices* previous = gService;
    gService = services;
    return previous;
}

TRecordingThemeServices::TRecordingThemeServices() : previous_(SetThemeServices(this)) {}

TRecordingThemeServices::~TRecordingThemeServices() { SetThemeServices(previous_); }

void TRecordingThemeServices::DrawElement(TCanvas& canvas, std::string_view themeClass, int part, int state, const TRect& r)
{
    Elements.push_back({AnsiString(themeClass), part, state, r});
    if (PaintElement)
        PaintElement(canvas, Elements.back());
}

TColor TRecordingThemeServices::GetThemeColor(std::string_view themeClass, int part, int state, int propId)
{
    ColorQueries.push_back({AnsiString(themeClass), part, state, propId});
    return ColorAnswer;
}
