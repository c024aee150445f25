#include "app/common/AppForms.h"

#include "platform/forms/FormReader.h"

void ReadAppForm(TComponent* root, std::string_view fileName)
{
    for (const TEmbeddedForm& form : EmbeddedForms())
        if (form.FileName == fileName) {
            TFormReader::ReadForm(root, form.Text);
            return;
        }
    throw EReadError("Form file " + AnsiString(fileName) + " not found");
}

void CreateAppForm(TCustomForm* form, std::string_view fileName, const std::function<void()>& Bind)
{
    ReadAppForm(form, fileName);
    Bind();
    if (form->OnCreate)
        form->OnCreate(form);
}
