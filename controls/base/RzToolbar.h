// The toolbar of the control set: a panel that lays its children out itself, in rows (or
// columns), in an order of its own that the form file stores as "ToolbarControls", wrapping
// to further rows or showing the chevron when they do not fit, and sizing itself to its
// content. It tells its tool buttons of caption, layout, size and style changes by the four
// CM_SYNC messages. Also the spacer between groups of buttons and the chevron.
#pragma once

#include "controls/base/RzPanel.h"

#include "platform/controls/Buttons.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

#include <memory>
#include <vector>

class TRzPopupPanel;
class TRzToolbar;
class TRzToolButton;

enum TRzToolbarTextOptions { ttoNoTextLabels, ttoShowTextLabels, ttoSelectiveTextOnRight, ttoCustom };

// The layout order: one entry per control, by reference and by name.
class TRzToolbarControlList {
public:
    struct Entry {
        TControl* Control = nullptr;
        AnsiString Name;
    };
    int Count() const { return static_cast<int>(entries_.size()); }
    const Entry& Items(int index) const { return entries_[static_cast<size_t>(index)]; }
    int IndexOf(const TControl* control) const;
    int IndexOfName(const AnsiString& name) const;  // without regard to case
    void Add(TControl* control);                    // unless listed
    void AddName(const AnsiString& name);           // unless listed
    void Delete(int index) { entries_.erase(entries_.begin() + index); }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// The strings of a customize dialog; kept and streamed, nothing else reads them.
struct TRzCustomizeCaptions {
    AnsiString Title = "Customize Toolbar";
    AnsiString Hint = "Uncheck to hide control";
    AnsiString Close = "Close";
    AnsiString MoveUp = "Move Up";
    AnsiString MoveDown = "Move Down";
    AnsiString TextOptions = "Text Options";
    AnsiString NoTextLabels = "No text labels";
    AnsiString ShowTextLabels = "Show text labels";
    AnsiString SelectiveTextOnRight = "Selective text on right";
};

// The overflow button at the right edge of a toolbar that does not wrap. It drops down a
// popup panel holding a toolbar of copies of the buttons that lie past the edge, three to a
// row; choosing a copy runs its source button's click once the popup has closed.
class TRzToolbarPopupButton : public TCustomControl {
public:
    explicit TRzToolbarPopupButton(TRzToolbar* toolbar);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor value);
    TRzToolbar* Toolbar() const { return toolbar_; }
    // The source button whose copy was chosen in the last drop-down, or none.
    TRzToolButton* ChosenButton() const { return chosen_; }
    void SetChosenButton(TRzToolButton* button) { chosen_ = button; }
    // The tool buttons of the toolbar that lie past its right limit, in layout order.
    std::vector<TRzToolButton*> HiddenButtons() const;
    // The drop-down's panel while it is open, else none.
    TRzPopupPanel* PopupPanel() const { return popupPanel_; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Dispatch(TMessage& message) override;

private:
    void DrawBackground(const TRect& rect, bool down);
    void DrawArrows(const TRect& rect);
    void DropDown();

    TRzToolbar* toolbar_;
    TColor frameColor_ = clBtnShadow;
    TRzToolButton* chosen_ = nullptr;
    TRzPopupPanel* popupPanel_ = nullptr;
    bool mouseDown_ = false;
    bool pressedLook_ = false;
};

class TRzToolbar : public TRzCustomPanel {
public:
    explicit TRzToolbar(TComponent* owner);
    ~TRzToolbar() override;

    bool AutoResize() const { return autoResize_; }
    void SetAutoResize(bool value);
    bool AutoStyle() const { return autoStyle_; }
    void SetAutoStyle(bool value) { autoStyle_ = value; }
    TBitmap* Background() { return &background_; }
    void SetBackground(const TBitmap& value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    TOrientation Orientation() const { return orientation_; }
    void SetOrientation(TOrientation value);
    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int value);
    bool ShowDivider() const { return showDivider_; }
    void SetShowDivider(bool value);
    bool ShowButtonCaptions() const { return showButtonCaptions_; }
    void SetShowButtonCaptions(bool value);
    TButtonLayout ButtonLayout() const { return buttonLayout_; }
    void SetButtonLayout(TButtonLayout value);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int value);
    TRzToolbarTextOptions TextOptions() const { return textOptions_; }
    void SetTextOptions(TRzToolbarTextOptions value);
    bool WrapControls() const { return wrapControls_; }
    void SetWrapControls(bool value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int TopMargin() const { return topMargin_; }
    void SetTopMargin(int value);
    TRzCustomizeCaptions CustomizeCaptions;
    TNotifyEvent OnVisibleChanged;

    // Sets the alignment; with AutoStyle the divider follows it, with AutoResize the size resets.
    void SetAlign(TAlign value);
    TRzToolbarControlList& ToolbarControls() { return controls_; }
    // The names that the form file's "ToolbarControls" listed, resolved at Loaded.
    void ReadToolbarControls(const std::vector<AnsiString>& names);
    void SetButtonMetrics(int width, int height, bool showCaptions);
    void PositionControls();
    void UpdateDividerBorders(TAlign align);
    // The chevron, once it has been wanted.
    TRzToolbarPopupButton* Chevron() const { return chevron_; }
    bool ChevronWanted() const { return chevronWanted_; }

    void SetBorderInner(TFrameStyleEx value) override;
    void SetBorderOuter(TFrameStyleEx value) override;
    void SetBorderSides(TSides value) override;
    void SetVisualStyle(TRzVisualStyle value) override;
    void SetGradientColorStyle(TRzGradientColorStyle value) override;
    void SetParent(TWinControl* parent) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    TPoint GetRepaintMargins() const override;
    void DrawCaption(TRect) override {}
    virtual int GetRowSize(int) const { return rowHeight_; }
    virtual void PositionControl(int index, int row, int& pos);

private:
    void CheckAutoResize(bool& value) const;
    void ShowChevron(bool value);
    void PlaceChevron();
    void ResolveNames(TComponent* owner);
    void Sync(unsigned msg);
    // Sets the size the layout asks for and has the parent align around it.
    void ResizeTo(int width, int height);

    bool autoResize_ = true;
    bool autoStyle_ = true;
    TBitmap background_;
    TCustomImageList* images_ = nullptr;
    std::unique_ptr<TChangeLink> imagesLink_;
    TOrientation orientation_ = orHorizontal;
    int rowHeight_ = 25;
    bool showDivider_ = true;
    bool showButtonCaptions_ = false;
    TButtonLayout buttonLayout_ = blGlyphLeft;
    int buttonWidth_ = 25;
    int buttonHeight_ = 25;
    TRzToolbarTextOptions textOptions_ = ttoNoTextLabels;
    bool settingTextOptions_ = false;
    bool wrapControls_ = true;
    TRzToolbarPopupButton* chevron_ = nullptr;
    bool chevronWanted_ = false;
    TRzToolbarControlList controls_;
    std::unique_ptr<std::vector<AnsiString>> readNames_;
    int margin_ = 4;
    int topMargin_ = 2;
    int currentRowSize_ = 25;
    bool positioning_ = false;
};

// The gap between groups of buttons; grooved, a separator line.
class TRzSpacer : public TGraphicControl {
public:
    explicit TRzSpacer(TComponent* owner);
    bool Grooved() const { return grooved_; }
    void SetGrooved(bool value);
    TOrientation Orientation() const { return orientation_; }
    void SetOrientation(TOrientation value);

protected:
    void Paint() override;

private:
    bool grooved_ = false;
    TOrientation orientation_ = orHorizontal;
};
