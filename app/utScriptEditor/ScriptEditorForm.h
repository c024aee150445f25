// A script page: the form that fills one tab sheet of the main window's page control. It
// holds the script frame and adds what belongs to a page: running the script through the
// engine of the current engine name, showing the result in the data grid or copying it into
// the string grid, timing, Break, editing a table's rows through the column-value editor,
// saving the script, inserting an object name at the caret, and the SQL dialect and
// template file of the connected database.
#pragma once

#include <optional>

#include "app/utScript/ScriptFrame.h"
#include "controls/base/RzPanel.h"
#include "editor/view/SynAutoComplete.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/Forms.h"
#include "platform/text/TextFileEncoding.h"

#include <functional>

// The file name and caption of a script that has no file yet.
AnsiString UntitledScriptName();

class TfrmScriptEditor : public TForm {
public:
    explicit TfrmScriptEditor(TComponent* owner);

    AnsiString FileName;  // the script's file; untitled when empty or UntitledScriptName()
    // How that file was read: one of another encoding than code page 950 is written over
    // (in code page 950) only when the user says so, and then is code page 950.
    TTextFileEncoding ReadEncoding = TTextFileEncoding::Ansi;
    int ReadLost = 0;  // its characters that code page 950 lacks, read as "?"
    // The completion template file of the connected database type, when it exists; empty
    // for a type without templates.
    AnsiString TemplateFile;
    TStrings* Lines() { return &ScriptEditor->Script->Editor().Lines(); }

    TRzPanel* RzPanel1;
    TfraScript* ScriptEditor;
    TSaveDialog* SaveDialog;
    // Completion (ScriptCompletion.cpp): table names on Ctrl+I, code templates on Ctrl+J,
    // and a second template component on Shift+Space with an empty list.
    TSynCompletionProposal* scTableCompletion;
    TSynAutoComplete* sacCodeComplete;
    TSynAutoComplete* SynAutoComplete1;

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // Running (ScriptRun.cpp).
    void ScriptEditortbExecuteClick(TObject* Sender);
    void RunScript();
    void ScriptEditortbBreakClick(TObject* Sender);
    void SQLThreadTerminate(TObject* Sender);
    void ScriptEditortbViewClick(TObject* Sender);
    void DoCopyToStringGrid();
    void CopyDataSetToStringGrid(TStringGrid* Grid, TDataSet* DataSet);
    // The milliseconds by which the string-grid fill hands pending messages to the message
    // loop, once every TDataSet::FetchStepInterval; the tick count when empty (tests set it).
    std::function<uint64_t()> FillClock;

    // Tables and cells (ScriptCells.cpp).
    void OpenTableForEdit();
    void ScriptEditorGridCellClick(TColumn* Column);
    void ScriptEditorGridDblClick(TObject* Sender);
    void ScriptEditorStringGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void ScriptEditorStringGridDblClick(TObject* Sender);
    void TableEditStarted(TDataSet* DataSet);
    void TableEditEnded(TDataSet* DataSet);
    void TableEditError(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action);
    void ScriptEditortnNoteClick(TObject* Sender);

    // Result export (ResultExport.cpp): the rows of the page's result into a file of one of
    // the exchange layouts, asked for by the export button and run once its handler returns.
    void ScriptEditortbExportClick(TObject* Sender);
    void ExportResults();
    // The name of the table this page was made for (browse, edit), without schema and
    // quotes; empty for a script page.
    AnsiString TablePageName();

    // Saving and keys (ScriptEditorForm.cpp).
    void ScriptEditortbSaveClick(TObject* Sender);
    void ScriptEditortbSaveAsClick(TObject* Sender);
    AnsiString SaveScript();
    AnsiString SaveScriptAs();
    void ScriptEditorScriptKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void ScriptEditorScriptStatusChange(TObject* Sender, TSynStatusChanges Changes);
    // The query builder over the current connection (ScriptQueryBuilder.cpp).
    void ScriptEditortbOpenQBClick(TObject* Sender);

private:
    void RegisterMethods();
    void BindFrameEvents();
    void ApplyDatabaseType();
    void MakeCompletion();
    void LoadTemplates();
    // Asks for a file name with Title; False when the user cancels.
    bool AskFileName(const AnsiString& Title);
    void SaveLines();
    bool MayWriteOverFile();
    void ShowPageCaption();
    // The query or action through the engine of the current engine name; answers the count
    // text of a query that opened, nothing when the statement failed.
    std::optional<AnsiString> RunStatement(const AnsiString& Statement, bool Command);
    void AddMessage(const AnsiString& Text);
    void CentreColumnTitles();
    unsigned fillGeneration_ = 0;  // a new run or fill stops the fill before it
    bool fillPending_ = false;     // the run's result goes to the string grid once the run ends
};

extern TfrmScriptEditor* frmScriptEditor;
