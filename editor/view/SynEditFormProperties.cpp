// The editor control's and the SQL highlighter's classes and properties as form files name
// them. The key bindings are stored as their difference from the editor's bindings when
// reading starts (the default map, or the ancestor form's): "RemovedKeystrokes", then
// "AddedKeystrokes".
#include "editor/SynHighlighterSQL.h"
#include "editor/view/SynEditControl.h"
#include "platform/forms/PropertyKinds.h"
#include "platform/text/AnsiStrings.h"

#include <utility>

namespace {

// A collection of bindings: each item's Command (an identifier or a number), ShortCut and
// ShortCut2.
void ReadKeystrokes(const TFormValue& v, TSynEditKeyStrokes& into)
{
    if (v.ValueKind != TFormValue::Collection)
        throw EReadError("Invalid property value");
    for (const auto& item : v.CollectionItems) {
        TSynEditKeyStroke& key = into.Add();
        for (const TFormProperty& prop : item) {
            if (SameText(prop.Name, "Command")) {
                int command = 0;
                if (prop.Value.ValueKind == TFormValue::Integer)
                    command = static_cast<int>(AsInteger(prop.Value));
                else if (!IdentToEditorCommand(AsIdent(prop.Value), command))
                    throw EReadError("Invalid property value: " + AsIdent(prop.Value));
                key.SetCommand(static_cast<TSynEditorCommand>(command));
            } else if (SameText(prop.Name, "ShortCut")) {
                key.SetShortCut(static_cast<TShortCut>(AsInteger(prop.Value)));
            } else if (SameText(prop.Name, "ShortCut2")) {
                key.SetShortCut2(static_cast<TShortCut>(AsInteger(prop.Value)));
            } else {
                throw EReadError("Property " + prop.Name + " does not exist");
            }
        }
    }
}

template <class Apply>
void KeystrokeProperty(TFormRegistry& r, const char* name, Apply apply)
{
    r.RegisterProperty<TSynEditControl>(name, [apply](TSynEditControl* c, const TFormValue& v, TReadContext&) {
        TSynEditKeyStrokes listed;
        ReadKeystrokes(v, listed);
        apply(c->Editor().Keystrokes(), listed);
    });
}

// The editor's options by their names, in the order of their bits.
const std::initializer_list<const char*> OptionNames = {
    "eoAltSetsColumnMode", "eoAutoIndent", "eoAutoSizeMaxScrollWidth", "eoDisableScrollArrows", "eoDragDropEditing",
    "eoDropFiles", "eoEnhanceHomeKey", "eoEnhanceEndKey", "eoGroupUndo", "eoHalfPageScroll", "eoHideShowScrollbars",
    "eoKeepCaretX", "eoNoCaret", "eoNoSelection", "eoRightMouseMovesCursor", "eoScrollByOneLess", "eoScrollHintFollows",
    "eoScrollPastEof", "eoScrollPastEol", "eoShowScrollHint", "eoShowSpecialChars", "eoSmartTabDelete", "eoSmartTabs",
    "eoSpecialLineDefaultFg", "eoTabIndent", "eoTabsToSpaces", "eoTrimTrailingSpaces"};

void EditorProperty(TFormRegistry& r, const char* name, std::function<void(TCustomSynEdit&, const TFormValue&)> set)
{
    r.RegisterProperty<TSynEditControl>(name, [set](TSynEditControl* c, const TFormValue& v, TReadContext&) { set(c->Editor(), v); });
}

void RegisterEditor(TFormRegistry& r)
{
    using E = TCustomSynEdit;
    using V = const TFormValue&;
    auto integer = [](V v) { return static_cast<int>(AsInteger(v)); };
    EditorProperty(r, "Options", [](E& e, V v) { e.SetOptions(TSynEditorOptions::FromBits(AsSetBits(v, OptionNames))); });
    EditorProperty(r, "MaxScrollWidth", [integer](E& e, V v) { e.SetMaxScrollWidth(integer(v)); });
    EditorProperty(r, "TabWidth", [integer](E& e, V v) { e.SetTabWidth(integer(v)); });
    EditorProperty(r, "RightEdge", [integer](E& e, V v) { e.SetRightEdge(integer(v)); });
    EditorProperty(r, "ExtraLineSpacing", [integer](E& e, V v) { e.SetExtraLineSpacing(integer(v)); });
    EditorProperty(r, "RightEdgeColor", [](E& e, V v) { e.SetRightEdgeColor(AsColor(v)); });
    EditorProperty(r, "ActiveLineColor", [](E& e, V v) { e.SetActiveLineColor(AsColor(v)); });
    EditorProperty(r, "WantTabs", [](E& e, V v) { e.SetWantTabs(AsBoolean(v)); });
    EditorProperty(r, "WantReturns", [](E& e, V v) { e.SetWantReturns(AsBoolean(v)); });
    EditorProperty(r, "ReadOnly", [](E& e, V v) { e.SetReadOnly(AsBoolean(v)); });
    EditorProperty(r, "HideSelection", [](E& e, V v) { e.SetHideSelection(AsBoolean(v)); });
    EditorProperty(r, "WordWrap", [](E& e, V v) { e.SetWordWrap(AsBoolean(v)); });
    EditorProperty(r, "ScrollBars", [](E& e, V v) {
        e.SetScrollBars(static_cast<TScrollStyle>(AsEnum(v, {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})));
    });
    RegisterReference<TSynEditControl>(r, "Highlighter", [](TSynEditControl* c, TComponent* h) {
        c->Editor().SetHighlighter(dynamic_cast<TSynCustomHighlighter*>(h));
    });

    EditorProperty(r, "Gutter.AutoSize", [](E& e, V v) { e.Gutter().SetAutoSize(AsBoolean(v)); });
    EditorProperty(r, "Gutter.Color", [](E& e, V v) { e.Gutter().SetColor(AsColor(v)); });
    EditorProperty(r, "Gutter.BorderColor", [](E& e, V v) { e.Gutter().SetBorderColor(AsColor(v)); });
    EditorProperty(r, "Gutter.BorderStyle", [](E& e, V v) {
        e.Gutter().SetBorderStyle(static_cast<TSynGutterBorderStyle>(AsEnum(v, {"gbsNone", "gbsMiddle", "gbsRight"})));
    });
    EditorProperty(r, "Gutter.DigitCount", [integer](E& e, V v) { e.Gutter().SetDigitCount(integer(v)); });
    EditorProperty(r, "Gutter.LeadingZeros", [](E& e, V v) { e.Gutter().SetLeadingZeros(AsBoolean(v)); });
    EditorProperty(r, "Gutter.LeftOffset", [integer](E& e, V v) { e.Gutter().SetLeftOffset(integer(v)); });
    EditorProperty(r, "Gutter.RightOffset", [integer](E& e, V v) { e.Gutter().SetRightOffset(integer(v)); });
    EditorProperty(r, "Gutter.ShowLineNumbers", [](E& e, V v) { e.Gutter().SetShowLineNumbers(AsBoolean(v)); });
    EditorProperty(r, "Gutter.UseFontStyle", [](E& e, V v) { e.Gutter().SetUseFontStyle(AsBoolean(v)); });
    EditorProperty(r, "Gutter.Visible", [](E& e, V v) { e.Gutter().SetVisible(AsBoolean(v)); });
    EditorProperty(r, "Gutter.Width", [integer](E& e, V v) { e.Gutter().SetWidth(integer(v)); });
    EditorProperty(r, "Gutter.ZeroStart", [](E& e, V v) { e.Gutter().SetZeroStart(AsBoolean(v)); });
    EditorProperty(r, "Gutter.Gradient", [](E& e, V v) { e.Gutter().SetGradient(AsBoolean(v)); });
    EditorProperty(r, "Gutter.GradientStartColor", [](E& e, V v) { e.Gutter().SetGradientStartColor(AsColor(v)); });
    EditorProperty(r, "Gutter.GradientEndColor", [](E& e, V v) { e.Gutter().SetGradientEndColor(AsColor(v)); });
    EditorProperty(r, "Gutter.GradientSteps", [integer](E& e, V v) { e.Gutter().SetGradientSteps(integer(v)); });
    RegisterFontProperties<TSynEditControl>(r, "Gutter.Font", [](TSynEditControl* c) { return &c->Editor().Gutter().Font(); });
}

// The SQL highlighter's published attributes, as form files name them.
constexpr std::pair<const char*, TSynHighlighterAttributes* TSynSQLSyn::*> SQLAttributes[] = {
    {"CommentAttri", &TSynSQLSyn::CommentAttri},
    {"ConditionalCommentAttri", &TSynSQLSyn::ConditionalCommentAttri},
    {"DataTypeAttri", &TSynSQLSyn::DataTypeAttri},
    {"DefaultPackageAttri", &TSynSQLSyn::DefaultPackageAttri},
    {"DelimitedIdentifierAttri", &TSynSQLSyn::DelimitedIdentifierAttri},
    {"ExceptionAttri", &TSynSQLSyn::ExceptionAttri},
    {"FunctionAttri", &TSynSQLSyn::FunctionAttri},
    {"IdentifierAttri", &TSynSQLSyn::IdentifierAttri},
    {"KeyAttri", &TSynSQLSyn::KeyAttri},
    {"NumberAttri", &TSynSQLSyn::NumberAttri},
    {"PLSQLAttri", &TSynSQLSyn::PLSQLAttri},
    {"SpaceAttri", &TSynSQLSyn::SpaceAttri},
    {"SQLPlusAttri", &TSynSQLSyn::SQLPlusAttri},
    {"StringAttri", &TSynSQLSyn::StringAttri},
    {"SymbolAttri", &TSynSQLSyn::SymbolAttri},
    {"TableNameAttri", &TSynSQLSyn::TableNameAttri},
    {"VariableAttri", &TSynSQLSyn::VariableAttri},
};

void RegisterSQLHighlighter(TFormRegistry& r)
{
    RegisterFormClass<TSynSQLSyn>("TSynSQLSyn");
    for (const auto& [name, field] : SQLAttributes) {
        const AnsiString prefix = name;
        auto attribute = [field = field](TSynSQLSyn* h) { return h->*field; };
        r.RegisterProperty<TSynSQLSyn>(prefix + ".Background", [attribute](TSynSQLSyn* h, const TFormValue& v, TReadContext&) {
            attribute(h)->SetBackground(AsColor(v));
        });
        r.RegisterProperty<TSynSQLSyn>(prefix + ".Foreground", [attribute](TSynSQLSyn* h, const TFormValue& v, TReadContext&) {
            attribute(h)->SetForeground(AsColor(v));
        });
        r.RegisterProperty<TSynSQLSyn>(prefix + ".Style", [attribute](TSynSQLSyn* h, const TFormValue& v, TReadContext&) {
            attribute(h)->SetStyle(static_cast<TSynFontStyles>(AsSetBits(v, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})));
        });
    }
    r.RegisterProperty<TSynSQLSyn>("SQLDialect", [](TSynSQLSyn* h, const TFormValue& v, TReadContext&) {
        h->SetSQLDialect(static_cast<TSQLDialect>(AsEnum(
            v, {"sqlStandard", "sqlInterbase6", "sqlMSSQL7", "sqlMySQL", "sqlOracle", "sqlSybase", "sqlIngres", "sqlMSSQL2K"})));
    });
    r.RegisterProperty<TSynSQLSyn>("TableNames.Strings", [](TSynSQLSyn* h, const TFormValue& v, TReadContext&) {
        TStringList names;
        for (const AnsiString& name : AsStrings(v))
            names.Add(name);
        h->SetTableNames(names);
    });
}

}  // namespace

void RegisterSynEditFormProperties()
{
    TFormRegistry& r = TFormRegistry::Instance();
    r.RegisterClass("TSynEdit", [](TComponent* owner) -> TComponent* { return new TSynEditControl(owner); });
    KeystrokeProperty(r, "RemovedKeystrokes", ReadRemovedKeystrokes);
    KeystrokeProperty(r, "AddedKeystrokes", ReadAddedKeystrokes);
    RegisterEditor(r);
    RegisterSQLHighlighter(r);
}
