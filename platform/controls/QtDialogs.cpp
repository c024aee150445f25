#include "platform/controls/QtDialogs.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <map>
#include <tuple>

namespace {

// The window a box belongs to is the one the user is in: the modal dialog first (its loop
// is the one running), else the active window (a modeless dialog such as the connection
// dialog), else the main form. A box parented to a window below the one that caused it
// opens behind that window, and the program looks frozen.
QWidget* DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (Application && Application->MainForm() && Application->MainForm()->Visible())
        return Application->MainForm()->Handle();
    return nullptr;
}

// A box is kept above the windows that stay on top of the others, or it would open behind
// them; a box without an owner window has no other way to come to the front.
void KeepAboveTopMostWindows(QWidget* box)
{
    bool above = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != box && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            above = true;
    // A dialog shown again loses the flag once no such window is left.
    if (box->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != above)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, above);
}

// Each file dialog of the program (its kind, title and filters) is made once and shown again
// for every request: a QFileDialog closed for good writes its settings file (under a lock
// file) and takes its windows down, tens of milliseconds the user waited for after Enter,
// before the work he asked for began. A dialog belongs to the window it last opened
// over; a window that goes takes it along, and the next request makes it anew.
QFileDialog& FileDialogFor(const TFileDialogRequest& r, QWidget* parent)
{
    static std::map<std::tuple<int, AnsiString, AnsiString>, QPointer<QFileDialog>> dialogs;
    // A dialog just closed may still count as the active window: it owns no other dialog
    // (two that owned each other would loop), its owner does.
    while (qobject_cast<QFileDialog*>(parent) && !parent->isVisible())
        parent = parent->parentWidget();
    QPointer<QFileDialog>& dialog = dialogs[{r.DialogKind, r.Title, r.Filter}];
    if (!dialog)
        dialog = new QFileDialog(parent, ToQString(r.Title));
    else if (dialog->parentWidget() != parent)
        dialog->setParent(parent, dialog->windowFlags());
    return *dialog;
}

// Shows Dialog; whether the user chose a file or folder. What a shown dialog keeps up outlives
// one that is only hidden: its name box's completion list, left open by a name typed and
// Enter, would stand over the window until the next click; its folder's model would go on
// following every change in the folder (each new or written file's type read from its
// contents), work for nothing while the program waits for its user.
bool Chosen(QFileDialog& dialog)
{
    auto* folder = dialog.findChild<QFileSystemModel*>();
    if (folder && folder->testOption(QFileSystemModel::DontWatchForChanges)) {
        folder->setOption(QFileSystemModel::DontWatchForChanges, false);
        // Shown again in its folder, the model would not read it again: what came meanwhile
        // would be missing and nothing would be followed. Its root moved away and back (the
        // dialog's history unaware), it reads the folder anew, as a new dialog does.
        const QString at = dialog.directory().absolutePath();
        {
            const QSignalBlocker quiet(folder);
            folder->setRootPath(QString());
        }
        dialog.setDirectory(at);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (auto* typed = dialog.findChild<QLineEdit*>("fileNameEdit"); typed && typed->completer())
        typed->completer()->popup()->hide();
    if (folder)
        folder->setOption(QFileSystemModel::DontWatchForChanges, true);
    return accepted;
}

}  // namespace

AnsiString QtFilterCaption(const TQtFilter& filter)
{
    const AnsiString patterns = "(" + filter.Patterns + ")";
    if (filter.Description.ends_with(patterns))
        return filter.Description;
    return filter.Description + " " + patterns;
}

std::vector<TQtFilter> SplitDialogFilter(const AnsiString& filter)
{
    std::vector<TQtFilter> out;
    std::vector<AnsiString> parts;
    for (size_t start = 0;;) {
        const size_t bar = FindAnsiCharOf(filter, "|", start);
        parts.push_back(filter.substr(start, bar == AnsiString::npos ? AnsiString::npos : bar - start));
        if (bar == AnsiString::npos)
            break;
        start = bar + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        out.push_back({parts[i], StringReplace(parts[i + 1], ";", " ", rfReplaceAll)});
    return out;
}

int TQtDialogs::MessageBox(const TMessageBoxRecord& box)
{
    QMessageBox mb(box.OwnerWindow ? DialogParent() : nullptr);
    mb.setWindowTitle(ToQString(box.Caption));
    mb.setText(ToQString(box.Text));
    switch (box.Flags & MB_ICONMASK) {
    case MB_ICONSTOP: mb.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: mb.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: mb.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: mb.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Button {
        const char* text;
        int id;
        QMessageBox::ButtonRole role;
    };
    static const std::vector<Button> kButtons[] = {
        {{"OK", IDOK, QMessageBox::AcceptRole}},
        {{"OK", IDOK, QMessageBox::AcceptRole}, {"Cancel", IDCANCEL, QMessageBox::RejectRole}},
        {{"&Abort", IDABORT, QMessageBox::RejectRole}, {"&Retry", IDRETRY, QMessageBox::AcceptRole}, {"&Ignore", IDIGNORE, QMessageBox::AcceptRole}},
        {{"&Yes", IDYES, QMessageBox::YesRole}, {"&No", IDNO, QMessageBox::NoRole}, {"Cancel", IDCANCEL, QMessageBox::RejectRole}},
        {{"&Yes", IDYES, QMessageBox::YesRole}, {"&No", IDNO, QMessageBox::NoRole}},
        {{"&Retry", IDRETRY, QMessageBox::AcceptRole}, {"Cancel", IDCANCEL, QMessageBox::RejectRole}},
    };
    unsigned type = box.Flags & MB_TYPEMASK;
    if (type > MB_RETRYCANCEL)
        type = MB_OK;
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const Button& b : kButtons[type])
        made.emplace_back(mb.addButton(QString::fromUtf8(b.text), b.role), b.id);
    const size_t def = (box.Flags & MB_DEFMASK) >> 8;
    if (def < made.size())
        mb.setDefaultButton(static_cast<QPushButton*>(made[def].first));
    if (box.Flags & MB_TOPMOST)
        mb.setWindowFlag(Qt::WindowStaysOnTopHint);
    else
        KeepAboveTopMostWindows(&mb);
    mb.exec();
    for (auto& [button, id] : made)
        if (mb.clickedButton() == button)
            return id;
    // Closed without a button: Cancel where the box has it, otherwise its default answer.
    const bool hasCancel = type == MB_OKCANCEL || type == MB_YESNOCANCEL || type == MB_RETRYCANCEL;
    return hasCancel ? IDCANCEL : DefaultAnswer(box.Flags);
}

TFileDialogAnswer TQtDialogs::FileDialog(const TFileDialogRequest& r)
{
    TFileDialogAnswer answer;
    QFileDialog& dialog = FileDialogFor(r, DialogParent());
    // What the last request left in a dialog shown again: its folder (where the user was, as
    // a new dialog opens in the last folder visited), the name typed and the options.
    if (!r.InitialDir.empty())
        dialog.setDirectory(ToQString(r.InitialDir));
    KeepAboveTopMostWindows(&dialog);
    if (r.DialogKind == TFileDialogRequest::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        answer.Accepted = Chosen(dialog);
        if (answer.Accepted)
            answer.FileName = FromQString(dialog.selectedFiles().first());
        return answer;
    }
    dialog.setAcceptMode(r.DialogKind == TFileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.DialogKind == TFileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, r.DialogKind == TFileDialogRequest::Save && !r.OverwritePrompt);
    QStringList filters;
    const auto parts = SplitDialogFilter(r.Filter);
    for (const TQtFilter& f : parts)
        filters << ToQString(QtFilterCaption(f));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(r.FilterIndex, 1, static_cast<int>(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    dialog.setDefaultSuffix(ToQString(r.DefaultExt));
    const bool named = !r.FileName.empty() && r.FileName.find('*') == AnsiString::npos;
    if (auto* typed = dialog.findChild<QLineEdit*>("fileNameEdit"); typed && !named)
        typed->clear();
    if (named)
        dialog.selectFile(ToQString(r.FileName));
    if (!Chosen(dialog))
        return answer;
    answer.Accepted = true;
    answer.FileName = FromQString(dialog.selectedFiles().first());
    answer.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.FilterIndex < 1)
        answer.FilterIndex = r.FilterIndex;
    return answer;
}

void InstallQtDialogs()
{
    static TQtDialogs dialogs;
    SetDialogService(&dialogs);
}
