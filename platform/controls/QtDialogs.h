// The program's message boxes and file dialogs: Qt's, showing the system's code page 950
// texts as Chinese. Tests install the scripted service instead.
#pragma once

#include "platform/system/Dialogs.h"

class TQtDialogs : public IDialogService {
public:
    int MessageBox(const TMessageBoxRecord& box) override;
    TFileDialogAnswer FileDialog(const TFileDialogRequest& request) override;
};

// Makes the Qt dialogs the service in force (once per process).
void InstallQtDialogs();

// "SQL (*.sql)|*.sql|All (*.*)|*.*" as Qt's filter list.
struct TQtFilter {
    AnsiString Description;
    AnsiString Patterns;  // blank-separated
};
std::vector<TQtFilter> SplitDialogFilter(const AnsiString& filter);
// The text of a filter in Qt's list: Qt reads the patterns from the parentheses at its end,
// which a description like "SQL (*.sql)" already has.
AnsiString QtFilterCaption(const TQtFilter& filter);
