// The body of every script page: the SQL editor with its toolbar and find box, the message
// memo, and below a splitter the result area (data grid, string grid, navigator and the
// result buttons). The frame itself does the editor's clipboard, undo and find, takes object-tree
// nodes dropped on the editor and shows memo fields as text in the data grid; the page binds
// the rest.
#pragma once

#include "controls/base/RzEdit.h"
#include "controls/base/RzPanel.h"
#include "controls/base/RzToolButton.h"
#include "controls/base/RzToolbar.h"
#include "controls/base/RzToolbarButton.h"
#include "controls/containers/RzDBGrid.h"
#include "controls/containers/RzDBNav.h"
#include "controls/containers/RzGrids.h"
#include "controls/containers/RzSplit.h"
#include "editor/SynHighlighterSQL.h"
#include "editor/view/SynEditControl.h"
#include "platform/ado/ADODB.h"
#include "platform/bde/DBTables.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"

class TfraScript : public TFrame {
public:
    explicit TfraScript(TComponent* owner);

    TRzSplitter* Splitter;
    TRzPanel* PanelEditor;
    TRzToolbar* RzToolbar1;
    TRzToolButton* tbExecute;
    TRzToolButton* tbOpenQB;
    TRzToolButton* tnNote;
    TRzToolButton* tbSave;
    TRzToolButton* tbSaveAs;
    TRzToolButton* tbUndo;
    TRzToolButton* tbRedo;
    TRzToolButton* tbCopy;
    TRzToolButton* tbCut;
    TRzToolButton* tbPaste;
    TRzEdit* edtFind;
    TRzToolButton* tbFindStr;
    TRzToolButton* tbNextFind;
    TSynEditControl* Script;
    TRzPanel* RzPanel1;
    TMemo* meMessage;
    TRzPanel* PanelGrid;
    TRzPanel* RzPanel2;
    TRzToolbarButton* tbExport;
    TRzToolbarButton* tbBreak;
    TRzToolbarButton* tbView;
    TImageList* ImageList1;
    TPopupMenu* PopupMenu1;
    TRzDBNavigator* DBNavigator;
    TRzDBGrid* Grid;
    TRzStringGrid* StringGrid;
    // Made by the frame itself (the form reader knows no data-access classes).
    TDataSource* DS;
    TDataSource* DS_Null;
    TSynSQLSyn* SynSQLSyn1;
    TADOTable* ADOTable;
    TTable* BDETable;

    void tbCopyClick(TObject* Sender);
    void tbCutClick(TObject* Sender);
    void tbPasteClick(TObject* Sender);
    void tbUndoClick(TObject* Sender);
    void tbRedoClick(TObject* Sender);
    void tbFindStrClick(TObject* Sender);
    void tbNextFindClick(TObject* Sender);
    void edtFindKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);

    // A table, view, column or index of the object tree, or its filled "Columns" folder,
    // dropped on the editor: a name goes to the end of the caret line, the folder's names
    // joined by ", " replace that line.
    void ScriptDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void ScriptDragDrop(TObject* Sender, TObject* Source, int X, int Y);

    // Memo fields show their text in the data grid instead of the type marker.
    void GridDrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
    void GridDrawDataCell(TObject* Sender, const TRect& Rect, TField* Field, TGridDrawState State);
    void GetMemoText(TField* Sender, AnsiString& Text, bool DisplayText);

    // Selects the first match of Text (ASCII letters in any case) from the start or from the
    // caret; answers its line (1-based), or -1 when there is none.
    int FindInEditor(TSynEditControl* Editor, const AnsiString& Text, bool FromCaret);

    // The result bar's buttons stand at its right edge and the navigator at its left: in a
    // narrow page the navigator gives up its spare width (down to its buttons' least) rather
    // than cover the view, break and export buttons.
    void RzPanel2Resize(TObject* Sender);
    // The editor keeps a few lines however small the page: the split's least share follows
    // the toolbar's rows and the message pane.
    void KeepEditorLines(TObject* Sender);

private:
    void RegisterMethods();
    void FindComponents();
    void MakeDataComponents();
    void DrawMemoText(const TRect& Rect, TField* Field);

    int navigatorWidth_ = 0;  // as the form sets it: the most the navigator takes
};
