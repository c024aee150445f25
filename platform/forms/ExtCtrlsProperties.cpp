// The published properties of the scroll box, check list box, shape, radio group and speed
// button, as form files name them.
#include "platform/controls/Buttons.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/Shape.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/PropertyKinds.h"

namespace {

// Called while the registry is being made, so through it rather than its instance.
template <class T>
void MakeClass(TFormRegistry& r, const char* name)
{
    r.RegisterClass(name, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

void ReadStrings(TStrings* list, const TFormValue& v)
{
    list->BeginUpdate();
    list->Clear();
    for (const AnsiString& s : AsStrings(v))
        list->Add(s);
    list->EndUpdate();
}

void RegisterScrollBar(TFormRegistry& r, const AnsiString& prefix, TControlScrollBar* (TScrollingWinControl::*bar)())
{
    using S = TScrollingWinControl;
    r.RegisterProperty<S>(prefix + ".Range", [bar](S* s, const TFormValue& v, TReadContext&) { (s->*bar)()->SetRange(ReadInt(v)); });
    r.RegisterProperty<S>(prefix + ".Position", [bar](S* s, const TFormValue& v, TReadContext&) { (s->*bar)()->SetPosition(ReadInt(v)); });
    r.RegisterProperty<S>(prefix + ".Increment", [bar](S* s, const TFormValue& v, TReadContext&) { (s->*bar)()->Increment = ReadInt(v); });
    r.RegisterProperty<S>(prefix + ".Margin", [bar](S* s, const TFormValue& v, TReadContext&) { (s->*bar)()->Margin = ReadInt(v); });
    r.RegisterProperty<S>(prefix + ".Visible", [bar](S* s, const TFormValue& v, TReadContext&) { (s->*bar)()->SetVisible(ReadBool(v)); });
}

void RegisterScrollBox(TFormRegistry& r)
{
    MakeClass<TScrollBox>(r, "TScrollBox");
    RegisterSetter<TScrollingWinControl>(r, "AutoScroll", &TScrollingWinControl::SetAutoScroll, ReadBool);
    RegisterScrollBar(r, "HorzScrollBar", &TScrollingWinControl::HorzScrollBar);
    RegisterScrollBar(r, "VertScrollBar", &TScrollingWinControl::VertScrollBar);
    r.RegisterProperty<TScrollBox>("BorderStyle", [](TScrollBox* s, const TFormValue& v, TReadContext&) {
        s->SetBorderStyle(static_cast<TFormBorderStyle>(AsEnum(v, {"bsNone", "bsSingle"})));
    });
}

void RegisterCheckListBox(TFormRegistry& r)
{
    using L = TCheckListBox;
    MakeClass<L>(r, "TCheckListBox");
    r.RegisterProperty<L>("Items.Strings", [](L* l, const TFormValue& v, TReadContext&) { ReadStrings(l->Items(), v); });
    RegisterSetter<L>(r, "ItemHeight", &L::SetItemHeight, ReadInt);
    RegisterSetter<L>(r, "Flat", &L::SetFlat, ReadBool);
    r.RegisterProperty<L>("AllowGrayed", [](L* l, const TFormValue& v, TReadContext&) { l->AllowGrayed = AsBoolean(v); });
    r.RegisterProperty<L>("Style", [](L* l, const TFormValue& v, TReadContext&) {
        l->SetStyle(static_cast<TListBoxStyle>(
            AsEnum(v, {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual", "lbVirtualOwnerDraw"})));
    });
    r.RegisterEvent<L>("OnClickCheck", &L::OnClickCheck);
    r.RegisterEvent<L>("OnDrawItem", &L::OnDrawItem);
}

void RegisterShape(TFormRegistry& r)
{
    MakeClass<TShape>(r, "TShape");
    r.RegisterProperty<TShape>("Shape", [](TShape* s, const TFormValue& v, TReadContext&) {
        s->SetShape(static_cast<TShapeType>(AsEnum(v, {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"})));
    });
    r.RegisterProperty<TShape>("Pen.Color", [](TShape* s, const TFormValue& v, TReadContext&) { s->Pen()->SetColor(AsColor(v)); });
    r.RegisterProperty<TShape>("Pen.Width", [](TShape* s, const TFormValue& v, TReadContext&) { s->Pen()->SetWidth(ReadInt(v)); });
    r.RegisterProperty<TShape>("Pen.Style", [](TShape* s, const TFormValue& v, TReadContext&) {
        s->Pen()->SetStyle(static_cast<TPenStyle>(AsEnum(v, {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"})));
    });
    r.RegisterProperty<TShape>("Brush.Color", [](TShape* s, const TFormValue& v, TReadContext&) { s->Brush()->SetColor(AsColor(v)); });
    r.RegisterProperty<TShape>("Brush.Style", [](TShape* s, const TFormValue& v, TReadContext&) {
        s->Brush()->SetStyle(static_cast<TBrushStyle>(
            AsEnum(v, {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"})));
    });
}

void RegisterRadioGroup(TFormRegistry& r)
{
    using G = TRadioGroup;
    MakeClass<G>(r, "TRadioGroup");
    r.RegisterProperty<G>("Items.Strings", [](G* g, const TFormValue& v, TReadContext&) { ReadStrings(g->Items(), v); });
    RegisterSetter<G>(r, "ItemIndex", &G::SetItemIndex, ReadInt);
    RegisterSetter<G>(r, "Columns", &G::SetColumns, ReadInt);
}

void RegisterSpeedButton(TFormRegistry& r)
{
    using S = TSpeedButton;
    MakeClass<S>(r, "TSpeedButton");
    RegisterSetter<S>(r, "AllowAllUp", &S::SetAllowAllUp, ReadBool);
    RegisterSetter<S>(r, "GroupIndex", &S::SetGroupIndex, ReadInt);
    RegisterSetter<S>(r, "Down", &S::SetDown, ReadBool);
    RegisterSetter<S>(r, "Flat", &S::SetFlat, ReadBool);
    r.RegisterProperty<S>("Layout", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetLayout(static_cast<TButtonLayout>(AsEnum(v, {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"})));
    });
    RegisterSetter<S>(r, "Margin", &S::SetMargin, ReadInt);
    RegisterSetter<S>(r, "Spacing", &S::SetSpacing, ReadInt);
    RegisterSetter<S>(r, "NumGlyphs", &S::SetNumGlyphs, ReadInt);
    RegisterSetter<S>(r, "Transparent", &S::SetTransparent, ReadBool);
}

}  // namespace

void RegisterExtControls(TFormRegistry& r)
{
    RegisterScrollBox(r);
    RegisterCheckListBox(r);
    RegisterShape(r);
    RegisterRadioGroup(r);
    RegisterSpeedButton(r);
}
