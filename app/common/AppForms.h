// The application's windows are read from their form files (".vfm", the form-file text
// format), which the build compiles into the program.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"

#include <functional>
#include <string_view>
#include <vector>

struct TEmbeddedForm {
    std::string_view FileName;  // "MainForm.vfm"
    std::string_view Text;      // UTF-8
};

// Every form file of the application (made by the build).
const std::vector<TEmbeddedForm>& EmbeddedForms();

// Reads the form file into Root (a form or a frame); raises EReadError when it is missing.
void ReadAppForm(TComponent* root, std::string_view fileName);

// Reads a form's file, lets Bind take the form's components into its fields, then runs
// OnCreate, as a form does when it is made.
void CreateAppForm(TCustomForm* form, std::string_view fileName, const std::function<void()>& Bind);

// The component of Root that the form file made under Name; raises EReadError when it is
// missing or of another class, so a form file out of step with its code fails at once.
template <class T>
T* FormComponent(TComponent* root, const AnsiString& name)
{
    if (auto* component = dynamic_cast<T*>(root->FindComponent(name)))
        return component;
    throw EReadError("Form " + root->Name() + " has no component " + name + " of the expected class");
}
