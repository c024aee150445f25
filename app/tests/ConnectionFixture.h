// The main window with the connection dialog at hand: connecting through the dialog as the
// user does, finding tree nodes by their texts, double-clicking them, and reading the
// enabled tree commands. Database objects are made by the test on a connection of its own.
#pragma once

#include "MainWindowFixture.h"
#include "app/utDBSource/DBSourceForm.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "platform/ado/ADODB.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"

#include <unistd.h>

#include <filesystem>
#include <initializer_list>

// A value in an ADO connection string, quoted so that ";", "=" and quotes stay in it.
inline AnsiString Quoted(const std::string& value)
{
    AnsiString out = "\"";
    for (char c : value)
        out += c == '"' ? AnsiString("\"\"") : AnsiString(1, c);
    return out + "\"";
}

// Names of this process's own objects, so that runs sharing a server never meet.
inline AnsiString BrName(const char* base) { return AnsiString("br_") + base + "_" + std::to_string(getpid()); }

// Runs statements on a connection of the test's own.
inline void Execute(const AnsiString& connectionString, std::initializer_list<AnsiString> statements)
{
    TADOConnection connection;
    connection.LoginPrompt = false;
    connection.SetConnectionString(connectionString);
    connection.Open();
    for (const AnsiString& sql : statements)
        connection.Execute(sql);
}

// The dated error log of the working folder, whatever today's date.
inline std::string ErrorLog(const AnsiString& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("SYS") && entry.path().extension() == ".LOG")
            all += ReadFileBytes(entry.path().string());
    return all;
}

class ConnectionDialog : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        main_ = Open();
        frmMain = main_;
        Application->SetMainForm(main_);
    }
    void TearDown() override
    {
        delete frmDBSource;
        frmMain = nullptr;
        MainWindow::TearDown();
    }

    TfraObjectList* Tree() const { return main_->ObjectList; }

    TfrmDBSource* ShowDialog()
    {
        main_->tbConnect->Click();
        return frmDBSource;
    }
    // Fills the ADO page and clicks Connect; true when the dialog went away after the fill.
    bool ConnectADO(const AnsiString& link, const AnsiString& connectString)
    {
        TfrmDBSource* dialog = ShowDialog();
        dialog->pcLink->SetActivePage(dialog->tsADO);
        dialog->cbADOAliasList->SetText(link);
        dialog->edtConnectString->SetText(connectString);
        return ClickConnect(dialog, "ADO : " + link);
    }
    // After the fill the dialog is freed and the caption names the connection.
    bool ClickConnect(TfrmDBSource* dialog, const AnsiString& captionEnd)
    {
        TFreeWatch watch(dialog);
        dialog->tbConnect->Click();
        if (dialog->Visible())
            return false;
        return PumpUntil([&] { return watch.Freed && main_->Caption().ends_with(" [" + captionEnd + "]"); });
    }

    // The node reached from the root through children of these texts; none when absent.
    TTreeNode* Node(std::initializer_list<AnsiString> path) const
    {
        TTreeNode* node = Tree()->tvDB->Items()->GetFirstNode();
        for (const AnsiString& text : path) {
            TTreeNode* child = node ? node->GetFirstChild() : nullptr;
            while (child && child->Text() != text)
                child = child->GetNextSibling();
            node = child;
        }
        return node;
    }
    static std::vector<AnsiString> Texts(const TTreeNode* node)
    {
        std::vector<AnsiString> texts;
        for (int i = 0; node && i < node->Count(); ++i)
            texts.push_back(node->Item(i)->Text());
        return texts;
    }
    static std::vector<int> Images(const TTreeNode* node)
    {
        std::vector<int> images;
        for (int i = 0; node && i < node->Count(); ++i)
            images.push_back(node->Item(i)->ImageIndex());
        return images;
    }
    // Double-clicks the node and waits until Done (the fill runs after the handler).
    bool DoubleClick(TTreeNode* node, const std::function<bool()>& done = [] { return true; })
    {
        Tree()->tvDB->SetSelected(node);
        main_->ObjectListtvDBDblClick(Tree()->tvDB);
        return PumpUntil(done);
    }
    // Selects the node as a click does; the tree commands, in a fixed order, as "1" and "0".
    std::string CommandsFor(TTreeNode* node)
    {
        Tree()->tvDB->SetSelected(node);
        main_->ObjectListtvDBClick(Tree()->tvDB);
        return Commands();
    }
    // The tree commands as they stand, in that order.
    std::string Commands() const
    {
        TfraObjectList* t = Tree();
        std::string s;
        for (TControl* c : {static_cast<TControl*>(t->tbBrowse), static_cast<TControl*>(t->tbEdit),
                            static_cast<TControl*>(t->tbExport), static_cast<TControl*>(t->tbImport),
                            static_cast<TControl*>(t->tbRefresh)})
            s += c->Enabled() ? '1' : '0';
        for (TMenuItem* m : {t->meBrowse, t->meExport, t->meImport, t->meEdit, t->meTruncateTable, t->meDROPTable,
                             t->meNewScript, t->meDropTable2, t->meTruncateTable2, t->meAlterTable, t->meCreateIndex})
            s += m->Enabled() ? '1' : '0';
        return s;
    }

    TfrmMain* main_ = nullptr;
};
