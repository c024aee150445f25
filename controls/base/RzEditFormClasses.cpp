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

// The frame of the edit, memo and combo box, their frame controller, and the names older files
// hold for them (the flat look and its focus style; the flat style is dropped).
template <class C>
void RegisterFramed(TFormRegistry& r)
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

}  // namespace

void RzRegisterEditFormClasses()
{
    TFormRegistry& r = TFormRegistry::Instance();
    RegisterFormClass<TRzEdit>("TRzEdit");
    RegisterFormClass<TRzMemo>("TRzMemo");
    RegisterFormClass<TRzComboBox>("TRzComboBox");
    RegisterFramed<TRzTextBox<TEdit>>(r);
    RegisterFramed<TRzTextBox<TMemo>>(r);
    RegisterFramed<TRzCustomComboBox>(r);
    r.RegisterProperty<TRzEdit>("Alignment", [](TRzEdit* e, const TFormValue& v, TReadContext&) {
        e->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify", "taCenter"})));
    });
    using B = TRzCustomComboBox;
    r.RegisterProperty<B>("ReadOnly", [](B* b, const TFormValue& v, TReadContext&) { b->SetReadOnly(AsBoolean(v)); });
    r.RegisterProperty<B>("AllowEdit", [](B* b, const TFormValue& v, TReadContext&) { b->AllowEdit = AsBoolean(v); });
    r.RegisterProperty<B>("AutoComplete", [](B* b, const TFormValue& v, TReadContext&) { b->AutoComplete = AsBoolean(v); });
    r.RegisterProperty<B>("BeepOnInvalidKey", [](B* b, const TFormValue& v, TReadContext&) { b->BeepOnInvalidKey = AsBoolean(v); });
    r.RegisterProperty<B>("KeepSearchCase", [](B* b, const TFormValue& v, TReadContext&) { b->KeepSearchCase = AsBoolean(v); });
    RegisterSetter<B>(r, "FlatButtons", &B::SetFlatButtons, ReadBool);
    RegisterSetter<B>(r, "FlatButtonColor", &B::SetFlatButtonColor, ReadColor);
    RegisterSetter<B>(r, "DropDownWidth", &B::SetDropDownWidth, ReadInt);
    r.RegisterProperty<TRzComboBox>("Values.Strings", [](TRzComboBox* b, const TFormValue& v, TReadContext&) {
        b->Values()->Clear();
        for (const AnsiString& s : AsStrings(v))
            b->Values()->Add(s);
    });
}
