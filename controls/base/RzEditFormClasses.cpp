// The published properties of the edit, memo and combo box as form files name them, and the
// obsolete ones older files hold (read and mapped or dropped).
#include "controls/base/RzFormClasses.h"

#include "controls/base/RzComboBox.h"
#include "controls/base/RzCommonFrameController.h"
#include "controls/base/RzCommonServices.h"
#include "controls/base/RzEdit.h"

namespace {

TFrameStyle ReadFrame(const TFormValue& v) { return static_cast<TFrameStyle>(FrameStyleFromValue(v)); }

// The state colours, Enter as Tab and the frame settings the three classes share by name.
template <class C>
void RegisterFramed(TFormRegistry& r)
{
    r.RegisterProperty<C>("DisabledColor", [](C* c, const TFormValue& v, TReadContext&) { c->SetDisabledColor(AsColor(v)); });
    r.RegisterProperty<C>("FocusColor", [](C* c, const TFormValue& v, TReadContext&) { c->SetFocusColor(AsColor(v)); });
    r.RegisterProperty<C>("ReadOnlyColor", [](C* c, const TFormValue& v, TReadContext&) { c->SetReadOnlyColor(AsColor(v)); });
    r.RegisterProperty<C>("ReadOnlyColorOnFocus", [](C* c, const TFormValue& v, TReadContext&) {
        c->SetReadOnlyColorOnFocus(AsBoolean(v));
    });
    r.RegisterProperty<C>("TabOnEnter", [](C* c, const TFormValue& v, TReadContext&) { c->TabOnEnter = AsBoolean(v); });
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
    // Older files' names: the flat look and its focus style; the flat style is dropped.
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
    RegisterFramed<TRzTextBox<TEdit>>(r);
    RegisterFramed<TRzTextBox<TMemo>>(r);
    using B = TRzCustomComboBox;
    RegisterFramed<B>(r);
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
