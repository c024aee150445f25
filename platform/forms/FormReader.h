// Reads a form file into a form at run time: classes made by name through their factory,
// properties set by name through per-class property tables (a derived class adds its own
// setters), event handlers bound by name to the form's methods, component references fixed
// up once every component exists, and Loaded called once the whole form is read.
#pragma once

#include "platform/classes/Component.h"
#include "platform/controls/MethodTable.h"
#include "platform/forms/FormFile.h"
#include "platform/graphics/Colors.h"

#include <functional>
#include <map>
#include <vector>


VESK_DECLARE_EXCEPTION(EReadError, Exception)
VESK_DECLARE_EXCEPTION(EClassNotFound, EReadError)

class TFormReader;

// What a property setter works with: the value, the form being read and a way to fix up
// references to components that may come later in the file.
class TReadContext {
public:
    TComponent* Root = nullptr;
    // Runs after every component of the form exists (references by name).
    void Fixup(std::function<void()> action) { fixups_.push_back(std::move(action)); }
    // The component named Name in the form (the form itself for its own name); raises when absent.
    TComponent* FindComponent(const AnsiString& name) const;
    // The form's method of the event's type; raises EReadError when it is missing.
    template <class Event>
    Event Method(const AnsiString& name) const
    {
        if (auto* table = dynamic_cast<const TMethodTable*>(Root))
            if (auto m = table->template MethodAddress<Event>(name))
                return *m;
        throw EReadError("Invalid property value: method " + name + " not found");
    }

private:
    friend class TFormReader;
    friend bool SetPropertyByName(TComponent*, const AnsiString&, const AnsiString&);
    std::vector<std::function<void()>> fixups_;
};

using TPropertySetter = std::function<bool(TComponent* component, const TFormValue& value, TReadContext& context)>;
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

// Value conversions; each raises EReadError "Invalid property value" for the wrong kind.
int64_t AsInteger(const TFormValue& v);
bool AsBoolean(const TFormValue& v);
AnsiString AsString(const TFormValue& v);
AnsiString AsIdent(const TFormValue& v);
double AsFloat(const TFormValue& v);
TColor AsColor(const TFormValue& v);
// An identifier of Names (case-insensitive), answered as its index.
int AsEnum(const TFormValue& v, std::initializer_list<const char*> names);
// A set of identifiers of Names, as bits by index.
uint64_t AsSetBits(const TFormValue& v, std::initializer_list<const char*> names);
// A list of strings: ( 'a' 'b' ) or ( a b ).
std::vector<AnsiString> AsStrings(const TFormValue& v);

class TFormRegistry {
public:
    static TFormRegistry& Instance();

    void RegisterClass(const AnsiString& className, TComponentFactory factory);
    bool HasClass(const AnsiString& className) const;
    TComponent* Create(const AnsiString& className, TComponent* owner) const;

    // A setter for Name that applies to every T (and class derived from it); setters
    // registered later for the same name take precedence.
    template <class T>
    void RegisterProperty(const AnsiString& name, std::function<void(T*, const TFormValue&, TReadContext&)> set)
    {
        Add(name, [set](TComponent* c, const TFormValue& v, TReadContext& ctx) {
            T* t = dynamic_cast<T*>(c);
            if (!t)
                return false;
            set(t, v, ctx);
            return true;
        });
    }
    // An event of T bound by name to a method of the form.
    template <class T, class Event>
    void RegisterEvent(const AnsiString& name, Event T::*field)
    {
        RegisterProperty<T>(name, [field](T* t, const TFormValue& v, TReadContext& ctx) {
            t->*field = ctx.Method<Event>(AsIdent(v));
        });
    }
    // A property that older form files hold and T reads but never writes (mapped or dropped).
    template <class T>
    void RegisterOldProperty(const AnsiString& name, std::function<void(T*, const TFormValue&, TReadContext&)> read)
    {
        RegisterProperty<T>(name, std::move(read));
    }

    bool HasProperty(TComponent* component, const AnsiString& name) const;
    // Sets a property by name; answers False when the component has no such property.
    bool SetProperty(TComponent* component, const AnsiString& name, const TFormValue& value, TReadContext& context) const;

private:
    TFormRegistry();
    void Add(const AnsiString& name, TPropertySetter setter);
    std::map<AnsiString, TComponentFactory> classes_;
    std::map<AnsiString, std::vector<TPropertySetter>> properties_;
};

// Registers a class under its name with a factory that makes it with an owner.
template <class T>
void RegisterFormClass(const AnsiString& className)
{
    TFormRegistry::Instance().RegisterClass(className, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

class TFormReader {
public:
    // Reads Text into Root: Root's own properties, then its components (owned by Root),
    // then the fixups, then Loaded on every component read and on Root, once each.
    // Errors raise EReadError "Error reading <component>.<property>: <reason>"; a name
    // that is no identifier or that the form already has, "Error reading <name> on line
    // <n>: <reason>".
    static void ReadForm(TComponent* root, std::string_view utf8Text);
    // The form file NAME.dfm of a window, read from the folder of form files.
    static void ReadFormFile(TComponent* root, const AnsiString& fileName);
};

// Sets the property of Component by name from the text of a value ("clRed", "12", "'x'"), as
// the control set's frame controller pushes settings; answers False when it has none.
bool SetPropertyByName(TComponent* component, const AnsiString& name, const AnsiString& valueText);
