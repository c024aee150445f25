#include "platform/controls/QtDialogs.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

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
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != box && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            box->setWindowFlag(Qt::WindowStaysOnTopHint);
            return;
        }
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
    QFileDialog dialog(DialogParent(), ToQString(r.Title), ToQString(r.InitialDir));
    KeepAboveTopMostWindows(&dialog);
    if (r.DialogKind == TFileDialogRequest::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        answer.Accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (answer.Accepted)
            answer.FileName = FromQString(dialog.selectedFiles().first());
        return answer;
    }
    dialog.setAcceptMode(r.DialogKind == TFileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.DialogKind == TFileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (r.DialogKind == TFileDialogRequest::Save && !r.OverwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    const auto parts = SplitDialogFilter(r.Filter);
    for (const TQtFilter& f : parts)
        filters << ToQString(QtFilterCaption(f));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(r.FilterIndex, 1, static_cast<int>(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    if (!r.DefaultExt.empty())
        dialog.setDefaultSuffix(ToQString(r.DefaultExt));
    if (!r.FileName.empty() && r.FileName.find('*') == AnsiString::npos)
        dialog.selectFile(ToQString(r.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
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
