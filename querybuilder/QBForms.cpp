#include "querybuilder/QBForms.h"

#include "controls/base/RzFormClasses.h"
#include "querybuilder/QBFormTexts.h"

std::string_view QBFormText(std::string_view fileName)
{
    for (const auto& [name, text] : QBFormTexts())
        if (name == fileName)
            return text;
    return {};
}

void ReadQBForm(TComponent* root, std::string_view fileName)
{
    const std::string_view text = QBFormText(fileName);
    if (text.empty())
        throw EReadError("Form file " + AnsiString(fileName) + " not found");
    // The builder's window stands on the control set's toolbar.
    RzRegisterFormClasses();
    TFormReader::ReadForm(root, text);
}
