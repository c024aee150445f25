#include "app/utScriptEditor/ScriptEditorForm.h"

#include "app/common/AppForms.h"
#include "app/common/CurrentConnection.h"
#include "app/common/FailureLog.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "app/utScriptEditor/ScriptDialect.h"
#include "app/utScriptEditor/ScriptState.h"
#include "controls/containers/RzPageControl.h"
#include "controls/containers/RzStatus.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/MessageBoxes.h"
#include "platform/classes/FilePaths.h"
#include "platform/classes/Keys.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

TfrmScriptEditor* frmScriptEditor = nullptr;

namespace {

struct TRegistration {
    TRegistration() { RegisterFormClass<TfraScript>("TfraScript"); }
};

// The splitter's place under the editor on the page as designed; it becomes the percentage
// that the page keeps as it is resized.
constexpr int EditorHeight = 211;
constexpr uint16_t VK_F2 = VK_F1 + 1;
constexpr uint16_t VK_F5 = VK_F1 + 4;

}  // namespace

AnsiString UntitledScriptName() { return Ansi("未命名"); }

TfrmScriptEditor::TfrmScriptEditor(TComponent* owner) : TForm(owner)
{
    static const TRegistration registration;
    RegisterMethods();
    CreateAppForm(this, "ScriptEditorForm.vfm", [this] {
        RzPanel1 = FormComponent<TRzPanel>(this, "RzPanel1");
        ScriptEditor = FormComponent<TfraScript>(this, "ScriptEditor");
        SaveDialog = FormComponent<TSaveDialog>(this, "SaveDialog");
        MakeCompletion();
        BindFrameEvents();
    });
}

void TfrmScriptEditor::RegisterMethods()
{
    RegisterMethod("FormCreate", TNotifyEvent(this, &TfrmScriptEditor::FormCreate));
    RegisterMethod("FormClose", TCloseEvent(this, &TfrmScriptEditor::FormClose));
}

void TfrmScriptEditor::BindFrameEvents()
{
    TfraScript* f = ScriptEditor;
    f->Script->OnKeyDown = TKeyEvent(this, &TfrmScriptEditor::ScriptEditorScriptKeyDown);
    f->Script->Editor().OnStatusChange = TStatusChangeEvent(this, &TfrmScriptEditor::ScriptEditorScriptStatusChange);
    f->tbExecute->OnClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditortbExecuteClick);
    f->tnNote->OnClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditortnNoteClick);
    f->tbSave->OnClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditortbSaveClick);
    f->tbSaveAs->OnClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditortbSaveAsClick);
    f->tbBreak->OnClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditortbBreakClick);
    f->tbOpenQB->OnClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditortbOpenQBClick);
    f->tbExport->OnClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditortbExportClick);
    f->tbView->OnClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditortbViewClick);
    f->Grid->OnCellClick = TDBGridClickEvent(this, &TfrmScriptEditor::ScriptEditorGridCellClick);
    f->Grid->OnDblClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditorGridDblClick);
    f->StringGrid->OnDblClick = TNotifyEvent(this, &TfrmScriptEditor::ScriptEditorStringGridDblClick);
    f->StringGrid->OnSelectCell = TSelectCellEvent(this, &TfrmScriptEditor::ScriptEditorStringGridSelectCell);
    f->tbExport->SetHint("Save Results");
    f->Script->Editor().SelectedColor().SetForeground(clInfoBk);
    f->Splitter->SetPosition(EditorHeight);
}

void TfrmScriptEditor::FormCreate(TObject*)
{
    // A page that cannot finish its set-up still opens, with what it has.
    try {
        GridEditing = false;
        FileName.clear();
        PageViewMode = !GridViewMode;
        ScriptEditortbViewClick(this);
        ApplyDatabaseType();
        TfraScript* f = ScriptEditor;
        for (TDataSet* table : {static_cast<TDataSet*>(f->ADOTable), static_cast<TDataSet*>(f->BDETable)}) {
            table->AfterEdit = TDataSetNotifyEvent(this, &TfrmScriptEditor::TableEditStarted);
            table->OnNewRecord = TDataSetNotifyEvent(this, &TfrmScriptEditor::TableEditStarted);
            table->AfterCancel = TDataSetNotifyEvent(this, &TfrmScriptEditor::TableEditEnded);
            table->AfterClose = TDataSetNotifyEvent(this, &TfrmScriptEditor::TableEditEnded);
            table->OnEditError = TDataSetErrorEvent(this, &TfrmScriptEditor::TableEditError);
        }
    } catch (const std::exception& failure) {
        // The page opens all the same, with what could be set up; the reason is logged.
        LogFailure("TfrmScriptEditor.FormCreate", failure);
    }
}

void TfrmScriptEditor::ApplyDatabaseType()
{
    const AnsiString file = TemplateFileOfDBType(frmMain->Connection().DBType);
    TemplateFile = !file.empty() && FileExists(AppPath + file) ? AppPath + file : AnsiString();
    LoadTemplates();
    if (auto dialect = DialectOfDBType(frmMain->Connection().DBType))
        ScriptEditor->SynSQLSyn1->SetSQLDialect(*dialect);
}

void TfrmScriptEditor::FormClose(TObject*, TCloseAction& Action)
{
    // The page goes whatever fails while it lets go of its results and tables.
    try {
        ++fillGeneration_;
        FreeScriptResults();
        ScriptEditor->DS->SetDataSet(nullptr);
        ScriptEditor->ADOTable->Close();
        ScriptEditor->BDETable->Close();
    } catch (const std::exception&) {
        // The page goes in any case: what it could not let go of goes with it.
    }
    Action = caFree;
}

// Saving.

bool TfrmScriptEditor::AskFileName(const AnsiString& Title)
{
    SaveDialog->Title = Title;
    SaveDialog->InitialDir = AppPath;
    if (!SaveDialog->Execute())
        return false;
    FileName = SaveDialog->FileName;
    if (FileName.find('.') == AnsiString::npos)
        FileName += ".sql";
    return true;
}

void TfrmScriptEditor::SaveLines()
{
    Lines()->SaveToFile(FileName);
    ReadEncoding = TTextFileEncoding::Ansi;
    ReadLost = 0;
}

bool TfrmScriptEditor::MayWriteOverFile()
{
    if (ReadEncoding == TTextFileEncoding::Ansi)
        return true;
    AnsiString text = Format(Ansi("檔案 [%s] 讀入時為 %s 文字").c_str(), FileName.c_str(), TextFileEncodingName(ReadEncoding));
    if (ReadLost > 0)
        text += Format(Ansi(", 其中 %d 個字元無法以 Big5 表示, 已換成 \"?\"").c_str(), ReadLost);
    text += Ansi("。\r\n存檔會以 Big5 (字碼頁 950) 寫入, 您是否要覆蓋原檔? (否: 另存新檔)");
    return AskYesNo(Ansi("警告!"), text, 1);
}

AnsiString TfrmScriptEditor::SaveScript()
{
    const bool named = FileName != UntitledScriptName() && !FileName.empty();
    if (named && MayWriteOverFile())
        SaveLines();
    else if (AskFileName(named ? Ansi("另儲新檔...") : Ansi("儲存...")))
        SaveLines();
    return FileName;
}

AnsiString TfrmScriptEditor::SaveScriptAs()
{
    if (AskFileName(Ansi("另儲新檔...")))
        SaveLines();
    return FileName;
}

void TfrmScriptEditor::ShowPageCaption()
{
    if (auto* sheet = dynamic_cast<TRzTabSheet*>(Parent()))
        sheet->SetCaption(FileName);
}

void TfrmScriptEditor::ScriptEditortbSaveClick(TObject*)
{
    // A file that cannot be written leaves the page as it was, and says so: the user must
    // not take the script for saved.
    try {
        SaveScript();
        ShowPageCaption();
    } catch (const std::exception& failure) {
        ErrorBox(Ansi("錯誤!"), failure.what());
    }
}

void TfrmScriptEditor::ScriptEditortbSaveAsClick(TObject*)
{
    try {
        SaveScriptAs();
        ShowPageCaption();
    } catch (const std::exception& failure) {
        ErrorBox(Ansi("錯誤!"), failure.what());
    }
}

// Keys and status.

void TfrmScriptEditor::ScriptEditorScriptKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    if (Key == 'L' && Shift == TShiftState{ssCtrl}) {
        TSynEdit& script = ScriptEditor->Script->Editor();
        const bool toColumn = script.SelectionMode() != smColumn;
        script.SetSelectionMode(toColumn ? smColumn : smNormal);
        if (frmMain) {
            frmMain->spBack()->SetText(toColumn ? Ansi("區塊[Ctrl+L]") : Ansi("正常[Ctrl+L]"));
        }
    } else if (Key == VK_F2) {
        ScriptEditortnNoteClick(this);
    } else if (Key == VK_F5) {
        ScriptEditortbExecuteClick(this);
    }
}

void TfrmScriptEditor::ScriptEditorScriptStatusChange(TObject*, TSynStatusChanges Changes)
{
    if (!Changes.Contains(scAll) && !Changes.Contains(scCaretX) && !Changes.Contains(scCaretY))
        return;
    CaretChar = ScriptEditor->Script->Editor().CaretX();
    CaretLine = ScriptEditor->Script->Editor().CaretY();
    if (frmMain) {
        frmMain->spEditorPos()->SetText(Format("Row : %6d , Col : %6d", CaretLine, CaretChar));
    }
}
