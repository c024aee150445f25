#include "querybuilder/QBuilderMessage.h"

#include "platform/data/DataSet.h"
#include "querybuilder/QBuilderTexts.h"

void QBShowMessage(const AnsiString& text) { Dialogs().MessageBox({text, "", MB_OK}); }

std::optional<TFileDialogAnswer> AskResultFile(const TDataSet& result, const AnsiString& filter)
{
    if (!result.Active()) {
        QBShowMessage(SDataNotSelected);
        return std::nullopt;
    }
    TFileDialogRequest request;
    request.DialogKind = TFileDialogRequest::Save;
    request.Title = SSaveResultsTitle;
    request.Filter = filter;
    request.OverwritePrompt = true;
    TFileDialogAnswer answer = Dialogs().FileDialog(request);
    if (!answer.Accepted)
        return std::nullopt;
    return answer;
}
