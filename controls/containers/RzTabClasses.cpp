// The tab and page controls' published properties as form files name them.
#include "controls/containers/RzTabClasses.h"

#include "controls/containers/RzPageControl.h"

#include "platform/forms/FormReader.h"

namespace {

using C = TRzCustomTabControl;

template <class T, class V>
void Prop(TFormRegistry& r, const char* name, void (T::*set)(V), V (*read)(const TFormValue&))
{
    r.RegisterProperty<T>(name, [set, read](T* t, const TFormValue& v, TReadContext&) { (t->*set)(read(v)); });
}

bool ReadBool(const TFormValue& v) { return AsBoolean(v); }
int ReadInt(const TFormValue& v) { return static_cast<int>(AsInteger(v)); }
TColor ReadColor(const TFormValue& v) { return AsColor(v); }

// The names are kept in the setter (an initializer list would not outlive registration).
template <class E>
void EnumProp(TFormRegistry& r, const char* name, void (C::*set)(E), std::initializer_list<const char*> list)
{
    r.RegisterProperty<C>(name, [set, names = std::vector<const char*>(list)](C* c, const TFormValue& v, TReadContext&) {
        const AnsiString ident = AsIdent(v);
        for (size_t i = 0; i < names.size(); ++i)
            if (SameText(ident, names[i])) {
                (c->*set)(static_cast<E>(i));
                return;
            }
        AsEnum(v, {});  // raises the reader's invalid-value error
    });
}

template <class T>
void RefProp(TFormRegistry& r, const char* name, std::function<void(T*, TComponent*)> set)
{
    r.RegisterProperty<T>(name, [set](T* t, const TFormValue& v, TReadContext& ctx) {
        const AnsiString ref = AsIdent(v);
        ctx.Fixup([t, ref, set, &ctx] { set(t, ctx.FindComponent(ref)); });
    });
}

void RegisterTabControl(TFormRegistry& r)
{
    Prop<C>(r, "AlignTabs", &C::SetAlignTabs, ReadBool);
    Prop<C>(r, "AllowTabDragging", &C::SetAllowTabDragging, ReadBool);
    Prop<C>(r, "BackgroundColor", &C::SetBackgroundColor, ReadColor);
    Prop<C>(r, "BoldCurrentTab", &C::SetBoldCurrentTab, ReadBool);
    Prop<C>(r, "CutCornerSize", &C::SetCutCornerSize, ReadInt);
    Prop<C>(r, "FixedDimension", &C::SetFixedDimension, ReadInt);
    Prop<C>(r, "FlatColor", &C::SetFlatColor, ReadColor);
    Prop<C>(r, "FlatColorAdjustment", &C::SetFlatColorAdjustment, ReadInt);
    Prop<C>(r, "HotTrack", &C::SetHotTrack, ReadBool);
    Prop<C>(r, "HotTrackColor", &C::SetHotTrackColor, ReadColor);
    EnumProp<TRzHotTrackColorType>(r, "HotTrackColorType", &C::SetHotTrackColorType, {"htctComplement", "htctActual"});
    EnumProp<TRzTabHotTrackStyle>(r, "HotTrackStyle", &C::SetHotTrackStyle, {"htsTab", "htsText"});
    EnumProp<TRzHorizontalAlignment>(r, "ImageAlignment", &C::SetImageAlignment, {"haLeft", "haCenter", "haRight"});
    EnumProp<TRzVerticalAlignment>(r, "ImageAlignmentVertical", &C::SetImageAlignmentVertical,
                                   {"vaTop", "vaCenter", "vaBottom"});
    Prop<C>(r, "ImageMargin", &C::SetImageMargin, ReadInt);
    EnumProp<TRzImagePosition>(r, "ImagePosition", &C::SetImagePosition,
                               {"ipLeft", "ipTop", "ipRight", "ipBottom", "ipBack", "ipStretch"});
    RefProp<C>(r, "Images", [](C* c, TComponent* images) { c->SetImages(dynamic_cast<TCustomImageList*>(images)); });
    Prop<C>(r, "Margin", &C::SetMargin, ReadInt);
    Prop<C>(r, "MultiLine", &C::SetMultiLine, ReadBool);
    Prop<C>(r, "ParentBackgroundColor", &C::SetParentBackgroundColor, ReadBool);
    Prop<C>(r, "RowIndent", &C::SetRowIndent, ReadInt);
    Prop<C>(r, "RowOverlap", &C::SetRowOverlap, ReadInt);
    Prop<C>(r, "ShowCardFrame", &C::SetShowCardFrame, ReadBool);
    Prop<C>(r, "ShowCloseButton", &C::SetShowCloseButton, ReadBool);
    Prop<C>(r, "ShowFocusRect", &C::SetShowFocusRect, ReadBool);
    Prop<C>(r, "ShowFullFrame", &C::SetShowFullFrame, ReadBool);
    Prop<C>(r, "ShowMenuButton", &C::SetShowMenuButton, ReadBool);
    Prop<C>(r, "ShowShadow", &C::SetShowShadow, ReadBool);
    Prop<C>(r, "SoftCorners", &C::SetSoftCorners, ReadBool);
    Prop<C>(r, "TabHeight", &C::SetTabHeight, ReadInt);
    Prop<C>(r, "TabHints", &C::SetTabHints, ReadBool);
    Prop<C>(r, "TabIndex", &C::SetTabIndex, ReadInt);
    EnumProp<TRzTabOrientation>(r, "TabOrientation", &C::SetTabOrientation, {"toTop", "toLeft", "toBottom", "toRight"});
    Prop<C>(r, "TabOverlap", &C::SetTabOverlap, ReadInt);
    EnumProp<TRzTabSequence>(r, "TabSequence", &C::SetTabSequence, {"tsStandard", "tsReverse"});
    EnumProp<TRzTabStyle>(r, "TabStyle", &C::SetTabStyle,
                          {"tsSingleSlant", "tsDoubleSlant", "tsCutCorner", "tsRoundCorners", "tsBackSlant"});
    Prop<C>(r, "TabWidth", &C::SetTabWidth, ReadInt);
    EnumProp<TRzHorizontalAlignment>(r, "TextAlignment", &C::SetTextAlignment, {"haLeft", "haCenter", "haRight"});
    EnumProp<TRzVerticalAlignment>(r, "TextAlignmentVertical", &C::SetTextAlignmentVertical,
                                   {"vaTop", "vaCenter", "vaBottom"});
    EnumProp<TOrientation>(r, "TextOrientation", &C::SetTextOrientation, {"orHorizontal", "orVertical"});
    Prop<C>(r, "Transparent", &C::SetTransparent, ReadBool);
    Prop<C>(r, "UseColoredTabs", &C::SetUseColoredTabs, ReadBool);
    Prop<C>(r, "UseGradients", &C::SetUseGradients, ReadBool);
    r.RegisterEvent<C>("OnChange", &C::OnChange);
    r.RegisterEvent<C>("OnChanging", &C::OnChanging);
    r.RegisterEvent<C>("OnClose", &C::OnClose);
    r.RegisterEvent<C>("OnPageChange", &C::OnPageChange);
    r.RegisterEvent<C>("OnTabClick", &C::OnTabClick);
    r.RegisterEvent<C>("OnTabOrderChange", &C::OnTabOrderChange);
    r.RegisterEvent<C>("OnScrolledTabs", &C::OnScrolledTabs);
}

void RegisterPageControl(TFormRegistry& r)
{
    using P = TRzPageControl;
    using S = TRzTabSheet;
    RegisterFormClass<P>("TRzPageControl");
    RegisterFormClass<S>("TRzTabSheet");
    RefProp<P>(r, "ActivePage", [](P* p, TComponent* c) { p->SetActivePage(dynamic_cast<S*>(c)); });
    RefProp<P>(r, "ActivePageDefault", [](P* p, TComponent* c) { p->SetActivePageDefault(dynamic_cast<S*>(c)); });
    Prop<S>(r, "TabVisible", &S::SetTabVisible, ReadBool);
    Prop<S>(r, "TabEnabled", &S::SetTabEnabled, ReadBool);
    Prop<S>(r, "ImageIndex", &S::SetImageIndex, ReadInt);
    Prop<S>(r, "DisabledIndex", &S::SetDisabledIndex, ReadInt);
    Prop<S>(r, "Color", &S::SetColor, ReadColor);
    RefProp<S>(r, "PageControl", [](S* s, TComponent* c) { s->SetPageControl(dynamic_cast<P*>(c)); });
    r.RegisterEvent<S>("OnShow", &S::OnShow);
    r.RegisterEvent<S>("OnHide", &S::OnHide);
}

}  // namespace

void RzRegisterTabClasses()
{
    TFormRegistry& r = TFormRegistry::Instance();
    RegisterTabControl(r);
    RegisterPageControl(r);
}
