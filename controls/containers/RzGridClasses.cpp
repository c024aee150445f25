#include "controls/containers/RzGridClasses.h"

#include "controls/containers/RzDBGrid.h"
#include "controls/containers/RzDBNav.h"
#include "controls/containers/RzGrids.h"

#include "platform/forms/FormReader.h"
#include "platform/forms/PropertyKinds.h"

namespace {

// Set is any setter C has (its own or a base's); Read turns the form value into its argument.
template <class C, class Set, class Read>
void Prop(TFormRegistry& r, const char* name, Set set, Read read)
{
    r.RegisterProperty<C>(name, [set, read](C* c, const TFormValue& v, TReadContext&) { (c->*set)(read(v)); });
}

TColor ReadColor(const TFormValue& v) { return AsColor(v); }
bool ReadBool(const TFormValue& v) { return AsBoolean(v); }
int ReadInt(const TFormValue& v) { return static_cast<int>(AsInteger(v)); }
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
    Prop<G>(r, "LineColor", &G::SetLineColor, ReadColor);
    Prop<G>(r, "FixedLineColor", &G::SetFixedLineColor, ReadColor);
    Prop<G>(r, "DisabledColor", &G::SetDisabledColor, ReadColor);
    Prop<G>(r, "FocusColor", &G::SetFocusColor, ReadColor);
    Prop<G>(r, "FrameColor", &G::SetFrameColor, ReadColor);
    Prop<G>(r, "FrameHotColor", &G::SetFrameHotColor, ReadColor);
    Prop<G>(r, "FrameHotTrack", &G::SetFrameHotTrack, ReadBool);
    Prop<G>(r, "FrameHotStyle", &G::SetFrameHotStyle, ReadFrame);
    Prop<G>(r, "FrameSides", &G::SetFrameSides, ReadSides);
    Prop<G>(r, "FrameStyle", &G::SetFrameStyle, ReadFrame);
    Prop<G>(r, "FrameVisible", &G::SetFrameVisible, ReadBool);
    Prop<G>(r, "FramingPreference", &G::SetFramingPreference, ReadFraming);
    RegisterReference<G>(r, "FrameController", [](G* g, TComponent* target) { g->SetFrameController(dynamic_cast<TRzFrameController*>(target)); });
    r.RegisterProperty<G>("FrameControllerNotifications", [](G* g, const TFormValue& v, TReadContext&) {
        g->SetFrameControllerNotifications(static_cast<TRzFrameControllerNotifications>(AsSetBits(
            v, {"fcpColor", "fcpFocusColor", "fcpDisabledColor", "fcpReadOnlyColor", "fcpReadOnlyColorOnFocus",
                "fcpParentColor", "fcpFlatButtonColor", "fcpFlatButtons", "fcpFrameColor", "fcpFrameHotColor",
                "fcpFrameHotTrack", "fcpFrameHotStyle", "fcpFrameSides", "fcpFrameStyle", "fcpFrameVisible",
                "fcpFramingPreference"})));
    });
    Prop<G>(r, "FixedColor", &G::SetFixedColor, ReadColor);
    Prop<G>(r, "DefaultRowHeight", &G::SetDefaultRowHeight, ReadInt);
    Prop<G>(r, "DefaultColWidth", &G::SetDefaultColWidth, ReadInt);
    Prop<G>(r, "GridLineWidth", &G::SetGridLineWidth, ReadInt);
    Prop<G>(r, "BorderStyle", &G::SetBorderStyle, ReadBorderStyle);
}

void RegisterDBGrid(TFormRegistry& r)
{
    using G = TRzDBGrid;
    RegisterFormClass<G>("TRzDBGrid");
    RegisterFramedGrid<G>(r);
    DataSourceProp<G>(r);
    Prop<G>(r, "DefaultDrawing", &G::SetDefaultDrawing, ReadBool);
    Prop<G>(r, "AltRowShading", &G::SetAltRowShading, ReadBool);
    Prop<G>(r, "AltRowShadingColor", &G::SetAltRowShadingColor, ReadColor);
    Prop<G>(r, "AltRowShadingFixed", &G::SetAltRowShadingFixed, ReadBool);
    Prop<G>(r, "ReadOnly", &G::SetReadOnly, ReadBool);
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
    Prop<G>(r, "ColCount", &G::SetColCount, ReadInt);
    Prop<G>(r, "RowCount", &G::SetRowCount, ReadInt);
    Prop<G>(r, "FixedCols", &G::SetFixedCols, ReadInt);
    Prop<G>(r, "FixedRows", &G::SetFixedRows, ReadInt);
    Prop<G>(r, "DefaultDrawing", &G::SetDefaultDrawing, ReadBool);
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
    Prop<N>(r, "Flat", &N::SetFlat, ReadBool);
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
    Prop<N>(r, "ButtonVisualStyle", &N::SetButtonVisualStyle, +[](const TFormValue& v) {
        return static_cast<TRzVisualStyle>(AsEnum(v, {"vsClassic", "vsWinXP", "vsGradient"}));
    });
    Prop<N>(r, "ButtonGradientColorStyle", &N::SetButtonGradientColorStyle, +[](const TFormValue& v) {
        return static_cast<TRzGradientColorStyle>(AsEnum(v, {"gcsSystem", "gcsMSOffice", "gcsCustom"}));
    });
    Prop<N>(r, "ButtonSelectionColorStart", &N::SetButtonSelectionColorStart, ReadColor);
    Prop<N>(r, "ButtonSelectionColorStop", &N::SetButtonSelectionColorStop, ReadColor);
    Prop<N>(r, "ButtonSelectionFrameColor", &N::SetButtonSelectionFrameColor, ReadColor);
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
