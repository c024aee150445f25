#include "app/utMain/MainForm.h"

#include "app/common/AppForms.h"
#include "app/common/FailureLog.h"
#include "app/common/LinkEngine.h"
#include "app/common/MainGlyphs.h"
#include "app/common/MainSettings.h"
#include "app/common/MainState.h"
#include "app/utColumnValue/ColumnValueForm.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utScriptEditor/ScriptState.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/MessageBoxes.h"
#include "core/utCommon/VeskINI.h"
#include "platform/classes/FilePaths.h"
#include "platform/classes/LiveReference.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

struct TRegistration {
    TRegistration() { RegisterFormClass<TfraObjectList>("TfraObjectList"); }
};

}  // namespace

AnsiString MainCaptionPrefix() { return "Vesk DB Navigator Import/Export version "; }

TfrmMain::TfrmMain(TComponent* owner) : TMainWindow(owner)
{
    static const TRegistration registration;
    // As the application's making of its main window does: the windows that its start-up
    // makes already find it.
    frmMain = this;
    RegisterMethods();
    CreateAppForm(this, "MainForm.vfm", [this] {
        FindComponents();
        BindObjectListHandlers();
        LoadMainGlyphs(*ilMain);
    });
}

TfrmMain::~TfrmMain()
{
    FreeSharedObjects();
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::RegisterMethods()
{
    RegisterMethod("FormCreate", TNotifyEvent(this, &TfrmMain::FormCreate));
    RegisterMethod("FormCloseQuery", TCloseQueryEvent(this, &TfrmMain::FormCloseQuery));
    RegisterMethod("FormClose", TCloseEvent(this, &TfrmMain::FormClose));
    RegisterMethod("tbConnectClick", TNotifyEvent(this, &TfrmMain::tbConnectClick));
    RegisterMethod("tbNewClick", TNotifyEvent(this, &TfrmMain::tbNewClick));
    RegisterMethod("tbOpenClick", TNotifyEvent(this, &TfrmMain::tbOpenClick));
    RegisterMethod("tbLockClick", TNotifyEvent(this, &TfrmMain::tbLockClick));
    RegisterMethod("tbAboutClick", TNotifyEvent(this, &TfrmMain::tbAboutClick));
    RegisterMethod("tbExitClick", TNotifyEvent(this, &TfrmMain::tbExitClick));
    RegisterMethod("pcPagesClose", TTabCloseEvent(this, &TfrmMain::pcPagesClose));
}

void TfrmMain::FindComponents()
{
    RzToolbar1 = FormComponent<TRzToolbar>(this, "RzToolbar1");
    tbConnect = FormComponent<TRzToolButton>(this, "tbConnect");
    tbNew = FormComponent<TRzToolButton>(this, "tbNew");
    tbOpen = FormComponent<TRzToolButton>(this, "tbOpen");
    tbLock = FormComponent<TRzToolButton>(this, "tbLock");
    tbAbout = FormComponent<TRzToolButton>(this, "tbAbout");
    tbExit = FormComponent<TRzToolButton>(this, "tbExit");
    RzPanel2 = FormComponent<TRzPanel>(this, "RzPanel2");
    RzSplitter1 = FormComponent<TRzSplitter>(this, "RzSplitter1");
    ObjectList = FormComponent<TfraObjectList>(this, "ObjectList");
    panDesktop = FormComponent<TRzPanel>(this, "panDesktop");
    pcPages = FormComponent<TRzPageControl>(this, "pcPages");
    sbBar = FormComponent<TRzStatusBar>(this, "sbBar");
    gsDBState_ = FormComponent<TRzGlyphStatus>(this, "gsDBState");
    spMessage_ = FormComponent<TRzStatusPane>(this, "spMessage");
    spDBRow_ = FormComponent<TRzStatusPane>(this, "spDBRow");
    spBack_ = FormComponent<TRzStatusPane>(this, "spBack");
    spEditorPos_ = FormComponent<TRzStatusPane>(this, "spEditorPos");
    rvVersion = FormComponent<TRzVersionInfo>(this, "rvVersion");
    OpenDialog1 = FormComponent<TOpenDialog>(this, "OpenDialog1");
    ImportDialog = FormComponent<TOpenDialog>(this, "ImportDialog");
    ExportDialog = FormComponent<TSaveDialog>(this, "ExportDialog");
    ilMain = FormComponent<TImageList>(this, "ilMain");
}

bool TfrmMain::TreeHasNodes() const { return ObjectList->tvDB->Items()->Count() > 0; }

void TfrmMain::FormCreate(TObject*)
{
    connection_.DBType.clear();
    ColumnValue.clear();
    GridViewMode = false;
    AppClosing = false;
    StayOnTop = false;

    connection_.CreateEngines();
    connection_.OnConnected = TNotifyEvent(this, &TfrmMain::LinkConnected);
    connection_.OnDisconnected = TNotifyEvent(this, &TfrmMain::LinkDisconnected);
    // A link that its server dropped reads as disconnected: the status glyph says so, and
    // the connection dialog offers Connect again.
    connection_.OnLost = [this](const TErrMsg&) { ShowConnectionState(giNotConnected, Ansi(TDBCommon::LostLinkNote)); };

    AppPath = IncludeTrailingPathDelimiter(GetCurrentDir());
    IniFile = std::make_unique<TVeskINI>(AppPath + SettingsFileName);

    SetCaption(MainCaptionPrefix() + rvVersion->GetValue(2));

    TDBLink& DBLink = connection_.DBLink;
    DBLink.AliasName.clear();
    DBLink.Server.clear();
    DBLink.Database.clear();
    DBLink.User.clear();
    DBLink.Password.clear();
    DBLink.ConnectString.clear();
    DBLink.Location.clear();
    ObjectList->tvDB->Items()->Clear();

    // Whatever cannot be read keeps its default: the user picks anew in the connection dialog.
    try {
        ReadStartupSettings(*IniFile, DBLink);
    } catch (const std::exception&) {
    }
}

void TfrmMain::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = AskYesNo(Ansi("警告"), Ansi("您確定要離開此系統!"), 1);
    AppClosing = CanClose;
}

void TfrmMain::FormClose(TObject*, TCloseAction& Action)
{
    AppClosing = true;
    // Shutting down goes on whatever fails here: the window closes in any case, and what failed
    // (settings not written, an engine not let go) is logged.
    try {
        for (int i = 0, pages = pcPages->PageCount(); i < pages; ++i)
            pcPages->CloseActiveTab();
        WriteExitSettings(*IniFile, AppPath + SettingsFileName, connection_.DBLink);
        connection_.DisconnectEngines();
    } catch (const std::exception& failure) {
        LogFailure("TfrmMain.FormClose", failure);
    }
    FreeSharedObjects();
    Action = caFree;
}

void TfrmMain::FreeSharedObjects()
{
    IniFile.reset();
    // The pages' shared results hold the engines' connections: they go first.
    FreeScriptResults();
    connection_.FreeEngines();
}

AnsiString TfrmMain::FileVersion() const { return rvVersion->GetValue(2); }

void TfrmMain::UpdateConnectionCaption(TObject*)
{
    const TDBLink& DBLink = connection_.DBLink;
    const AnsiString engine = LinkEngineName(LinkEngineNamed(DBLink.DBEngine));
    if (engine.empty())
        return;
    if (TreeHasNodes()) {
        TTreeNode* root = ObjectList->tvDB->Items()->GetFirstNode();
        root->SetText(engine + ":" + DBLink.AliasName + "(" + IntToStr(root->Count()) + ")");
    }
    SetCaption(MainCaptionPrefix() + rvVersion->GetValue(2) + " [" + engine + " : " + DBLink.AliasName + "]");
}

void TfrmMain::ShowDisconnected()
{
    // A fill still under way would put the old link's objects back.
    ObjectList->StopFills();
    ObjectList->tvDB->Items()->Clear();
    ObjectList->ObjectNames->Clear();
    // What the last link's runs said ("資料匯出完成!") is no news of the next link.
    spMessage_->SetText("");
    spDBRow_->SetText("");
    SetCaption(MainCaptionPrefix() + rvVersion->GetValue(2));
}

void TfrmMain::LinkConnected(TObject*)
{
    ShowConnectionState(giConnected, connection_.DBType + Ansi(" DB連線成功!"));
    ObjectList->tbRefresh->SetEnabled(true);
    TDBCommon* engine = connection_.Engine();
    if (!engine)
        return;
    // The fill pumps messages: the window may be closed and freed before it returns.
    const TLiveReference window(this);
    WithEngine(*engine, [this](TVeskBDE&) { DoFillTreeBDE(); }, [this](TVeskADO&) { DoFillTreeADO(); });
    if (window.Alive())
        UpdateConnectionCaption(this);
}

void TfrmMain::LinkDisconnected(TObject*)
{
    ShowConnectionState(giNotConnected, NotConnectedHint());
    ShowDisconnected();
    for (TToolButton* button : {ObjectList->tbBrowse, ObjectList->tbEdit, ObjectList->tbExport, ObjectList->tbImport,
                                ObjectList->tbRefresh})
        button->SetEnabled(false);
    for (TMenuItem* item : {ObjectList->meBrowse, ObjectList->meEdit, ObjectList->meExport, ObjectList->meImport})
        item->SetEnabled(false);
}

void TfrmMain::ShowConnectionState(int ImageIndex, const AnsiString& Hint)
{
    gsDBState_->SetImageIndex(ImageIndex);
    gsDBState_->SetHint(Hint);
}
