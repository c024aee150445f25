// The builder window: the table list, the design area, the column grid, the SQL text and
// the result grid under a toolbar (new, open and save a query file, generate and run the
// SQL, save the result, OK and Cancel). It is read from QBForm.vfm; the area and the grid
// are made in code, as they show the window's design.
#pragma once

#include "controls/base/RzToolbar.h"
#include "controls/base/RzToolbarButton.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "querybuilder/QBArea.h"
#include "querybuilder/QBGrid.h"
#include "querybuilder/QBuilderFile.h"

class TOQBuilderDialog;

inline constexpr const char* SQBuilderCaption = "QBuilder";

class TOQBForm : public TForm, public TOQBQueryFileHost {
public:
    TOQBForm(TComponent* owner, TOQBEngine& engine);
    ~TOQBForm() override;

    TOQBuilderDialog* QBDialog = nullptr;
    TOQBDesign Model;
    TOQBArea* QBArea;
    TOQBGrid* QBGrid;

    TPanel* QBPanel;
    TRzToolbar* RzToolbar1;
    TRzToolbarButton *tbDB, *tbNew, *tbOpen, *tbSave, *tbPages, *tbTables, *tbSQL, *tbResults, *tbSaveResults;
    TRzToolbarButton *RzToolbarButton10, *RzToolbarButton11, *RzToolbarButton12;
    TRzSpacer *RzSpacer1, *RzSpacer2, *RzSpacer3, *RzSpacer4;
    TImageList* ToolImages;
    TListBox* QBTables;
    TSplitter *VSplitter, *HSplitter;
    TPageControl* Pages;
    TTabSheet *TabColumns, *TabSQL, *TabResults;
    TMemo* MemoSQL;
    TDBGrid* ResDBGrid;
    TDataSource* ResDataSource;
    TPopupMenu *mnuTbl, *mnuShow, *mnuSort, *mnuFunc, *mnuGroup;

    void SelectDatabase();
    // The query-file host: clearing, the panes, the database and the table windows.
    void ClearModel() override;
    void ApplyLayout(const TOQBWindowLayout& layout) override;
    void OpenDatabase() override;
    const TOQBDesignTable* ActivateTable(const AnsiString& name, int left, int top) override;
    TOQBWindowLayout Layout() const;

    void tbDBClick(TObject* Sender);
    void tbNewClick(TObject* Sender);
    void tbOpenClick(TObject* Sender);
    void tbSaveClick(TObject* Sender);
    void tbPagesClick(TObject* Sender);
    void tbTablesClick(TObject* Sender);
    void tbSQLClick(TObject* Sender);
    void tbResultsClick(TObject* Sender);
    void tbSaveResultsClick(TObject* Sender);
    void RzToolbarButton10Click(TObject* Sender);
    void RzToolbarButton11Click(TObject* Sender);
    void RzToolbarButton12Click(TObject* Sender);
    void mnuRemoveClick(TObject* Sender);
    void mnuShowClick(TObject* Sender);
    void mnuSortClick(TObject* Sender);
    void mnuFunctionClick(TObject* Sender);
    void mnuGroupClick(TObject* Sender);

private:
    // Gives the toolbar's buttons their glyphs, drawn by the program.
    void LoadGlyphs();
    // Without a window manager a window keeps the size it asks for: the window never asks
    // for more than the screen's work area, and a maximized one asks for all of it.
    void FitToScreen();
    // Shows or hides a pane with its splitter; the splitter's tag keeps its place meanwhile.
    void SetPaneShown(TControl* pane, TSplitter* splitter, bool shown);
};
