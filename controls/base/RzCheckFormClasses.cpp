// The published properties of the check box, radio button and radio group as form files name
// them, and the obsolete ones older files hold (read and mapped or dropped).
#include "controls/base/RzFormClasses.h"

#include "controls/base/RzCommonServices.h"
#include "controls/base/RzRadGrp.h"

namespace {

template <class C, class V>
void Prop(TFormRegistry& r, const char* name, void (C::*set)(V), V (*read)(const TFormValue&))
{
    r.RegisterProperty<C>(name, [set, read](C* c, const TFormValue& v, TReadContext&) { (c->*set)(read(v)); });
}

TColor ReadColor(const TFormValue& v) { return AsColor(v); }
bool ReadBool(const TFormValue& v) { return AsBoolean(v); }
int ReadInt(const TFormValue& v) { return static_cast<int>(AsInteger(v)); }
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
    Prop<G>(r, "FrameColor", &G::SetFrameColor, ReadColor);
    Prop<G>(r, "FillColor", &G::SetFillColor, ReadColor);
    Prop<G>(r, "FocusColor", &G::SetFocusColor, ReadColor);
    Prop<G>(r, "DisabledColor", &G::SetDisabledColor, ReadColor);
    Prop<G>(r, "ReadOnly", &G::SetReadOnly, ReadBool);
    Prop<G>(r, "ReadOnlyColor", &G::SetReadOnlyColor, ReadColor);
    Prop<G>(r, "ReadOnlyColorOnFocus", &G::SetReadOnlyColorOnFocus, ReadBool);
    Prop<G>(r, "TransparentColor", &G::SetTransparentColor, ReadColor);
    Prop<G>(r, "WinMaskColor", &G::SetWinMaskColor, ReadColor);
    Prop<G>(r, "Transparent", &G::SetTransparent, ReadBool);
    Prop<G>(r, "HotTrackStyle", &G::SetHotTrackStyle, ReadHotTrackStyle);
    Prop<G>(r, "UseCustomGlyphs", &G::SetUseCustomGlyphs, ReadBool);
    Prop<G>(r, "Checked", &G::SetChecked, ReadBool);
    r.RegisterProperty<G>("TabOnEnter", [](G* g, const TFormValue& v, TReadContext&) { g->TabOnEnter = AsBoolean(v); });
    // Older files' name for the hot-track look.
    r.RegisterOldProperty<G>("Flat", [](G* g, const TFormValue& v, TReadContext&) { g->SetHotTrack(AsBoolean(v)); });
    using C = TRzCustomCheckBox;
    Prop<C>(r, "AllowGrayed", &C::SetAllowGrayed, ReadBool);
    r.RegisterProperty<C>("State", [](C* c, const TFormValue& v, TReadContext&) {
        c->SetState(static_cast<TCheckBoxState>(AsEnum(v, {"cbUnchecked", "cbChecked", "cbGrayed"})));
    });
}

void RegisterRadioGroup(TFormRegistry& r)
{
    using R = TRzCustomRadioGroup;
    RegisterFormClass<TRzRadioGroup>("TRzRadioGroup");
    Prop<R>(r, "Columns", &R::SetColumns, ReadInt);
    Prop<R>(r, "ItemIndex", &R::SetItemIndex, ReadInt);
    r.RegisterProperty<R>("Items.Strings", [](R* g, const TFormValue& v, TReadContext&) {
        g->Items().Clear();
        for (const AnsiString& s : AsStrings(v))
            g->Items().Add(s);
    });
    Prop<R>(r, "SpaceEvenly", &R::SetSpaceEvenly, ReadBool);
    Prop<R>(r, "StartXPos", &R::SetStartXPos, ReadInt);
    Prop<R>(r, "StartYPos", &R::SetStartYPos, ReadInt);
    Prop<R>(r, "VerticalSpacing", &R::SetVerticalSpacing, ReadInt);
    Prop<R>(r, "ItemHeight", &R::SetItemHeight, ReadInt);
    Prop<R>(r, "ItemFrameColor", &R::SetItemFrameColor, ReadColor);
    Prop<R>(r, "ItemHotTrack", &R::SetItemHotTrack, ReadBool);
    Prop<R>(r, "ItemHotTrackColor", &R::SetItemHotTrackColor, ReadColor);
    Prop<R>(r, "ItemHotTrackColorType", &R::SetItemHotTrackColorType, ReadColorType);
    Prop<R>(r, "ItemHighlightColor", &R::SetItemHighlightColor, ReadColor);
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
