#include "platform/forms/FormReader.h"

#include "platform/controls/ActnList.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/ColorNames.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

void RegisterStandardClasses(TFormRegistry& registry);

namespace {

[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }

}  // namespace

TComponent* TReadContext::FindComponent(const AnsiString& name) const
{
    if (Root && SameText(Root->Name(), name))
        return Root;
    if (TComponent* c = Root ? Root->FindComponent(name) : nullptr)
        return c;
    throw EReadError("Invalid property value: component " + name + " not found");
}

int64_t AsInteger(const TFormValue& v)
{
    if (v.ValueKind != TFormValue::Integer)
        InvalidValue();
    return v.Int;
}

bool AsBoolean(const TFormValue& v)
{
    if (v.ValueKind == TFormValue::Ident) {
        if (SameText(v.Text, "True"))
            return true;
        if (SameText(v.Text, "False"))
            return false;
    }
    InvalidValue();
}

AnsiString AsString(const TFormValue& v)
{
    if (v.ValueKind == TFormValue::String || v.ValueKind == TFormValue::Ident)
        return v.Text;
    InvalidValue();
}

AnsiString AsIdent(const TFormValue& v)
{
    if (v.ValueKind != TFormValue::Ident)
        InvalidValue();
    return v.Text;
}

double AsFloat(const TFormValue& v)
{
    if (v.ValueKind == TFormValue::Float)
        return v.Real;
    if (v.ValueKind == TFormValue::Integer)
        return static_cast<double>(v.Int);
    InvalidValue();
}

TColor AsColor(const TFormValue& v)
{
    if (v.ValueKind == TFormValue::Integer)
        return static_cast<TColor>(v.Int);
    if (v.ValueKind == TFormValue::Ident)
        if (auto c = IdentToColor(v.Text))
            return *c;
    InvalidValue();
}

int AsEnum(const TFormValue& v, std::initializer_list<const char*> names)
{
    const AnsiString ident = AsIdent(v);
    int i = 0;
    for (const char* n : names) {
        if (SameText(ident, n))
            return i;
        ++i;
    }
    InvalidValue();
}

uint64_t AsSetBits(const TFormValue& v, std::initializer_list<const char*> names)
{
    if (v.ValueKind != TFormValue::Set)
        InvalidValue();
    uint64_t bits = 0;
    for (const AnsiString& name : v.Names) {
        int i = 0;
        bool found = false;
        for (const char* n : names) {
            if (SameText(name, n)) {
                bits |= uint64_t(1) << i;
                found = true;
            }
            ++i;
        }
        if (!found)
            InvalidValue();
    }
    return bits;
}

std::vector<AnsiString> AsStrings(const TFormValue& v)
{
    if (v.ValueKind != TFormValue::List)
        InvalidValue();
    std::vector<AnsiString> out;
    for (const TFormValue& item : v.Items)
        out.push_back(AsString(item));
    return out;
}

TFormRegistry& TFormRegistry::Instance()
{
    static TFormRegistry registry;
    return registry;
}

TFormRegistry::TFormRegistry() { RegisterStandardClasses(*this); }

void TFormRegistry::RegisterClass(const AnsiString& className, TComponentFactory factory)
{
    classes_[UpperCase(className)] = std::move(factory);
}

bool TFormRegistry::HasClass(const AnsiString& className) const { return classes_.count(UpperCase(className)) != 0; }

TComponent* TFormRegistry::Create(const AnsiString& className, TComponent* owner) const
{
    auto it = classes_.find(UpperCase(className));
    if (it == classes_.end())
        throw EClassNotFound("Class " + className + " not found");
    return it->second(owner);
}

void TFormRegistry::Add(const AnsiString& name, TPropertySetter setter)
{
    properties_[UpperCase(name)].push_back(std::move(setter));
}

bool TFormRegistry::SetProperty(TComponent* component, const AnsiString& name, const TFormValue& value, TReadContext& context) const
{
    auto it = properties_.find(UpperCase(name));
    if (it == properties_.end())
        return false;
    for (auto s = it->second.rbegin(); s != it->second.rend(); ++s)
        if ((*s)(component, value, context))
            return true;
    return false;
}

bool TFormRegistry::HasProperty(TComponent* component, const AnsiString& name) const
{
    // Asked with a value no setter takes as valid: the setter's own type check tells applicability.
    auto it = properties_.find(UpperCase(name));
    if (it == properties_.end())
        return false;
    for (auto s = it->second.rbegin(); s != it->second.rend(); ++s) {
        TReadContext ctx;
        try {
            TFormValue none;
            none.ValueKind = TFormValue::Binary;
            if ((*s)(component, none, ctx))
                return true;
        } catch (const Exception&) {
            return true;  // applicable, only the probe value was wrong
        }
    }
    return false;
}

namespace {

struct TReadState {
    TReadContext context;
    std::vector<TComponent*> read;  // in the order they were read, for Loaded
};

void ApplyProperties(TComponent* component, const TFormObject& obj, TReadState& state)
{
    for (const TFormProperty& p : obj.Properties) {
        const AnsiString who = component->Name().empty() ? obj.ClassName : component->Name();
        try {
            if (!TFormRegistry::Instance().SetProperty(component, p.Name, p.Value, state.context))
                throw EReadError("Property " + p.Name + " does not exist");
        } catch (const EReadError& e) {
            throw EReadError("Error reading " + who + "." + p.Name + ": " + e.Message());
        } catch (const Exception& e) {
            throw EReadError("Error reading " + who + "." + p.Name + ": " + e.Message());
        }
    }
}

// A child of a windowed control becomes its child control; a menu item joins its menu, an
// action its action list.
void PlaceChild(TComponent* child, TComponent* parent)
{
    if (auto* control = dynamic_cast<TControl*>(child))
        if (auto* win = dynamic_cast<TWinControl*>(parent)) {
            control->SetParent(win);
            return;
        }
    if (auto* action = dynamic_cast<TContainedAction*>(child))
        if (auto* list = dynamic_cast<TCustomActionList*>(parent)) {
            action->SetActionList(list);
            return;
        }
    if (auto* item = dynamic_cast<TMenuItem*>(child)) {
        if (auto* menu = dynamic_cast<TMenu*>(parent))
            menu->Items()->Add(item);
        else if (auto* parentItem = dynamic_cast<TMenuItem*>(parent))
            parentItem->Add(item);
    }
}

void ReadChildren(TComponent* root, TComponent* parent, const TFormObject& obj, TReadState& state);

// A name that is no identifier, or that the form already has, is the file's error, on the
// object's line (a second "P" is found only by its line).
void NameComponent(TComponent* component, const TFormObject& obj)
{
    try {
        component->SetName(obj.Name);
    } catch (const EComponentError& e) {
        throw EReadError(Format("Error reading %s on line %d: %s", obj.Name.c_str(), obj.Line, e.Message().c_str()));
    }
}

// What the component made for itself (a frame, its own form read already) is marked as
// loading with it, so it must be loaded with it too, parts before the whole.
void RecordOwned(TComponent* component, TReadState& state)
{
    for (int i = 0; i < component->ComponentCount(); ++i) {
        RecordOwned(component->Components(i), state);
        state.read.push_back(component->Components(i));
    }
}

void ReadEachChild(TComponent* root, TComponent* parent, const TFormObject& obj, TReadState& state)
{
    for (const TFormObject& childObj : obj.Children) {
        TComponent* child = nullptr;
        if (childObj.Inherited) {
            child = root->FindComponent(childObj.Name);
            if (!child)
                throw EReadError("Error reading " + childObj.Name + ": the inherited component does not exist");
            state.read.push_back(child);
        } else {
            try {
                child = TFormRegistry::Instance().Create(childObj.ClassName, root);
            } catch (const EClassNotFound& e) {
                throw EReadError("Error reading " + childObj.Name + ": " + e.Message());
            }
            child->BeginLoading();
            RecordOwned(child, state);
            // Recorded before it is named, so that it is loaded even when its name is refused.
            state.read.push_back(child);
            NameComponent(child, childObj);
            PlaceChild(child, parent);
        }
        ApplyProperties(child, childObj, state);
        ReadChildren(root, child, childObj, state);
    }
}

// A control's children are aligned once all of them are read, as the form file lays them
// out: aligning each one as it is made would stretch it to its default alignment's size
// before its own size and alignment are read.
void ReadChildren(TComponent* root, TComponent* parent, const TFormObject& obj, TReadState& state)
{
    auto* win = dynamic_cast<TWinControl*>(parent);
    if (win)
        win->DisableAlign();
    try {
        ReadEachChild(root, parent, obj, state);
    } catch (...) {
        if (win)
            win->EnableAlign();
        throw;
    }
    if (win)
        win->EnableAlign();
}

}  // namespace

void TFormReader::ReadForm(TComponent* root, std::string_view utf8Text)
{
    const TFormObject form = ParseFormText(utf8Text);
    TReadState state;
    state.context.Root = root;
    // Components the form made before reading are marked as loading with it, and loaded with it.
    for (int i = 0; i < root->ComponentCount(); ++i)
        state.read.push_back(root->Components(i));
    root->BeginLoading();
    try {
        if (!form.Name.empty() && root->Name().empty())
            NameComponent(root, form);
        ApplyProperties(root, form, state);
        ReadChildren(root, root, form, state);
        for (auto& fixup : state.context.fixups_)
            fixup();
    } catch (...) {
        for (TComponent* c : state.read)
            c->Loaded();
        root->Loaded();
        throw;
    }
    for (TComponent* c : state.read)
        c->Loaded();
    root->Loaded();
}

void TFormReader::ReadFormFile(TComponent* root, const AnsiString& fileName)
{
    ReadForm(root, ReadFileBytes(fileName));
}

bool SetPropertyByName(TComponent* component, const AnsiString& name, const AnsiString& valueText)
{
    const AnsiString text = "object X: TX\n" + name + " = " + valueText + "\nend\n";
    const TFormObject parsed = ParseFormText(AnsiToUtf8(text));
    TReadContext ctx;
    ctx.Root = component->Owner() ? component->Owner() : component;
    if (!TFormRegistry::Instance().SetProperty(component, name, parsed.Properties.at(0).Value, ctx))
        return false;
    for (auto& fixup : ctx.fixups_)
        fixup();
    return true;
}
