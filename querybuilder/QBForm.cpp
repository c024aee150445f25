#include "querybuilder/QBForm.h"

#include "platform/data/DataSet.h"
#include "querybuilder/QBAbout.h"
#include "querybuilder/QBDBForm.h"
#include "querybuilder/QBForms.h"
#include "querybuilder/QBGlyphs.h"
#include "querybuilder/QBuilderMessage.h"
#include "querybuilder/QBuilderSQL.h"
#include "querybuilder/QBuilderTexts.h"

TOQBForm::TOQBForm(TComponent* owner, TOQBEngine& engine) : TForm(owner)
{
    Design = &Model;
    Engine = &engine;
    for (auto [name, method] : std::initializer_list<std::pair<const char*, void (TOQBForm::*)(TObject*)>>{
             {"tbDBClick", &TOQBForm::tbDBClick},
             {"tbNewClick", &TOQBForm::tbNewClick},
             {"tbOpenClick", &TOQBForm::tbOpenClick},
             {"tbSaveClick", &TOQBForm::tbSaveClick},
             {"tbPagesClick", &TOQBForm::tbPagesClick},
             {"tbTablesClick", &TOQBForm::tbTablesClick},
             {"tbSQLClick", &TOQBForm::tbSQLClick},
             {"tbResultsClick", &TOQBForm::tbResultsClick},
             {"tbSaveResultsClick", &TOQBForm::tbSaveResultsClick},
             {"RzToolbarButton10Click", &TOQBForm::RzToolbarButton10Click},
             {"RzToolbarButton11Click", &TOQBForm::RzToolbarButton11Click},
             {"RzToolbarButton12Click", &TOQBForm::RzToolbarButton12Click},
             {"mnuRemoveClick", &TOQBForm::mnuRemoveClick},
             {"mnuShowClick", &TOQBForm::mnuShowClick},
             {"mnuSortClick", &TOQBForm::mnuSortClick},
             {"mnuFunctionClick", &TOQBForm::mnuFunctionClick},
             {"mnuGroupClick", &TOQBForm::mnuGroupClick}})
        RegisterMethod(name, TNotifyEvent(this, method));
    ReadQBForm(this, "QBForm.vfm");
    QBPanel = QBComponent<TPanel>(this, "QBPanel");
    RzToolbar1 = QBComponent<TRzToolbar>(this, "RzToolbar1");
    tbDB = QBComponent<TRzToolbarButton>(this, "tbDB");
    tbNew = QBComponent<TRzToolbarButton>(this, "tbNew");
    tbOpen = QBComponent<TRzToolbarButton>(this, "tbOpen");
    tbSave = QBComponent<TRzToolbarButton>(this, "tbSave");
    tbPages = QBComponent<TRzToolbarButton>(this, "tbPages");
    tbTables = QBComponent<TRzToolbarButton>(this, "tbTables");
    tbSQL = QBComponent<TRzToolbarButton>(this, "tbSQL");
    tbResults = QBComponent<TRzToolbarButton>(this, "tbResults");
    tbSaveResults = QBComponent<TRzToolbarButton>(this, "tbSaveResults");
    RzToolbarButton10 = QBComponent<TRzToolbarButton>(this, "RzToolbarButton10");
    RzToolbarButton11 = QBComponent<TRzToolbarButton>(this, "RzToolbarButton11");
    RzToolbarButton12 = QBComponent<TRzToolbarButton>(this, "RzToolbarButton12");
    RzSpacer1 = QBComponent<TRzSpacer>(this, "RzSpacer1");
    RzSpacer2 = QBComponent<TRzSpacer>(this, "RzSpacer2");
    RzSpacer3 = QBComponent<TRzSpacer>(this, "RzSpacer3");
    RzSpacer4 = QBComponent<TRzSpacer>(this, "RzSpacer4");
    ToolImages = QBComponent<TImageList>(this, "ToolImages");
    QBTables = QBComponent<TListBox>(this, "QBTables");
    VSplitter = QBComponent<TSplitter>(this, "VSplitter");
    HSplitter = QBComponent<TSplitter>(this, "HSplitter");
    Pages = QBComponent<TPageControl>(this, "Pages");
    TabColumns = QBComponent<TTabSheet>(this, "TabColumns");
    TabSQL = QBComponent<TTabSheet>(this, "TabSQL");
    TabResults = QBComponent<TTabSheet>(this, "TabResults");
    MemoSQL = QBComponent<TMemo>(this, "MemoSQL");
    mnuTbl = QBComponent<TPopupMenu>(this, "mnuTbl");
    mnuShow = QBComponent<TPopupMenu>(this, "mnuShow");
    mnuSort = QBComponent<TPopupMenu>(this, "mnuSort");
    mnuFunc = QBComponent<TPopupMenu>(this, "mnuFunc");
    mnuGroup = QBComponent<TPopupMenu>(this, "mnuGroup");

    ResDataSource = new TDataSource(this);
    ResDataSource->AutoEdit = false;
    ResDBGrid = new TDBGrid(this);
    ResDBGrid->SetParent(TabResults);
    ResDBGrid->SetAlign(alClient);
    ResDBGrid->SetDataSource(ResDataSource);

    QBArea = new TOQBArea(QBPanel, Model, engine);
    QBArea->SetParent(QBPanel);
    QBArea->SetAlign(alClient);
    QBArea->TableSource = QBTables;
    QBGrid = new TOQBGrid(this, Model, QBArea);
    QBGrid->SetParent(TabColumns);
    QBGrid->SetAlign(alClient);
    QBGrid->FitRows();
    QBGrid->Menus = {mnuTbl, mnuShow, mnuSort, mnuFunc, mnuGroup};
    VSplitter->Tag = VSplitter->Left();
    HSplitter->Tag = HSplitter->Top();
    LoadGlyphs();
    FitToScreen();
    // A BDE engine left without a database dialog by its caller asks through this window's own.
    if (auto* bde = dynamic_cast<TOQBEngineBDE*>(&engine); bde && !bde->DatabaseDialog)
        bde->DatabaseDialog = ShowDatabaseForm;
}

void TOQBForm::LoadGlyphs()
{
    LoadQBToolGlyphs(*ToolImages);
    const std::pair<TRzToolbarButton*, TQBToolGlyph> glyphs[] = {
        {tbDB, qgSelectDatabase}, {tbNew, qgNewModel},      {tbOpen, qgOpenModel},         {tbSave, qgSaveModel},
        {tbPages, qgShowPages},   {tbTables, qgShowTables}, {tbSQL, qgGenerateSQL},        {tbResults, qgRunSQL},
        {tbSaveResults, qgSaveResults}, {RzToolbarButton10, qgAbout}, {RzToolbarButton11, qgOK}, {RzToolbarButton12, qgCancel}};
    for (const auto& [button, glyph] : glyphs)
        button->SetGlyph(QBToolGlyph(glyph));
}

void TOQBForm::FitToScreen()
{
    if (!Screen)
        return;
    const TRect area = Screen->WorkAreaRect();
    if (WindowState() == wsMaximized)
        SetBoundsRect(area);
    else
        SetBounds(Left(), Top(), std::min(Width(), area.Width()), std::min(Height(), area.Height()));
}

TOQBForm::~TOQBForm()
{
    // The area and the grid watch the design, which goes with the form's fields.
    delete QBGrid;
    delete QBArea;
}

void TOQBForm::SelectDatabase()
{
    if (!Engine->SelectDatabase())
        return;
    ClearModel();
    QBTables->Clear();
    OpenDatabase();
}

void TOQBForm::ClearModel()
{
    Model.Clear();
    MemoSQL->Clear();
    Engine->CloseResultQuery();
    Engine->ClearQuerySQL();
    Pages->SetActivePage(TabColumns);
}

void TOQBForm::OpenDatabase()
{
    // A database that cannot be listed leaves the list as far as it came and the caption;
    // the box says why.
    try {
        Engine->ReadTableList();
        Engine->GenerateAliases();
        QBTables->Items()->Assign(Engine->TableList);
        ResDataSource->SetDataSet(Engine->ResultQuery());
        SetCaption(AnsiString(SQBuilderCaption) + " [" + Engine->DatabaseName() + "]");
    } catch (const std::exception& failure) {
        QBShowMessage(failure.what());
    }
}

const TOQBDesignTable* TOQBForm::ActivateTable(const AnsiString& name, int left, int top)
{
    TOQBTable* window = QBArea->ActivateTable(name, left, top);
    return window ? &window->Model() : nullptr;
}

void TOQBForm::SetPaneShown(TControl* pane, TSplitter* splitter, bool shown)
{
    if (pane->Visible() == shown)
        return;
    const bool vertical = splitter == VSplitter;
    if (!shown)
        splitter->Tag = vertical ? splitter->Left() : splitter->Top();
    pane->SetVisible(shown);
    splitter->SetVisible(shown);
    // Back at its kept place, the splitter lands between the pane and the rest.
    if (shown) {
        if (vertical)
            splitter->SetLeft(splitter->Tag);
        else
            splitter->SetTop(splitter->Tag);
    }
}

void TOQBForm::ApplyLayout(const TOQBWindowLayout& layout)
{
    if (layout.Maximized) {
        SetWindowState(wsMaximized);
    } else {
        SetWindowState(wsNormal);
        SetBounds(layout.Left, layout.Top, layout.Width, layout.Height);
    }
    SetPaneShown(QBTables, VSplitter, layout.TablesShown);
    QBTables->SetWidth(layout.TablesWidth);
    SetPaneShown(Pages, HSplitter, layout.PagesShown);
    Pages->SetHeight(layout.PagesHeight);
}

TOQBWindowLayout TOQBForm::Layout() const
{
    TOQBWindowLayout layout;
    layout.Maximized = WindowState() == wsMaximized;
    layout.Top = Top();
    layout.Left = Left();
    layout.Height = Height();
    layout.Width = Width();
    layout.TablesShown = QBTables->Visible();
    layout.TablesWidth = QBTables->Width();
    layout.PagesShown = Pages->Visible();
    layout.PagesHeight = Pages->Height();
    return layout;
}

void TOQBForm::tbDBClick(TObject*) { SelectDatabase(); }
void TOQBForm::tbNewClick(TObject*) { ClearModel(); }
void TOQBForm::tbOpenClick(TObject*) { OpenQueryFile(*this); }
void TOQBForm::tbSaveClick(TObject*) { SaveQueryFile(Model, *Engine, Layout()); }
void TOQBForm::tbPagesClick(TObject*) { SetPaneShown(Pages, HSplitter, !Pages->Visible()); }
void TOQBForm::tbTablesClick(TObject*) { SetPaneShown(QBTables, VSplitter, !QBTables->Visible()); }

void TOQBForm::tbSQLClick(TObject*)
{
    const std::optional<AnsiString> sql = AssembleSQL(Model, *Engine);
    if (!sql) {
        QBShowMessage(SColumnsNotSelected);
        return;
    }
    MemoSQL->SetText(*sql);
    Pages->SetActivePage(TabSQL);
}

void TOQBForm::tbResultsClick(TObject*)
{
    // The statement run is the memo's, which the user may have edited after generating it.
    // An empty memo runs the design's statement, so the driver is never handed nothing.
    if (Trim(MemoSQL->Text()).empty()) {
        tbSQLClick(nullptr);
        if (Trim(MemoSQL->Text()).empty())
            return;
    }
    Engine->CloseResultQuery();
    Engine->SetQuerySQL(MemoSQL->Text());
    Engine->OpenResultQuery();
    Pages->SetActivePage(TabResults);
}

void TOQBForm::tbSaveResultsClick(TObject*) { Engine->SaveResultQueryData(); }
void TOQBForm::RzToolbarButton10Click(TObject*) { ShowQBAbout(); }
void TOQBForm::RzToolbarButton11Click(TObject*)
{
    // A design read from a query file, or built without "Generate SQL", leaves the memo
    // empty: OK then hands over the design's statement rather than nothing. Text generated
    // or typed in the memo is handed over as it stands.
    if (Trim(MemoSQL->Text()).empty())
        if (const std::optional<AnsiString> sql = AssembleSQL(Model, *Engine))
            MemoSQL->SetText(*sql);
    SetModalResult(mrOk);
}
void TOQBForm::RzToolbarButton12Click(TObject*) { SetModalResult(mrCancel); }

void TOQBForm::mnuRemoveClick(TObject*) { QBGrid->RemoveClick(); }
void TOQBForm::mnuShowClick(TObject* Sender) { QBGrid->ShowClick(static_cast<TMenuItem*>(Sender)); }
void TOQBForm::mnuSortClick(TObject* Sender) { QBGrid->SortClick(static_cast<TMenuItem*>(Sender)); }
void TOQBForm::mnuFunctionClick(TObject* Sender) { QBGrid->FunctionClick(static_cast<TMenuItem*>(Sender)); }
void TOQBForm::mnuGroupClick(TObject* Sender) { QBGrid->GroupClick(static_cast<TMenuItem*>(Sender)); }
