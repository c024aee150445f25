// The control set's data navigator: ten tool buttons (First, Prior, Next, Last, Insert,
// Delete, Edit, Post, Cancel, Refresh) on a panel, enabled by the state of a data source's
// data set through a data link of its own, spread evenly over the panel's width, drawn from
// our own default images or a user image list, each with a default hint. Prior and Next
// repeat while held; the arrows and Space work the buttons from the keyboard; Delete asks first.
#pragma once

#include "controls/base/RzPanel.h"
#include "controls/base/RzToolButton.h"

#include "platform/controls/Timers.h"
#include "platform/data/DataSource.h"
#include "platform/graphics/ImageList.h"
#include "platform/text/Strings.h"

#include <array>
#include <memory>

enum TRzNavigatorButton { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
using TRzNavigatorButtons = TSet<TRzNavigatorButton>;
inline constexpr int NavigatorButtonCount = nbRefresh + 1;
using TRzNavigatorButtonClickEvent = TMethodPtr<void(TObject* Sender, TRzNavigatorButton Button)>;

class TRzDBNavigator;

// The enabled (2b) and disabled (2b + 1) image index of each button b in a user image list.
class TRzDBNavigatorImageIndexes : public TPersistent {
public:
    static constexpr int Count = 2 * NavigatorButtonCount;
    explicit TRzDBNavigatorImageIndexes(TRzDBNavigator* navigator);
    // -1 beyond the last index.
    int GetImageIndex(int index) const;
    void SetImageIndex(int index, int value);

private:
    TRzDBNavigator* navigator_;
    std::array<int, Count> indexes_;
};

class TRzNavigatorToolButton : public TRzToolButton {
public:
    TRzNavigatorToolButton(TRzDBNavigator* navigator, TRzNavigatorButton button);
    ~TRzNavigatorToolButton() override;
    TRzNavigatorButton Button() const { return button_; }
    bool Repeats() const { return repeats_; }
    void SetRepeats(bool value) { repeats_ = value; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void RepeatTick(TObject* sender);
    TRzDBNavigator* navigator_;
    TRzNavigatorButton button_;
    bool repeats_ = false;
    std::unique_ptr<TTimer> repeatTimer_;
};

class TRzDBNavigator : public TRzCustomPanel {
public:
    explicit TRzDBNavigator(TComponent* owner);
    ~TRzDBNavigator() override;

    TDataSource* DataSource() const;
    virtual void SetDataSource(TDataSource* value);
    TRzNavigatorButtons VisibleButtons() const { return visibleButtons_; }
    virtual void SetVisibleButtons(TRzNavigatorButtons value);
    bool Flat() const { return flat_; }
    virtual void SetFlat(bool value);
    // The lines that replace the default hints, one per button; an empty line keeps the default.
    TStrings* Hints() const { return hints_.get(); }
    virtual void SetHints(const TStrings& value);
    TRzDBNavigatorImageIndexes* ImageIndexes() const { return imageIndexes_.get(); }
    TCustomImageList* Images() const { return images_; }
    virtual void SetImages(TCustomImageList* value);
    TRzGradientColorStyle ButtonGradientColorStyle() const;
    virtual void SetButtonGradientColorStyle(TRzGradientColorStyle value);
    TColor ButtonSelectionColorStart() const;
    virtual void SetButtonSelectionColorStart(TColor value);
    TColor ButtonSelectionColorStop() const;
    virtual void SetButtonSelectionColorStop(TColor value);
    TColor ButtonSelectionFrameColor() const;
    virtual void SetButtonSelectionFrameColor(TColor value);
    TRzVisualStyle ButtonVisualStyle() const;
    virtual void SetButtonVisualStyle(TRzVisualStyle value);
    bool ConfirmDelete = true;
    TRzNavigatorButtonClickEvent BeforeAction;
    TRzNavigatorButtonClickEvent OnClick;

    TRzNavigatorToolButton* Buttons(TRzNavigatorButton button) const { return buttons_[button]; }
    TRzNavigatorButton FocusedButton() const { return focusedButton_; }
    // The default hints, made on the first InitHints.
    TStrings* DefaultHints() const { return defaultHints_.get(); }
    TCustomImageList* DefaultImages() const { return defaultImages_.get(); }

    // Works the data set as the button would: nothing without an open data set, but
    // OnClick fires either way.
    virtual void BtnClick(TRzNavigatorButton button);
    void SetButtonImages(TRzNavigatorButton button);
    void UpdateButtonImages();
    void InitHints();
    void ActiveChanged();
    void DataChanged();
    void EditingChanged();

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(TMessage& message) override;

protected:
    virtual void AdjustSize(int& width, int& height);
    void KeyDown(uint16_t& key, TShiftState shift) override;

private:
    friend class TRzNavigatorToolButton;
    class TNavigatorDataLink;
    void CreateDefaultImages();
    void CreateButtons();
    void CalcMinSize(int& width, int& height) const;
    int VisibleCount() const;
    bool Laying() const;
    void BtnMouseDown(TRzNavigatorToolButton* sender);
    void FocusButton(TRzNavigatorButton button);
    void ImagesChanged(TObject* sender);
    template <class V>
    void SetOnButtons(void (TRzToolButton::*set)(V), V value);

    std::unique_ptr<TNavigatorDataLink> dataLink_;
    TRzNavigatorButtons visibleButtons_;
    std::unique_ptr<TStringList> hints_;
    std::unique_ptr<TStringList> defaultHints_;
    int buttonWidth_ = 0;
    TRzNavigatorButton focusedButton_ = nbFirst;
    bool flat_ = false;
    std::unique_ptr<TImageList> defaultImages_;
    std::unique_ptr<TRzDBNavigatorImageIndexes> imageIndexes_;
    TCustomImageList* images_ = nullptr;
    std::unique_ptr<TChangeLink> imagesLink_;
    std::array<TRzNavigatorToolButton*, NavigatorButtonCount> buttons_{};
};

// The default bitmap of a button by its resource name ("RZDBNAV_FIRST",
// "RZDBNAV_FIRST_DISABLED", ...): 16 by 16 pixels on clFuchsia, the transparent colour.
bool LoadNavigatorBitmap(const AnsiString& name, TBitmap& bitmap);
