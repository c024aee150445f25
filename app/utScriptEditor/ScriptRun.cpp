// Running a page's script: Execute and Break, the run itself through the engine of the
// current engine name, the grid view toggle and the string-grid fill.
#include "app/common/CurrentConnection.h"
#include "app/common/FailureLog.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "app/utScript/ScriptGlyphs.h"
#include "app/utScriptEditor/ResultCells.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "app/utScriptEditor/ScriptState.h"
#include "app/utScriptEditor/ScriptStatement.h"
#include "app/utScriptEditor/ScriptThreads.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/MessageBoxes.h"
#include "platform/classes/LiveReference.h"
#include "platform/odbc/SqlLexis.h"
#include "platform/system/SideBySide.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/DateTime.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace {

// The engines' cursor and lock selectors of a script's result: static, optimistic.
constexpr uint8_t ResultCursor = 3;
constexpr uint8_t ResultLock = 2;
// Columns of the string grid take 8 pixels a cell; the row numbers' column starts at 60.
constexpr int CharWidth = 8;
constexpr int NumberColumnWidth = 60;
// Rows of the string-grid fill a thread walks at a time, and the most threads walking side
// by side: a step of the fill, between two readings of its clock, walks up to 8 x 4,096 rows.
constexpr size_t WalkRowsPerPart = 4096;
constexpr unsigned MostWalkParts = 8;

// How the connected database quotes and comments; the general rules with none connected.
const TSqlLexis& ConnectedLexis()
{
    static const TSqlLexis general;
    TDBCommon* engine = frmMain->Connection().Engine();
    return engine && engine->IsConnected() ? engine->Odbc().Traits().lexis : general;
}

// A column is as wide as its text in cells: a double-byte character takes two, as wide as it
// is drawn, so a Chinese value is never cut in its own column.
int CellCount(std::string_view s) { return static_cast<int>(s.size()); }

// A statement that ran but returned no rows reaches the query branch's data set as this
// failure; it is a success with no rows.
bool RanWithoutResultSet(const TErrMsg& r) { return r.Code < 0 && WideToAnsi(r.Message).ends_with(SNoResultSet); }

// Marks a run under way for as long as it lives.
class TRunMark {
public:
    TRunMark() { ScriptRunning = true; }
    ~TRunMark() { ScriptRunning = false; }
};

}  // namespace

void TfrmScriptEditor::AddMessage(const AnsiString& Text) { ScriptEditor->meMessage->Lines()->Add(Text); }

void TfrmScriptEditor::ScriptEditortbExecuteClick(TObject*)
{
    BreakRequested = false;
    if (!frmMain->Connection().AnyConnected()) {
        ErrorBox(Ansi("警告!"), Ansi("您尚未對資料庫連線!"));
        return;
    }
    if (ScriptEditor->Script->Editor().Text().empty()) {
        ErrorBox(Ansi("警告!"), Ansi("您所編輯 SQL 錯誤!"));
        return;
    }
    auto* thread = new TSQLThread(false, Guarded(this, &TfrmScriptEditor::RunScript));
    thread->OnTerminate = Guarded(this, &TfrmScriptEditor::SQLThreadTerminate);
}

void TfrmScriptEditor::ScriptEditortbBreakClick(TObject*) { BreakRequested = true; }

void TfrmScriptEditor::SQLThreadTerminate(TObject*) { ScriptEditor->tbBreak->SetEnabled(false); }

void TfrmScriptEditor::RunScript()
{
    // A run pumps messages; a second one started meanwhile on any page would free the result
    // that this one is binding.
    if (ScriptRunning) {
        ErrorBox(Ansi("警告!"), Ansi("另一個 SQL 正在執行中, 請等它結束後再執行!"));
        return;
    }
    const TRunMark mark;
    const TLiveReference live(this);
    const auto pump = [&live] {
        Application->ProcessMessages();
        return live.Alive();
    };
    TfraScript* f = ScriptEditor;
    std::optional<AnsiString> count = "0";  // nothing after a failure
    uint32_t start = GetTickCount();
    // What fails in the run is dropped; the closing lines below still appear.
    try {
        f->tbExecute->SetEnabled(false);
        if (GridViewMode != PageViewMode)
            ScriptEditortbViewClick(this);
        ++fillGeneration_;
        fillPending_ = false;
        FreeScriptResults();
        f->SetCursor(crHourGlass);
        f->meMessage->Lines()->Clear();
        f->tbExport->SetEnabled(true);
        f->tbBreak->SetEnabled(false);
        f->Grid->SetReadOnly(true);
        start = GetTickCount();
        if (!pump())
            return;

        const AnsiString text = Trim(f->Script->Editor().SelLength() >= 1 ? f->Script->Editor().SelText() : f->Script->Editor().Text());
        const AnsiString statement = ScriptStatement(text, ConnectedLexis());
        const bool command = IsScriptCommand(statement);
        f->StringGrid->SetRowCount(2);
        // The grid keeps the two rows it shows as its own and lets the last result's rows go.
        f->StringGrid->DetachCellSource();
        // A page that shows its own table lets go of it: the table is closed, a later Edit opens it again.
        f->DS->SetDataSet(nullptr);
        f->ADOTable->Close();
        f->BDETable->Close();
        if (!statement.empty())
            count = RunStatement(statement, command);
        if (!live.Alive())
            return;
        if (!PageViewMode) {
            CentreColumnTitles();
            if (!pump())
                return;
        }
    } catch (const std::exception& failure) {
        // The engines show the statement's own failures; anything else is logged, and the
        // page still gets its closing lines.
        LogFailure("TfrmScriptEditor.RunScript", failure);
        count.reset();
    }
    f->SetCursor(crDefault);
    if (!pump())
        return;
    f->tbExecute->SetEnabled(true);
    const uint32_t elapsed = GetTickCount() - start;
    if (TDataSet* shown = f->DS->DataSet())
        count = IntToStr(shown->RecordCount());
    AddMessage(ElapsedText(elapsed));
    // A failure is no result of 0 rows.
    AddMessage(count ? CountText(*count) : Ansi("執行失敗, 沒有查詢結果"));
    // The string grid fills once the run's lines are shown (a fill queued earlier would run
    // inside the run's own message pumps).
    if (std::exchange(fillPending_, false)) {
        auto* thread = new TViewThread(false, Guarded(this, &TfrmScriptEditor::DoCopyToStringGrid));
        thread->OnTerminate = Guarded(this, &TfrmScriptEditor::SQLThreadTerminate);
    }
}

// The shared result of the engine, made here so that the page can watch its fetch.
template <class T>
static TDataSet* ResultOf(std::unique_ptr<T>& result)
{
    if (!result)
        result = std::make_unique<T>();
    return result.get();
}

std::optional<AnsiString> TfrmScriptEditor::RunStatement(const AnsiString& Statement, bool Command)
{
    TfraScript* f = ScriptEditor;
    TErrMsg r;
    const WideString sql = AnsiToWide(Statement);
    TDBCommon* engine = frmMain->Connection().Engine();
    if (!engine)
        return "0";
    TDataSet* result = nullptr;
    std::optional<TScriptResultPin> pin;
    if (!Command) {
        // The rows come in steps that pump messages: the grid shows them as they arrive,
        // Break stops the fetch keeping what came, and the result stays alive until the
        // fetch returns even when the page closes meanwhile.
        result = WithEngine(
            *engine, [](TVeskBDE&) { return ResultOf(ScriptQuery); },
            [](TVeskADO&) { return ResultOf(ScriptADODataSet); });
        pin.emplace(result);
        const TLiveReference live(this);
        result->OnFetchStep = TFetchStepEvent([this, live](TDataSet*, bool& go) {
            if (live.Alive())
                ScriptEditor->tbBreak->SetEnabled(true);
            Application->ProcessMessages();
            go = live.Alive() && !BreakRequested && !AppClosing;
        });
        f->DS->SetDataSet(result);
    }
    const TLiveReference live(this);
    try {
        if (Command)
            engine->SQLCommand(sql, r);
        else
            WithEngine(
                *engine, [&](TVeskBDE& bde) { bde.SQLQuery(ScriptQuery, sql, r); },
                [&](TVeskADO& ado) { ado.SQLDataSet(ScriptADODataSet, sql, ResultCursor, ResultLock, r); });
    } catch (const std::exception& failure) {
        // What the engine did not put in its record goes to the page as its message.
        r.Code = -1;
        r.Message = AnsiToWide(failure.what());
    }
    if (result)
        result->OnFetchStep = nullptr;
    if (!live.Alive())
        return "0";
    f->tbBreak->SetEnabled(PageViewMode);
    if (result && (r.Code < 0 || !result->Active())) {
        f->DS->SetDataSet(nullptr);
        result = nullptr;
    }

    if (Command) {
        AddMessage(WideToAnsi(r.Message));
        return r.Code == 0 ? std::optional<AnsiString>("0") : std::nullopt;
    }
    if (!result) {
        // SET, USE, CALL, COMMIT and the like run in the query branch and bring no rows back.
        const bool ran = r.Code == 0 || RanWithoutResultSet(r);
        AddMessage(RanWithoutResultSet(r) ? Ansi("執行SQL指令成功!") : WideToAnsi(r.Message));
        return ran ? std::optional<AnsiString>("0") : std::nullopt;
    }
    fillPending_ = PageViewMode;
    if (result->RecordCount() != 0)
        f->tbExport->SetEnabled(true);
    return IntToStr(result->RecordCount());
}

void TfrmScriptEditor::CentreColumnTitles()
{
    TDBGridColumns* columns = ScriptEditor->Grid->Columns();
    for (int i = 0; i < columns->Count(); ++i)
        columns->Items(i)->Title()->Alignment = taCenter;
    ScriptEditor->Grid->Invalidate();
}

void TfrmScriptEditor::ScriptEditortbViewClick(TObject*)
{
    TfraScript* f = ScriptEditor;
    PageViewMode = !PageViewMode;
    GridViewMode = PageViewMode;
    if (PageViewMode) {
        f->Grid->SetVisible(false);
        f->DBNavigator->SetEnabled(false);
        f->StringGrid->SetAlign(alClient);
        f->StringGrid->SetVisible(true);
        f->tbView->SetHint(Ansi("以 DBGrid 顯示"));
        f->ImageList1->GetBitmap(sgStringGridView, f->tbView->Glyph());
        f->tbBreak->SetEnabled(true);
    } else {
        f->StringGrid->SetAlign(alClient);
        f->StringGrid->SetVisible(false);
        f->Grid->SetVisible(true);
        f->Grid->SetAlign(alClient);
        f->DBNavigator->SetEnabled(true);
        f->Grid->SetDataSource(f->DS);
        f->DBNavigator->SetDataSource(f->DS);
        f->tbView->SetHint(Ansi("以 StringGrid 顯示"));
        f->tbBreak->SetEnabled(false);
        f->ImageList1->GetBitmap(sgDBGridView, f->tbView->Glyph());
    }
}

void TfrmScriptEditor::DoCopyToStringGrid()
{
    ScriptEditor->tbBreak->SetEnabled(true);
    CopyDataSetToStringGrid(ScriptEditor->StringGrid, ScriptEditor->DS->DataSet());
}

// The titles row, the number column and one column per field, each as wide as its title.
static void ShowColumnTitles(TStringGrid* Grid, TDataSet& DataSet)
{
    const int fields = DataSet.FieldCount();
    Grid->SetColCount(fields + 1);
    Grid->SetCells(0, 0, "NO.");
    Grid->SetColWidths(0, NumberColumnWidth);
    for (int j = 1; j <= fields; ++j) {
        const AnsiString label = DataSet.Fields()[j - 1]->DisplayLabel();
        Grid->SetCells(j, 0, label);
        Grid->SetColWidths(j, CharWidth * CellCount(label));
    }
    // Row 1 may hold the cells a run left: the result's cells show instead.
    for (int j = 0; j <= fields; ++j)
        Grid->SetCells(j, 1, {});
}

// Widens the grid's columns to the cells of Count rows from row First. The rows are cut
// into Parts walked side by side, each widening its own copy of the widths; nothing else
// touches the result until all are done.
static void WidenColumns(TStringGrid* Grid, const TResultCells& cells, int first, int count, unsigned parts)
{
    const int columns = Grid->ColCount();
    std::vector<int> widths(static_cast<size_t>(columns));
    for (int j = 0; j < columns; ++j)
        widths[size_t(j)] = Grid->ColWidths(j);
    std::vector<std::vector<int>> partWidths(parts);
    RunSideBySide(parts, [&](unsigned k) {
        std::vector<int> mine = widths;
        AnsiString value;
        const int end = first + int(int64_t(count) * (k + 1) / parts);
        for (int r = first + int(int64_t(count) * k / parts); r < end; ++r) {
            for (int j = 0; j < columns; ++j) {
                // A cell whose text cannot be wider than its column is not written out.
                int& width = mine[size_t(j)];
                if (const int64_t most = cells.MostBytes(j, r); most >= 0 && CharWidth * most <= width)
                    continue;
                cells.CellText(j, r, value);
                width = std::max(width, CharWidth * CellCount(value));
            }
        }
        partWidths[k] = std::move(mine);
    });
    for (int j = 0; j < columns; ++j) {
        int widest = widths[size_t(j)];
        for (const std::vector<int>& mine : partWidths)
            widest = std::max(widest, mine[size_t(j)]);
        if (widest != widths[size_t(j)])
            Grid->SetColWidths(j, widest);
    }
}

void TfrmScriptEditor::CopyDataSetToStringGrid(TStringGrid* Grid, TDataSet* DataSet)
{
    if (!Grid || !DataSet)
        return;
    // The fill pumps messages between steps: the page may close, another run may free the
    // shared result, or this page may start a new run or fill. The grid's cells come from the
    // result's own rows, which the grid shares; the rest is checked after each pump, before
    // anything of the page is touched.
    const TLiveReference gridAlive(Grid);
    const TLiveReference dataAlive(DataSet);
    const unsigned fill = ++fillGeneration_;
    // The grid shows the rows of a step at once, when the step ends: scroll range and repaint
    // once per step, not per row.
    bool updating = false;
    // Rows are added to the grid a step at a time and cut back to those filled before the
    // grid is shown: its size changes once per step instead of once per row.
    int filled = 0;
    const auto hold = [&] {
        Grid->BeginUpdate();
        updating = true;
    };
    const auto release = [&] {
        if (!std::exchange(updating, false) || !gridAlive.Alive())
            return;
        // A grid with a fixed row keeps a scrolling row even with no rows filled.
        Grid->SetRowCount(std::max(filled + 1, 2));
        Grid->EndUpdate();
    };
    const auto pump = [&] {
        release();
        Application->ProcessMessages();
        if (!gridAlive.Alive() || fillGeneration_ != fill)
            return false;
        hold();
        return true;
    };
    try {
        hold();
        Grid->SetCursor(crHourGlass);
        Grid->SetFixedRows(1);
        Grid->SetRowCount(2);
        // The rows filled before stay the grid's own no longer: these cells are the result's.
        Grid->SetCellSource(nullptr);
        const auto cells = std::make_shared<TResultCells>(*DataSet);
        ShowColumnTitles(Grid, *DataSet);
        Grid->SetCellSource(cells);
        // The message loop gets its turn once a step's time has passed, as the fetch does:
        // counting cells instead would pump (and repaint) a thousand times for a large result.
        const auto clock = [this] { return FillClock ? FillClock() : uint64_t(GetTickCount()); };
        uint64_t stepStart = clock();
        const int records = cells->RecordCount();
        // Each row is walked for the widths of its cells; the rows walked are the rows shown.
        while (filled < records && !BreakRequested && !AppClosing) {
            const size_t left = size_t(records - filled);
            const unsigned parts = SideBySideParts(left, WalkRowsPerPart, MostWalkParts);
            const int count = int(std::min(left, parts * WalkRowsPerPart));
            Grid->SetRowCount(filled + count + 1);
            WidenColumns(Grid, *cells, filled + 1, count, parts);
            filled += count;
            if (const uint64_t now = clock(); now - stepStart >= TDataSet::FetchStepInterval) {
                if (!pump())
                    break;
                stepStart = clock();
            }
        }
        // The result's current record is where a walk over its rows leaves it.
        if (dataAlive.Alive() && DataSet->Active()) {
            DataSet->DisableControls();
            DataSet->First();
            DataSet->MoveBy(filled);
            DataSet->EnableControls();
        }
    } catch (const std::exception& failure) {
        // The rows filled so far stay in the grid; why the rest did not come is logged.
        LogFailure("TfrmScriptEditor.CopyDataSetToStringGrid", failure);
    }
    release();
    if (gridAlive.Alive() && fillGeneration_ == fill)
        Grid->SetCursor(crHandPoint);
}
