// The action list's classes and properties, and the Action that controls name, as form files
// hold them. An action written inside a list's block joins that list (see the reader).
#include "platform/controls/ActnList.h"
#include "platform/controls/Controls.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/PropertyKinds.h"
#include "platform/graphics/ImageList.h"

void RegisterActions(TFormRegistry& r)
{
    r.RegisterClass("TActionList", [](TComponent* owner) -> TComponent* { return new TActionList(owner); });
    r.RegisterClass("TAction", [](TComponent* owner) -> TComponent* { return new TAction(owner); });
    using L = TCustomActionList;
    RegisterReference<L>(r, "Images", [](L* l, TComponent* c) { l->SetImages(dynamic_cast<TCustomImageList*>(c)); });
    r.RegisterEvent<L>("OnExecute", &L::OnExecute);
    r.RegisterEvent<L>("OnUpdate", &L::OnUpdate);

    r.RegisterEvent<TBasicAction>("OnExecute", &TBasicAction::OnExecute);
    r.RegisterEvent<TBasicAction>("OnUpdate", &TBasicAction::OnUpdate);
    r.RegisterProperty<TContainedAction>("Category", [](TContainedAction* a, const TFormValue& v, TReadContext&) { a->Category = AsString(v); });
    using A = TCustomAction;
    r.RegisterProperty<A>("Caption", [](A* a, const TFormValue& v, TReadContext&) { a->SetCaption(AsString(v)); });
    RegisterSetter<A>(r, "Checked", &A::SetChecked, ReadBool);
    RegisterSetter<A>(r, "Enabled", &A::SetEnabled, ReadBool);
    r.RegisterProperty<A>("Hint", [](A* a, const TFormValue& v, TReadContext&) { a->SetHint(AsString(v)); });
    RegisterSetter<A>(r, "ImageIndex", &A::SetImageIndex, ReadInt);
    RegisterSetter<A>(r, "Visible", &A::SetVisible, ReadBool);
    RegisterSetter<A>(r, "GroupIndex", &A::SetGroupIndex, ReadInt);
    r.RegisterProperty<A>("ShortCut", [](A* a, const TFormValue& v, TReadContext&) { a->ShortCut = static_cast<TShortCut>(AsInteger(v)); });
    r.RegisterProperty<A>("AutoCheck", [](A* a, const TFormValue& v, TReadContext&) { a->AutoCheck = AsBoolean(v); });
    r.RegisterProperty<A>("DisableIfNoHandler", [](A* a, const TFormValue& v, TReadContext&) { a->DisableIfNoHandler = AsBoolean(v); });
    // Help is not installed on this platform.
    for (const char* name : {"HelpContext", "HelpKeyword", "HelpType"})
        r.RegisterOldProperty<A>(name, [](A*, const TFormValue&, TReadContext&) {});

    r.RegisterProperty<TControl>("Action", [](TControl* c, const TFormValue& v, TReadContext& ctx) {
        const AnsiString target = AsIdent(v);
        ctx.Fixup([c, target, &ctx] {
            auto* action = dynamic_cast<TBasicAction*>(ctx.FindComponent(target));
            if (!action)
                throw EReadError("Error reading " + c->Name() + ".Action: Invalid property value: " + target + " is no action");
            c->SetAction(action);
        });
    });
}
