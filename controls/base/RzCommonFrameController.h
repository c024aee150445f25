// The frame controller: one set of frame and colour settings pushed into every control that
// names it. A control registers through its FrameController property; the controller writes
// each setting into the control's published property of the same name (skipping names the
// control lacks, and the ones its FrameControllerNotifications leave out), or, for a control
// that reads the settings itself, calls its CustomFramingChanged.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonServices.h"

#include "platform/controls/Controls.h"

#include <cstdint>
#include <memory>
#include <vector>

enum TRzFrameControllerProperty {
    fcpColor, fcpFocusColor, fcpDisabledColor, fcpReadOnlyColor, fcpReadOnlyColorOnFocus, fcpParentColor,
    fcpFlatButtonColor, fcpFlatButtons, fcpFrameColor, fcpFrameHotColor, fcpFrameHotTrack, fcpFrameHotStyle,
    fcpFrameSides, fcpFrameStyle, fcpFrameVisible, fcpFramingPreference, fcpAll
};
// A set of fcpColor..fcpFramingPreference: bit n for value n.
using TRzFrameControllerNotifications = uint16_t;
inline constexpr TRzFrameControllerNotifications fccAll = 0xFFFF;

// A control with a published FrameControllerNotifications.
class IRzFrameControllerNotifications {
public:
    virtual ~IRzFrameControllerNotifications() = default;
    virtual TRzFrameControllerNotifications FrameControllerNotifications() const = 0;
};

// A control that takes what it needs from the controller itself when told that it changed.
class IRzCustomFramingNotification {
public:
    virtual ~IRzCustomFramingNotification() = default;
    virtual void CustomFramingChanged() = 0;
};

class TRzFrameController : public TComponent {
public:
    explicit TRzFrameController(TComponent* owner = nullptr);
    ~TRzFrameController() override;

    void AddControl(TControl* control);
    void RemoveControl(TControl* control);
    virtual void UpdateControlFrame(TControl* control, TRzFrameControllerProperty property);
    virtual void UpdateControls(TRzFrameControllerProperty property);
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void Assign(const TPersistent* source) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(TColor value);
    TColor ReadOnlyColor() const { return readOnlyColor_; }
    void SetReadOnlyColor(TColor value);
    bool ReadOnlyColorOnFocus() const { return readOnlyColorOnFocus_; }
    void SetReadOnlyColorOnFocus(bool value);
    TColor FlatButtonColor() const { return flatButtonColor_; }
    void SetFlatButtonColor(TColor value);
    bool FlatButtons() const { return flatButtons_; }
    void SetFlatButtons(bool value);
    TColor FocusColor() const { return focusColor_; }
    void SetFocusColor(TColor value);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor value);
    TColor FrameHotColor() const { return frameHotColor_; }
    void SetFrameHotColor(TColor value);
    TFrameStyle FrameHotStyle() const { return frameHotStyle_; }
    void SetFrameHotStyle(TFrameStyle value);
    bool FrameHotTrack() const { return frameHotTrack_; }
    void SetFrameHotTrack(bool value);
    TSides FrameSides() const { return frameSides_; }
    void SetFrameSides(TSides value);
    TFrameStyle FrameStyle() const { return frameStyle_; }
    void SetFrameStyle(TFrameStyle value);
    bool FrameVisible() const { return frameVisible_; }
    void SetFrameVisible(bool value);
    TFramingPreference FramingPreference() const { return framingPreference_; }
    void SetFramingPreference(TFramingPreference value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TRzRegIniFile* RegIniFile() const { return regIniFile_; }
    void SetRegIniFile(TRzRegIniFile* value);

    int ControlCount() const { return controls_ ? static_cast<int>(controls_->size()) : 0; }

private:
    template <class V>
    void Change(V& field, V value, TRzFrameControllerProperty property);
    void Push(TControl* control, TRzFrameControllerProperty property);

    TColor color_ = clWindow;
    TColor disabledColor_ = clBtnFace;
    TColor readOnlyColor_ = clInfoBk;
    bool readOnlyColorOnFocus_ = false;
    TColor flatButtonColor_ = clBtnFace;
    bool flatButtons_ = true;
    TColor focusColor_ = clWindow;
    TColor frameColor_ = clBtnShadow;
    TColor frameHotColor_ = clBtnShadow;
    TFrameStyle frameHotStyle_ = fsFlatBold;
    bool frameHotTrack_ = false;
    TSides frameSides_ = sdAllSides;
    TFrameStyle frameStyle_ = fsFlat;
    bool frameVisible_ = false;
    TFramingPreference framingPreference_ = fpXPThemes;
    bool parentColor_ = false;
    TRzRegIniFile* regIniFile_ = nullptr;

    std::unique_ptr<std::vector<TControl*>> controls_;  // made on the first registration
    int updateCount_ = 0;
};

// Form-file identifiers of the frame enumerations, as the controller writes them into controls.
AnsiString FrameStyleToIdent(TFrameStyleEx style);
AnsiString SidesToText(TSides sides);
int FrameStyleFromValue(const TFormValue& value);
TSides SidesFromValue(const TFormValue& value);
// A FrameControllerNotifications set of a form file.
TRzFrameControllerNotifications NotificationsFromValue(const TFormValue& value);

// Moves Control from the controller in Field to Value: registered with it, and told when it is
// freed. Answers false when Value already is the one.
bool ReplaceFrameController(TRzFrameController*& field, TRzFrameController* value, TControl* control);
