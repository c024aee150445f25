#include "app/utScript/ScriptFrame.h"

#include "app/utMain/AppForms.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

TfraScript::TfraScript(TComponent* owner) : TFrame(owner)
{
    RegisterMethods();
    ReadAppForm(this, "ScriptFrame.vfm");
    FindComponents();
    MakeDataComponents();
    Splitter->SetCursor(crVSplit);
}

void TfraScript::RegisterMethods()
{
    RegisterMethod("tbCopyClick", TNotifyEvent(this, &TfraScript::tbCopyClick));
    RegisterMethod("tbCutClick", TNotifyEvent(this, &TfraScript::tbCutClick));
    RegisterMethod("tbPasteClick", TNotifyEvent(this, &TfraScript::tbPasteClick));
    RegisterMethod("tbUndoClick", TNotifyEvent(this, &TfraScript::tbUndoClick));
    RegisterMethod("tbRedoClick", TNotifyEvent(this, &TfraScript::tbRedoClick));
    RegisterMethod("tbFindStrClick", TNotifyEvent(this, &TfraScript::tbFindStrClick));
    RegisterMethod("tbNextFindClick", TNotifyEvent(this, &TfraScript::tbNextFindClick));
    RegisterMethod("edtFindKeyDown", TKeyEvent(this, &TfraScript::edtFindKeyDown));
}

void TfraScript::FindComponents()
{
    PanelEditor = FormComponent<TRzPanel>(this, "PanelEditor");
    RzToolbar1 = FormComponent<TRzToolbar>(this, "RzToolbar1");
    tbExecute = FormComponent<TRzToolButton>(this, "tbExecute");
    tbOpenQB = FormComponent<TRzToolButton>(this, "tbOpenQB");
    tnNote = FormComponent<TRzToolButton>(this, "tnNote");
    tbSave = FormComponent<TRzToolButton>(this, "tbSave");
    tbSaveAs = FormComponent<TRzToolButton>(this, "tbSaveAs");
    tbUndo = FormComponent<TRzToolButton>(this, "tbUndo");
    tbRedo = FormComponent<TRzToolButton>(this, "tbRedo");
    tbCopy = FormComponent<TRzToolButton>(this, "tbCopy");
    tbCut = FormComponent<TRzToolButton>(this, "tbCut");
    tbPaste = FormComponent<TRzToolButton>(this, "tbPaste");
    edtFind = FormComponent<TRzEdit>(this, "edtFind");
    tbFindStr = FormComponent<TRzToolButton>(this, "tbFindStr");
    tbNextFind = FormComponent<TRzToolButton>(this, "tbNextFind");
    Script = FormComponent<TSynEditControl>(this, "Script");
    RzPanel1 = FormComponent<TRzPanel>(this, "RzPanel1");
    meMessage = FormComponent<TMemo>(this, "meMessage");
    Splitter = FormComponent<TSplitter>(this, "Splitter");
    PanelGrid = FormComponent<TRzPanel>(this, "PanelGrid");
    RzPanel2 = FormComponent<TRzPanel>(this, "RzPanel2");
    tbExport = FormComponent<TToolButton>(this, "tbExport");
    tbBreak = FormComponent<TToolButton>(this, "tbBreak");
    tbView = FormComponent<TToolButton>(this, "tbView");
    ImageList1 = FormComponent<TImageList>(this, "ImageList1");
    PopupMenu1 = FormComponent<TPopupMenu>(this, "PopupMenu1");
    SynSQLSyn1 = FormComponent<TSynSQLSyn>(this, "SynSQLSyn1");
    DBNavigator = FormComponent<TRzDBNavigator>(this, "DBNavigator");
    Grid = FormComponent<TRzDBGrid>(this, "Grid");
    StringGrid = FormComponent<TRzStringGrid>(this, "StringGrid");
}

void TfraScript::MakeDataComponents()
{
    DS = new TDataSource(this);
    DS->SetName("DS");
    DS_Null = new TDataSource(this);
    DS_Null->SetName("DS_Null");
    DS_Null->SetEnabled(false);
    DS_Null->AutoEdit = false;

    DBNavigator->SetDataSource(DS);
    Grid->SetCursor(crHandPoint);
    Grid->SetDataSource(DS);

    // The page's editable tables: a server-side cursor with direct table access under ADO.
    ADOTable = new TADOTable(this);
    ADOTable->SetName("ADOTable");
    ADOTable->CursorLocation = clUseServer;
    ADOTable->TableDirect = true;
    BDETable = new TTable(this);
    BDETable->SetName("BDETable");
}

void TfraScript::tbCopyClick(TObject*) { Script->Editor().CopyToClipboard(); }
void TfraScript::tbCutClick(TObject*) { Script->Editor().CutToClipboard(); }
void TfraScript::tbPasteClick(TObject*) { Script->Editor().PasteFromClipboard(); }
void TfraScript::tbUndoClick(TObject*) { Script->Editor().Undo(); }
void TfraScript::tbRedoClick(TObject*) { Script->Editor().Redo(); }
void TfraScript::tbFindStrClick(TObject*) { FindInEditor(Script, edtFind->Text(), false); }
void TfraScript::tbNextFindClick(TObject*) { FindInEditor(Script, edtFind->Text(), true); }

void TfraScript::edtFindKeyDown(TObject* Sender, uint16_t& Key, TShiftState)
{
    if (Key == 13)
        tbFindStrClick(Sender);
}

int TfraScript::FindInEditor(TSynEditControl* Editor, const AnsiString& Text, bool FromCaret)
{
    // A search that fails on the way finds nothing.
    try {
        TSynEdit& e = Editor->Editor();
        Editor->SetFocus();
        if (!FromCaret)
            e.SetCaretAndSelection({1, 1}, {1, 1}, {1, 1});
        const AnsiString needle = LowerCase(Text);
        if (needle.empty())
            return -1;
        const TStrings& lines = e.Lines();
        for (int line = std::max(0, e.CaretY() - 1); line < lines.Count(); ++line) {
            const size_t from = line == e.CaretY() - 1 ? size_t(e.CaretX() - 1) : 0;
            const size_t at = FindAnsi(LowerCase(lines.Strings(line)), needle, from);
            if (at == AnsiString::npos)
                continue;
            // The match is selected with the caret at its end, where the next search starts.
            const TBufferCoord begin{int(at) + 1, line + 1}, end{int(at + needle.size()) + 1, line + 1};
            e.SetCaretAndSelection(end, begin, end);
            e.EnsureCursorPosVisible();
            return line + 1;
        }
    } catch (const std::exception&) {
    }
    return -1;
}
