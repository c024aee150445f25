#include "MainWindowFixture.h"

#include "core/utCommon/VeskINI.h"
#include "platform/text/Cp950.h"

#include <sys/stat.h>

namespace {

unsigned Mode(const AnsiString& fileName)
{
    struct stat st {};
    ::stat(fileName.c_str(), &st);
    return st.st_mode & 07777;
}

// Closing the main form terminates its application object for good, and every later modal
// window of the test program would then close at once. A test that closes the main form
// closes it on an application object of its own; the shared one comes back afterwards.
class TOwnApplication {
public:
    TOwnApplication() : own_(std::make_unique<TApplication>(argc_, nullptr)) {}
    ~TOwnApplication()
    {
        own_.reset();
        Application = shared_;
        Screen = screen_;
    }

private:
    TApplication* shared_ = Application;
    TScreen* screen_ = Screen;
    int argc_ = 0;
    std::unique_ptr<TApplication> own_;
};

}  // namespace

TEST_F(MainWindow, ExitAsksAndNoKeepsTheWindow)
{
    TfrmMain* f = Open();
    f->Show();
    f->tbNew->Click();
    dialogs.Answer(IDNO);
    f->tbExit->Click();
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("警告"));
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("您確定要離開此系統!"));
    EXPECT_EQ(dialogs.Boxes[0].Flags, unsigned(MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2));
    EXPECT_FALSE(AppClosing);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->pcPages->PageCount(), 1);
    EXPECT_NE(IniFile, nullptr);
    Application->ProcessMessages();
    EXPECT_FALSE(watch_->Freed);
}

TEST_F(MainWindow, ExitClosesEveryPageWithoutAskingWritesTheSettingsAndShutsDown)
{
    const TOwnApplication application;
    WriteFileBytes(Settings(),
                   "[OnLoad]\r\nSavePassword = 0\r\nDBEngine = ADO\r\nAliasName = Sales\r\n\r\n"
                   "[ADO-Link]\r\nSales = Provider=SQLOLEDB.1;Data Source=(local)\r\n",
                   TFileAccess::OwnerOnly);
    TfrmMain* f = Open();
    Application->SetMainForm(f);
    f->Show();
    f->tbNew->Click();
    f->tbNew->Click();
    // What a connect with the password to be saved leaves behind.
    Current().DBLink.SavePassword = true;
    Current().DBLink.Password = "pw";

    dialogs.Answer(IDYES);
    f->tbExit->Click();

    EXPECT_EQ(dialogs.Boxes.size(), 1u);  // the exit question only
    EXPECT_TRUE(AppClosing);
    EXPECT_EQ(f->pcPages->PageCount(), 0);
    EXPECT_EQ(ReadFileBytes(Settings()),
              "[OnLoad]\r\nSavePassword = 1\r\nDBEngine = ADO\r\nAliasName = Sales\r\nPassword = pw\r\n\r\n"
              "[ADO-Link]\r\nSales = Provider=SQLOLEDB.1;Data Source=(local)\r\n");
    EXPECT_EQ(Mode(Settings()), 0600u);  // it holds a password
    EXPECT_EQ(IniFile, nullptr);
    EXPECT_EQ(Current().ADOAccess(), nullptr);
    EXPECT_EQ(Current().BDEAccess(), nullptr);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(PumpUntil([this] { return watch_->Freed; }));
}

TEST_F(MainWindow, ExitWithoutAnAliasWritesNothing)
{
    TfrmMain* f = Open();
    dialogs.Answer(IDYES);
    f->Close();
    EXPECT_FALSE(FileExists(Settings()));
    EXPECT_TRUE(PumpUntil([this] { return watch_->Freed; }));
}
