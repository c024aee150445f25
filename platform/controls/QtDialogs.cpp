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

QWidget* DialogParent()
{
    if (Application && Application->MainForm() && Application->MainForm()->Visible())
        return Application->MainForm()->Handle();
    return QApplication::activeWindow();
}

QString QtFilterText(const TQtFilter& f)
{
    return ToQString(f.Description) + " (" + ToQString(f.Patterns) + ")";
}

}  // namespace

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
    if (r.DialogKind == TFileDialogRequest::Folder) {
        QString dir = QFileDialog::getExistingDirectory(DialogParent(), ToQString(r.Title), ToQString(r.InitialDir));
        answer.Accepted = !dir.isEmpty();
        answer.FileName = FromQString(dir);
        return answer;
    }
    QFileDialog dialog(DialogParent(), ToQString(r.Title), ToQString(r.InitialDir));
    dialog.setAcceptMode(r.DialogKind == TFileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.DialogKind == TFileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (r.DialogKind == TFileDialogRequest::Save && !r.OverwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    const auto parts = SplitDialogFilter(r.Filter);
    for (const TQtFilter& f : parts)
        filters << QtFilterText(f);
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
