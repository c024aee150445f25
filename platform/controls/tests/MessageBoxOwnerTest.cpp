// Where the program's Qt message boxes open: owned by the window the user is in, and kept
// above a window that stays on top, so that an error of the connection dialog is never
// hidden behind it.
#include "platform/controls/Forms.h"
#include "platform/controls/QtDialogs.h"
#include "platform/text/Cp950.h"

#include "support/QtBoxWatch.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

// Shows an error box through the Qt dialogs; the watch notes how it came up and answers it.
void ShowErrorBox(bool ownerWindow = true)
{
    TQtDialogs qt;
    qt.MessageBox({Ansi("連接後端資料庫失敗!"), Ansi("SQLConnection() 錯誤!"), MB_OK | MB_ICONSTOP, ownerWindow});
}

bool PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A shown window that has become the active one.
std::unique_ptr<TForm> ActiveForm(bool topMost = false)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetTopMost(topMost);
    form->Show();
    QWidget* w = form->Handle();
    EXPECT_TRUE(PumpUntil([w] { return QApplication::activeWindow() == w; }));
    return form;
}

class MessageBoxOwner : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_ = std::make_unique<TForm>(nullptr);
        Application->SetMainForm(main_.get());
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        main_.reset();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TForm> main_;
};

}  // namespace

TEST_F(MessageBoxOwner, TheActiveWindowOwnsTheBoxAndATopMostOneKeepsItAbove)
{
    main_->Show();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == main_->Handle(); }));
    TQtBoxWatch fromMain;
    ShowErrorBox();
    ASSERT_TRUE(fromMain.Shown);
    EXPECT_EQ(fromMain.Parent, main_->Handle());
    EXPECT_FALSE(fromMain.StaysOnTop);

    // The connection dialog: modeless, topmost, above the shown main form.
    std::unique_ptr<TForm> dialog = ActiveForm(true);
    TQtBoxWatch fromDialog;
    ShowErrorBox();
    ASSERT_TRUE(fromDialog.Shown);
    EXPECT_EQ(fromDialog.Parent, dialog->Handle()) << "not the main form, which lies behind the dialog";
    EXPECT_TRUE(fromDialog.StaysOnTop);

    // The box without an owner window still comes above the topmost dialog.
    TQtBoxWatch ownerless;
    ShowErrorBox(false);
    ASSERT_TRUE(ownerless.Shown);
    EXPECT_EQ(ownerless.Parent, nullptr);
    EXPECT_TRUE(ownerless.StaysOnTop);
}

TEST_F(MessageBoxOwner, AModalDialogOwnsTheBoxesItsHandlersShow)
{
    main_->Show();
    std::unique_ptr<TForm> modeless = ActiveForm();
    TForm modal(nullptr);
    TQtBoxWatch fromModal;
    QTimer::singleShot(0, [&] {
        ShowErrorBox();
        modal.SetModalResult(mrOk);
    });
    modal.ShowModal();
    ASSERT_TRUE(fromModal.Shown);
    EXPECT_EQ(fromModal.Parent, modal.Handle());
    EXPECT_FALSE(fromModal.StaysOnTop);
}

TEST_F(MessageBoxOwner, WithNoWindowShownTheBoxHasNoOwner)
{
    TQtBoxWatch shown;
    ShowErrorBox();
    ASSERT_TRUE(shown.Shown);
    EXPECT_EQ(shown.Parent, nullptr);
    EXPECT_FALSE(shown.StaysOnTop);
}
