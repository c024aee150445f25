#include "controls/base/RzCommonFrameController.h"

#include "platform/forms/PropertyKinds.h"
#include "platform/graphics/ColorNames.h"

#include <algorithm>

namespace {

const char* const kFrameStyleNames[] = {"fsNone",       "fsFlat",   "fsGroove", "fsBump",  "fsLowered",
                                        "fsButtonDown", "fsRaised", "fsButtonUp", "fsStatus", "fsPopup",
                                        "fsFlatBold",   "fsFlatRounded"};
const char* const kSideNames[] = {"sdLeft", "sdTop", "sdRight", "sdBottom"};
const char* const kPropertyNames[] = {"Color", "FocusColor", "DisabledColor", "ReadOnlyColor", "ReadOnlyColorOnFocus",
                                      "ParentColor", "FlatButtonColor", "FlatButtons", "FrameColor", "FrameHotColor",
                                      "FrameHotTrack", "FrameHotStyle", "FrameSides", "FrameStyle", "FrameVisible",
                                      "FramingPreference"};

// The order in which a control is told everything: ParentColor before Color, so that the
// colour a control then takes is not undone by its parent's.
constexpr TRzFrameControllerProperty kAllOrder[] = {
    fcpParentColor, fcpColor, fcpDisabledColor, fcpReadOnlyColor, fcpReadOnlyColorOnFocus, fcpFocusColor,
    fcpFlatButtonColor, fcpFlatButtons, fcpFrameColor, fcpFrameHotColor, fcpFrameHotTrack, fcpFrameHotStyle,
    fcpFrameSides, fcpFrameStyle, fcpFrameVisible, fcpFramingPreference};

AnsiString BoolText(bool value) { return value ? "True" : "False"; }

struct Registration {
    Registration()
    {
        TFormRegistry& r = TFormRegistry::Instance();
        RegisterFormClass<TRzFrameController>("TRzFrameController");
        using C = TRzFrameController;
        auto color = [&r](const char* name, void (C::*set)(TColor)) {
            r.RegisterProperty<C>(name, [set](C* c, const TFormValue& v, TReadContext&) { (c->*set)(AsColor(v)); });
        };
        auto flag = [&r](const char* name, void (C::*set)(bool)) {
            r.RegisterProperty<C>(name, [set](C* c, const TFormValue& v, TReadContext&) { (c->*set)(AsBoolean(v)); });
        };
        color("Color", &C::SetColor);
        color("DisabledColor", &C::SetDisabledColor);
        color("ReadOnlyColor", &C::SetReadOnlyColor);
        color("FlatButtonColor", &C::SetFlatButtonColor);
        color("FocusColor", &C::SetFocusColor);
        color("FrameColor", &C::SetFrameColor);
        color("FrameHotColor", &C::SetFrameHotColor);
        flag("ReadOnlyColorOnFocus", &C::SetReadOnlyColorOnFocus);
        flag("FlatButtons", &C::SetFlatButtons);
        flag("FrameHotTrack", &C::SetFrameHotTrack);
        flag("FrameVisible", &C::SetFrameVisible);
        flag("ParentColor", &C::SetParentColor);
        r.RegisterProperty<C>("FrameHotStyle", [](C* c, const TFormValue& v, TReadContext&) {
            c->SetFrameHotStyle(static_cast<TFrameStyle>(FrameStyleFromValue(v)));
        });
        r.RegisterProperty<C>("FrameStyle", [](C* c, const TFormValue& v, TReadContext&) {
            c->SetFrameStyle(static_cast<TFrameStyle>(FrameStyleFromValue(v)));
        });
        r.RegisterProperty<C>("FrameSides", [](C* c, const TFormValue& v, TReadContext&) { c->SetFrameSides(SidesFromValue(v)); });
        r.RegisterProperty<C>("FramingPreference", [](C* c, const TFormValue& v, TReadContext&) {
            c->SetFramingPreference(static_cast<TFramingPreference>(AsEnum(v, {"fpCustomFraming", "fpXPThemes"})));
        });
        RegisterReference<C>(r, "RegIniFile", [](C* c, TComponent* file) { c->SetRegIniFile(dynamic_cast<TRzRegIniFile*>(file)); });
        // Older versions' properties, read and mapped, never written.
        r.RegisterOldProperty<C>("FrameFlat", [](C* c, const TFormValue& v, TReadContext&) {
            const bool flat = AsBoolean(v);
            c->SetFrameHotTrack(flat);
            if (flat) {
                c->SetFrameStyle(fsStatus);
                c->SetFrameHotStyle(fsLowered);
            }
        });
        r.RegisterOldProperty<C>("FrameFocusStyle", [](C* c, const TFormValue& v, TReadContext&) {
            c->SetFrameHotStyle(static_cast<TFrameStyle>(FrameStyleFromValue(v)));
        });
        TRzOldPropReader::Register<C>({"FrameFlatStyle"}, TRzOldPropReader::SkipIdent);
    }
};
const Registration registration;

}  // namespace

AnsiString FrameStyleToIdent(TFrameStyleEx style) { return kFrameStyleNames[style]; }

AnsiString SidesToText(TSides sides)
{
    AnsiString text = "[";
    for (int i = 0; i < 4; ++i)
        if ((sides >> i) & 1)
            text += AnsiString(text.size() > 1 ? ", " : "") + kSideNames[i];
    return text + "]";
}

int FrameStyleFromValue(const TFormValue& value)
{
    return AsEnum(value, {"fsNone", "fsFlat", "fsGroove", "fsBump", "fsLowered", "fsButtonDown", "fsRaised",
                          "fsButtonUp", "fsStatus", "fsPopup", "fsFlatBold", "fsFlatRounded"});
}

TSides SidesFromValue(const TFormValue& value)
{
    return static_cast<TSides>(AsSetBits(value, {"sdLeft", "sdTop", "sdRight", "sdBottom"}));
}

TRzFrameControllerNotifications NotificationsFromValue(const TFormValue& value)
{
    return static_cast<TRzFrameControllerNotifications>(AsSetBits(
        value, {"fcpColor", "fcpFocusColor", "fcpDisabledColor", "fcpReadOnlyColor", "fcpReadOnlyColorOnFocus",
                "fcpParentColor", "fcpFlatButtonColor", "fcpFlatButtons", "fcpFrameColor", "fcpFrameHotColor",
                "fcpFrameHotTrack", "fcpFrameHotStyle", "fcpFrameSides", "fcpFrameStyle", "fcpFrameVisible",
                "fcpFramingPreference"}));
}

TRzFrameController::TRzFrameController(TComponent* owner) : TComponent(owner) {}

TRzFrameController::~TRzFrameController() { Destroying(); }

void TRzFrameController::AddControl(TControl* control)
{
    if (!controls_)
        controls_ = std::make_unique<std::vector<TControl*>>();
    if (std::find(controls_->begin(), controls_->end(), control) != controls_->end())
        return;
    controls_->push_back(control);
    UpdateControlFrame(control, fcpAll);
}

void TRzFrameController::RemoveControl(TControl* control)
{
    if (!controls_)
        return;
    std::erase(*controls_, control);
    if (controls_->empty())
        controls_.reset();
}

void TRzFrameController::Push(TControl* control, TRzFrameControllerProperty property)
{
    AnsiString value;
    switch (property) {
    case fcpColor: value = ColorToString(color_); break;
    case fcpFocusColor: value = ColorToString(focusColor_); break;
    case fcpDisabledColor: value = ColorToString(disabledColor_); break;
    case fcpReadOnlyColor: value = ColorToString(readOnlyColor_); break;
    case fcpReadOnlyColorOnFocus: value = BoolText(readOnlyColorOnFocus_); break;
    case fcpParentColor: value = BoolText(parentColor_); break;
    case fcpFlatButtonColor: value = ColorToString(flatButtonColor_); break;
    case fcpFlatButtons: value = BoolText(flatButtons_); break;
    case fcpFrameColor: value = ColorToString(frameColor_); break;
    case fcpFrameHotColor: value = ColorToString(frameHotColor_); break;
    case fcpFrameHotTrack: value = BoolText(frameHotTrack_); break;
    case fcpFrameHotStyle: value = FrameStyleToIdent(frameHotStyle_); break;
    case fcpFrameSides: value = SidesToText(frameSides_); break;
    case fcpFrameStyle: value = FrameStyleToIdent(frameStyle_); break;
    case fcpFrameVisible: value = BoolText(frameVisible_); break;
    case fcpFramingPreference: value = framingPreference_ == fpXPThemes ? "fpXPThemes" : "fpCustomFraming"; break;
    case fcpAll: return;
    }
    // A control without a property of that name simply has nothing to take.
    SetPropertyByName(control, kPropertyNames[property], value);
}

void TRzFrameController::UpdateControlFrame(TControl* control, TRzFrameControllerProperty property)
{
    if (!control)
        return;
    if (auto* custom = dynamic_cast<IRzCustomFramingNotification*>(control)) {
        custom->CustomFramingChanged();
        return;
    }
    TRzFrameControllerNotifications wanted = fccAll;
    if (auto* n = dynamic_cast<IRzFrameControllerNotifications*>(control))
        wanted = n->FrameControllerNotifications();
    auto tell = [&](TRzFrameControllerProperty p) {
        if ((wanted >> p) & 1)
            Push(control, p);
    };
    if (property != fcpAll) {
        tell(property);
        return;
    }
    for (TRzFrameControllerProperty p : kAllOrder)
        if (p != fcpColor || !parentColor_)
            tell(p);
}

void TRzFrameController::UpdateControls(TRzFrameControllerProperty property)
{
    if (updateCount_ > 0 || !controls_)
        return;
    for (TControl* control : std::vector<TControl*>(*controls_))
        UpdateControlFrame(control, property);
}

void TRzFrameController::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        UpdateControls(fcpAll);
}

template <class V>
void TRzFrameController::Change(V& field, V value, TRzFrameControllerProperty property)
{
    if (field == value)
        return;
    field = value;
    UpdateControls(property);
}

void TRzFrameController::SetColor(TColor value)
{
    if (color_ == value)
        return;
    // The focus colour follows while it was the plain colour.
    if (focusColor_ == color_)
        focusColor_ = value;
    color_ = value;
    parentColor_ = false;
    UpdateControls(fcpColor);
}

void TRzFrameController::SetParentColor(bool value)
{
    if (parentColor_ == value)
        return;
    parentColor_ = value;
    UpdateControls(fcpParentColor);
    if (!value)
        UpdateControls(fcpColor);
}

void TRzFrameController::SetFrameHotTrack(bool value)
{
    if (frameHotTrack_ == value)
        return;
    frameHotTrack_ = value;
    if (value) {
        SetFrameVisible(true);
        if (!HasState(csLoading))
            SetFrameSides(sdAllSides);
    }
    UpdateControls(fcpFrameHotTrack);
}

void TRzFrameController::SetDisabledColor(TColor value) { Change(disabledColor_, value, fcpDisabledColor); }
void TRzFrameController::SetReadOnlyColor(TColor value) { Change(readOnlyColor_, value, fcpReadOnlyColor); }
void TRzFrameController::SetReadOnlyColorOnFocus(bool value) { Change(readOnlyColorOnFocus_, value, fcpReadOnlyColorOnFocus); }
void TRzFrameController::SetFlatButtonColor(TColor value) { Change(flatButtonColor_, value, fcpFlatButtonColor); }
void TRzFrameController::SetFlatButtons(bool value) { Change(flatButtons_, value, fcpFlatButtons); }
void TRzFrameController::SetFocusColor(TColor value) { Change(focusColor_, value, fcpFocusColor); }
void TRzFrameController::SetFrameColor(TColor value) { Change(frameColor_, value, fcpFrameColor); }
void TRzFrameController::SetFrameHotColor(TColor value) { Change(frameHotColor_, value, fcpFrameHotColor); }
void TRzFrameController::SetFrameHotStyle(TFrameStyle value) { Change(frameHotStyle_, value, fcpFrameHotStyle); }
void TRzFrameController::SetFrameSides(TSides value) { Change(frameSides_, value, fcpFrameSides); }
void TRzFrameController::SetFrameStyle(TFrameStyle value) { Change(frameStyle_, value, fcpFrameStyle); }
void TRzFrameController::SetFrameVisible(bool value) { Change(frameVisible_, value, fcpFrameVisible); }
void TRzFrameController::SetFramingPreference(TFramingPreference value)
{
    Change(framingPreference_, value, fcpFramingPreference);
}

void TRzFrameController::SetRegIniFile(TRzRegIniFile* value)
{
    if (regIniFile_ == value)
        return;
    if (regIniFile_)
        regIniFile_->RemoveFreeNotification(this);
    regIniFile_ = value;
    if (value)
        value->FreeNotification(this);
}

void TRzFrameController::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TRzFrameController*>(source);
    if (!other) {
        TComponent::Assign(source);
        return;
    }
    BeginUpdate();
    SetColor(other->color_);
    SetDisabledColor(other->disabledColor_);
    SetReadOnlyColor(other->readOnlyColor_);
    SetReadOnlyColorOnFocus(other->readOnlyColorOnFocus_);
    SetFlatButtonColor(other->flatButtonColor_);
    SetFlatButtons(other->flatButtons_);
    SetFocusColor(other->focusColor_);
    SetFrameColor(other->frameColor_);
    SetFrameHotColor(other->frameHotColor_);
    SetFrameHotStyle(other->frameHotStyle_);
    SetFrameHotTrack(other->frameHotTrack_);
    SetFrameSides(other->frameSides_);
    SetFrameStyle(other->frameStyle_);
    SetFrameVisible(other->frameVisible_);
    SetFramingPreference(other->framingPreference_);
    SetParentColor(other->parentColor_);
    EndUpdate();
}

void TRzFrameController::Loaded()
{
    TComponent::Loaded();
    UpdateControls(fcpAll);
}

void TRzFrameController::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == regIniFile_)
        regIniFile_ = nullptr;
}

bool ReplaceFrameController(TRzFrameController*& field, TRzFrameController* value, TControl* control)
{
    if (field == value)
        return false;
    if (field) {
        field->RemoveControl(control);
        field->RemoveFreeNotification(control);
    }
    field = value;
    if (value) {
        value->AddControl(control);
        value->FreeNotification(control);
    }
    return true;
}
