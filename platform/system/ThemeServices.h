// Theme services: whether visual styles are on, drawing one themed element, reading a theme
// colour. This platform has no visual styles, so the service in force answers "themes off"
// and the classic drawing paths are the ones the program shows; tests install the recording
// service to take the themed branches and see what they asked for.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/text/System.h"

#include <functional>
#include <string_view>
#include <vector>

class TCanvas;

// Parts and properties of the elements the control set draws, numbered as uxtheme numbers them.
inline constexpr int BP_GROUPBOX = 4;
inline constexpr int CP_DROPDOWNBUTTON = 1;
inline constexpr int PP_CHUNK = 3;
inline constexpr int PP_CHUNKVERT = 4;
inline constexpr int EBP_NORMALGROUPBACKGROUND = 5;
inline constexpr int EBP_SPECIALGROUPBACKGROUND = 9;
inline constexpr int EBP_SPECIALGROUPHEAD = 12;
inline constexpr int TMT_BORDERCOLOR = 3801;
inline constexpr int TMT_FILLCOLOR = 3802;
inline constexpr int TMT_TEXTCOLOR = 3803;
inline constexpr int TMT_GRADIENTCOLOR1 = 3810;

class IThemeServices {
public:
    virtual ~IThemeServices() = default;
    virtual bool ThemesEnabled() const = 0;
    // Draws the element (theme class such as "PROGRESS", part, state) into R on Canvas.
    virtual void DrawElement(TCanvas& canvas, std::string_view themeClass, int part, int state, const TRect& r) = 0;
    virtual TColor GetThemeColor(std::string_view themeClass, int part, int state, int propId) = 0;
};

// The service in force: "themes off" unless a test installed another.
IThemeServices& ThemeServices();
IThemeServices* SetThemeServices(IThemeServices* services);

// Themes on; records every element drawn and every colour asked for. Installs itself for
// its lifetime. PaintElement, when set, paints each drawn element (so pixels show it).
class TRecordingThemeServices : public IThemeServices {
public:
    struct TElement {
        AnsiString ThemeClass;
        int Part = 0;
        int State = 0;
        TRect Rect;
        bool operator==(const TElement&) const = default;
    };
    struct TColorQuery {
        AnsiString ThemeClass;
        int Part = 0;
        int State = 0;
        int PropId = 0;
        bool operator==(const TColorQuery&) const = default;
    };

    TRecordingThemeServices();
    ~TRecordingThemeServices() override;
    TRecordingThemeServices(const TRecordingThemeServices&) = delete;
    TRecordingThemeServices& operator=(const TRecordingThemeServices&) = delete;

    bool ThemesEnabled() const override { return Enabled; }
    void DrawElement(TCanvas& canvas, std::string_view themeClass, int part, int state, const TRect& r) override;
    TColor GetThemeColor(std::string_view themeClass, int part, int state, int propId) override;

    bool Enabled = true;
    TColor ColorAnswer = clBlack;
    std::function<void(TCanvas&, const TElement&)> PaintElement;
    std::vector<TElement> Elements;
    std::vector<TColorQuery> ColorQueries;

private:
    IThemeServices* previous_;
};
