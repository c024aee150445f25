// The tab control's geometry: measuring captions and images, tab sizes per style, rows, the
// strip and the cards, scrolling of a single-line strip, the outline of each tab and the
// places of the strip buttons. Everything is computed in a logical frame where the tabs run
// left to right, a tab's top is its outer edge and its bottom lies on the card; one mapping
// turns logical points into client points for the four orientations and two sequences.
// Qt-free: the control fills in the options and the measures, the tests use fixed fonts.
#pragma once

#include "controls/containers/RzTabData.h"

#include <functional>
#include <string_view>
#include <vector>

struct TRzTabOptions {
    TRzTabStyle TabStyle = tsSingleSlant;
    TRzTabOrientation TabOrientation = toTop;
    TRzTabSequence TabSequence = tsStandard;
    TOrientation TextOrientation = orHorizontal;
    TRzImagePosition ImagePosition = ipLeft;
    int ImageMargin = 2;
    int Margin = 0;
    int RowIndent = 5;
    int RowOverlap = 5;
    int CutCornerSize = 6;
    int TabOverlap = -1;
    int TabWidth = 0;   // 0: automatic
    int TabHeight = 0;  // 0: automatic
    bool MultiLine = false;
    bool AlignTabs = false;
    bool BoldCurrentTab = false;
    bool ShowCard = true;
    bool ShowCardFrame = true;
    bool ShowFullFrame = true;
    bool ShowShadow = true;
    bool SoftCorners = false;
    bool ShowCloseButton = false;
    bool ShowMenuButton = false;

    bool Vertical() const { return TabOrientation == toLeft || TabOrientation == toRight; }
    bool VerticalText() const { return TextOrientation == orVertical; }
    bool Reverse() const { return TabSequence == tsReverse; }
};

// What measuring needs of the tab font (bold when BoldCurrentTab) and of the image list.
struct TRzTabMeasure {
    // The extent of one line of text as drawn unturned.
    std::function<TSize(std::string_view line)> LineExtent;
    int FontHeight = 0;        // the font's absolute height
    int ButtonTextHeight = 0;  // the height of "A" in the tab font
    bool HasImages = false;
    int ImageWidth = 0;
    int ImageHeight = 0;
};

// A caption line as shown: the first single "&" dropped, "&&" shown as one "&".
AnsiString TabLineText(std::string_view line);
// The caption's lines, split at each CR LF pair.
std::vector<AnsiString> TabCaptionLines(std::string_view caption);
// The extent of a whole caption: lines stacked, turned for vertical text.
TSize TabCaptionExtent(std::string_view caption, const TRzTabMeasure& measure, bool verticalText);

class TRzTabGeometry {
public:
    TRzTabGeometry(TRzTabDataList& tabs, TRzTabOptions& options) : tabs_(tabs), opt_(options) {}

    // The control's client size.
    int Width = 300;
    int Height = 100;

    // Results of the last layout.
    int FixedDimension = 0;
    int RowCount = 1;
    int FirstShownTab = -1;
    bool ScrollNeeded = false;
    int ButtonSize = 0;

    // Overlap of neighbouring tabs for a tab height (or width) H.
    int SlantWidth(int h) const;
    TSize MinContentSize(const TRzTabMeasure& measure) const;
    TSize ContentSize(const TRzTabData& tab, const TRzTabMeasure& measure) const;
    TSize TabSize(TSize content) const;

    // Measures the tabs and lays them out in rows (the first step of every rebuild).
    void MeasureTabs(const TRzTabMeasure& measure);
    // Chooses the first shown tab of a scrolled strip after a layout.
    void UpdateScrolling();

    int TabStripHeight() const;
    TRect TabStripRect() const;
    int StripLength() const;
    int CloseButtonSize() const;
    int MenuButtonSize() const;

    int FirstVisibleTab() const;
    int LastVisibleTab() const;
    bool IsTabShown(int tab) const;
    bool ComputeScrollNeeded() const;
    // Moves the first shown tab by one shown tab; answers whether it moved.
    bool ScrollTabs(bool forward);
    // Scrolls a scrolled strip so that Tab is shown; answers whether it moved.
    bool ScrollIntoView(int tab);
    int ScrollOffset() const;

    TRect LogicalTabRect(int index, int tabIndex) const;
    TPoint LogicalToClient(TPoint p) const;
    TRect GetTabRect(int index, int tabIndex) const;
    // The outline in logical points (card side first and last) and mapped to the client.
    std::vector<TPoint> BuildTabPoints(const TRect& logical) const;
    std::vector<TPoint> ClientTabPoints(int index, int tabIndex) const;

    // Rotates the rows of a multi-line strip so that Tab's row lies against the card.
    void BringRowToFront(int tab);

    TRect CardRect(int row) const;
    TRect DisplayRect() const;
    // The places of the strip buttons (Kind: 0 close, 1 menu, 2 scroller).
    TRect StripButtonRect(int kind) const;

    // Layout steps, public for the tests of their rules.
    int CountRows(const std::vector<int>& lengths) const;
    void LayoutTabs(const std::vector<int>& lengths);
    void JustifyRows();

private:
    int AvailableLength(int rows) const;

    TRzTabDataList& tabs_;
    TRzTabOptions& opt_;
};
