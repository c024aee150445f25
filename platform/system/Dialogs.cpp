#include "platform/system/Dialogs.h"

namespace {

class TUnattendedDialogs : public IDialogService {
public:
    int MessageBox(const TMessageBoxRecord& box) override { return DefaultAnswer(box.Flags); }
    TFileDialogAnswer FileDialog(const TFileDialogRequest&) override { return {}; }
};

TUnattendedDialogs unattended;
IDialogService* current = &unattended;

}  // namespace

IDialogService& Dialogs() { return *current; }

IDialogService* SetDialogService(IDialogService* service)
{
    IDialogService* previous = current;
    current = service ? service : &unattended;
    return previous;
}

int DefaultAnswer(unsigned flags)
{
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},         {IDOK, IDCANCEL, IDCANCEL},  {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},    {IDYES, IDNO, IDNO},         {IDRETRY, IDCANCEL, IDCANCEL},
    };
    unsigned type = flags & MB_TYPEMASK;
    if (type > MB_RETRYCANCEL)
        type = MB_OK;
    unsigned def = (flags & MB_DEFMASK) >> 8;
    return buttons[type][def > 2 ? 0 : def];
}

TScriptedDialogs::TScriptedDialogs() : previous_(SetDialogService(this)) {}

TScriptedDialogs::~TScriptedDialogs() { SetDialogService(previous_); }

int TScriptedDialogs::MessageBox(const TMessageBoxRecord& box)
{
    Boxes.push_back(box);
    if (answers_.empty())
        return DefaultAnswer(box.Flags);
    int id = answers_.front();
    answers_.pop_front();
    return id;
}

TFileDialogAnswer TScriptedDialogs::FileDialog(const TFileDialogRequest& request)
{
    FileRequests.push_back(request);
    if (fileAnswers_.empty())
        return {};
    TFileDialogAnswer a = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    return a;
}
