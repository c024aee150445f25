#include "MainWindowFixture.h"

#include "app/utObjectList/ObjectListFrame.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "controls/containers/RzTabButtons.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <map>

namespace {

TfrmScriptEditor* EditorOf(TRzTabSheet* page)
{
    for (int i = 0; i < page->ComponentCount(); ++i)
        if (auto* editor = dynamic_cast<TfrmScriptEditor*>(page->Components(i)))
            return editor;
    return nullptr;
}

// A left click as Qt delivers it to the control's window.
void ClickAt(TWinControl* c, TPoint p)
{
    const QPointF local(p.X, p.Y);
    const QPointF global(c->Handle()->mapToGlobal(local.toPoint()));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c->Handle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c->Handle(), &release);
}

}  // namespace

TEST_F(MainWindow, PagesAreSwitchedByTheirTabsAndClosedByTheStripsCloseButton)
{
    TfrmMain* f = Open();
    f->Show();
    f->tbNew->Click();
    f->tbNew->Click();
    Application->ProcessMessages();
    TRzPageControl* pc = f->pcPages;
    EXPECT_EQ(pc->TabStyle(), tsRoundCorners);
    ASSERT_EQ(pc->ActivePageIndex(), 1);
    const TRect first = pc->GetTabRect(0);
    ClickAt(pc, Point((first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2));
    EXPECT_EQ(pc->ActivePageIndex(), 0);
    EXPECT_TRUE(EditorOf(pc->Pages(0))->Showing());
    EXPECT_FALSE(EditorOf(pc->Pages(1))->Showing());

    TRzTabCloseButton* close = pc->CloseButton();
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Showing());
    dialogs.Answer(IDYES);
    ClickAt(close, Point(close->Width() / 2, close->Height() / 2));
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(pc->PageCount(), 1);
    EXPECT_EQ(pc->ActivePageIndex(), 0);  // the one that moved into the first place
    EXPECT_EQ(pc->TabIndex(), 0);
    Application->ProcessMessages();
}

TEST_F(MainWindow, ANewPageIsAnUntitledEditorFillingItsTab)
{
    TfrmMain* f = Open();
    f->Show();
    f->tbNew->Click();
    ASSERT_EQ(f->pcPages->PageCount(), 1);
    TRzTabSheet* page = f->pcPages->ActivePage();
    EXPECT_EQ(page->Caption(), Ansi("未命名"));
    TfrmScriptEditor* editor = EditorOf(page);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->FileName, Ansi("未命名"));
    EXPECT_EQ(editor->Parent(), page);
    EXPECT_EQ(editor->Align(), alClient);
    EXPECT_EQ(editor->BorderStyle(), bsNone);
    EXPECT_TRUE(editor->Showing());
    EXPECT_FALSE(editor->Handle()->isWindow());  // inside the tab, not a window of its own
    EXPECT_EQ(f->spBack()->Text(), Ansi("正常[Ctrl+L]"));
    EXPECT_EQ(f->spMessage()->Text(), "");  // the completion hint needs a connection's tree

    f->ObjectList->tvDB->Items()->Add(nullptr, "BDE:(0)");
    f->tbNew->Click();
    EXPECT_EQ(f->pcPages->PageCount(), 2);
    EXPECT_EQ(f->pcPages->ActivePageIndex(), 1);
    EXPECT_EQ(f->spMessage()->Text(), Ansi("[Ctrl+J] - 使用 Auto Template Completion"));
}

TEST_F(MainWindow, ClosingAPageAsksAndNoKeepsIt)
{
    TfrmMain* f = Open();
    f->tbNew->Click();
    TfrmScriptEditor* editor = EditorOf(f->pcPages->ActivePage());
    TFreeWatch editorWatch(editor);

    dialogs.Answer(IDNO);
    f->pcPages->CloseActiveTab();
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("警告!"));
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("您是否要關閉[未命名]!"));
    EXPECT_EQ(dialogs.Boxes[0].Flags, unsigned(MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2));
    EXPECT_EQ(f->pcPages->PageCount(), 1);
    EXPECT_FALSE(editorWatch.Freed);

    dialogs.Answer(IDYES);
    f->pcPages->CloseActiveTab();
    EXPECT_EQ(f->pcPages->PageCount(), 0);
    EXPECT_TRUE(editorWatch.Freed);
    Application->ProcessMessages();  // the editor's own release finds nothing left to free
}

TEST_F(MainWindow, OpeningAScriptLoadsItUnderItsFileName)
{
    TfrmMain* f = Open();
    const AnsiString script = Folder() + "orders.sql";
    WriteFileBytes(script, "select *\r\nfrom orders\r\n");
    dialogs.AnswerFile({true, script, 1});
    f->tbOpen->Click();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Filter, "*.sql|*.sql|*.*|*.*");
    EXPECT_EQ(dialogs.FileRequests[0].FileName, "*.sql");
    ASSERT_EQ(f->pcPages->PageCount(), 1);
    EXPECT_EQ(f->pcPages->ActivePage()->Caption(), "orders.sql");
    TfrmScriptEditor* editor = EditorOf(f->pcPages->ActivePage());
    EXPECT_EQ(editor->FileName, script);
    // The final line break opens an empty last line, so that saving writes the file back as it was.
    ASSERT_EQ(editor->Lines()->Count(), 3);
    EXPECT_EQ(editor->Lines()->Strings(1), "from orders");

    f->tbOpen->Click();  // cancelled: nothing opens
    EXPECT_EQ(f->pcPages->PageCount(), 1);

    // A file that is gone opens as an untitled page under its name.
    EXPECT_TRUE(f->OpenScriptPage("gone.sql", Folder() + "gone.sql", false));
    EXPECT_EQ(EditorOf(f->pcPages->ActivePage())->FileName, Ansi("未命名"));
}

// Scripts saved by other editors as UTF-8 or UTF-16 open as their text in code page 950;
// what the code page cannot hold is reported, and the highlighter scans what it gets.
TEST_F(MainWindow, AUtf16OrUtf8ScriptOpensAsItsText)
{
    TfrmMain* f = Open();
    auto utf16le = [](std::u16string_view text, bool mark) {
        std::string bytes = mark ? "\xFF\xFE" : "";
        for (char16_t u : text) {
            bytes += static_cast<char>(u & 0xFF);
            bytes += static_cast<char>(u >> 8);
        }
        return bytes;
    };
    struct Case {
        const char* file;
        std::string bytes;
        AnsiString line0, line1;
        const char* report;  // the warning's text, empty when nothing was lost
    } cases[] = {
        {"plain16.sql", utf16le(u"select caf\u00e9 from t\r\n-- \u4e2d\u6587", false), "select caf? from t",
         "-- " + Ansi("中文"), "檔案 [%s] 為 UTF-16LE 文字, 其中 1 個字元無法以 Big5 表示, 已換成 \"?\"!"},
        {"marked16.sql", utf16le(u"select 1\r\nfrom \u5ba2\u6236", true), "select 1", "from " + Ansi("客戶"), ""},
        {"marked8.sql", "\xEF\xBB\xBF" + std::string("select \xE4\xB8\xAD\r\nfrom \xF0\x9F\x98\x80"),
         "select " + Ansi("中"), "from ?", "檔案 [%s] 為 UTF-8 文字, 其中 1 個字元無法以 Big5 表示, 已換成 \"?\"!"},
        // Without a mark, as Linux editors save it: told by its bytes.
        {"plain8.sql", std::string("select \xE4\xB8\xAD\r\nfrom \xF0\x9F\x98\x80"), "select " + Ansi("中"), "from ?",
         "檔案 [%s] 為 UTF-8 文字, 其中 1 個字元無法以 Big5 表示, 已換成 \"?\"!"},
        {"whole8.sql", std::string("select \xE5\xAE\xA2\r\nfrom \xE6\x88\xB6"), "select " + Ansi("客"),
         "from " + Ansi("戶"), ""},
        {"big5.sql", Ansi("select 客\r\nfrom 戶"), "select " + Ansi("客"), "from " + Ansi("戶"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const AnsiString script = Folder() + c.file;
        WriteFileBytes(script, c.bytes);
        dialogs.Boxes.clear();
        ASSERT_TRUE(f->OpenScriptPage(c.file, script, false));
        TfrmScriptEditor* editor = EditorOf(f->pcPages->ActivePage());
        ASSERT_EQ(editor->Lines()->Count(), 2);
        EXPECT_EQ(editor->Lines()->Strings(0), c.line0);
        EXPECT_EQ(editor->Lines()->Strings(1), c.line1);
        if (*c.report) {
            ASSERT_EQ(dialogs.Boxes.size(), 1u);
            EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("警告!"));
            EXPECT_EQ(dialogs.Boxes[0].Text, Format(Ansi(c.report).c_str(), script.c_str()));
        } else {
            EXPECT_TRUE(dialogs.Boxes.empty());
        }
    }
}

// A script read from UTF-8 is written over, in code page 950, only when the user says so:
// No offers another file and leaves the first as it was.
TEST_F(MainWindow, AUtf8ScriptIsWrittenOverOnlyWhenTheUserSaysSo)
{
    TfrmMain* f = Open();
    const AnsiString script = Folder() + "utf8.sql";
    const std::string bytes = "select \xE4\xB8\xAD\r\nfrom \xF0\x9F\x98\x80";
    WriteFileBytes(script, bytes);
    ASSERT_TRUE(f->OpenScriptPage("utf8.sql", script, false));
    TfrmScriptEditor* editor = EditorOf(f->pcPages->ActivePage());
    dialogs.Boxes.clear();

    // No, the default, and the other file's dialog cancelled: nothing is written.
    editor->ScriptEditortbSaveClick(nullptr);
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text,
              Ansi("檔案 [") + script +
                  Ansi("] 讀入時為 UTF-8 文字, 其中 1 個字元無法以 Big5 表示, 已換成 \"?\"。\r\n存檔會以 Big5 (字碼頁 950) "
                       "寫入, 您是否要覆蓋原檔? (否: 另存新檔)"));
    EXPECT_NE(dialogs.Boxes[0].Flags & MB_DEFBUTTON2, 0u);
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Title, Ansi("另儲新檔..."));
    EXPECT_EQ(ReadFileBytes(script), bytes);

    // No, and another file named: that file is written, the first stays.
    dialogs.AnswerFile({true, Folder() + "big5.sql", 1});
    editor->ScriptEditortbSaveClick(nullptr);
    EXPECT_EQ(ReadFileBytes(script), bytes);
    EXPECT_EQ(ReadFileBytes(Folder() + "big5.sql"), "select " + Ansi("中") + "\r\nfrom ?");
    EXPECT_EQ(editor->FileName, Folder() + "big5.sql");

    // Yes writes over the file; it is code page 950 from then on, and asks no more.
    ASSERT_TRUE(f->OpenScriptPage("utf8.sql", script, false));
    editor = EditorOf(f->pcPages->ActivePage());
    dialogs.Boxes.clear();
    dialogs.Answer(IDYES);
    editor->ScriptEditortbSaveClick(nullptr);
    EXPECT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(ReadFileBytes(script), "select " + Ansi("中") + "\r\nfrom ?");
    editor->ScriptEditortbSaveClick(nullptr);
    EXPECT_EQ(dialogs.Boxes.size(), 1u);
}

TEST_F(MainWindow, APageNamedAfterItsCaptionKeepsItAndBearsAValidUniqueName)
{
    TfrmMain* f = Open();
    // Caption as given, and the name the page's editor bears for it.
    const std::pair<const char*, const char*> cases[] = {
        {" Exp_orders_Result ", "Exp_orders_Result"},
        {"Exp_客戶_Result", "Exp______Result"},
        // The trail bytes of 訂 and 貨 are "q" and "f": a name of letters alone would differ.
        {"Exp_訂單_Result", "Exp______Result_2"},
        {"Exp_my table_Result", "Exp_my_table_Result"},
        {"Exp_it's \"q\"_Result", "Exp_it_s__q__Result"},
        {"Exp_dbo.EMP_Result", "Exp_dbo_EMP_Result"},
        {"1st", "_1st"},
        {"Exp_a-b_Result", "Exp_a_b_Result"},
        {"Exp_a_b_Result", "Exp_a_b_Result_2"},
        {"EXP_A+B_RESULT", "EXP_A_B_RESULT_3"},
    };
    int pages = 0;
    for (const auto& [caption, name] : cases) {
        SCOPED_TRACE(caption);
        ASSERT_TRUE(f->OpenScriptPage(Ansi(caption), "", true));
        EXPECT_EQ(f->pcPages->PageCount(), ++pages);
        EXPECT_EQ(f->pcPages->ActivePage()->Caption(), Trim(Ansi(caption)));
        EXPECT_EQ(f->FindPageByCaption(Ansi(caption)), pages - 1);
        EXPECT_EQ(EditorOf(f->pcPages->ActivePage())->Name(), name);
    }
    EXPECT_TRUE(dialogs.Boxes.empty());
    // A name is free again once its page has gone.
    f->pcPages->SetActivePageIndex(1);
    dialogs.Answer(IDYES);
    f->pcPages->CloseActiveTab();
    ASSERT_TRUE(f->OpenScriptPage(Ansi("Exp_貨品_Result"), "", true));
    EXPECT_EQ(EditorOf(f->pcPages->ActivePage())->Name(), "Exp______Result");
}

TEST_F(MainWindow, FindsPagesByCaptionInAnyCaseAndBlanks)
{
    TfrmMain* f = Open();
    ASSERT_TRUE(f->OpenScriptPage("Orders", "", false));
    ASSERT_TRUE(f->OpenScriptPage(Ansi("客戶"), "", false));
    f->pcPages->Pages(1)->SetCaption(Ansi(" 客戶 "));
    const std::pair<const char*, int> cases[] = {
        {"Orders", 0}, {"ORDERS", 0}, {"  orders ", 0}, {"客戶", 1}, {"Order", -1}, {"", -1},
    };
    for (const auto& [caption, index] : cases)
        EXPECT_EQ(f->FindPageByCaption(Ansi(caption)), index) << caption;
}

TEST_F(MainWindow, TakesTheCaptionOfAScriptFromItsFileName)
{
    TfrmMain* f = Open();
    const std::pair<const char*, const char*> cases[] = {
        {"/home/user/orders.sql", "orders.sql"},
        {"  /tmp/腳本/報表.sql ", "報表.sql"},
        {"orders.sql", ""},
        {"/tmp/scripts/", ""},
        {"", ""},
    };
    for (const auto& [fileName, caption] : cases)
        EXPECT_EQ(f->ScriptCaptionFromFileName(Ansi(fileName)), Ansi(caption)) << fileName;
}

namespace {

// The widgets that get a paint event while the event loop runs for Ms milliseconds, with the
// number of paints of each; the script editors (whose caret blinks) are left out, but not
// the page behind them.
std::map<QObject*, int> PaintsWithin(int ms, TRzPageControl* pages)
{
    struct Counter : QObject {
        std::vector<QWidget*> skip;
        std::map<QObject*, int> paints;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* w = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Paint && w && std::find(skip.begin(), skip.end(), w) == skip.end())
                ++paints[o];
            return false;
        }
    } counter;
    for (int i = 0; i < pages->PageCount(); ++i)
        counter.skip.push_back(EditorOf(pages->Pages(i))->ScriptEditor->Script->Handle());
    qApp->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&counter);
    return counter.paints;
}

// Handles messages until half a second passes without a paint, however long a busy machine
// takes to bring the paints a change asked for; says whether there were any.
bool PaintsSettle(TRzPageControl* pages)
{
    bool painted = false;
    for (int round = 0; round < 200; ++round) {
        if (PaintsWithin(500, pages).empty())
            return painted;
        painted = true;
    }
    ADD_FAILURE() << "the pages never came to rest";
    return painted;
}

}  // namespace

TEST_F(MainWindow, AWindowWithAPageOpenComesToRestWithNothingLeftToPaint)
{
    TfrmMain* f = Open();
    f->SetBounds(0, 0, 1000, 700);
    f->Show();
    f->tbNew->Click();
    f->tbNew->Click();
    // Each change paints, then the window rests: half a second without a paint, however long
    // the paints took to come, then a further second without one.
    EXPECT_TRUE(PaintsSettle(f->pcPages));  // the first paints of the new pages
    EXPECT_TRUE(PaintsWithin(1000, f->pcPages).empty()) << "still painting at rest";
    // Switching pages paints once, then rests again.
    f->pcPages->SetActivePageIndex(0);
    PaintsSettle(f->pcPages);
    EXPECT_TRUE(PaintsWithin(1000, f->pcPages).empty()) << "still painting at rest";
    // The caret blinks in the editor that has the focus, and nothing else paints with it.
    TSynEditControl* editor = EditorOf(f->pcPages->Pages(0))->ScriptEditor->Script;
    editor->SetFocus();
    PaintsSettle(f->pcPages);
    EXPECT_TRUE(PaintsWithin(1200, f->pcPages).empty()) << "the caret's blink repaints the page";
}
