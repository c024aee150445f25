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
    RegisterSetter<P>(r, "BorderInner", &P::SetBorderInner, ReadFrame);
    RegisterSetter<P>(r, "BorderOuter", &P::SetBorderOuter, ReadFrame);
    r.RegisterProperty<P>("BorderSides", [](P* p, const TFormValue& v, TReadContext&) { p->SetBorderSides(SidesFromValue(v)); });
    r.RegisterProperty<P>("BorderWidth", [](P* p, const TFormValue& v, TReadContext&) { p->SetBorderWidth(ReadInt(v)); });
    r.RegisterProperty<P>("BevelWidth", [](P* p, const TFormValue& v, TReadContext&) { p->SetBevelWidth(ReadInt(v)); });
    RegisterSetter<P>(r, "BorderColor", &P::SetBorderColor, ReadColor);
    RegisterSetter<P>(r, "BorderHighlight", &P::SetBorderHighlight, ReadColor);
    RegisterSetter<P>(r, "BorderShadow", &P::SetBorderShadow, ReadColor);
    RegisterSetter<P>(r, "FlatColor", &P::SetFlatColor, ReadColor);
    RegisterSetter<P>(r, "FlatColorAdjustment", &P::SetFlatColorAdjustment, ReadInt);
    RegisterSetter<P>(r, "PaintClientArea", &P::SetPaintClientArea, ReadBool);
    RegisterSetter<P>(r, "VisualStyle", &P::SetVisualStyle, ReadVisualStyle);
    RegisterSetter<P>(r, "GradientColorStyle", &P::SetGradientColorStyle, ReadGradientColorStyle);
    RegisterSetter<P>(r, "GradientColorStart", &P::SetGradientColorStart, ReadColor);
    RegisterSetter<P>(r, "GradientColorStop", &P::SetGradientColorStop, ReadColor);
    r.RegisterProperty<P>("GradientDirection", [](P* p, const TFormValue& v, TReadContext&) {
        p->SetGradientDirection(static_cast<TGradientDirection>(
            AsEnum(v, {"gdDiagonalUp", "gdDiagonalDown", "gdHorizontalEnd", "gdHorizontalCenter", "gdHorizontalBox",
                       "gdVerticalEnd", "gdVerticalCenter", "gdVerticalBox", "gdSquareBox", "gdBigSquareBox"})));
    });
    RegisterSetter<P>(r, "GridColor", &P::SetGridColor, ReadColor);
    r.RegisterProperty<P>("GridStyle", [](P* p, const TFormValue& v, TReadContext&) {
        p->SetGridStyle(static_cast<TRzGridStyle>(AsEnum(v, {"gsDots", "gsDottedLines", "gsSolidLines"})));
    });
    RegisterSetter<P>(r, "GridXSize", &P::SetGridXSize, ReadWord);
    RegisterSetter<P>(r, "GridYSize", &P::SetGridYSize, ReadWord);
    RegisterSetter<P>(r, "ShowGrid", &P::SetShowGrid, ReadBool);
    RegisterSetter<P>(r, "Transparent", &P::SetTransparent, ReadBool);
    RegisterSetter<P>(r, "TextMargin", &P::SetTextMargin, ReadInt);
    RegisterSetter<P>(r, "TextMarginVertical", &P::SetTextMarginVertical, ReadInt);
    RegisterSetter<P>(r, "WordWrap", &P::SetWordWrap, ReadBool);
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
    RegisterSetter<T>(r, "AutoResize", &T::SetAutoResize, ReadBool);
    RegisterSetter<T>(r, "AutoStyle", &T::SetAutoStyle, ReadBool);
    ImagesProp<T>(r);
    RegisterSetter<T>(r, "Margin", &T::SetMargin, ReadInt);
    RegisterSetter<T>(r, "TopMargin", &T::SetTopMargin, ReadInt);
    RegisterSetter<T>(r, "Orientation", &T::SetOrientation, ReadOrientation);
    RegisterSetter<T>(r, "RowHeight", &T::SetRowHeight, ReadInt);
    RegisterSetter<T>(r, "ButtonLayout", &T::SetButtonLayout, ReadLayout);
    RegisterSetter<T>(r, "ButtonWidth", &T::SetButtonWidth, ReadInt);
    RegisterSetter<T>(r, "ButtonHeight", &T::SetButtonHeight, ReadInt);
    RegisterSetter<T>(r, "ShowButtonCaptions", &T::SetShowButtonCaptions, ReadBool);
    RegisterSetter<T>(r, "ShowDivider", &T::SetShowDivider, ReadBool);
    RegisterSetter<T>(r, "WrapControls", &T::SetWrapControls, ReadBool);
    r.RegisterProperty<T>("TextOptions", [](T* t, const TFormValue& v, TReadContext&) {
        t->SetTextOptions(static_cast<TRzToolbarTextOptions>(
            AsEnum(v, {"ttoNoTextLabels", "ttoShowTextLabels", "ttoSelectiveTextOnRight", "ttoCustom"})));
    });
    r.RegisterProperty<T>("ToolbarControls", [](T* t, const TFormValue& v, TReadContext&) {
        t->ReadToolbarControls(AsStrings(v));
    });
    r.RegisterEvent<T>("OnVisibleChanged", &T::OnVisibleChanged);
    RegisterSetter<TRzSpacer>(r, "Grooved", &TRzSpacer::SetGrooved, ReadBool);
    RegisterSetter<TRzSpacer>(r, "Orientation", &TRzSpacer::SetOrientation, ReadOrientation);
}

void RegisterStatusBar(TFormRegistry& r)
{
    using S = TRzStatusBar;
    RegisterFormClass<TRzStatusBar>("TRzStatusBar");
    RegisterSetter<S>(r, "AutoStyle", &S::SetAutoStyle, ReadBool);
    RegisterSetter<S>(r, "AutoScalePanes", &S::SetAutoScalePanes, ReadBool);
    RegisterSetter<S>(r, "ShowSizeGrip", &S::SetShowSizeGrip, ReadBool);
    RegisterSetter<S>(r, "SimpleStatus", &S::SetSimpleStatus, ReadBool);
    r.RegisterProperty<S>("SimpleCaption", [](S* s, const TFormValue& v, TReadContext&) { s->SetSimpleCaption(AsString(v)); });
    RegisterSetter<S>(r, "SimpleFrameStyle", &S::SetSimpleFrameStyle, ReadFrame);
}

void RegisterToolButton(TFormRegistry& r)
{
    using B = TRzToolButton;
    RegisterFormClass<TRzToolButton>("TRzToolButton");
    RegisterSetter<B>(r, "AllowAllUp", &B::SetAllowAllUp, ReadBool);
    RegisterSetter<B>(r, "GroupIndex", &B::SetGroupIndex, ReadInt);
    RegisterSetter<B>(r, "Down", &B::SetDown, ReadBool);
    RegisterSetter<B>(r, "Flat", &B::SetFlat, ReadBool);
    RegisterSetter<B>(r, "ImageIndex", &B::SetImageIndex, ReadInt);
    RegisterSetter<B>(r, "DownIndex", &B::SetDownIndex, ReadInt);
    RegisterSetter<B>(r, "DisabledIndex", &B::SetDisabledIndex, ReadInt);
    RegisterSetter<B>(r, "HotIndex", &B::SetHotIndex, ReadInt);
    ImagesProp<B>(r);
    RegisterSetter<B>(r, "Layout", &B::SetLayout, ReadLayout);
    RegisterSetter<B>(r, "ShowCaption", &B::SetShowCaption, ReadBool);
    RegisterSetter<B>(r, "Transparent", &B::SetTransparent, ReadBool);
    RegisterSetter<B>(r, "VisualStyle", &B::SetVisualStyle, ReadVisualStyle);
    RegisterSetter<B>(r, "GradientColorStyle", &B::SetGradientColorStyle, ReadGradientColorStyle);
    RegisterSetter<B>(r, "SelectionColorStart", &B::SetSelectionColorStart, ReadColor);
    RegisterSetter<B>(r, "SelectionColorStop", &B::SetSelectionColorStop, ReadColor);
    RegisterSetter<B>(r, "SelectionFrameColor", &B::SetSelectionFrameColor, ReadColor);
    RegisterSetter<B>(r, "UseToolbarButtonLayout", &B::SetUseToolbarButtonLayout, ReadBool);
    RegisterSetter<B>(r, "UseToolbarButtonSize", &B::SetUseToolbarButtonSize, ReadBool);
    RegisterSetter<B>(r, "UseToolbarShowCaption", &B::SetUseToolbarShowCaption, ReadBool);
    RegisterSetter<B>(r, "UseToolbarVisualStyle", &B::SetUseToolbarVisualStyle, ReadBool);
    r.RegisterProperty<B>("ToolStyle", [](B* b, const TFormValue& v, TReadContext&) {
        b->SetToolStyle(static_cast<TRzToolStyle>(AsEnum(v, {"tsButton", "tsDropDown"})));
    });
    RegisterReference<B>(r, "DropDownMenu", [](B* b, TComponent* menu) { b->SetDropDownMenu(dynamic_cast<TPopupMenu*>(menu)); });
    r.RegisterEvent<B>("OnDropDown", &B::OnDropDown);
    // Older versions' names for the selection colours, and two switches now dropped.
    RegisterSetter<B>(r, "GradientColorStart", &B::SetSelectionColorStart, ReadColor);
    RegisterSetter<B>(r, "GradientColorStop", &B::SetSelectionColorStop, ReadColor);
    RegisterSetter<B>(r, "FrameColor", &B::SetSelectionFrameColor, ReadColor);
    r.RegisterOldProperty<B>("UseGradients", [](B* b, const TFormValue& v, TReadContext&) {
        if (AsBoolean(v))
            b->SetVisualStyle(vsGradient);
    });
    TRzOldPropReader::Register<B>({"GradientColorDefault", "ThemeAware"}, TRzOldPropReader::SkipBoolean);
}

void RegisterToolbarButton(TFormRegistry& r)
{
    using B = TRzToolbarButton;
    // The speed button's own properties are the platform's (its form-file registration).
    RegisterFormClass<TRzToolbarButton>("TRzToolbarButton");
    RegisterSetter<B>(r, "HotNumGlyphs", &B::SetHotNumGlyphs, ReadInt);
    RegisterSetter<B>(r, "UseHotGlyph", &B::SetUseHotGlyph, ReadBool);
    RegisterSetter<B>(r, "ShowCaption", &B::SetShowCaption, ReadBool);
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
    RegisterSetter<C>(r, "HotTrack", &C::SetHotTrack, ReadBool);
    r.RegisterProperty<C>("HotTrackColor", [](C* c, const TFormValue& v, TReadContext&) { c->HotTrackColor = AsColor(v); });
    r.RegisterProperty<C>("HotTrackColorType", [](C* c, const TFormValue& v, TReadContext&) {
        c->HotTrackColorType = static_cast<TRzHotTrackColorType>(AsEnum(v, {"htctComplement", "htctActual"}));
    });
    RegisterSetter<C>(r, "HighlightColor", &C::SetHighlightColor, ReadColor);
    RegisterSetter<C>(r, "LightTextStyle", &C::SetLightTextStyle, ReadBool);
    r.RegisterProperty<C>("TextStyle", [](C* c, const TFormValue& v, TReadContext&) {
        c->SetTextStyle(static_cast<TTextStyle>(AsEnum(v, {"tsNormal", "tsRaised", "tsRecessed", "tsShadow"})));
    });
    RegisterSetter<C>(r, "TextHighlightColor", &C::SetTextHighlightColor, ReadColor);
    RegisterSetter<C>(r, "TextShadowColor", &C::SetTextShadowColor, ReadColor);
    RegisterSetter<C>(r, "TextShadowDepth", &C::SetTextShadowDepth, ReadInt);
    RegisterSetter<C>(r, "ThemeAware", &C::SetThemeAware, ReadBool);
    r.RegisterProperty<B>("Alignment", [](B* b, const TFormValue& v, TReadContext&) {
        b->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify", "taCenter"})));
    });
    RegisterSetter<B>(r, "Default", &B::SetDefault, ReadBool);
    r.RegisterProperty<B>("Cancel", [](B* b, const TFormValue& v, TReadContext&) { b->Cancel = AsBoolean(v); });
    r.RegisterProperty<B>("ModalResult", [](B* b, const TFormValue& v, TReadContext&) {
        b->ModalResult = v.ValueKind == TFormValue::Integer
                             ? static_cast<int>(AsInteger(v))
                             : AsEnum(v, {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes", "mrNo",
                                          "mrAll", "mrNoToAll", "mrYesToAll"});
    });
    RegisterSetter<B>(r, "AllowAllUp", &B::SetAllowAllUp, ReadBool);
    RegisterSetter<B>(r, "GroupIndex", &B::SetGroupIndex, ReadInt);
    RegisterSetter<B>(r, "Down", &B::SetDown, ReadBool);
    RegisterSetter<B>(r, "ShowDownPattern", &B::SetShowDownPattern, ReadBool);
    RegisterSetter<B>(r, "ShowFocusRect", &B::SetShowFocusRect, ReadBool);
    r.RegisterProperty<B>("DropDownOnEnter", [](B* b, const TFormValue& v, TReadContext&) { b->DropDownOnEnter = AsBoolean(v); });
    RegisterSetter<B>(r, "FrameColor", &B::SetFrameColor, ReadColor);
    // Older files' name for the hot-track look.
    r.RegisterOldProperty<B>("FrameFlat", [](B* b, const TFormValue& v, TReadContext&) { b->SetHotTrack(AsBoolean(v)); });
    r.RegisterProperty<G>("Kind", [](G* g, const TFormValue& v, TReadContext&) {
        g->SetKind(static_cast<TBitBtnKind>(AsEnum(
            v, {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"})));
    });
    RegisterSetter<G>(r, "Layout", &G::SetLayout, ReadLayout);
    RegisterSetter<G>(r, "Margin", &G::SetMargin, ReadInt);
    RegisterSetter<G>(r, "NumGlyphs", &G::SetNumGlyphs, ReadInt);
    RegisterSetter<G>(r, "Spacing", &G::SetSpacing, ReadInt);
    RegisterSetter<G>(r, "ImageIndex", &G::SetImageIndex, ReadInt);
    RegisterSetter<G>(r, "DisabledIndex", &G::SetDisabledIndex, ReadInt);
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
