// The form files of the builder's windows, compiled into the library by the build, and the
// reading of one into its window.
#pragma once

#include "platform/forms/FormReader.h"

#include <string_view>

// The UTF-8 text of a form file by its name ("QBForm.vfm"); empty when there is none.
std::string_view QBFormText(std::string_view fileName);
// Reads the form file into Root; raises EReadError when it is missing or does not read.
void ReadQBForm(TComponent* root, std::string_view fileName);

// The component of Root named Name, of class T; raises EReadError otherwise, so a form file
// out of step with its code fails at once.
template <class T>
T* QBComponent(TComponent* root, const AnsiString& name)
{
    if (auto* component = dynamic_cast<T*>(root->FindComponent(name)))
        return component;
    throw EReadError("Form " + root->Name() + " has no component " + name + " of the expected class");
}
