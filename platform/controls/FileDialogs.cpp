#include "platform/controls/FileDialogs.h"

TFileDialogRequest TOpenDialog::Request() const
{
    TFileDialogRequest request;
    request.DialogKind = TFileDialogRequest::Open;
    request.Title = Title;
    request.Filter = Filter;
    request.FilterIndex = FilterIndex;
    request.DefaultExt = DefaultExt;
    request.InitialDir = InitialDir;
    request.FileName = FileName;
    return request;
}

bool TOpenDialog::Execute()
{
    const TFileDialogAnswer answer = Dialogs().FileDialog(Request());
    if (!answer.Accepted)
        return false;
    FileName = answer.FileName;
    FilterIndex = answer.FilterIndex;
    return true;
}

TFileDialogRequest TSaveDialog::Request() const
{
    TFileDialogRequest request = TOpenDialog::Request();
    request.DialogKind = TFileDialogRequest::Save;
    request.OverwritePrompt = OverwritePrompt;
    return request;
}
