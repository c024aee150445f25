// The editor control's class and properties as form files name them. The key bindings are
// stored as their difference from the editor's bindings when reading starts (the default
// map, or the ancestor form's): "RemovedKeystrokes", then "AddedKeystrokes".
#include "editor/view/SynEditControl.h"
#include "platform/forms/FormReader.h"
#include "platform/text/AnsiStrings.h"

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

}  // namespace

void RegisterSynEditFormProperties()
{
    TFormRegistry& r = TFormRegistry::Instance();
    r.RegisterClass("TSynEdit", [](TComponent* owner) -> TComponent* { return new TSynEditControl(owner); });
    KeystrokeProperty(r, "RemovedKeystrokes", ReadRemovedKeystrokes);
    KeystrokeProperty(r, "AddedKeystrokes", ReadAddedKeystrokes);
}
