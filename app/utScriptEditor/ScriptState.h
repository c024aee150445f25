// The state that all script pages share (one copy for the program, main thread only): the
// result sets of the last run, the break flag, the grid view, the edit state, the last
// clicked cells and the caret.
#pragma once

#include "platform/ado/ADODB.h"
#include "platform/bde/DBTables.h"

#include <memory>

extern std::unique_ptr<TQuery> ScriptQuery;             // the BDE result set of the last run
extern std::unique_ptr<TADODataSet> ScriptADODataSet;   // the ADO result set of the last run
extern bool BreakRequested;   // Break was pressed; polled by the string-grid fill and the export
extern bool GridViewMode;     // the view chosen last, which a new page takes: True string grid
extern bool PageViewMode;     // the view last applied by a view toggle: False DB grid, True string grid
extern bool GridEditing;      // a row of a page's edited table is in edit or insert state
extern int ClickedFieldIndex; // column of the DB-grid cell last clicked
extern int StringGridCol, StringGridRow;  // string-grid cell last selected
extern int CaretLine, CaretChar;          // caret of the last editor status change (1-based)

// Frees the shared result sets of the last run. One that a walk still pins (a string-grid fill
// or an export pumping messages) is only taken out of the shared variables, and goes when the
// last pin on it is released, so the walk never reads a freed result.
void FreeScriptResults();

// Keeps a data set alive for a walk that pumps messages.
class TScriptResultPin {
public:
    explicit TScriptResultPin(const TDataSet* DataSet);
    ~TScriptResultPin();
    TScriptResultPin(const TScriptResultPin&) = delete;
    TScriptResultPin& operator=(const TScriptResultPin&) = delete;

private:
    const TDataSet* dataSet_;
};

// True while a run of some page is under way (it pumps messages, so another page's Execute
// could otherwise start a second run inside it).
extern bool ScriptRunning;
