// A script page in the main window, on an engine connected by the test: run a script as the
// user does (Execute, then the run after the handler) and read what the page shows.
#pragma once

#include "ConnectionFixture.h"
#include "app/common/MainState.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "app/utScriptEditor/ScriptState.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/controls/Threads.h"
#include "platform/text/Cp950.h"

#include <QImage>
#include <QWidget>

// Runs Answer once the modal window in Form is up (the window is made after the messages
// pending at the call have been handled).
template <class Form>
void WhenShown(Form*& form, std::function<void()> answer)
{
    QueueInTest([&form, answer] {
        if (form && form->Visible())
            answer();
        else
            WhenShown(form, answer);
    });
}

class ScriptPage : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        main_ = Open();
        frmMain = main_;
        // Shown, so that the grids have cells to paint and to click.
        main_->SetBounds(0, 0, 1000, 700);
        main_->Show();
        GridViewMode = false;
    }
    void TearDown() override
    {
        for (int i = main_->pcPages->PageCount(); i > 0; --i)
            main_->pcPages->CloseActiveTab();
        Application->ProcessMessages();
        frmMain = nullptr;
        MainWindow::TearDown();
    }

    // The SQLite file of the test, connected through the ADO engine as the dialog does.
    void ConnectSQLite(std::initializer_list<AnsiString> statements)
    {
        const AnsiString file = testdb::NewDatabaseFile(Folder() + "demo.db");
        Execute("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file, statements);
        TErrMsg r;
        Current().ADOAccess()->SQLConnection(DatabaseKind::Access, file, "", "", "", 1, "", 0, 60, r);
        ASSERT_EQ(r.Code, 0) << WideToAnsi(r.Message);
        Current().DBLink.DBEngine = "ADO";
    }

    TfrmScriptEditor* NewPage()
    {
        main_->tbNew->Click();
        return CurrentPage();
    }
    TfrmScriptEditor* CurrentPage()
    {
        TRzTabSheet* sheet = main_->pcPages->ActivePage();
        for (int i = 0; sheet && i < sheet->ComponentCount(); ++i)
            if (auto* page = dynamic_cast<TfrmScriptEditor*>(sheet->Components(i)))
                return page;
        return nullptr;
    }

    // The tree as a connection fills it (root, schema folder, table with its Columns folder),
    // with Level's node of the table selected as a click selects it.
    void SelectTreeTable(const AnsiString& schema, const AnsiString& table, int level = 2)
    {
        TTreeNodes* nodes = main_->ObjectList->tvDB->Items();
        TTreeNode* node = nodes->AddChild(nodes->AddChild(nodes->Add(nullptr, "ADO:(1)"), schema), table);
        main_->ObjectList->ObjectNames->Add(table);
        if (level == 3)
            node = nodes->AddChild(node, "Columns");
        main_->ObjectList->tvDB->SetSelected(node);
        main_->ObjectListtvDBClick(nullptr);
    }

    // Types Script and presses Execute; true once the run has written its count line.
    bool Run(TfrmScriptEditor* page, const AnsiString& script)
    {
        page->ScriptEditor->Script->Editor().SetText(script);
        page->ScriptEditor->meMessage->Lines()->Clear();
        page->ScriptEditortbExecuteClick(nullptr);
        return PumpUntil([&] { return Ran(page); });
    }
    static bool Ran(TfrmScriptEditor* page)
    {
        TStrings* lines = page->ScriptEditor->meMessage->Lines();
        if (lines->Count() == 0 || !page->ScriptEditor->tbExecute->Enabled())
            return false;
        const AnsiString last = lines->Strings(lines->Count() - 1);
        return last.starts_with(Ansi("共 ")) || last == Ansi("執行失敗, 沒有查詢結果");
    }
    static std::vector<AnsiString> Messages(TfrmScriptEditor* page)
    {
        std::vector<AnsiString> lines;
        TStrings* m = page->ScriptEditor->meMessage->Lines();
        for (int i = 0; i < m->Count(); ++i)
            lines.push_back(m->Strings(i));
        return lines;
    }
    // The messages without the elapsed-time line, which varies.
    static std::vector<AnsiString> Outcome(TfrmScriptEditor* page)
    {
        std::vector<AnsiString> lines = Messages(page);
        if (lines.size() >= 2 && lines[lines.size() - 2].starts_with(Ansi("花費 ")) &&
            lines[lines.size() - 2].ends_with(Ansi(" 秒.")))
            lines.erase(lines.end() - 2);
        return lines;
    }
    static TDataSet* Shown(TfrmScriptEditor* page) { return page->ScriptEditor->DS->DataSet(); }
    // A client rectangle of Control in the coordinates of its whole window (border included),
    // as a grab of the window holds it.
    static TRect InWindow(TWinControl* control, const TRect& r)
    {
        const QPoint window = control->Handle()->mapToGlobal(QPoint(0, 0));
        return OffsetRect(r, control->ClientOrigin().X - window.x(), control->ClientOrigin().Y - window.y());
    }
    // True when the cell's rectangle holds more than its background colour.
    static bool Inked(const QImage& shot, const TRect& cell)
    {
        const QRgb background = shot.pixel(cell.Left, cell.Top);
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x)
                if (shot.pixel(x, y) != background)
                    return true;
        return false;
    }

    TfrmMain* main_ = nullptr;
};
