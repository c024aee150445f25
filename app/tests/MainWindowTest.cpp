#include "MainWindowFixture.h"

#include "app/common/MainGlyphs.h"
#include "app/utAbout/AboutBox.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/VeskINI.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace {

struct ButtonCase {
    const char* name;
    const char* caption;  // UTF-8
    const char* hint;
    int image;
};

}  // namespace

TEST_F(MainWindow, ReadsItsToolbarFromTheFormFile)
{
    TfrmMain* f = Open();
    const ButtonCase expected[] = {
        {"tbConnect", "DB連接", "Connect DB", 2},
        {"RzSpacer1", "", "", -1},
        {"tbNew", "新建 Script", "New SQL Script", 4},
        {"tbOpen", "開啟 Script", "Open SQL Script", 5},
        {"RzSpacer2", "", "", -1},
        {"tbLock", "保持最上層", "Always on top", 0},
        {"tbAbout", "關於...", "About Vesk DB Navigator...", 6},
        {"RzSpacer3", "", "", -1},
        {"tbExit", "離開", "Exit", 7},
    };
    ASSERT_EQ(f->RzToolbar1->ControlCount(), static_cast<int>(std::size(expected)));
    EXPECT_TRUE(f->RzToolbar1->ShowButtonCaptions());
    EXPECT_EQ(f->RzToolbar1->ButtonLayout(), blGlyphTop);
    EXPECT_EQ(f->RzToolbar1->Images(), f->ilMain);
    int left = -1;
    for (const ButtonCase& c : expected) {
        SCOPED_TRACE(c.name);
        auto* control = dynamic_cast<TControl*>(f->FindComponent(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Parent(), f->RzToolbar1);
        EXPECT_GT(control->Left(), left);  // in the order listed
        left = control->Left();
        if (c.image < 0) {
            EXPECT_NE(dynamic_cast<TRzSpacer*>(control), nullptr);
            continue;
        }
        auto* b = dynamic_cast<TRzToolButton*>(control);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Caption(), Ansi(c.caption));
        EXPECT_EQ(b->Hint(), c.hint);
        EXPECT_EQ(b->ImageIndex(), c.image);
        EXPECT_TRUE(b->ShowCaption());
        // As wide as the toolbar's buttons, or as the caption needs.
        EXPECT_GE(b->Width(), f->RzToolbar1->ButtonWidth());
        EXPECT_EQ(b->Height(), f->RzToolbar1->ButtonHeight());
    }
}

TEST_F(MainWindow, ReadsItsPanesStatusBarAndDialogsFromTheFormFile)
{
    TfrmMain* f = Open();
    EXPECT_EQ(f->Name(), "frmMain");
    EXPECT_EQ(f->WindowState(), wsMaximized);
    EXPECT_EQ(f->Caption(), "Vesk DB Navigator Import/Export version 1.0.0.0");

    // The splitter holds the tree on its left and the pages on its right.
    EXPECT_EQ(f->RzPanel2->Parent(), f->RzSplitter1->UpperLeftPane());
    EXPECT_EQ(f->panDesktop->Parent(), f->RzSplitter1->LowerRightPane());
    EXPECT_EQ(f->RzSplitter1->Position(), 271);
    EXPECT_EQ(f->RzSplitter1->SplitterWidth(), 7);
    EXPECT_TRUE(f->RzSplitter1->HotSpotVisible());
    EXPECT_EQ(f->RzPanel2->Width(), 271);
    EXPECT_EQ(f->ObjectList->Parent(), f->RzPanel2);
    EXPECT_EQ(f->ObjectList->tvDB->Items()->Count(), 0);
    EXPECT_EQ(f->pcPages->Parent(), f->panDesktop);
    EXPECT_EQ(f->panDesktop->Align(), alClient);
    EXPECT_EQ(f->pcPages->PageCount(), 0);
    EXPECT_TRUE(f->pcPages->ShowCloseButton());

    EXPECT_EQ(f->gsDBState()->Parent(), f->sbBar);
    EXPECT_EQ(f->gsDBState()->Images(), f->ilMain);
    EXPECT_EQ(f->gsDBState()->ImageIndex(), giNotConnected);
    EXPECT_EQ(f->gsDBState()->Hint(), Ansi("尚未與DB連線"));
    // Left to right: glyph, message, rows, selection mode, editor position; the message
    // pane takes what the others leave.
    f->SetClientWidth(900);
    ASSERT_EQ(f->sbBar->Width(), 900);
    const TControl* order[] = {f->gsDBState(), f->spMessage(), f->spDBRow(), f->spBack(), f->spEditorPos()};
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(order[i]->Left(), order[i - 1]->Left() + order[i - 1]->Width()) << i;
    EXPECT_EQ(f->spMessage()->Width(), f->sbBar->ClientWidth() - 24 - 140 - 110 - 110);
    EXPECT_EQ(f->spEditorPos()->Left() + f->spEditorPos()->Width(), f->sbBar->ClientRect().Right);
    f->spDBRow()->SetText("12345");
    EXPECT_EQ(f->spMessage()->Left() + f->spMessage()->Width(), f->spDBRow()->Left());
    EXPECT_LT(f->spDBRow()->Width(), 140);
    // A count, then none (its default width), then a longer one: the panes keep their order.
    for (const char* count : {"4", "", "2000", "", "1234567890123", "7"}) {
        f->spDBRow()->SetText(count);
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(order[i]->Left(), order[i - 1]->Left() + order[i - 1]->Width()) << count << " " << i;
    }

    EXPECT_EQ(f->OpenDialog1->FileName, "*.sql");
    EXPECT_EQ(f->OpenDialog1->Filter, "*.sql|*.sql|*.*|*.*");
    EXPECT_EQ(f->ImportDialog->Filter, "*.txt|*.txt|*.csv|*.csv|*.sql|*.sql|*.*|*.*");
    EXPECT_EQ(f->ImportDialog->Title, "Import Data ...");
    EXPECT_EQ(f->ExportDialog->Filter, "*.txt|*.txt|*.csv|*.csv|*.sql|*.sql|*.*|*.*");
    EXPECT_EQ(f->ExportDialog->Title, "Export Data ...");
}

TEST_F(MainWindow, DrawsADistinctGlyphForEveryImageItUses)
{
    TfrmMain* f = Open();
    ASSERT_EQ(f->ilMain->Count(), MainGlyphCount);
    EXPECT_EQ(f->ilMain->Width(), 16);
    EXPECT_EQ(f->ilMain->Height(), 16);
    std::vector<QImage> seen;
    for (int i : {0, 1, 2, 4, 5, 6, 7, 9, 10}) {
        SCOPED_TRACE(i);
        const QImage& glyph = f->ilMain->Image(i);
        int opaque = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                opaque += qAlpha(glyph.pixel(x, y)) == 255;
        // A picture, not a filled square and not an empty cell.
        EXPECT_GT(opaque, 30);
        EXPECT_LT(opaque, 16 * 16);
        for (const QImage& other : seen)
            EXPECT_NE(glyph, other);
        seen.push_back(glyph);
    }
}

// The windows its start-up makes find it, and none finds it once it is freed; each window
// has a connection of its own.
TEST_F(MainWindow, IsTheMainWindowFromItsMakingUntilItIsFreed)
{
    TfrmMain* first = Open();
    EXPECT_EQ(frmMain, first);
    Current().DBLink.AliasName = "First";
    delete first;
    form_ = nullptr;
    EXPECT_EQ(frmMain, nullptr);
    TfrmMain* second = Open();
    EXPECT_EQ(frmMain, second);
    EXPECT_EQ(Current().DBLink.AliasName, "");
}

TEST_F(MainWindow, StartsWithTheDefaultsWhenThereIsNoSettingsFile)
{
    // Nothing of a window closed before is left over.
    Open();
    Current().DBLink.AliasName = "Left over";
    Current().DBLink.ConnectString = "Provider=x";
    delete form_;
    AppClosing = true;
    Open();
    EXPECT_EQ(AppPath, Folder());
    ASSERT_NE(IniFile, nullptr);
    EXPECT_EQ(IniFile->FileName(), Settings());
    EXPECT_EQ(Current().DBLink.DBEngine, "BDE");
    EXPECT_EQ(Current().DBLink.AliasName, "");
    EXPECT_EQ(Current().DBLink.ConnectString, "");
    EXPECT_EQ(Current().DBLink.ExportDBType, 0);
    EXPECT_FALSE(Current().DBLink.SavePassword);
    EXPECT_FALSE(AppClosing);
    EXPECT_FALSE(form_->StayOnTop);
    // Both engines are there, not connected, keeping only their error log.
    ASSERT_NE(Current().BDEAccess(), nullptr);
    ASSERT_NE(Current().ADOAccess(), nullptr);
    EXPECT_FALSE(Current().BDEAccess()->IsConnected());
    EXPECT_FALSE(Current().ADOAccess()->IsConnected());
    EXPECT_TRUE(Current().BDEAccess()->LogErrors && Current().ADOAccess()->LogErrors);
    EXPECT_FALSE(Current().BDEAccess()->ShowErrorBox || Current().ADOAccess()->ShowErrorBox);
    // Reading creates nothing: the first connect writes the file.
    EXPECT_FALSE(FileExists(Settings()));
}

TEST_F(MainWindow, StartsWithTheEngineAliasAndLinkOfTheSettingsFile)
{
    WriteFileBytes(Settings(), "[OnLoad]\r\nSavePassword = 1\r\nDBEngine = ado \r\nAliasName = Sales\r\nExportDBType = 1\r\n\r\n"
                               "[ADO-Link]\r\nSales = Provider=SQLOLEDB.1;Data Source=(local)\r\n");
    Open();
    EXPECT_EQ(Current().DBLink.DBEngine, "ADO");
    EXPECT_EQ(Current().DBLink.AliasName, "Sales");
    EXPECT_EQ(Current().DBLink.ConnectString, "Provider=SQLOLEDB.1;Data Source=(local)");
    EXPECT_EQ(Current().DBLink.ExportDBType, 1);
    EXPECT_TRUE(Current().DBLink.SavePassword);
    delete form_;

    WriteFileBytes(Settings(), "[OnLoad]\r\nAliasName = DB1\r\n\r\n[BDE-Link]\r\nDB1 = srv<,>db<,>scott<,>tiger<,>/data\r\n");
    Open();
    EXPECT_EQ(Current().DBLink.DBEngine, "BDE");
    const TDBLink& DBLink = Current().DBLink;
    EXPECT_EQ(DBLink.Server + "|" + DBLink.Database + "|" + DBLink.User + "|" + DBLink.Password + "|" + DBLink.Location,
              "srv|db|scott|tiger|/data");
    EXPECT_EQ(Current().DBLink.ConnectString, "");
}

TEST_F(MainWindow, TheLockButtonKeepsTheWindowOnTopAndBack)
{
    TfrmMain* f = Open();
    f->tbLock->Click();
    EXPECT_TRUE(f->StayOnTop);
    EXPECT_TRUE(f->TopMost());
    EXPECT_EQ(f->tbLock->ImageIndex(), 1);
    EXPECT_EQ(f->tbLock->Hint(), Ansi("回復為Normal"));
    f->tbLock->Click();
    EXPECT_FALSE(f->StayOnTop);
    EXPECT_FALSE(f->TopMost());
    EXPECT_EQ(f->tbLock->ImageIndex(), 0);
    EXPECT_EQ(f->tbLock->Hint(), Ansi("保持在最上層"));
}

TEST_F(MainWindow, AfterATreeFillTheRootAndCaptionNameEngineAndAlias)
{
    TfrmMain* f = Open();
    const AnsiString base = f->Caption();
    TTreeNodes* nodes = f->ObjectList->tvDB->Items();
    TTreeNode* root = nodes->Add(nullptr, "BDE:(2)");
    nodes->AddChild(root, "DBO");
    nodes->AddChild(root, "My Schema");
    Current().DBLink.AliasName = "Sales";

    Current().DBLink.DBEngine = "BDE";
    f->UpdateConnectionCaption(nullptr);
    EXPECT_EQ(root->Text(), "BDE:Sales(2)");
    EXPECT_EQ(f->Caption(), base + " [BDE : Sales]");

    Current().DBLink.DBEngine = "ADO";
    f->UpdateConnectionCaption(nullptr);
    EXPECT_EQ(root->Text(), "ADO:Sales(2)");
    EXPECT_EQ(f->Caption(), base + " [ADO : Sales]");

    Current().DBLink.DBEngine = "ODBC";
    f->UpdateConnectionCaption(nullptr);
    EXPECT_EQ(root->Text(), "ADO:Sales(2)");
    EXPECT_EQ(f->Caption(), base + " [ADO : Sales]");
}

TEST_F(MainWindow, TheAboutButtonShowsOneAboutBoxWithTheVersion)
{
    TfrmMain* f = Open();
    Application->SetMainForm(f);
    f->tbAbout->Click();
    f->tbAbout->Click();
    int boxes = 0;
    for (int i = 0; i < Application->ComponentCount(); ++i)
        boxes += dynamic_cast<TAboutBox*>(Application->Components(i)) != nullptr;
    EXPECT_EQ(boxes, 1);
    auto* about = dynamic_cast<TAboutBox*>(Application->FindComponent("AboutBox"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    EXPECT_TRUE(about->TopMost());
    EXPECT_EQ(about->Caption(), "About...");
    EXPECT_EQ(about->Version->Caption(), "\r\n  Version : 1.0.0.0");

    TFreeWatch watch(about);
    about->Close();
    EXPECT_TRUE(PumpUntil([&] { return watch.Freed; }));
}

namespace {

// The open dialog as the user cancels it with Escape: like a real modal window it takes the
// mouse from the toolbar, which is told the mouse left and sees none of its moves.
class CancelledOpenDialog : public TScriptedDialogs {
public:
    explicit CancelledOpenDialog(QWidget* bar) : bar_(bar) {}
    TFileDialogAnswer FileDialog(const TFileDialogRequest& request) override
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(bar_, &leave);
        return TScriptedDialogs::FileDialog(request);
    }

private:
    QWidget* bar_;
};

}  // namespace

TEST_F(MainWindow, TheOpenButtonIsNotLitAfterItsDialogOnceTheMouseHasLeftIt)
{
    TfrmMain* f = Open();
    f->SetBounds(0, 0, 1000, 700);
    f->Show();
    QWidget* bar = f->RzToolbar1->Handle();
    const auto mouse = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    TRzToolButton* open = f->tbOpen;
    const QRect face(open->Left(), open->Top(), open->Width(), open->Height());
    const QPoint over(open->Left() + 10, open->Top() + 10), away(bar->width() - 20, 10);
    const auto look = [bar, face] { return bar->grab(face).toImage().convertToFormat(QImage::Format_RGB32); };
    CancelledOpenDialog dialog(bar);
    const QImage unlit = look();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        QCursor::setPos(bar->mapToGlobal(over));
        mouse(QEvent::MouseMove, over, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, over, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, over, Qt::NoButton);
        EXPECT_EQ(dialog.FileRequests.size(), static_cast<size_t>(pass + 1));
        // Still under the mouse once the dialog has gone: lit.
        EXPECT_TRUE(open->MouseInside());
        EXPECT_NE(look(), unlit);
        QCursor::setPos(bar->mapToGlobal(away));
        mouse(QEvent::MouseMove, away, Qt::NoButton);
        EXPECT_FALSE(open->MouseInside());
        EXPECT_EQ(look(), unlit);
    }
}
