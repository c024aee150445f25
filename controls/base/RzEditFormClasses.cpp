// The published properties of the edit, memo and combo box as form files name them, and the
// obsolete ones older files hold (read and mapped or dropped).
#include "controls/base/RzFormClasses.h"

#include "controls/base/RzComboBox.h"
#include "controls/base/RzCommonFrameController.h"
#include "controls/base/RzCommonServices.h"
#include "controls/base/RzEdit.h"

#include "platform/forms/PropertyKinds.h"

namespace {

TFrameStyle ReadFrame(const TFormValue& v) { return static_cast<TFrameStyle>(FrameStyleFromValue(v)); }
TSides ReadSides(const TFormValue& v) { return SidesFromValue(v); }
TFramingPreference ReadFraming(const TFormValue& v)
{
    return static_cast<TFramingPreference>(AsEnum(v, {"fpCustomFraming", "fpXPThemes"}));
}

// The state colours and Enter as Tab the three classes share by name.
template <class C>
void RegisterStateColors(TFormRegistry& r)
{
    RegisterSetter<C>(r, "DisabledColor", &C::SetDisabledColor, ReadColor);
    RegisterSetter<C>(r, "FocusColor", &C::SetFocusColor, ReadColor);
    RegisterSetter<C>(r, "ReadOnlyColor", &C::SetReadOnlyColor, ReadColor);
    RegisterSetter<C>(r, "ReadOnlyColorOnFocus", &C::SetReadOnlyColorOnFocus, ReadBool);
    r.RegisterProperty<C>("TabOnEnter", [](C* c, const TFormValue& v, TReadContext&) { c->TabOnEnter = AsBoolean(v); });
}

// The edit's and memo's frame, their frame controller, and the names older files hold for them
// (the flat look and its focus style; the flat style is dropped).
template <class C>
void RegisterTextBox(TFormRegistry& r)
{
    RegisterStateColors<C>(r);
    RegisterSetter<C>(r, "FrameColor", &C::SetFrameColor, ReadColor);
    RegisterSetter<C>(r, "FrameHotColor", &C::SetFrameHotColor, ReadColor);
    RegisterSetter<C>(r, "FrameHotStyle", &C::SetFrameHotStyle, ReadFrame);
    RegisterSetter<C>(r, "FrameStyle", &C::SetFrameStyle, ReadFrame);
    RegisterSetter<C>(r, "FrameHotTrack", &C::SetFrameHotTrack, ReadBool);
    RegisterSetter<C>(r, "FrameSides", &C::SetFrameSides, ReadSides);
    RegisterSetter<C>(r, "FrameVisible", &C::SetFrameVisible, ReadBool);
    RegisterSetter<C>(r, "FramingPreference", &C::SetFramingPreference, ReadFraming);
    RegisterReference<C>(r, "FrameController", [](C* c, TComponent* target) {
        c->SetFrameController(dynamic_cast<TRzFrameController*>(target));
    });
    r.RegisterProperty<C>("FrameControllerNotifications", [](C* c, const TFormValue& v, TReadContext&) {
        c->SetFrameControllerNotifications(NotificationsFromValue(v));
    });
    r.RegisterOldProperty<C>("FrameFlat", [](C* c, const TFormValue& v, TReadContext&) {
        c->SetFrameHotTrack(AsBoolean(v));
        if (AsBoolean(v)) {
            c->SetFrameStyle(fsStatus);
            c->SetFrameHotStyle(fsLowered);
        }
    });
    r.RegisterOldProperty<C>("FrameFocusStyle", [](C* c, const TFormValue& v, TReadContext&) { c->SetFrameHotStyle(ReadFrame(v)); });
    TRzOldPropReader::Register<C>({"FrameFlatStyle"}, TRzOldPropReader::SkipIdent);
}

// The combo box keeps its frame settings for the form files; the platform draws its border.
void RegisterComboFrame(TFormRegistry& r)
{
    using C = TRzCustomComboBox;
    RegisterStateColors<C>(r);
    r.RegisterProperty<C>("FrameColor", [](C* c, const TFormValue& v, TReadContext&) { c->FrameColor = AsColor(v); });
    r.RegisterProperty<C>("FrameHotColor", [](C* c, const TFormValue& v, TReadContext&) { c->FrameHotColor = AsColor(v); });
    r.RegisterProperty<C>("FrameHotStyle", [](C* c, const TFormValue& v, TReadContext&) { c->FrameHotStyle = ReadFrame(v); });
    r.RegisterProperty<C>("FrameStyle", [](C* c, const TFormValue& v, TReadContext&) { c->FrameStyle = ReadFrame(v); });
    r.RegisterProperty<C>("FrameHotTrack", [](C* c, const TFormValue& v, TReadContext&) {
        c->FrameHotTrack = AsBoolean(v);
        if (c->FrameHotTrack)
            c->FrameVisible = true;
    });
    r.RegisterProperty<C>("FrameVisible", [](C* c, const TFormValue& v, TReadContext&) { c->FrameVisible = AsBoolean(v); });
    TRzOldPropReader::Register<C>({"FrameSides"}, TRzOldPropReader::SkipSet);
    TRzOldPropReader::Register<C>({"FramingPreference"}, TRzOldPropReader::SkipIdent);
    r.RegisterOldProperty<C>("FrameFlat", [](C* c, const TFormValue& v, TReadContext&) {
        c->FrameHotTrack = AsBoolean(v);
        if (c->FrameHotTrack) {
            c->FrameVisible = true;
            c->FrameStyle = fsStatus;
            c->FrameHotStyle = fsLowered;
        }
    });
    r.RegisterOldProperty<C>("FrameFocusStyle", [](C* c, const TFormValue& v, TReadContext&) { c->FrameHotStyle = ReadFrame(v); });
    TRzOldPropReader::Register<C>({"FrameFlatStyle"}, TRzOldPropReader::SkipIdent);
}

}  // namespace

void RzRegisterEditFormClasses()
{
    TFormRegistry& r = TFormRegistry::Instance();
    RegisterFormClass<TRzEdit>("TRzEdit");
    RegisterFormClass<TRzMemo>("TRzMemo");
    RegisterFormClass<TRzComboBox>("TRzComboBox");
    RegisterTextBox<TRzTextBox<TEdit>>(r);
    RegisterTextBox<TRzTextBox<TMemo>>(r);
    RegisterComboFrame(r);
    using B = TRzCustomComboBox;
    r.RegisterProperty<B>("ReadOnly", [](B* b, const TFormValue& v, TReadContext&) { b->SetReadOnly(AsBoolean(v)); });
    r.RegisterProperty<B>("AllowEdit", [](B* b, const TFormValue& v, TReadContext&) { b->AllowEdit = AsBoolean(v); });
    r.RegisterProperty<B>("AutoComplete", [](B* b, const TFormValue& v, TReadContext&) { b->AutoComplete = AsBoolean(v); });
    r.RegisterProperty<B>("BeepOnInvalidKey", [](B* b, const TFormValue& v, TReadContext&) { b->BeepOnInvalidKey = AsBoolean(v); });
    r.RegisterProperty<B>("KeepSearchCase", [](B* b, const TFormValue& v, TReadContext&) { b->KeepSearchCase = AsBoolean(v); });
    r.RegisterProperty<B>("FlatButtons", [](B* b, const TFormValue& v, TReadContext&) { b->FlatButtons = AsBoolean(v); });
    r.RegisterProperty<B>("FlatButtonColor", [](B* b, const TFormValue& v, TReadContext&) { b->FlatButtonColor = AsColor(v); });
    r.RegisterProperty<TRzComboBox>("Values.Strings", [](TRzComboBox* b, const TFormValue& v, TReadContext&) {
        b->Values()->Clear();
        for (const AnsiString& s : AsStrings(v))
            b->Values()->Add(s);
    });
}
