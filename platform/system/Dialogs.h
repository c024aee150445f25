// Message boxes and file dialogs behind one service, so that tests can script the user's
// answers and see what was shown. The program installs the Qt dialogs; until then (and
// in headless tools) the scripted service answers.
#pragma once

#include "platform/text/System.h"

#include <deque>
#include <memory>
#include <vector>

// Message-box flags and answers, numbered as the system stores and compares them.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00,
    MB_APPLMODAL = 0x0000, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000, MB_TOPMOST = 0x40000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct TMessageBoxRecord {
    AnsiString Text;
    AnsiString Caption;
    unsigned Flags = 0;
    bool OwnerWindow = true;  // false for the box shown without an owner window
};

struct TFileDialogRequest {
    enum Kind { Open, Save, Folder } DialogKind = Open;
    AnsiString Title;
    AnsiString Filter;       // "SQL files (*.sql)|*.sql|All files (*.*)|*.*"
    int FilterIndex = 1;     // 1-based, as the system counts it
    AnsiString DefaultExt;   // without the dot
    AnsiString InitialDir;
    AnsiString FileName;
    bool OverwritePrompt = false;
};

struct TFileDialogAnswer {
    bool Accepted = false;
    AnsiString FileName;
    int FilterIndex = 1;
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    virtual int MessageBox(const TMessageBoxRecord& box) = 0;
    virtual TFileDialogAnswer FileDialog(const TFileDialogRequest& request) = 0;
};

// The service in force; never null.
IDialogService& Dialogs();
// Installs a service (the program's Qt dialogs, a test's script); nullptr restores the
// scripted default. Answers the service that was in force.
IDialogService* SetDialogService(IDialogService* service);

// Answers from a queue and records what was asked. With an empty queue a message box
// answers its default button (the first button unless MB_DEFBUTTON2/3) and a file dialog
// is cancelled.
class TScriptedDialogs : public IDialogService {
public:
    TScriptedDialogs();   // installs itself
    ~TScriptedDialogs() override;  // restores the previous service

    void Answer(int id) { answers_.push_back(id); }
    void AnswerFile(TFileDialogAnswer answer) { fileAnswers_.push_back(std::move(answer)); }

    int MessageBox(const TMessageBoxRecord& box) override;
    TFileDialogAnswer FileDialog(const TFileDialogRequest& request) override;

    std::vector<TMessageBoxRecord> Boxes;
    std::vector<TFileDialogRequest> FileRequests;

private:
    std::deque<int> answers_;
    std::deque<TFileDialogAnswer> fileAnswers_;
    IDialogService* previous_;
};

// The default button's answer for a box's flags.
int DefaultAnswer(unsigned flags);
