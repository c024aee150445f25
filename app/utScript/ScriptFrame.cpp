#include "app/utScript/ScriptFrame.h"

#include "app/common/AppForms.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utObjectList/TableNode.h"
#include "app/utScript/ScriptGlyphs.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

// Levels of the object tree: a table or view, the folders under it ("Columns" first), and a
// column or index in a folder.
constexpr int TableLevel = 2;
constexpr int FolderLevel = 3;
constexpr int EntryLevel = 4;

// The fewest lines the editor keeps on a small page (640 x 480): the split gives the grid
// less rather than leave a script one line to be read and written in, but never gives the
// editor more than the page's share the form was designed with.
constexpr int EditorLinesKept = 5;
constexpr int EditorPercentMost = 60;

// The object-tree node that a drag from Source carries into the editor, or none when the
// editor does not take it: the tree's selected table, view, column or index, or its
// "Columns" folder once that folder has been filled.
TTreeNode* DroppableNode(TObject* source)
{
    TTreeView* tree = frmMain ? frmMain->ObjectTree()->tvDB : nullptr;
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
    LoadScriptGlyphs(*ImageList1);
    MakeDataComponents();
    navigatorWidth_ = DBNavigator->Width();
    RzPanel2->OnResize = TNotifyEvent(this, &TfraScript::RzPanel2Resize);
    // The splitter's own resize places the bar after this, within the new least share; a
    // toolbar that wraps onto another row takes room from the editor after the bar is placed.
    Splitter->OnResize = TNotifyEvent(this, &TfraScript::KeepEditorLines);
    RzToolbar1->OnResize = TNotifyEvent(this, &TfraScript::KeepEditorLines);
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
    Splitter = FormComponent<TRzSplitter>(this, "Splitter");
    PanelGrid = FormComponent<TRzPanel>(this, "PanelGrid");
    RzPanel2 = FormComponent<TRzPanel>(this, "RzPanel2");
    tbExport = FormComponent<TRzToolbarButton>(this, "tbExport");
    tbBreak = FormComponent<TRzToolbarButton>(this, "tbBreak");
    tbView = FormComponent<TRzToolbarButton>(this, "tbView");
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
    Grid->OnDrawDataCell = TDrawDataCellEvent(this, &TfraScript::GridDrawDataCell);
    Grid->OnDrawColumnCell = TDrawColumnCellEvent(this, &TfraScript::GridDrawColumnCell);

    // The page's editable tables: a server-side cursor with direct table access under ADO.
    ADOTable = new TADOTable(this);
    ADOTable->SetName("ADOTable");
    ADOTable->CursorLocation = clUseServer;
    ADOTable->TableDirect = true;
    BDETable = new TTable(this);
    BDETable->SetName("BDETable");
}

void TfraScript::RzPanel2Resize(TObject*)
{
    int buttons = 0;
    for (int i = 0; i < RzPanel2->ControlCount(); ++i)
        if (TControl* c = RzPanel2->Controls(i); c->Visible() && c->Align() == alRight)
            buttons += c->Width();
    DBNavigator->SetWidth(std::clamp(RzPanel2->ClientWidth() - buttons, 0, navigatorWidth_));
}

void TfraScript::KeepEditorLines(TObject* Sender)
{
    // A page whose bar is locked keeps the split its command chose (the grid alone).
    if (Splitter->LockBar)
        return;
    // The splitter's shares are of its height less half its bar.
    const int size = Splitter->Height() - Splitter->SplitterWidth() / 2;
    if (size <= 0)
        return;
    // All the upper pane holds besides the editor's lines, from the sizes that the controls
    // around the editor have already taken (the editor itself learns its own later): the
    // pane's border above and below, the toolbar as it wraps now, the messages, the scroll bar.
    const int around = 2 * RzToolbar1->Top() + RzToolbar1->Height() + RzPanel1->Height() +
                       TSynEditControl::kScrollBarSize;
    const int wanted = around + EditorLinesKept * Script->Editor().TextHeight();
    const int percent = std::min(EditorPercentMost, (wanted * 100 + size - 1) / size);
    if (percent == Splitter->PercentMin())
        return;
    Splitter->SetPercentMin(percent);
    // The splitter's own resize places its bar right after this. A toolbar wrapping onto
    // another row does so while the splitter lays its panes out: the bar is placed again
    // once that is done, at the user's share, within the new least one.
    if (Sender == RzToolbar1 && Splitter->Position() < Splitter->MarginMin() && Splitter->HandleAllocated())
        PostMessage(Splitter, WM_SIZE, SIZE_RESTORED, MakeLParam(Splitter->Width(), Splitter->Height()));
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
        // An editor that cannot be searched has no match to show: the search ends as for a
        // text that is not there.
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
    // Names go in as a statement spells them, as the tree's commands write them: a table with
    // its schema, upper-cased as its node shows it only where that names the same table, and
    // a name with a blank, a quote or a reserved word between the database's quotes.
    const TIdentifierRules rules = frmMain->NameRules();
    // Through the caret line, so that one Undo takes the drop back.
    TSynEdit& e = Script->Editor();
    if (node->Level() == TableLevel) {
        e.SetLineText(e.LineText() + UpperCasedName(rules, TableNodeName(node, rules)));
        return;
    }
    if (node->Level() == EntryLevel) {
        e.SetLineText(e.LineText() + SqlIdentifier(rules, node->Text()));
        return;
    }
    // The column list goes in like any other name: what the line held stays.
    AnsiString names = e.LineText();
    for (int i = 0; i < node->Count(); ++i)
        names += (i > 0 ? ", " : "") + SqlIdentifier(rules, node->Item(i)->Text());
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
