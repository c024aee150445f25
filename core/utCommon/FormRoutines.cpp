#include "core/utCommon/FormRoutines.h"

#include "core/utCommon/MessageBoxes.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

// Other handlers may run while the first search pumps messages, so the count is read
// afresh at every step. Every component is searched, not only the first 256.
int FindForm(const AnsiString& name, bool processMessages)
{
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(Application->Components(i));
        if (form && SameText(form->Name(), name))
            return i;
        if (processMessages)
            Application->ProcessMessages();
    }
    return -1;
}

}  // namespace

int ShowFormByNameWith(const std::function<void()>& CreateForm, const AnsiString& FormName, uint8_t Mode)
{
    try {
        if (!Application)
            throw EComponentError("No application object");
        int index = FindForm(FormName, true);
        if (index < 0) {
            CreateForm();
            index = FindForm(FormName, false);
        }
        // A form class that names its form otherwise is as much a failure as one that raises.
        if (index < 0)
            throw EComponentError("Form " + FormName + " not found");
        auto* form = static_cast<TForm*>(Application->Components(index));
        if (Mode == 0)
            form->Show();
        else if (Mode == 1)
            form->ShowModal();
        else if (Mode == 3)
            form->Hide();
        return index;
    } catch (const std::exception&) {  // the box below is how a form that cannot be shown is told
        InfoBox(Ansi("呼叫[") + FormName + Ansi("]表單失敗!"));
        return -1;
    }
}

std::unique_ptr<TBitmap> GetImageListBitmap(const TCustomImageList& ImageList, int Index)
{
    auto bitmap = std::make_unique<TBitmap>();
    ImageList.GetBitmap(Index, bitmap.get());
    return bitmap;
}
