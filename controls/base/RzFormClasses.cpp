// The published properties of the panels, toolbars, status bar, push and tool buttons as form
// files name them, and the obsolete ones older files hold (read and mapped or dropped).
#include "controls/base/RzFormClasses.h"

#include "controls/base/RzButton.h"
#include "controls/base/RzCommonServices.h"
#include "controls/base/RzStatusBar.h"
#include "controls/base/RzToolButton.h"
#include "controls/base/RzToolbarButton.h"
#include "platform/forms/PropertyKinds.h"

namespace {

template <class C, class V>
void Prop(TFormRegistry& r, const char* name, void (C::*set)(V), V (*read)(const TFormValue&))
{
    r.RegisterProperty<C>(name, [set, read](C* c, const TFormValue& v, TReadContext&) { (c->*set)(read(v)); });
}

TColor ReadColor(const TFormValue& v) { return AsColor(v); }
bool ReadBool(const TFormValue& v) { return AsBoolean(v); }
int ReadInt(const TFormValue& v) { return static_cast<int>(AsInteger(v)); }
uint16_t ReadWord(const TFormValue& v) { return static_cast<uint16_t>(AsInteger(v)); }
TFrameStyleEx ReadFrame(const TFormValue& v) { return static_cast<TFrameStyleEx>(FrameStyleFromValue(v)); }
TRzVisualStyle ReadVisualStyle(const TFormValue& v)
{
    return static_cast<TRzVisualStyle>(AsEnum(v, {"vsClassic", "vsWinXP", "vsGradient"}));
}
TRzGradientColorStyle ReadGradientColorStyle(const TFormValue& v)
{
    return static_cast<TRzGradientColorStyle>(AsEnum(v, {"gcsSystem", "gcsMSOffice", "gcsCustom"}));
}
TButtonLayout ReadLayout(const TFormValue& v)
{
    return static_cast<TButtonLayout>(AsEnum(v, {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}));
}
TOrientation ReadOrientation(const TFormValue& v)
{
    return static_cast<TOrientation>(AsEnum(v, {"orHorizontal", "orVertical"}));
}

template <class C>
void ImagesProp(TFormRegistry& r)
{
    RegisterReference<C>(r, "Images", [](C* c, TComponent* images) { c->SetImages(dynamic_cast<TCustomImageList*>(images)); });
}

void RegisterPanel(TFormRegistry& r)
{
    using P = TRzCustomPanel;
    RegisterFormClass<TRzPanel>("TRzPanel");
    RegisterFormClass<TRzGroupBox>("TRzGroupBox");
    r.RegisterProperty<P>("AlignmentVertical", [](P* p, const TFormValue& v, TReadContext&) {
        p->SetAlignmentVertical(static_cast<TAlignmentVertical>(AsEnum(v, {"avTop", "avCenter", "avBottom"})));
    });
    r.RegisterProperty<P>("Alignment", [](P* p, const TFormValue& v, TReadContext&) {
        p->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify", "taCenter"})));
    });
    Prop<P>(r, "BorderInner", &P::SetBorderInner, ReadFrame);
    Prop<P>(r, "BorderOuter", &P::SetBorderOuter, ReadFrame);
    r.RegisterProperty<P>("BorderSides", [](P* p, const TFormValue& v, TReadContext&) { p->SetBorderSides(SidesFromValue(v)); });
    r.RegisterProperty<P>("BorderWidth", [](P* p, const TFormValue& v, TReadContext&) { p->SetBorderWidth(ReadInt(v)); });
    r.RegisterProperty<P>("BevelWidth", [](P* p, const TFormValue& v, TReadContext&) { p->SetBevelWidth(ReadInt(v)); });
    Prop<P>(r, "BorderColor", &P::SetBorderColor, ReadColor);
    Prop<P>(r, "BorderHighlight", &P::SetBorderHighlight, ReadColor);
    Prop<P>(r, "BorderShadow", &P::SetBorderShadow, ReadColor);
    Prop<P>(r, "FlatColor", &P::SetFlatColor, ReadColor);
    Prop<P>(r, "FlatColorAdjustment", &P::SetFlatColorAdjustment, ReadInt);
    Prop<P>(r, "PaintClientArea", &P::SetPaintClientArea, ReadBool);
    Prop<P>(r, "VisualStyle", &P::SetVisualStyle, ReadVisualStyle);
    Prop<P>(r, "GradientColorStyle", &P::SetGradientColorStyle, ReadGradientColorStyle);
    Prop<P>(r, "GradientColorStart", &P::SetGradientColorStart, ReadColor);
    Prop<P>(r, "GradientColorStop", &P::SetGradientColorStop, ReadColor);
    r.RegisterProperty<P>("GradientDirection", [](P* p, const TFormValue& v, TReadContext&) {
        p->SetGradientDirection(static_cast<TGradientDirection>(
            AsEnum(v, {"gdDiagonalUp", "gdDiagonalDown", "gdHorizontalEnd", "gdHorizontalCenter", "gdHorizontalBox",
                       "gdVerticalEnd", "gdVerticalCenter", "gdVerticalBox", "gdSquareBox", "gdBigSquareBox"})));
    });
    Prop<P>(r, "GridColor", &P::SetGridColor, ReadColor);
    r.RegisterProperty<P>("GridStyle", [](P* p, const TFormValue& v, TReadContext&) {
        p->SetGridStyle(static_cast<TRzGridStyle>(AsEnum(v, {"gsDots", "gsDottedLines", "gsSolidLines"})));
    });
    Prop<P>(r, "GridXSize", &P::SetGridXSize, ReadWord);
    Prop<P>(r, "GridYSize", &P::SetGridYSize, ReadWord);
    Prop<P>(r, "ShowGrid", &P::SetShowGrid, ReadBool);
    Prop<P>(r, "Transparent", &P::SetTransparent, ReadBool);
    Prop<P>(r, "TextMargin", &P::SetTextMargin, ReadInt);
    Prop<P>(r, "TextMarginVertical", &P::SetTextMarginVertical, ReadInt);
    Prop<P>(r, "WordWrap", &P::SetWordWrap, ReadBool);
    r.RegisterProperty<P>("FullRepaint", [](P* p, const TFormValue& v, TReadContext&) { p->FullRepaint = AsBoolean(v); });
    r.RegisterProperty<P>("Locked", [](P* p, const TFormValue& v, TReadContext&) { p->Locked = AsBoolean(v); });
    r.RegisterProperty<P>("DockSite", [](P* p, const TFormValue& v, TReadContext&) { p->DockSite = AsBoolean(v); });
    r.RegisterProperty<P>("ShowDockClientCaptions", [](P* p, const TFormValue& v, TReadContext&) {
        p->ShowDockClientCaptions = AsBoolean(v);
    });
    RegisterReference<P>(r, "FrameController", [](P* p, TComponent* controller) {
        p->SetFrameController(dynamic_cast<TRzFrameController*>(controller));
    });
    r.RegisterOldProperty<P>("UseGradients", [](P* p, const TFormValue& v, TReadContext&) {
        if (AsBoolean(v))
            p->SetVisualStyle(vsGradient);
    });
    TRzOldPropReader::Register<P>({"FrameSides"}, TRzOldPropReader::SkipSet);
    TRzOldPropReader::Register<P>({"ThemeAware"}, TRzOldPropReader::SkipBoolean);
    r.RegisterProperty<TRzCustomGroupBox>("GroupStyle", [](TRzCustomGroupBox* g, const TFormValue& v, TReadContext&) {
        g->SetGroupStyle(static_cast<TRzGroupBoxStyle>(
            AsEnum(v, {"gsStandard", "gsCustom", "gsTopLine", "gsFlat", "gsBanner", "gsUnderline"})));
    });
}

void RegisterToolbar(TFormRegistry& r)
{
    using T = TRzToolbar;
    RegisterFormClass<TRzToolbar>("TRzToolbar");
    RegisterFormClass<TRzSpacer>("TRzSpacer");
    r.RegisterProperty<T>("Align", [](T* t, const TFormValue& v, TReadContext&) {
        t->SetAlign(static_cast<TAlign>(AsEnum(v, {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"})));
    });
    Prop<T>(r, "AutoResize", &T::SetAutoResize, ReadBool);
    Prop<T>(r, "AutoStyle", &T::SetAutoStyle, ReadBool);
    ImagesProp<T>(r);
    Prop<T>(r, "Margin", &T::SetMargin, ReadInt);
    Prop<T>(r, "TopMargin", &T::SetTopMargin, ReadInt);
    Prop<T>(r, "Orientation", &T::SetOrientation, ReadOrientation);
    Prop<T>(r, "RowHeight", &T::SetRowHeight, ReadInt);
    Prop<T>(r, "ButtonLayout", &T::SetButtonLayout, ReadLayout);
    Prop<T>(r, "ButtonWidth", &T::SetButtonWidth, ReadInt);
    Prop<T>(r, "ButtonHeight", &T::SetButtonHeight, ReadInt);
    Prop<T>(r, "ShowButtonCaptions", &T::SetShowButtonCaptions, ReadBool);
    Prop<T>(r, "ShowDivider", &T::SetShowDivider, ReadBool);
    Prop<T>(r, "WrapControls", &T::SetWrapControls, ReadBool);
    r.RegisterProperty<T>("TextOptions", [](T* t, const TFormValue& v, TReadContext&) {
        t->SetTextOptions(static_cast<TRzToolbarTextOptions>(
            AsEnum(v, {"ttoNoTextLabels", "ttoShowTextLabels", "ttoSelectiveTextOnRight", "ttoCustom"})));
    });
    r.RegisterProperty<T>("ToolbarControls", [](T* t, const TFormValue& v, TReadContext&) {
        t->ReadToolbarControls(AsStrings(v));
    });
    r.RegisterEvent<T>("OnVisibleChanged", &T::OnVisibleChanged);
    Prop<TRzSpacer>(r, "Grooved", &TRzSpacer::SetGrooved, ReadBool);
    Prop<TRzSpacer>(r, "Orientation", &TRzSpacer::SetOrientation, ReadOrientation);
}

void RegisterStatusBar(TFormRegistry& r)
{
    using S = TRzStatusBar;
    RegisterFormClass<TRzStatusBar>("TRzStatusBar");
    Prop<S>(r, "AutoStyle", &S::SetAutoStyle, ReadBool);
    Prop<S>(r, "AutoScalePanes", &S::SetAutoScalePanes, ReadBool);
    Prop<S>(r, "ShowSizeGrip", &S::SetShowSizeGrip, ReadBool);
    Prop<S>(r, "SimpleStatus", &S::SetSimpleStatus, ReadBool);
    r.RegisterProperty<S>("SimpleCaption", [](S* s, const TFormValue& v, TReadContext&) { s->SetSimpleCaption(AsString(v)); });
    Prop<S>(r, "SimpleFrameStyle", &S::SetSimpleFrameStyle, ReadFrame);
}

void RegisterToolButton(TFormRegistry& r)
{
    using B = TRzToolButton;
    RegisterFormClass<TRzToolButton>("TRzToolButton");
    Prop<B>(r, "AllowAllUp", &B::SetAllowAllUp, ReadBool);
    Prop<B>(r, "GroupIndex", &B::SetGroupIndex, ReadInt);
    Prop<B>(r, "Down", &B::SetDown, ReadBool);
    Prop<B>(r, "Flat", &B::SetFlat, ReadBool);
    Prop<B>(r, "ImageIndex", &B::SetImageIndex, ReadInt);
    Prop<B>(r, "DownIndex", &B::SetDownIndex, ReadInt);
    Prop<B>(r, "DisabledIndex", &B::SetDisabledIndex, ReadInt);
    Prop<B>(r, "HotIndex", &B::SetHotIndex, ReadInt);
    ImagesProp<B>(r);
    Prop<B>(r, "Layout", &B::SetLayout, ReadLayout);
    Prop<B>(r, "ShowCaption", &B::SetShowCaption, ReadBool);
    Prop<B>(r, "Transparent", &B::SetTransparent, ReadBool);
    Prop<B>(r, "VisualStyle", &B::SetVisualStyle, ReadVisualStyle);
    Prop<B>(r, "GradientColorStyle", &B::SetGradientColorStyle, ReadGradientColorStyle);
    Prop<B>(r, "SelectionColorStart", &B::SetSelectionColorStart, ReadColor);
    Prop<B>(r, "SelectionColorStop", &B::SetSelectionColorStop, ReadColor);
    Prop<B>(r, "SelectionFrameColor", &B::SetSelectionFrameColor, ReadColor);
    Prop<B>(r, "UseToolbarButtonLayout", &B::SetUseToolbarButtonLayout, ReadBool);
    Prop<B>(r, "UseToolbarButtonSize", &B::SetUseToolbarButtonSize, ReadBool);
    Prop<B>(r, "UseToolbarShowCaption", &B::SetUseToolbarShowCaption, ReadBool);
    Prop<B>(r, "UseToolbarVisualStyle", &B::SetUseToolbarVisualStyle, ReadBool);
    r.RegisterProperty<B>("ToolStyle", [](B* b, const TFormValue& v, TReadContext&) {
        b->SetToolStyle(static_cast<TRzToolStyle>(AsEnum(v, {"tsButton", "tsDropDown"})));
    });
    RegisterReference<B>(r, "DropDownMenu", [](B* b, TComponent* menu) { b->SetDropDownMenu(dynamic_cast<TPopupMenu*>(menu)); });
    r.RegisterEvent<B>("OnDropDown", &B::OnDropDown);
    // Older versions' names for the selection colours, and two switches now dropped.
    Prop<B>(r, "GradientColorStart", &B::SetSelectionColorStart, ReadColor);
    Prop<B>(r, "GradientColorStop", &B::SetSelectionColorStop, ReadColor);
    Prop<B>(r, "FrameColor", &B::SetSelectionFrameColor, ReadColor);
    r.RegisterOldProperty<B>("UseGradients", [](B* b, const TFormValue& v, TReadContext&) {
        if (AsBoolean(v))
            b->SetVisualStyle(vsGradient);
    });
    TRzOldPropReader::Register<B>({"GradientColorDefault", "ThemeAware"}, TRzOldPropReader::SkipBoolean);
}

void RegisterToolbarButton(TFormRegistry& r)
{
    using S = TSpeedButton;
    using B = TRzToolbarButton;
    RegisterFormClass<TRzToolbarButton>("TRzToolbarButton");
    Prop<S>(r, "AllowAllUp", &S::SetAllowAllUp, ReadBool);
    Prop<S>(r, "GroupIndex", &S::SetGroupIndex, ReadInt);
    Prop<S>(r, "Down", &S::SetDown, ReadBool);
    Prop<S>(r, "Flat", &S::SetFlat, ReadBool);
    Prop<S>(r, "Layout", &S::SetLayout, ReadLayout);
    Prop<S>(r, "Margin", &S::SetMargin, ReadInt);
    Prop<S>(r, "Spacing", &S::SetSpacing, ReadInt);
    Prop<S>(r, "NumGlyphs", &S::SetNumGlyphs, ReadInt);
    Prop<S>(r, "Transparent", &S::SetTransparent, ReadBool);
    Prop<B>(r, "HotNumGlyphs", &B::SetHotNumGlyphs, ReadInt);
    Prop<B>(r, "UseHotGlyph", &B::SetUseHotGlyph, ReadBool);
    Prop<B>(r, "ShowCaption", &B::SetShowCaption, ReadBool);
    r.RegisterProperty<B>("IgnoreActionCaption", [](B* b, const TFormValue& v, TReadContext&) {
        b->IgnoreActionCaption = AsBoolean(v);
    });
    r.RegisterProperty<B>("SaveCaption", [](B* b, const TFormValue& v, TReadContext&) { b->SetSavedCaption(AsString(v)); });
}

void RegisterButton(TFormRegistry& r)
{
    using C = TRzCustomButton;
    using B = TRzButton;
    using G = TRzBitBtn;
    RegisterFormClass<TRzButton>("TRzButton");
    RegisterFormClass<TRzBitBtn>("TRzBitBtn");
    r.RegisterProperty<C>("AlignmentVertical", [](C* c, const TFormValue& v, TReadContext&) {
        c->SetAlignmentVertical(static_cast<TAlignmentVertical>(AsEnum(v, {"avTop", "avCenter", "avBottom"})));
    });
    Prop<C>(r, "HotTrack", &C::SetHotTrack, ReadBool);
    r.RegisterProperty<C>("HotTrackColor", [](C* c, const TFormValue& v, TReadContext&) { c->HotTrackColor = AsColor(v); });
    r.RegisterProperty<C>("HotTrackColorType", [](C* c, const TFormValue& v, TReadContext&) {
        c->HotTrackColorType = static_cast<TRzHotTrackColorType>(AsEnum(v, {"htctComplement", "htctActual"}));
    });
    Prop<C>(r, "HighlightColor", &C::SetHighlightColor, ReadColor);
    Prop<C>(r, "LightTextStyle", &C::SetLightTextStyle, ReadBool);
    r.RegisterProperty<C>("TextStyle", [](C* c, const TFormValue& v, TReadContext&) {
        c->SetTextStyle(static_cast<TTextStyle>(AsEnum(v, {"tsNormal", "tsRaised", "tsRecessed", "tsShadow"})));
    });
    Prop<C>(r, "TextHighlightColor", &C::SetTextHighlightColor, ReadColor);
    Prop<C>(r, "TextShadowColor", &C::SetTextShadowColor, ReadColor);
    Prop<C>(r, "TextShadowDepth", &C::SetTextShadowDepth, ReadInt);
    Prop<C>(r, "ThemeAware", &C::SetThemeAware, ReadBool);
    r.RegisterProperty<B>("Alignment", [](B* b, const TFormValue& v, TReadContext&) {
        b->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify", "taCenter"})));
    });
    Prop<B>(r, "Default", &B::SetDefault, ReadBool);
    r.RegisterProperty<B>("Cancel", [](B* b, const TFormValue& v, TReadContext&) { b->Cancel = AsBoolean(v); });
    r.RegisterProperty<B>("ModalResult", [](B* b, const TFormValue& v, TReadContext&) {
        b->ModalResult = v.ValueKind == TFormValue::Integer
                             ? static_cast<int>(AsInteger(v))
                             : AsEnum(v, {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes", "mrNo",
                                          "mrAll", "mrNoToAll", "mrYesToAll"});
    });
    Prop<B>(r, "AllowAllUp", &B::SetAllowAllUp, ReadBool);
    Prop<B>(r, "GroupIndex", &B::SetGroupIndex, ReadInt);
    Prop<B>(r, "Down", &B::SetDown, ReadBool);
    Prop<B>(r, "ShowDownPattern", &B::SetShowDownPattern, ReadBool);
    Prop<B>(r, "ShowFocusRect", &B::SetShowFocusRect, ReadBool);
    r.RegisterProperty<B>("DropDownOnEnter", [](B* b, const TFormValue& v, TReadContext&) { b->DropDownOnEnter = AsBoolean(v); });
    Prop<B>(r, "FrameColor", &B::SetFrameColor, ReadColor);
    // Older files' name for the hot-track look.
    r.RegisterOldProperty<B>("FrameFlat", [](B* b, const TFormValue& v, TReadContext&) { b->SetHotTrack(AsBoolean(v)); });
    r.RegisterProperty<G>("Kind", [](G* g, const TFormValue& v, TReadContext&) {
        g->SetKind(static_cast<TBitBtnKind>(AsEnum(
            v, {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"})));
    });
    Prop<G>(r, "Layout", &G::SetLayout, ReadLayout);
    Prop<G>(r, "Margin", &G::SetMargin, ReadInt);
    Prop<G>(r, "NumGlyphs", &G::SetNumGlyphs, ReadInt);
    Prop<G>(r, "Spacing", &G::SetSpacing, ReadInt);
    Prop<G>(r, "ImageIndex", &G::SetImageIndex, ReadInt);
    Prop<G>(r, "DisabledIndex", &G::SetDisabledIndex, ReadInt);
    ImagesProp<G>(r);
}

}  // namespace

void RzRegisterFormClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    TFormRegistry& r = TFormRegistry::Instance();
    RegisterPanel(r);
    RegisterToolbar(r);
    RegisterStatusBar(r);
    RegisterToolButton(r);
    RegisterToolbarButton(r);
    RegisterButton(r);
    RzRegisterEditFormClasses();
    RzRegisterCheckFormClasses();
}
