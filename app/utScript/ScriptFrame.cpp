#include "app/utScript/ScriptFrame.h"

#include "app/utMain/AppForms.h"
#include "app/utMain/MainForm.h"
#include "app/utMain/MainState.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

constexpr int GridFontSize = 8;
constexpr int GutterFontSize = 8;
constexpr int EditorTabWidth = 2;
constexpr int EditorMaxScrollWidth = 4096;

// Levels of the object tree: a table or view, the folders under it ("Columns" first), and a
// column or index in a folder.
constexpr int TableLevel = 2;
constexpr int FolderLevel = 3;
constexpr int EntryLevel = 4;

// The object-tree node that a drag from Source carries into the editor, or none when the
// editor does not take it: the tree's selected table, view, column or index, or its
// "Columns" folder once that folder has been filled.
TTreeNode* DroppableNode(TObject* source)
{
    TTreeView* tree = frmMain ? frmMain->ObjectList->tvDB : nullptr;
    TTreeNode* node = tree && source == tree ? tree->Selected() : nullptr;
    if (!node)
        return nullptr;
    switch (node->Level()) {
    case TableLevel:
    case EntryLevel: return node;
    case FolderLevel: return node->Index() == 0 && node->HasChildren() ? node : nullptr;
    default: return nullptr;
    }
}

}  // namespace

TfraScript::TfraScript(TComponent* owner) : TFrame(owner)
{
    RegisterMethods();
    ReadAppForm(this, "ScriptFrame.vfm");
    FindComponents();
    MakeDataComponents();
    SetUpEditor();
    Script->SetPopupMenu(PopupMenu1);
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
    RegisterMethod("ScriptDragOver", TDragOverEvent(this, &TfraScript::ScriptDragOver));
    RegisterMethod("ScriptDragDrop", TDragDropEvent(this, &TfraScript::ScriptDragDrop));
}

void TfraScript::FindComponents()
{
    PanelEditor = FormComponent<TPanel>(this, "PanelEditor");
    RzToolbar1 = FormComponent<TToolBar>(this, "RzToolbar1");
    tbExecute = FormComponent<TToolButton>(this, "tbExecute");
    tbOpenQB = FormComponent<TToolButton>(this, "tbOpenQB");
    tnNote = FormComponent<TToolButton>(this, "tnNote");
    tbSave = FormComponent<TToolButton>(this, "tbSave");
    tbSaveAs = FormComponent<TToolButton>(this, "tbSaveAs");
    tbUndo = FormComponent<TToolButton>(this, "tbUndo");
    tbRedo = FormComponent<TToolButton>(this, "tbRedo");
    tbCopy = FormComponent<TToolButton>(this, "tbCopy");
    tbCut = FormComponent<TToolButton>(this, "tbCut");
    tbPaste = FormComponent<TToolButton>(this, "tbPaste");
    edtFind = FormComponent<TEdit>(this, "edtFind");
    tbFindStr = FormComponent<TToolButton>(this, "tbFindStr");
    tbNextFind = FormComponent<TToolButton>(this, "tbNextFind");
    Script = FormComponent<TSynEditControl>(this, "Script");
    RzPanel1 = FormComponent<TPanel>(this, "RzPanel1");
    meMessage = FormComponent<TMemo>(this, "meMessage");
    Splitter = FormComponent<TSplitter>(this, "Splitter");
    PanelGrid = FormComponent<TPanel>(this, "PanelGrid");
    RzPanel2 = FormComponent<TPanel>(this, "RzPanel2");
    tbExport = FormComponent<TToolButton>(this, "tbExport");
    tbBreak = FormComponent<TToolButton>(this, "tbBreak");
    tbView = FormComponent<TToolButton>(this, "tbView");
    ImageList1 = FormComponent<TImageList>(this, "ImageList1");
    PopupMenu1 = FormComponent<TPopupMenu>(this, "PopupMenu1");
}

void TfraScript::MakeDataComponents()
{
    DS = new TDataSource(this);
    DS->SetName("DS");
    DS_Null = new TDataSource(this);
    DS_Null->SetName("DS_Null");
    DS_Null->SetEnabled(false);
    DS_Null->AutoEdit = false;
    SynSQLSyn1 = new TSynSQLSyn(this);
    SynSQLSyn1->SetName("SynSQLSyn1");
    Script->Editor().SetHighlighter(SynSQLSyn1);

    DBNavigator = new TResultNavigator(this);
    DBNavigator->SetName("DBNavigator");
    DBNavigator->SetParent(RzPanel2);
    DBNavigator->SetAlign(alLeft);
    DBNavigator->SetDataSource(DS);

    MakeGrids();

    // The page's editable tables: a server-side cursor with direct table access under ADO.
    ADOTable = new TADOTable(this);
    ADOTable->SetName("ADOTable");
    ADOTable->CursorLocation = clUseServer;
    ADOTable->TableDirect = true;
    BDETable = new TTable(this);
    BDETable->SetName("BDETable");
}

void TfraScript::SetUpEditor()
{
    TSynEdit& e = Script->Editor();
    e.SetOptions({eoAutoIndent, eoDragDropEditing, eoEnhanceEndKey, eoGroupUndo, eoScrollPastEol, eoShowScrollHint,
                  eoTabIndent, eoTabsToSpaces});
    e.SetTabWidth(EditorTabWidth);
    e.SetWantTabs(true);
    e.SetMaxScrollWidth(EditorMaxScrollWidth);
    e.Gutter().Font().SetName("Courier New");
    e.Gutter().Font().SetSize(GutterFontSize);
    e.Gutter().SetShowLineNumbers(true);
    e.Gutter().SetGradient(true);

    TSynSQLSyn* sql = SynSQLSyn1;
    sql->CommentAttri->SetForeground(clGreen);
    sql->KeyAttri->SetForeground(clPurple);
    sql->NumberAttri->SetForeground(clHotLight);
    sql->StringAttri->SetForeground(clTeal);
    sql->SymbolAttri->SetForeground(clRed);
    sql->TableNameAttri->SetForeground(clNavy);
    sql->TableNameAttri->SetStyle(synStyleBold);
}

void TfraScript::MakeGrids()
{
    Grid = new TDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(PanelGrid);
    Grid->SetAlign(alClient);
    Grid->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection,
                      dgConfirmDelete, dgCancelOnExit});
    Grid->Font()->SetName(Ansi("微軟正黑體"));
    Grid->Font()->SetSize(GridFontSize);
    Grid->TitleFont()->SetName("Tahoma");
    Grid->TitleFont()->SetSize(GridFontSize);
    Grid->SetFixedColor(clInactiveCaptionText);
    Grid->SetCursor(crHandPoint);
    Grid->SetDataSource(DS);
    Grid->OnDrawDataCell = TDrawDataCellEvent(this, &TfraScript::GridDrawDataCell);
    Grid->OnDrawColumnCell = TDrawColumnCellEvent(this, &TfraScript::GridDrawColumnCell);

    StringGrid = new TStringGrid(this);
    StringGrid->SetName("StringGrid");
    StringGrid->SetParent(PanelGrid);
    StringGrid->SetColCount(2);
    StringGrid->SetRowCount(2);
    StringGrid->Font()->SetName(Ansi("微軟正黑體"));
    StringGrid->Font()->SetSize(GridFontSize);
    StringGrid->SetFixedColor(clInactiveCaptionText);
    StringGrid->SetVisible(false);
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

void TfraScript::ScriptDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept)
{
    Accept = DroppableNode(Source) != nullptr;
}

void TfraScript::ScriptDragDrop(TObject*, TObject* Source, int, int)
{
    TTreeNode* node = DroppableNode(Source);
    if (!node)
        return;
    // Through the caret line, so that one Undo takes the drop back.
    TSynEdit& e = Script->Editor();
    if (node->Level() != FolderLevel) {
        e.SetLineText(e.LineText() + node->Text());
        return;
    }
    AnsiString names;
    for (int i = 0; i < node->Count(); ++i)
        names += (i > 0 ? ", " : "") + node->Item(i)->Text();
    e.SetLineText(names);
}

void TfraScript::GetMemoText(TField* Sender, AnsiString& Text, bool) { Text = Sender->AsString(); }

void TfraScript::DrawMemoText(const TRect& Rect, TField* Field)
{
    // A NULL keeps the grid's own mark, so that it never reads as an empty text.
    if (!Field || !IsMemoType(Field->DataType()) || Field->IsNull())
        return;
    Grid->Canvas()->TextRect(Rect, Rect.Left, Rect.Top, Field->AsString());
}

void TfraScript::GridDrawDataCell(TObject*, const TRect& Rect, TField* Field, TGridDrawState)
{
    if (!Field)
        return;
    if (IsMemoType(Field->DataType()) || Field->DataType() == ftVarBytes)
        Field->OnGetText = TFieldGetTextEvent(this, &TfraScript::GetMemoText);
    DrawMemoText(Rect, Field);
}

void TfraScript::GridDrawColumnCell(TObject*, const TRect& Rect, int, TColumn* Column, TGridDrawState)
{
    if (Column)
        DrawMemoText(Rect, Column->Field());
}
