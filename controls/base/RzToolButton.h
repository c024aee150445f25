// The windowless button of the control set's toolbars: a face in three visual styles, an
// image from an image list chosen by state, an optional caption in four layouts; a push
// button, a toggle in an exclusive group, or a drop-down button whose arrow strip opens a
// popup menu. It takes caption display, layout, size and visual style from a TRzToolbar
// parent until any of them is set on the button itself.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzToolbar.h"

#include "platform/controls/ActnList.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/ImageList.h"

#include <cstdint>
#include <functional>
#include <memory>

enum TRzToolStyle { tsButton, tsDropDown };

class TRzToolButton;

// An action's Checked drives Down and its ImageIndex the button's, each while the two agree.
class TRzToolButtonActionLink : public TControlActionLink {
public:
    explicit TRzToolButtonActionLink(TRzToolButton* client);
    bool IsCheckedLinked() const override;
    bool IsImageIndexLinked() const override;
    void SetChecked(bool value) override;
    void SetImageIndex(int value) override;

private:
    TRzToolButton* button_;
};

class TRzToolButton : public TGraphicControl {
public:
    enum TState : uint8_t { stUp, stDisabled, stDown, stExclusive, stDropped };
    // The width of a drop-down button's arrow strip.
    static constexpr int DropDownWidth = 14;

    explicit TRzToolButton(TComponent* owner);
    ~TRzToolButton() override;

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    bool Down() const { return down_; }
    void SetDown(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int DownIndex() const { return downIndex_; }
    void SetDownIndex(int value);
    int DisabledIndex() const { return disabledIndex_; }
    void SetDisabledIndex(int value);
    int HotIndex() const { return hotIndex_; }
    void SetHotIndex(int value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    TPopupMenu* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(TPopupMenu* value);
    TRzToolStyle ToolStyle() const { return toolStyle_; }
    void SetToolStyle(TRzToolStyle value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TRzVisualStyle VisualStyle() const { return visualStyle_; }
    void SetVisualStyle(TRzVisualStyle value);
    TRzGradientColorStyle GradientColorStyle() const { return gradientColorStyle_; }
    void SetGradientColorStyle(TRzGradientColorStyle value);
    TColor SelectionColorStart() const { return selectionColorStart_; }
    void SetSelectionColorStart(TColor value);
    TColor SelectionColorStop() const { return selectionColorStop_; }
    void SetSelectionColorStop(TColor value);
    TColor SelectionFrameColor() const { return selectionFrameColor_; }
    void SetSelectionFrameColor(TColor value);
    bool UseToolbarButtonLayout() const { return useLayout_; }
    void SetUseToolbarButtonLayout(bool value);
    bool UseToolbarButtonSize() const { return useSize_; }
    void SetUseToolbarButtonSize(bool value);
    bool UseToolbarShowCaption() const { return useShowCaption_; }
    void SetUseToolbarShowCaption(bool value);
    bool UseToolbarVisualStyle() const { return useVisualStyle_; }
    void SetUseToolbarVisualStyle(bool value);
    // Fired before the menu opens; its Sender is the menu.
    TNotifyEvent OnDropDown;

    // The width and height setters clear UseToolbarButtonSize (not while loading).
    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;
    void Click() override;
    // Down and ImageIndex follow the action too; loading keeps a button's own.
    void ActionChange(TObject* sender, bool checkDefaults) override;

    TState State() const { return state_; }
    bool MouseInside() const { return mouseInside_; }
    // The image list in use: the button's own, else a TRzToolbar parent's.
    TCustomImageList* ImageList() const;
    TSize GetImageSize() const;
    void CalcLayout(TRect& imageRect, TRect& textRect);
    // Opens the drop-down menu below the button and returns when it has closed.
    void DropDown();
    // The tick count source for the drop-down rule; the system clock unless a test sets one.
    static void SetTickSource(std::function<uint32_t()> source);

protected:
    std::unique_ptr<TControlActionLink> CreateActionLink() override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void SyncWithToolbar();
    void SyncMessage(unsigned msg);
    void DrawBackground(TRect& rect);
    void DrawImage(const TRect& rect);
    void DrawDropDownArrow();
    void DrawCaption(TRect rect);
    void TellGroup();
    void ButtonPressed(TRzToolButton* sender);
    bool HotTrackLook() const { return visualStyle_ != vsClassic || flat_; }
    bool Active() const;
    bool HasClickHandler() const { return static_cast<bool>(OnClick) || Action(); }
    bool InClient(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    void SetState(TState state);
    void UpdateTracking();
    void ImagesChanged(TObject* sender);
    TRzToolbar* Toolbar() const { return dynamic_cast<TRzToolbar*>(Parent()); }

    bool allowAllUp_ = false;
    bool down_ = false;
    bool pressed_ = false;
    bool flat_ = true;
    int groupIndex_ = 0;
    int imageIndex_ = -1, downIndex_ = -1, disabledIndex_ = -1, hotIndex_ = -1;
    TCustomImageList* images_ = nullptr;
    std::unique_ptr<TChangeLink> imagesLink_;
    TButtonLayout layout_ = blGlyphLeft;
    bool mouseInside_ = false;
    TPopupMenu* dropDownMenu_ = nullptr;
    uint32_t lastCloseTime_ = 0;
    bool clickAllowed_ = true;
    TRzToolStyle toolStyle_ = tsButton;
    bool showCaption_ = false;
    bool transparent_ = true;
    bool inDropDown_ = false;
    TAlignment alignment_ = taCenter;
    TRzVisualStyle visualStyle_ = vsWinXP;
    TRzGradientColorStyle gradientColorStyle_ = gcsSystem;
    TColor selectionColorStart_ = clBtnFace;
    TColor selectionColorStop_ = clBtnShadow;
    TColor selectionFrameColor_ = cl3DDkShadow;
    bool useLayout_ = true, useSize_ = true, useShowCaption_ = true, useVisualStyle_ = true;
    TState state_ = stUp;
    bool syncing_ = false;
};
