// The program's Qt file dialogs are kept and shown again: each request finds the dialog of
// its kind, title and filters as the last one left it, and must still show what it asks
// for itself, never the last request's name, suffix, filter or overwrite question.
#include "platform/controls/Forms.h"
#include "platform/controls/QtDialogs.h"
#include "platform/controls/tests/support/QtBoxWatch.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/Cp950.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace {

// What a file dialog showed when it came up; it is then answered with Typed (accepted) or
// cancelled when Typed is empty.
struct TShown {
    bool Shown = false;
    QPointer<QFileDialog> Dialog;  // null once the dialog is gone
    QString Name;  // the name in its edit box
    QString Suffix;
    QString Filter;
    bool ConfirmsOverwrite = false;
    QString Title;
    QWidget* Parent = nullptr;
    QPointer<QWidget> Completion;  // the name box's completion list, when it was open at Enter
};

// Answers the next file dialog as soon as it is up, looking every 10 ms for five seconds so
// that a test fails rather than hangs; with Complete, the name box's completion list is open
// when the typed name is accepted, as after a user's typing and Enter.
class TFileDialogWatch {
public:
    explicit TFileDialogWatch(QString typed, bool complete = false) : typed_(std::move(typed)), complete_(complete)
    {
        Arm();
    }
    ~TFileDialogWatch() { *alive_ = false; }
    TFileDialogWatch(const TFileDialogWatch&) = delete;
    TFileDialogWatch& operator=(const TFileDialogWatch&) = delete;
    TShown Seen;

private:
    void Arm()
    {
        WhenModalShown<QFileDialog>(alive_, [this](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            Seen = {true,
                    dialog,
                    edit ? edit->text() : QString("?"),
                    dialog->defaultSuffix(),
                    dialog->selectedNameFilter(),
                    !dialog->testOption(QFileDialog::DontConfirmOverwrite),
                    dialog->windowTitle(),
                    dialog->parentWidget(),
                    {}};
            if (typed_.isEmpty()) {
                dialog->reject();
                return;
            }
            if (edit)
                edit->setText(typed_);
            if (edit && complete_ && edit->completer())
                AcceptOnceCompleting(dialog, edit->completer(), 0);
            else
                static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own, which checks the name
        });
    }
    // The folder's names come in the background: asks for the list until it is open.
    void AcceptOnceCompleting(QFileDialog* dialog, QCompleter* completer, int tries)
    {
        QTimer::singleShot(10, [=, this, alive = alive_] {
            if (!*alive)
                return;
            completer->complete();
            if (!completer->popup()->isVisible() && tries < 500)
                return AcceptOnceCompleting(dialog, completer, tries + 1);
            if (completer->popup()->isVisible())
                Seen.Completion = completer->popup();
            static_cast<QDialog*>(dialog)->accept();
        });
    }
    QString typed_;
    bool complete_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

const char* const kFilter = "Text (*.txt)|*.txt|CSV (*.csv)|*.csv|SQL (*.sql)|*.sql";

TFileDialogRequest SaveRequest(const QString& folder, const AnsiString& title = "Export Data")
{
    TFileDialogRequest r;
    r.DialogKind = TFileDialogRequest::Save;
    r.Title = title;
    r.Filter = kFilter;
    r.InitialDir = FromQString(folder);
    return r;
}

class FileDialogReuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        main_ = std::make_unique<TForm>(nullptr);
        Application->SetMainForm(main_.get());
        main_->Show();
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        main_.reset();
        QCoreApplication::processEvents();
    }
    // Runs the request, answered as TFileDialogWatch says; what the dialog showed.
    TShown Run(const TFileDialogRequest& r, const QString& typed, TFileDialogAnswer* answer = nullptr)
    {
        TFileDialogWatch watch(typed);
        TFileDialogAnswer got = qt_.FileDialog(r);
        if (answer)
            *answer = got;
        EXPECT_TRUE(watch.Seen.Shown);
        return watch.Seen;
    }
    QTemporaryDir folder_;
    std::unique_ptr<TForm> main_;
    TQtDialogs qt_;
};

}  // namespace

// Each request after the first shows its own settings over what the one before left: a
// table of pairs, the second run of each in the dialog the first left.
TEST_F(FileDialogReuse, ADialogShownAgainShowsWhatTheNewRequestAsks)
{
    struct Step {
        AnsiString fileName;
        AnsiString defaultExt;
        int filterIndex;
        bool overwritePrompt;
        QString typed;  // the answer; empty cancels
    };
    struct Case {
        const char* what;
        Step first, second;
    };
    const Case cases[] = {
        {"a name, suffix and filter, then none", {"e.sql", "sql", 3, false, "e.sql"}, {"", "", 1, true, "f.txt"}},
        {"a cancelled name, then a wildcard (no name)", {Ansi("表格.csv"), "", 2, true, ""}, {"*.csv", "csv", 2, false, "g.csv"}},
        {"none, then a Chinese name", {"", "", 1, true, "h.txt"}, {Ansi("匯出 表.txt"), "txt", 1, false, ""}},
    };
    QPointer<QFileDialog> kept;
    bool firstRun = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Step& step : {c.first, c.second}) {
            TFileDialogRequest r = SaveRequest(folder_.path());
            r.FileName = step.fileName;
            r.DefaultExt = step.defaultExt;
            r.FilterIndex = step.filterIndex;
            r.OverwritePrompt = step.overwritePrompt;
            TFileDialogAnswer answer;
            const TShown seen = Run(r, step.typed, &answer);
            if (std::exchange(firstRun, false))
                kept = seen.Dialog;
            ASSERT_FALSE(kept.isNull()) << "the dialog is kept once closed";
            EXPECT_EQ(seen.Dialog, kept.data()) << "the dialog is made once, not again for every request";
            const bool named = !step.fileName.empty() && step.fileName.find('*') == AnsiString::npos;
            EXPECT_EQ(FromQString(seen.Name), named ? step.fileName : AnsiString());
            EXPECT_EQ(FromQString(seen.Suffix), step.defaultExt);
            EXPECT_EQ(seen.Filter, ToQString(QtFilterCaption(SplitDialogFilter(kFilter)[step.filterIndex - 1])));
            EXPECT_EQ(seen.ConfirmsOverwrite, step.overwritePrompt);
            EXPECT_EQ(answer.Accepted, !step.typed.isEmpty());
            if (answer.Accepted) {
                EXPECT_EQ(FromQString(QFileInfo(ToQString(answer.FileName)).fileName()),
                          FromQString(step.typed));
                EXPECT_EQ(answer.FilterIndex, step.filterIndex);
            }
        }
    }
}

// Dialogs of other titles are dialogs of their own; a dialog whose window went is made anew.
TEST_F(FileDialogReuse, OtherDialogsAreTheirOwnAndAGoneWindowTakesItsDialogAlong)
{
    const QPointer<QFileDialog> exportDialog = Run(SaveRequest(folder_.path()), "").Dialog;
    ASSERT_FALSE(exportDialog.isNull());
    TShown import = Run(SaveRequest(folder_.path(), "Import Data"), "");
    EXPECT_NE(import.Dialog, exportDialog.data());
    EXPECT_EQ(import.Title, "Import Data");
    EXPECT_EQ(Run(SaveRequest(folder_.path()), "").Dialog, exportDialog.data());

    // Opened over a window of its own, which then goes.
    auto owner = std::make_unique<TForm>(nullptr);
    owner->Show();
    QWidget* ownerWindow = owner->Handle();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (QApplication::activeWindow() != ownerWindow && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const TShown over = Run(SaveRequest(folder_.path(), "Owned"), "");
    ASSERT_EQ(over.Parent, ownerWindow);
    ASSERT_FALSE(over.Dialog.isNull());
    owner.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(over.Dialog.isNull());
    const TShown again = Run(SaveRequest(folder_.path(), "Owned"), "i.txt");
    EXPECT_EQ(again.Title, "Owned");
    EXPECT_EQ(again.Parent, main_->Handle());
}

// A name typed with its completion list open and Enter: the list goes with the dialog, which
// is only hidden, instead of standing over the window until the next click.
TEST_F(FileDialogReuse, TheCompletionListGoesWithTheDialog)
{
    for (const char* name : {"export-a.txt", "export-b.txt"}) {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (int run = 0; run < 2; ++run) {
        TFileDialogWatch watch("export-", true);
        qt_.FileDialog(SaveRequest(folder_.path()));
        ASSERT_TRUE(watch.Seen.Shown);
        ASSERT_FALSE(watch.Seen.Completion.isNull()) << "the list was open at Enter, run " << run;
        EXPECT_FALSE(watch.Seen.Completion->isVisible()) << "run " << run;
    }
}

namespace {

void Touch(const QTemporaryDir& folder, const char* name)
{
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Whether the dialog's model lists Name among the folder's files.
bool Lists(QFileSystemModel& model, const QString& folder, const QString& name)
{
    const QModelIndex parent = model.index(folder);
    for (int row = 0; row < model.rowCount(parent); ++row)
        if (model.fileName(model.index(row, 0, parent)) == name)
            return true;
    return false;
}

}  // namespace

// A dialog only hidden leaves its folder alone: files made meanwhile cost the program nothing.
// Shown again, it lists them and follows the folder again: a file made while it is up appears.
TEST_F(FileDialogReuse, AHiddenDialogLeavesItsFolderAloneUntilShownAgain)
{
    Touch(folder_, "there.txt");
    const QPointer<QFileDialog> dialog = Run(SaveRequest(folder_.path()), "").Dialog;
    ASSERT_FALSE(dialog.isNull());
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The folder is read in the background: its reading, begun while the dialog was up, ends.
    const auto read = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!Lists(*model, folder_.path(), "there.txt") && std::chrono::steady_clock::now() < read)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(Lists(*model, folder_.path(), "there.txt"));
    for (int round = 0; round < 2; ++round) {
        const QString hidden = QString("hidden-%1.txt").arg(round), shown = QString("shown-%1.txt").arg(round);
        Touch(folder_, hidden.toUtf8().constData());
        const auto quiet = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < quiet)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(Lists(*model, folder_.path(), hidden)) << "a hidden dialog read its folder's change, round " << round;

        bool listedHidden = false, listedShown = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        std::function<void()> look = [&] {
            QTimer::singleShot(10, [&] {
                if (QApplication::activeModalWidget() != dialog.data() && std::chrono::steady_clock::now() < deadline)
                    return look();
                if (!listedHidden && (listedHidden = Lists(*model, folder_.path(), hidden)))
                    Touch(folder_, shown.toUtf8().constData());
                listedShown = listedShown || Lists(*model, folder_.path(), shown);
                if ((listedHidden && listedShown) || std::chrono::steady_clock::now() >= deadline)
                    dialog->reject();
                else
                    look();
            });
        };
        look();
        qt_.FileDialog(SaveRequest(folder_.path()));
        EXPECT_TRUE(listedHidden) << "round " << round;
        EXPECT_TRUE(listedShown) << "round " << round;
    }
}
