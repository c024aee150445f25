// The main window: toolbar, object tree on the left, script pages on the right, status
// bar; start-up reads the last choices from the settings file, exit writes them back.
#pragma once

#include "app/common/CurrentConnection.h"
#include "app/common/MainWindow.h"
#include "controls/base/RzPanel.h"
#include "controls/base/RzStatusBar.h"
#include "controls/base/RzToolButton.h"
#include "controls/containers/RzPageControl.h"
#include "controls/containers/RzSplit.h"
#include "controls/containers/RzStatus.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/odbc/DatabaseTraits.h"

#include <functional>
#include <vector>

struct TCatalogListing;

class TfrmMain : public TMainWindow {
public:
    explicit TfrmMain(TComponent* owner);
    ~TfrmMain() override;

    // What the other windows ask of the main window.
    TfraObjectList* ObjectTree() const override { return ObjectList; }
    TSaveDialog* ExportFileDialog() const override { return ExportDialog; }
    AnsiString FileVersion() const override;
    TRzGlyphStatus* gsDBState() const override { return gsDBState_; }
    TRzStatusPane* spMessage() const override { return spMessage_; }
    TRzStatusPane* spDBRow() const override { return spDBRow_; }
    TRzStatusPane* spBack() const override { return spBack_; }
    TRzStatusPane* spEditorPos() const override { return spEditorPos_; }
    TCurrentConnection& Connection() override { return connection_; }
    void ShowDisconnected() override;
    void ShowConnectionState(int ImageIndex, const AnsiString& Hint) override;
    void UpdateConnectionCaption(TObject* Sender) override;
    TIdentifierRules NameRules() override;
    // What sets the connected database apart (its traits' row).
    const TDatabaseTraits& LinkTraits();
    bool OpenScriptPage(const AnsiString& Caption, const AnsiString& FileName, bool NameAfterCaption) override;
    int FindPageByCaption(const AnsiString& Caption) override;
    TfrmScriptEditor* PageByCaption(const AnsiString& Caption) override;

    // Whether the editor of an open page bears Name (in any case).
    bool PageFormNamed(const AnsiString& Name);
    // The text after the last "/" of trim(FileName); '' without one.
    AnsiString ScriptCaptionFromFileName(const AnsiString& FileName);

    TRzToolbar* RzToolbar1;
    TRzToolButton* tbConnect;
    TRzToolButton* tbNew;
    TRzToolButton* tbOpen;
    TRzToolButton* tbLock;
    TRzToolButton* tbAbout;
    TRzToolButton* tbExit;
    TRzPanel* RzPanel2;
    TRzSplitter* RzSplitter1;
    TfraObjectList* ObjectList;
    TRzPanel* panDesktop;
    TRzPageControl* pcPages;
    TRzStatusBar* sbBar;
    TOpenDialog* OpenDialog1;
    TOpenDialog* ImportDialog;
    TSaveDialog* ExportDialog;
    TImageList* ilMain;
    TRzVersionInfo* rvVersion;
    // The window stays above all other windows (the lock button).
    bool StayOnTop = false;

    void FormCreate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void tbConnectClick(TObject* Sender);
    void tbNewClick(TObject* Sender);
    void tbOpenClick(TObject* Sender);
    void tbLockClick(TObject* Sender);
    void tbAboutClick(TObject* Sender);
    void tbExitClick(TObject* Sender);
    void pcPagesClose(TObject* Sender, bool& AllowClose);

    // The object tree's handlers (bound to the frame's tree and buttons at creation).
    void ObjectListtvDBDblClick(TObject* Sender);
    void ObjectListtbRefreshClick(TObject* Sender);
    void ObjectListtvDBClick(TObject* Sender);
    void ObjectListtbStopClick(TObject* Sender);
    void ObjectListtvDBDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void ObjectListtvDBMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    // The commands on the selected table (TreeCommands.cpp). Browse and Edit: a page of its
    // own with the SELECT of all its columns that runs it, or that opens the table for
    // editing. The skeletons: a new page holding the statement. DROP and TRUNCATE: at once
    // after a question.
    void ObjectListtbBrowseClick(TObject* Sender);
    void ObjectListtbEditClick(TObject* Sender);
    void ObjectListmeSelectClick(TObject* Sender);
    void ObjectListmeInsertClick(TObject* Sender);
    void ObjectListmeUpdateClick(TObject* Sender);
    void ObjectListmeDeleteClick(TObject* Sender);
    void ObjectListmeAlterTableClick(TObject* Sender);
    void ObjectListmeCreateIndexClick(TObject* Sender);
    void ObjectListmeDropTable2Click(TObject* Sender);
    void ObjectListmeTruncateTable2Click(TObject* Sender);
    void ObjectListmeDROPTableClick(TObject* Sender);
    void ObjectListmeTruncateTableClick(TObject* Sender);
    // Export and import of the selected table (ExchangeCommands.cpp): the file dialog, then
    // the run through a TObjectThread once the handler has returned.
    void ObjectListtbExportClick(TObject* Sender);
    void ObjectListtbImportClick(TObject* Sender);
    // The runs: the table selected in the tree, the file the dialog names.
    void ExportTables();
    void ImportTables();

    // Thread methods of the tree fills: the whole tree, the selected schema folder, and the
    // selected table's columns, indexes or column details, through the engine of the name.
    void DoFillTreeBDE();
    void DoFillTreeADO();
    void DoFillFolderBDE();
    void DoFillFolderADO();
    void DoFillColumnsBDE();
    void DoFillColumnsADO();
    void DoFillIndexesBDE();
    void DoFillIndexesADO();
    void DoFillColumnDetailsBDE();
    void DoFillColumnDetailsADO();

private:
    TCurrentConnection connection_;
    TRzGlyphStatus* gsDBState_ = nullptr;
    TRzStatusPane* spMessage_ = nullptr;
    TRzStatusPane* spDBRow_ = nullptr;
    TRzStatusPane* spBack_ = nullptr;
    TRzStatusPane* spEditorPos_ = nullptr;

    void RegisterMethods();
    void FindComponents();
    void BindObjectListHandlers();
    // What the window shows of the connection's news: a connect fills the tree through the
    // engine that connected and offers Refresh; a disconnect empties the tree and greys the
    // table commands; a dropped link turns the status glyph.
    void LinkConnected(TObject* Sender);
    void LinkDisconnected(TObject* Sender);
    // Runs the fill of the current engine (DBLink.DBEngine) through a TObjectThread.
    void StartTreeFill(void (TfrmMain::*bde)(), void (TfrmMain::*ado)(), TNotifyEvent onTerminate = nullptr);
    // Closes and opens the current engine's connection again before a refresh. A reopen
    // that fails leaves both engines disconnected, shows why and answers false.
    bool ReconnectEngine();
    bool TreeHasNodes() const;
    // A new tab sheet holding a new page, made ready by Prepare and then made current; raises,
    // leaving no tab and the current page as it was, on a failure.
    TfrmScriptEditor* AddScriptPage(const AnsiString& Caption, const std::function<void(TfrmScriptEditor*)>& Prepare);
    // A page for the selected table holding its SELECT; none without a table node.
    TfrmScriptEditor* OpenTablePage();
    void BindTreeCommands();
    // The table node of the tree's selection; none for the root or a schema folder.
    TTreeNode* SelectedTableNode();
    // The table's columns, and the fields of its first unique index, from the catalog through
    // the engine of DBLink.DBEngine.
    TCatalogListing ListTableColumns(const AnsiString& Name);
    TCatalogListing ListTableKey(TTreeNode* TableNode);
    // A new current page with Caption and no file, holding Lines.
    TfrmScriptEditor* AddSkeletonPage(const AnsiString& Caption, const std::vector<AnsiString>& Lines);
    enum class TSkeletonKind { Select, Insert, Update, Delete, AlterTable, CreateIndex, DropTable, TruncateTable };
    void OpenSkeletonPage(TSkeletonKind Kind);
    // Table's name spelt for a statement; false, after an error box saying why, when the
    // engine cannot tell how its database spells names.
    bool SpeltTableName(TTreeNode* Table, AnsiString& Name);
    // Asks Question (No the default) and on Yes executes Statement; true once it succeeded.
    // A failure is shown with the engine's message.
    bool ExecuteAfterQuestion(const AnsiString& Question, const AnsiString& Statement);
    // The status texts of a page made for editing.
    void ShowEditingStatus();
    // Frees what the window made at start (once, whichever of close and destruction comes first).
    void FreeSharedObjects();
};

// The window caption's start; the file version follows it.
AnsiString MainCaptionPrefix();
