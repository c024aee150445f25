// The object tree frame on the main window's left: the connected database's schemas,
// tables and views, with "Columns" and "Indexs" folders under a table that are filled on
// demand; the list of object names that the script page searches; the stop flag that the
// exporter and importer poll; and the tree commands enabled by the selected node.
#pragma once

#include "platform/ado/ADODB.h"
#include "platform/bde/DBTables.h"
#include "controls/containers/RzPrgres.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/controls/Menus.h"

#include <deque>
#include <memory>
#include <vector>

class TVeskADO;
class TVeskBDE;

// Tree levels and their images in imgLstMenu (selected image = image).
enum TObjectTreeImage {
    oiRoot = 0,
    oiTable = 1,
    oiColumn = 2,
    oiColumnsFolder = 11,
    oiIndexesFolder = 12,
    oiIndex = 13,
    oiIndexField = 14,
    oiKeyIndex = 15,  // options exactly [primary] or exactly [unique]
    oiSchema = 16,
    oiView = 17,
    oiColumnDetail = 19,
    oiNoSchema = 20,
};

inline constexpr const char* ColumnsFolderText = "Columns";
inline constexpr const char* IndexesFolderText = "Indexs";

class TfraObjectList : public TFrame {
public:
    explicit TfraObjectList(TComponent* owner);

    TRzProgressBar* ProgressBar;
    TTreeView* tvDB;
    TToolBar* Tbar;
    TToolButton* tbBrowse;
    TToolButton* tbEdit;
    TToolButton* tbExport;
    TToolButton* tbImport;
    TToolButton* tbStop;
    TToolButton* tbRefresh;
    TPopupMenu* pmMenu;
    TMenuItem* meBrowse;
    TMenuItem* meEdit;
    TMenuItem* meExport;
    TMenuItem* meImport;
    TMenuItem* meTruncateTable;
    TMenuItem* meDROPTable;
    TMenuItem* meNewScript;
    TMenuItem* meSelect;
    TMenuItem* meInsert;
    TMenuItem* meUpdate;
    TMenuItem* meDelete;
    TMenuItem* meDropTable2;
    TMenuItem* meTruncateTable2;
    TMenuItem* meAlterTable;
    TMenuItem* meCreateIndex;
    TImageList* imgLstMenu;
    TTable* BDETable;
    TADOTable* ADOTable;

    // One entry per object of the last whole-tree fill: SCHEMA.NAME, or NAME without schema,
    // upper-cased. The frame keeps it, so a fill still running at exit never meets it freed.
    TStringList* ObjectNames = nullptr;
    // Set by tbStop; polled and cleared by the table export and import.
    bool StopFlag = false;

    // The whole tree (Folder '') or the objects of one schema folder.
    void FillObjectTreeADO(TVeskADO* Engine, const AnsiString& Folder);
    void FillObjectTreeBDE(TVeskBDE* Engine, const AnsiString& Folder);
    // Absolute index of the schema folder whose text is Text (any case); 0 when none.
    int FindSchemaNode(const AnsiString& Text);
    // The schema (a folder) or the schema and name (a table or view) that a node of the
    // fills stands for, exactly as the database holds them, whatever case its text shows;
    // none for any other node.
    static const TCatalogTable* CatalogName(const TTreeNode* Node);

    // These act on the selected node: a "Columns" or "Indexs" folder, or a column.
    void FillColumnsADO(TADOConnection* Connection);
    void FillColumnsBDE(TDatabase* Database);
    void FillIndexesADO(TADOConnection* Connection);
    void FillIndexesBDE(TDatabase* Database);
    void FillColumnDetailsADO(TADOConnection* Connection);
    void FillColumnDetailsBDE(TDatabase* Database);

    // A table's column names and its indexes, read as the fills read them: through the
    // frame's tables on the engine's connection. They raise when the catalog cannot be read.
    void TableColumnsADO(TADOConnection* Connection, const AnsiString& Table, TStrings* Names);
    std::vector<TIndexDef> TableIndexesADO(TADOConnection* Connection, const TTreeNode* TableNode);
    std::vector<TIndexDef> TableIndexesBDE(TDatabase* Database, const TTreeNode* TableNode);

    // A running fill stops at its next step; the caller is about to change the tree.
    void StopFills() { ++fillGeneration_; }

    void tvDBClick(TObject* Sender);
    void tbStopClick(TObject* Sender);
    void tvDBDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void tvDBMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void meTruncateTable2Click(TObject* Sender);

private:
    friend class TFillRun;
    template <class Engine>
    void FillObjectTree(Engine* engine, const AnsiString& folder, const AnsiString& rootName);
    template <class ListNames>
    void FillColumns(const ListNames& listNames);
    template <class ReadIndexes>
    void FillIndexes(const ReadIndexes& readIndexes);
    template <class ReadFieldDefs>
    void FillColumnDetails(const ReadFieldDefs& readFieldDefs);
    void RegisterMethods();
    void FindComponents();
    // The folder of Schema exactly (a folder of an older fill by its text); none when absent.
    TTreeNode* SchemaFolder(TTreeNode* root, const AnsiString& schema);
    TTreeNode* AddCatalogNode(TTreeNode* parent, const AnsiString& text, TCatalogTable name);

    // Each fill takes the next number; one that finds another number current after
    // pumping messages has been overtaken and stops.
    unsigned fillGeneration_ = 0;
    std::unique_ptr<TStringList> objectNames_;
    // The exact names the fills' nodes point to; kept until the next whole-tree fill, so a
    // node of a folder read again never points to a freed name.
    std::deque<TCatalogTable> catalogNames_;
};
