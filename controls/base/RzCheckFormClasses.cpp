// The published properties of the check box, radio button and radio group as form files name
// them, and the obsolete ones older files hold (read and mapped or dropped).
#include "controls/base/RzFormClasses.h"

#include "controls/base/RzCommonServices.h"
#include "controls/base/RzRadGrp.h"
#include "platform/forms/PropertyKinds.h"

namespace {

TRzButtonHotTrackStyle ReadHotTrackStyle(const TFormValue& v)
{
    return static_cast<TRzButtonHotTrackStyle>(AsEnum(v, {"htsInterior", "htsFrame"}));
}
TRzHotTrackColorType ReadColorType(const TFormValue& v)
{
    return static_cast<TRzHotTrackColorType>(AsEnum(v, {"htctComplement", "htctActual"}));
}

void RegisterGlyphButton(TFormRegistry& r)
{
    using G = TRzCustomGlyphButton;
    RegisterFormClass<TRzCheckBox>("TRzCheckBox");
    RegisterFormClass<TRzRadioButton>("TRzRadioButton");
    r.RegisterProperty<G>("Alignment", [](G* g, const TFormValue& v, TReadContext&) {
        g->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify"})));
    });
    RegisterSetter<G>(r, "FrameColor", &G::SetFrameColor, ReadColor);
    RegisterSetter<G>(r, "FillColor", &G::SetFillColor, ReadColor);
    RegisterSetter<G>(r, "FocusColor", &G::SetFocusColor, ReadColor);
    RegisterSetter<G>(r, "DisabledColor", &G::SetDisabledColor, ReadColor);
    RegisterSetter<G>(r, "ReadOnly", &G::SetReadOnly, ReadBool);
    RegisterSetter<G>(r, "ReadOnlyColor", &G::SetReadOnlyColor, ReadColor);
    RegisterSetter<G>(r, "ReadOnlyColorOnFocus", &G::SetReadOnlyColorOnFocus, ReadBool);
    RegisterSetter<G>(r, "TransparentColor", &G::SetTransparentColor, ReadColor);
    RegisterSetter<G>(r, "WinMaskColor", &G::SetWinMaskColor, ReadColor);
    RegisterSetter<G>(r, "Transparent", &G::SetTransparent, ReadBool);
    RegisterSetter<G>(r, "HotTrackStyle", &G::SetHotTrackStyle, ReadHotTrackStyle);
    RegisterSetter<G>(r, "UseCustomGlyphs", &G::SetUseCustomGlyphs, ReadBool);
    RegisterSetter<G>(r, "Checked", &G::SetChecked, ReadBool);
    r.RegisterProperty<G>("TabOnEnter", [](G* g, const TFormValue& v, TReadContext&) { g->TabOnEnter = AsBoolean(v); });
    // Older files' name for the hot-track look.
    r.RegisterOldProperty<G>("Flat", [](G* g, const TFormValue& v, TReadContext&) { g->SetHotTrack(AsBoolean(v)); });
    using C = TRzCustomCheckBox;
    RegisterSetter<C>(r, "AllowGrayed", &C::SetAllowGrayed, ReadBool);
    r.RegisterProperty<C>("State", [](C* c, const TFormValue& v, TReadContext&) {
        c->SetState(static_cast<TCheckBoxState>(AsEnum(v, {"cbUnchecked", "cbChecked", "cbGrayed"})));
    });
}

void RegisterRadioGroup(TFormRegistry& r)
{
    using R = TRzCustomRadioGroup;
    RegisterFormClass<TRzRadioGroup>("TRzRadioGroup");
    RegisterSetter<R>(r, "Columns", &R::SetColumns, ReadInt);
    RegisterSetter<R>(r, "ItemIndex", &R::SetItemIndex, ReadInt);
    r.RegisterProperty<R>("Items.Strings", [](R* g, const TFormValue& v, TReadContext&) {
        g->Items().Clear();
        for (const AnsiString& s : AsStrings(v))
            g->Items().Add(s);
    });
    RegisterSetter<R>(r, "SpaceEvenly", &R::SetSpaceEvenly, ReadBool);
    RegisterSetter<R>(r, "StartXPos", &R::SetStartXPos, ReadInt);
    RegisterSetter<R>(r, "StartYPos", &R::SetStartYPos, ReadInt);
    RegisterSetter<R>(r, "VerticalSpacing", &R::SetVerticalSpacing, ReadInt);
    RegisterSetter<R>(r, "ItemHeight", &R::SetItemHeight, ReadInt);
    RegisterSetter<R>(r, "ItemFrameColor", &R::SetItemFrameColor, ReadColor);
    RegisterSetter<R>(r, "ItemHotTrack", &R::SetItemHotTrack, ReadBool);
    RegisterSetter<R>(r, "ItemHotTrackColor", &R::SetItemHotTrackColor, ReadColor);
    RegisterSetter<R>(r, "ItemHotTrackColorType", &R::SetItemHotTrackColorType, ReadColorType);
    RegisterSetter<R>(r, "ItemHighlightColor", &R::SetItemHighlightColor, ReadColor);
    RegisterFontProperties<R>(r, "ItemFont", [](R* g) { return g->ItemFont(); });
    r.RegisterProperty<R>("TabOnEnter", [](R* g, const TFormValue& v, TReadContext&) { g->TabOnEnter = AsBoolean(v); });
    // Older files' name for the items' hot-track look.
    r.RegisterOldProperty<R>("Flat", [](R* g, const TFormValue& v, TReadContext&) { g->SetItemHotTrack(AsBoolean(v)); });
}

}  // namespace

void RzRegisterCheckFormClasses()
{
    TFormRegistry& r = TFormRegistry::Instance();
    RegisterGlyphButton(r);
    RegisterRadioGroup(r);
}
