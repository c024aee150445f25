#include "controls/containers/RzContainerClasses.h"

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonServices.h"
#include "controls/containers/RzBHintsClasses.h"
#include "controls/containers/RzGridClasses.h"
#include "controls/containers/RzPrgres.h"
#include "controls/containers/RzSplit.h"
#include "controls/containers/RzStatus.h"
#include "controls/containers/RzTabClasses.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/PropertyKinds.h"

namespace {

void RegisterSplitter(TFormRegistry& r)
{
    using S = TRzSplitter;
    RegisterFormClass<TRzSplitter>("TRzSplitter");
    RegisterFormClass<TRzSplitterPane>("TRzSplitterPane");
    r.RegisterProperty<S>("Orientation", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetOrientation(static_cast<TOrientation>(AsEnum(v, {"orHorizontal", "orVertical"})));
    });
    r.RegisterProperty<S>("Position", [](S* s, const TFormValue& v, TReadContext&) { s->SetPosition(ReadInt(v)); });
    r.RegisterProperty<S>("Percent", [](S* s, const TFormValue& v, TReadContext&) { s->SetPercent(ReadInt(v)); });
    r.RegisterProperty<S>("PercentMin", [](S* s, const TFormValue& v, TReadContext&) { s->SetPercentMin(ReadInt(v)); });
    r.RegisterProperty<S>("PercentMax", [](S* s, const TFormValue& v, TReadContext&) { s->SetPercentMax(ReadInt(v)); });
    r.RegisterProperty<S>("UsePercent", [](S* s, const TFormValue& v, TReadContext&) { s->SetUsePercent(AsBoolean(v)); });
    r.RegisterProperty<S>("MarginMin", [](S* s, const TFormValue& v, TReadContext&) { s->SetMarginMin(ReadInt(v)); });
    r.RegisterProperty<S>("MarginMax", [](S* s, const TFormValue& v, TReadContext&) { s->SetMarginMax(ReadInt(v)); });
    r.RegisterProperty<S>("FixedPane", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetFixedPane(static_cast<TFixedPane>(AsEnum(v, {"fpUpperLeft", "fpLowerRight"})));
    });
    r.RegisterProperty<S>("SplitterWidth", [](S* s, const TFormValue& v, TReadContext&) { s->SetSplitterWidth(ReadInt(v)); });
    r.RegisterProperty<S>("SplitterStyle", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetSplitterStyle(static_cast<TSplitterStyle>(AsEnum(v, {"ssStandard", "ssGroove", "ssBump", "ssGroupBar"})));
    });
    r.RegisterProperty<S>("RealTimeDrag", [](S* s, const TFormValue& v, TReadContext&) { s->RealTimeDrag = AsBoolean(v); });
    r.RegisterProperty<S>("LockBar", [](S* s, const TFormValue& v, TReadContext&) { s->LockBar = AsBoolean(v); });
    r.RegisterProperty<S>("HotSpotVisible", [](S* s, const TFormValue& v, TReadContext&) { s->SetHotSpotVisible(AsBoolean(v)); });
    r.RegisterProperty<S>("HotSpotColor", [](S* s, const TFormValue& v, TReadContext&) { s->SetHotSpotColor(AsColor(v)); });
    r.RegisterProperty<S>("HotSpotDotColor", [](S* s, const TFormValue& v, TReadContext&) { s->SetHotSpotDotColor(AsColor(v)); });
    r.RegisterProperty<S>("HotSpotFrameColor", [](S* s, const TFormValue& v, TReadContext&) { s->SetHotSpotFrameColor(AsColor(v)); });
    r.RegisterProperty<S>("HotSpotHighlight", [](S* s, const TFormValue& v, TReadContext&) { s->SetHotSpotHighlight(AsColor(v)); });
    r.RegisterProperty<S>("HotSpotIgnoreMargins", [](S* s, const TFormValue& v, TReadContext&) { s->HotSpotIgnoreMargins = AsBoolean(v); });
    r.RegisterProperty<S>("HotSpotDirection", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetHotSpotDirection(static_cast<THotSpotDirection>(AsEnum(v, {"hsdMin", "hsdMax", "hsdBoth"})));
    });
    r.RegisterProperty<S>("HotSpotSizePercent", [](S* s, const TFormValue& v, TReadContext&) { s->SetHotSpotSizePercent(ReadInt(v)); });
    r.RegisterProperty<S>("GradientPath", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetGradientPath(static_cast<TRzGroupBarGradientPath>(AsEnum(v, {"gpTopToBottom", "gpBottomToTop"})));
    });
    // Kept by the splitter but read by nothing.
    r.RegisterProperty<S>("GradientColorAdjustment", [](S*, const TFormValue& v, TReadContext&) { AsInteger(v); });
    r.RegisterEvent<S>("OnChange", &S::OnChange);
    r.RegisterEvent<S>("OnChanging", &S::OnChanging);
    r.RegisterEvent<S>("OnHotSpotClick", &S::OnHotSpotClick);
    for (int index : {1, 2}) {
        const AnsiString side = index == 1 ? "UpperLeft" : "LowerRight";
        r.RegisterProperty<S>(side + ".Visible", [index](S* s, const TFormValue& v, TReadContext&) {
            s->GetPaneData(index)->SetVisible(AsBoolean(v));
        });
        r.RegisterProperty<S>(side + ".Color", [index](S* s, const TFormValue& v, TReadContext&) {
            s->GetPaneData(index)->SetColor(AsColor(v));
        });
        r.RegisterProperty<S>(side + "Controls", [index](S* s, const TFormValue& v, TReadContext&) {
            s->SetPaneControlNames(index, AsStrings(v));
        });
    }
    r.RegisterProperty<S>("BarSize", [](S* s, const TFormValue& v, TReadContext&) {
        const std::vector<AnsiString> n = AsStrings(v);
        if (n.size() == 4)
            s->SetBarRect(Rect(std::stoi(n[0]), std::stoi(n[1]), std::stoi(n[2]), std::stoi(n[3])));
    });
    r.RegisterProperty<S>("HotSpotClosed", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetHotSpotState(AsBoolean(v), s->HotSpotClosedToMin(), s->HotSpotClosedToMax(), s->HotSpotPosition());
    });
    r.RegisterProperty<S>("HotSpotClosedToMin", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetHotSpotState(s->HotSpotClosed(), AsBoolean(v), s->HotSpotClosedToMax(), s->HotSpotPosition());
    });
    r.RegisterProperty<S>("HotSpotClosedToMax", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetHotSpotState(s->HotSpotClosed(), s->HotSpotClosedToMin(), AsBoolean(v), s->HotSpotPosition());
    });
    r.RegisterProperty<S>("HotSpotPosition", [](S* s, const TFormValue& v, TReadContext&) {
        s->SetHotSpotState(s->HotSpotClosed(), s->HotSpotClosedToMin(), s->HotSpotClosedToMax(), ReadInt(v));
    });
    TRzOldPropReader::Register<S>({"PositionMin", "PositionMax"}, TRzOldPropReader::SkipInteger);
}

TFrameStyleEx ReadFrame(const TFormValue& v)
{
    return static_cast<TFrameStyleEx>(AsEnum(v, {"fsNone", "fsFlat", "fsGroove", "fsBump", "fsLowered", "fsButtonDown",
                                                 "fsRaised", "fsButtonUp", "fsStatus", "fsPopup", "fsFlatBold",
                                                 "fsFlatRounded"}));
}

void RegisterStatusPanes(TFormRegistry& r)
{
    using P = TRzCustomStatusPane;
    using G = TRzCustomGlyphStatus;
    RegisterFormClass<TRzStatusPane>("TRzStatusPane");
    RegisterFormClass<TRzGlyphStatus>("TRzGlyphStatus");
    RegisterFormClass<TRzVersionInfo>("TRzVersionInfo");
    r.RegisterProperty<P>("Alignment", [](P* p, const TFormValue& v, TReadContext&) {
        p->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify", "taCenter"})));
    });
    r.RegisterProperty<P>("AutoSize", [](P* p, const TFormValue& v, TReadContext&) { p->SetAutoSize(AsBoolean(v)); });
    r.RegisterProperty<P>("AutoHint", [](P* p, const TFormValue& v, TReadContext&) { p->SetAutoHint(AsBoolean(v)); });
    r.RegisterProperty<P>("Blinking", [](P* p, const TFormValue& v, TReadContext&) { p->SetBlinking(AsBoolean(v)); });
    r.RegisterProperty<P>("BlinkColor", [](P* p, const TFormValue& v, TReadContext&) { p->SetBlinkColor(AsColor(v)); });
    r.RegisterProperty<P>("BorderWidth", [](P* p, const TFormValue& v, TReadContext&) { p->SetBorderWidth(ReadInt(v)); });
    r.RegisterProperty<P>("Caption", [](P* p, const TFormValue& v, TReadContext&) { p->SetPaneCaption(AsString(v)); });
    r.RegisterProperty<P>("CaptionOffset", [](P* p, const TFormValue& v, TReadContext&) { p->SetCaptionOffset(ReadInt(v)); });
    r.RegisterProperty<P>("DefaultWidth", [](P* p, const TFormValue& v, TReadContext&) { p->SetDefaultWidth(ReadInt(v)); });
    r.RegisterProperty<P>("FillColor", [](P* p, const TFormValue& v, TReadContext&) { p->SetFillColor(AsColor(v)); });
    r.RegisterProperty<P>("FlatColor", [](P* p, const TFormValue& v, TReadContext&) { p->SetFlatColor(AsColor(v)); });
    r.RegisterProperty<P>("FrameStyle", [](P* p, const TFormValue& v, TReadContext&) { p->SetFrameStyle(ReadFrame(v)); });
    r.RegisterProperty<P>("ParentFillColor", [](P* p, const TFormValue& v, TReadContext&) { p->SetParentFillColor(AsBoolean(v)); });
    r.RegisterProperty<P>("Transparent", [](P* p, const TFormValue& v, TReadContext&) { p->SetTransparent(AsBoolean(v)); });
    r.RegisterProperty<G>("ImageIndex", [](G* g, const TFormValue& v, TReadContext&) { g->SetImageIndex(ReadInt(v)); });
    r.RegisterProperty<G>("DisabledIndex", [](G* g, const TFormValue& v, TReadContext&) { g->SetDisabledIndex(ReadInt(v)); });
    r.RegisterProperty<G>("GlyphOffset", [](G* g, const TFormValue& v, TReadContext&) { g->SetGlyphOffset(ReadInt(v)); });
    r.RegisterProperty<G>("ShowGlyph", [](G* g, const TFormValue& v, TReadContext&) { g->SetShowGlyph(AsBoolean(v)); });
    RegisterReference<G>(r, "Images", [](G* g, TComponent* target) { g->SetImages(dynamic_cast<TCustomImageList*>(target)); });
    r.RegisterProperty<TRzVersionInfo>("FilePath", [](TRzVersionInfo* i, const TFormValue& v, TReadContext&) {
        i->SetFilePath(AsString(v));
    });
}

void RegisterProgressBar(TFormRegistry& r)
{
    using B = TRzCustomProgressBar;
    RegisterFormClass<TRzProgressBar>("TRzProgressBar");
    r.RegisterProperty<B>("BarStyle", [](B* b, const TFormValue& v, TReadContext&) {
        b->SetBarStyle(static_cast<TBarStyle>(AsEnum(v, {"bsTraditional", "bsLED", "bsGradient"})));
    });
    r.RegisterProperty<B>("BorderOuter", [](B* b, const TFormValue& v, TReadContext&) { b->SetBorderOuter(ReadFrame(v)); });
    r.RegisterProperty<B>("BorderInner", [](B* b, const TFormValue& v, TReadContext&) { b->SetBorderInner(ReadFrame(v)); });
    r.RegisterProperty<B>("BorderWidth", [](B* b, const TFormValue& v, TReadContext&) { b->SetBorderWidth(ReadInt(v)); });
    r.RegisterProperty<B>("InteriorOffset", [](B* b, const TFormValue& v, TReadContext&) {
        b->SetInteriorOffset(static_cast<uint8_t>(AsInteger(v)));
    });
    r.RegisterProperty<B>("PartsComplete", [](B* b, const TFormValue& v, TReadContext&) {
        b->SetPartsComplete(static_cast<uint32_t>(AsInteger(v)));
    });
    r.RegisterProperty<B>("Percent", [](B* b, const TFormValue& v, TReadContext&) { b->SetPercent(static_cast<uint16_t>(AsInteger(v))); });
    r.RegisterProperty<B>("TotalParts", [](B* b, const TFormValue& v, TReadContext&) {
        b->SetTotalParts(static_cast<uint32_t>(AsInteger(v)));
    });
    r.RegisterProperty<B>("BackColor", [](B* b, const TFormValue& v, TReadContext&) { b->SetBackColor(AsColor(v)); });
    r.RegisterProperty<B>("BarColor", [](B* b, const TFormValue& v, TReadContext&) { b->SetBarColor(AsColor(v)); });
    r.RegisterProperty<B>("ShowPercent", [](B* b, const TFormValue& v, TReadContext&) { b->SetShowPercent(AsBoolean(v)); });
}

}  // namespace

void RzRegisterContainerClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    TFormRegistry& r = TFormRegistry::Instance();
    RegisterSplitter(r);
    RegisterStatusPanes(r);
    RegisterProgressBar(r);
    RzRegisterBalloonHintClasses();
    // The data grid, the string grid and the data navigator.
    RzRegisterGridClasses();
    // The tab control and the page control.
    RzRegisterTabClasses();
}

void RzControlSetStartup()
{
    RzCommonInitialize();
    RzRegisterContainerClasses();
}
