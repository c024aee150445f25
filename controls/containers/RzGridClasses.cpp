#include "controls/containers/RzGridClasses.h"

#include "controls/containers/RzDBGrid.h"
#include "controls/containers/RzDBNav.h"
#include "controls/containers/RzGrids.h"

#include "platform/forms/FormReader.h"
#include "platform/forms/PropertyKinds.h"

namespace {

TFrameStyleEx ReadFrame(const TFormValue& v) { return static_cast<TFrameStyleEx>(FrameStyleFromValue(v)); }
TSides ReadSides(const TFormValue& v) { return SidesFromValue(v); }
TFramingPreference ReadFraming(const TFormValue& v)
{
    return static_cast<TFramingPreference>(AsEnum(v, {"fpCustomFraming", "fpXPThemes"}));
}
TBorderStyle ReadBorderStyle(const TFormValue& v) { return static_cast<TBorderStyle>(AsEnum(v, {"bsNone", "bsSingle"})); }
Variant ReadVariant(const TFormValue& v)
{
    switch (v.ValueKind) {
    case TFormValue::Integer: return Variant(v.Int);
    case TFormValue::Float: return Variant(v.Real);
    case TFormValue::String: return Variant(v.Text);
    default: return Variant(AsBoolean(v));
    }
}

template <class C>
void DataSourceProp(TFormRegistry& r)
{
    RegisterReference<C>(r, "DataSource", [](C* c, TComponent* target) { c->SetDataSource(dynamic_cast<TDataSource*>(target)); });
}

// What both grids publish: the framing, their line colours and the platform grid's looks.
template <class G>
void RegisterFramedGrid(TFormRegistry& r)
{
    RegisterSetter<G>(r, "LineColor", &G::SetLineColor, ReadColor);
    RegisterSetter<G>(r, "FixedLineColor", &G::SetFixedLineColor, ReadColor);
    RegisterSetter<G>(r, "DisabledColor", &G::SetDisabledColor, ReadColor);
    RegisterSetter<G>(r, "FocusColor", &G::SetFocusColor, ReadColor);
    RegisterSetter<G>(r, "FrameColor", &G::SetFrameColor, ReadColor);
    RegisterSetter<G>(r, "FrameHotColor", &G::SetFrameHotColor, ReadColor);
    RegisterSetter<G>(r, "FrameHotTrack", &G::SetFrameHotTrack, ReadBool);
    RegisterSetter<G>(r, "FrameHotStyle", &G::SetFrameHotStyle, ReadFrame);
    RegisterSetter<G>(r, "FrameSides", &G::SetFrameSides, ReadSides);
    RegisterSetter<G>(r, "FrameStyle", &G::SetFrameStyle, ReadFrame);
    RegisterSetter<G>(r, "FrameVisible", &G::SetFrameVisible, ReadBool);
    RegisterSetter<G>(r, "FramingPreference", &G::SetFramingPreference, ReadFraming);
    RegisterReference<G>(r, "FrameController", [](G* g, TComponent* target) { g->SetFrameController(dynamic_cast<TRzFrameController*>(target)); });
    r.RegisterProperty<G>("FrameControllerNotifications", [](G* g, const TFormValue& v, TReadContext&) {
        g->SetFrameControllerNotifications(static_cast<TRzFrameControllerNotifications>(AsSetBits(
            v, {"fcpColor", "fcpFocusColor", "fcpDisabledColor", "fcpReadOnlyColor", "fcpReadOnlyColorOnFocus",
                "fcpParentColor", "fcpFlatButtonColor", "fcpFlatButtons", "fcpFrameColor", "fcpFrameHotColor",
                "fcpFrameHotTrack", "fcpFrameHotStyle", "fcpFrameSides", "fcpFrameStyle", "fcpFrameVisible",
                "fcpFramingPreference"})));
    });
    RegisterSetter<G>(r, "FixedColor", &G::SetFixedColor, ReadColor);
    RegisterSetter<G>(r, "DefaultRowHeight", &G::SetDefaultRowHeight, ReadInt);
    RegisterSetter<G>(r, "DefaultColWidth", &G::SetDefaultColWidth, ReadInt);
    RegisterSetter<G>(r, "GridLineWidth", &G::SetGridLineWidth, ReadInt);
    RegisterSetter<G>(r, "BorderStyle", &G::SetBorderStyle, ReadBorderStyle);
}

void RegisterDBGrid(TFormRegistry& r)
{
    using G = TRzDBGrid;
    RegisterFormClass<G>("TRzDBGrid");
    RegisterFramedGrid<G>(r);
    DataSourceProp<G>(r);
    RegisterSetter<G>(r, "DefaultDrawing", &G::SetDefaultDrawing, ReadBool);
    RegisterSetter<G>(r, "AltRowShading", &G::SetAltRowShading, ReadBool);
    RegisterSetter<G>(r, "AltRowShadingColor", &G::SetAltRowShadingColor, ReadColor);
    RegisterSetter<G>(r, "AltRowShadingFixed", &G::SetAltRowShadingFixed, ReadBool);
    RegisterSetter<G>(r, "ReadOnly", &G::SetReadOnly, ReadBool);
    r.RegisterProperty<G>("Options", [](G* g, const TFormValue& v, TReadContext&) {
        g->SetOptions(TDBGridOptions::FromBits(AsSetBits(
            v, {"dgEditing", "dgAlwaysShowEditor", "dgTitles", "dgIndicator", "dgColumnResize", "dgColLines",
                "dgRowLines", "dgTabs", "dgRowSelect", "dgAlwaysShowSelection", "dgConfirmDelete", "dgCancelOnExit",
                "dgMultiSelect"})));
    });
    RegisterFontProperties<G>(r, "TitleFont", [](G* g) { return g->TitleFont(); });
    using Q = TRzDBGridQuickCompare;
    auto quick = [&r](const char* name, auto set) {
        r.RegisterProperty<G>(name, [set](G* g, const TFormValue& v, TReadContext&) { set(g->QuickCompare(), v); });
    };
    quick("QuickCompare.Active", [](Q* q, const TFormValue& v) { q->SetActive(AsBoolean(v)); });
    quick("QuickCompare.FieldName", [](Q* q, const TFormValue& v) { q->SetFieldName(AsString(v)); });
    quick("QuickCompare.FieldValue", [](Q* q, const TFormValue& v) { q->SetFieldValue(ReadVariant(v)); });
    quick("QuickCompare.Color", [](Q* q, const TFormValue& v) { q->SetColor(AsColor(v)); });
    quick("QuickCompare.FontColor", [](Q* q, const TFormValue& v) { q->SetFontColor(AsColor(v)); });
    quick("QuickCompare.Operation", [](Q* q, const TFormValue& v) {
        q->SetOperation(static_cast<TRzQuickCompareOperation>(
            AsEnum(v, {"qcoEqual", "qcoLessThan", "qcoLessThanOrEqual", "qcoGreaterThan", "qcoGreaterThanOrEqual",
                       "qcoNotEqual"})));
    });
}

void RegisterStringGrid(TFormRegistry& r)
{
    using G = TRzStringGrid;
    RegisterFormClass<G>("TRzStringGrid");
    RegisterFramedGrid<G>(r);
    RegisterSetter<G>(r, "ColCount", &G::SetColCount, ReadInt);
    RegisterSetter<G>(r, "RowCount", &G::SetRowCount, ReadInt);
    RegisterSetter<G>(r, "FixedCols", &G::SetFixedCols, ReadInt);
    RegisterSetter<G>(r, "FixedRows", &G::SetFixedRows, ReadInt);
    RegisterSetter<G>(r, "DefaultDrawing", &G::SetDefaultDrawing, ReadBool);
    r.RegisterProperty<G>("Options", [](G* g, const TFormValue& v, TReadContext&) {
        g->SetOptions(TGridOptions::FromBits(AsSetBits(
            v, {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
                "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving", "goEditing",
                "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"})));
    });
}

void RegisterNavigator(TFormRegistry& r)
{
    using N = TRzDBNavigator;
    RegisterFormClass<N>("TRzDBNavigator");
    DataSourceProp<N>(r);
    r.RegisterProperty<N>("ConfirmDelete", [](N* n, const TFormValue& v, TReadContext&) { n->ConfirmDelete = AsBoolean(v); });
    RegisterSetter<N>(r, "Flat", &N::SetFlat, ReadBool);
    r.RegisterProperty<N>("VisibleButtons", [](N* n, const TFormValue& v, TReadContext&) {
        n->SetVisibleButtons(TRzNavigatorButtons::FromBits(AsSetBits(
            v, {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit", "nbPost", "nbCancel",
                "nbRefresh"})));
    });
    r.RegisterProperty<N>("Hints.Strings", [](N* n, const TFormValue& v, TReadContext&) {
        TStringList lines;
        for (const AnsiString& line : AsStrings(v))
            lines.Add(line);
        n->SetHints(lines);
    });
    RegisterReference<N>(r, "Images", [](N* n, TComponent* target) { n->SetImages(dynamic_cast<TCustomImageList*>(target)); });
    static const char* const kIndexNames[] = {
        "First", "FirstDisabled", "Previous", "PreviousDisabled", "Next", "NextDisabled", "Last", "LastDisabled",
        "Insert", "InsertDisabled", "Delete", "DeleteDisabled", "Edit", "EditDisabled", "Post", "PostDisabled",
        "Cancel", "CancelDisabled", "Refresh", "RefreshDisabled"};
    for (int i = 0; i < TRzDBNavigatorImageIndexes::Count; ++i)
        r.RegisterProperty<N>(AnsiString("ImageIndexes.") + kIndexNames[i], [i](N* n, const TFormValue& v, TReadContext&) {
            n->ImageIndexes()->SetImageIndex(i, ReadInt(v));
        });
    RegisterSetter<N>(r, "ButtonVisualStyle", &N::SetButtonVisualStyle, +[](const TFormValue& v) {
        return static_cast<TRzVisualStyle>(AsEnum(v, {"vsClassic", "vsWinXP", "vsGradient"}));
    });
    RegisterSetter<N>(r, "ButtonGradientColorStyle", &N::SetButtonGradientColorStyle, +[](const TFormValue& v) {
        return static_cast<TRzGradientColorStyle>(AsEnum(v, {"gcsSystem", "gcsMSOffice", "gcsCustom"}));
    });
    RegisterSetter<N>(r, "ButtonSelectionColorStart", &N::SetButtonSelectionColorStart, ReadColor);
    RegisterSetter<N>(r, "ButtonSelectionColorStop", &N::SetButtonSelectionColorStop, ReadColor);
    RegisterSetter<N>(r, "ButtonSelectionFrameColor", &N::SetButtonSelectionFrameColor, ReadColor);
}

}  // namespace

void RzRegisterGridClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    TFormRegistry& r = TFormRegistry::Instance();
    RegisterDBGrid(r);
    RegisterStringGrid(r);
    RegisterNavigator(r);
}
