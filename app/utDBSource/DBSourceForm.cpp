#include "app/utDBSource/DBSourceForm.h"

#include "app/common/AppForms.h"
#include "app/common/CurrentConnection.h"
#include "app/common/LinkEngine.h"
#include "app/common/LinkEntry.h"
#include "app/common/MainGlyphs.h"
#include "app/common/MainSettings.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "app/common/ObjectThread.h"
#include "app/utDBSource/ConnectionTypes.h"
#include "controls/containers/RzStatus.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/MessageBoxes.h"
#include "core/utCommon/VeskINI.h"
#include "platform/ado/AdoProviders.h"
#include "platform/bde/DBTables.h"
#include "platform/classes/LiveReference.h"
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

TfrmDBSource* frmDBSource = nullptr;

namespace {

// The port an ADO connect passes when the link names none; the engine reads it as "no port
// given" for MySQL and takes the default port.
constexpr int ConnectPort = 3360;
constexpr int ConnectTimeoutSeconds = 60;
// The routine an ADO connect's failure box and error-log line name.
constexpr const char* ConnectRoutine = "SQLConnection()";

// Runs one start-up step; a step that fails leaves its controls as they were.
template <class Step>
void Quietly(const Step& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // The dialog opens in any case: a box left empty or unchecked shows what is missing,
        // and the connect itself reports what goes wrong.
    }
}

void TrimText(TWinControl* control) { control->SetText(Trim(control->Text())); }

// The connection the dialog sets up: the main window's, whose connect button alone makes the
// dialog.
TCurrentConnection& Current() { return frmMain->Connection(); }

struct TRegistration {
    TRegistration() { RegisterFormClass<TfrmDBSource>("TfrmDBSource"); }
};

}  // namespace

TfrmDBSource::TfrmDBSource(TComponent* owner) : TForm(owner)
{
    static const TRegistration registration;
    frmDBSource = this;
    RegisterMethods();
    CreateAppForm(this, "DBSourceForm.vfm", [this] { FindComponents(); });
}

TfrmDBSource::~TfrmDBSource()
{
    if (frmDBSource == this)
        frmDBSource = nullptr;
}

void TfrmDBSource::RegisterMethods()
{
    RegisterMethod("FormCreate", TNotifyEvent(this, &TfrmDBSource::FormCreate));
    RegisterMethod("FormClose", TCloseEvent(this, &TfrmDBSource::FormClose));
    RegisterMethod("cbAliasNamesClick", TNotifyEvent(this, &TfrmDBSource::cbAliasNamesClick));
    RegisterMethod("cbADOAliasListClick", TNotifyEvent(this, &TfrmDBSource::cbADOAliasListClick));
    RegisterMethod("btSelectClick", TNotifyEvent(this, &TfrmDBSource::btSelectClick));
    RegisterMethod("cbExportDBTypeChange", TNotifyEvent(this, &TfrmDBSource::cbExportDBTypeChange));
    RegisterMethod("tbConnectClick", TNotifyEvent(this, &TfrmDBSource::tbConnectClick));
    RegisterMethod("tbDisconnectClick", TNotifyEvent(this, &TfrmDBSource::tbDisconnectClick));
    RegisterMethod("tbCancelClick", TNotifyEvent(this, &TfrmDBSource::tbCancelClick));
}

void TfrmDBSource::FindComponents()
{
    RzGroupBox1 = FormComponent<TRzGroupBox>(this, "RzGroupBox1");
    pcLink = FormComponent<TRzPageControl>(this, "pcLink");
    tsBDE = FormComponent<TRzTabSheet>(this, "tsBDE");
    tsADO = FormComponent<TRzTabSheet>(this, "tsADO");
    cbAliasNames = FormComponent<TComboBox>(this, "cbAliasNames");
    edtServerName = FormComponent<TEdit>(this, "edtServerName");
    edtDataBaseName = FormComponent<TEdit>(this, "edtDataBaseName");
    edtUserName = FormComponent<TEdit>(this, "edtUserName");
    edtPassword = FormComponent<TEdit>(this, "edtPassword");
    cbkSavePassword = FormComponent<TRzCheckBox>(this, "cbkSavePassword");
    cbADOAliasList = FormComponent<TComboBox>(this, "cbADOAliasList");
    edtConnectString = FormComponent<TEdit>(this, "edtConnectString");
    btSelect = FormComponent<TRzButton>(this, "btSelect");
    tbConnect = FormComponent<TRzButton>(this, "tbConnect");
    tbDisconnect = FormComponent<TRzButton>(this, "tbDisconnect");
    tbCancel = FormComponent<TRzButton>(this, "tbCancel");
    cbExportDBType = FormComponent<TComboBox>(this, "cbExportDBType");
}

void TfrmDBSource::FormCreate(TObject*)
{
    Quietly([&] {
        AliasDatabase = std::make_unique<TDatabase>();
        // A link that its server dropped offers Connect, whatever the glyph still shows.
        const bool shown = frmMain && frmMain->gsDBState()->ImageIndex() == giConnected;
        tbConnect->SetEnabled(!shown || !Current().Connected());
        tbDisconnect->SetEnabled(shown);
    });
    try {
        AliasDatabase->GetSession().GetAliasNames(cbAliasNames->Items());
    } catch (const std::exception&) {
        // Without an alias file the BDE page has nothing to offer: the ADO page is shown.
        pcLink->SetActivePage(tsADO);
    }
    const TDBLink& DBLink = Current().DBLink;
    Quietly([&] {
        cbkSavePassword->SetChecked(DBLink.SavePassword);
        cbExportDBType->SetItemIndex(DBLink.ExportDBType);
    });
    Quietly([&] {
        if (LinkEngineNamed(DBLink.DBEngine) == TLinkEngine::BDE) {
            pcLink->SetActivePage(tsBDE);
            cbAliasNames->SetText(Trim(DBLink.AliasName));
            edtServerName->SetText(Trim(DBLink.Server));
            edtDataBaseName->SetText(Trim(DBLink.Database));
            edtUserName->SetText(Trim(DBLink.User));
            edtPassword->SetText(Trim(DBLink.Password));
        } else {
            pcLink->SetActivePage(tsADO);
            cbADOAliasList->SetText(Trim(DBLink.AliasName));
            edtConnectString->SetText(Trim(DBLink.ConnectString));
        }
    });
    Quietly([&] {
        const AnsiString alias = cbADOAliasList->Text();
        cbADOAliasList->Items()->Assign(*IniFile->getSectionKeyList(ADOLinkSection));
        cbADOAliasList->SetText(alias);
    });
    SetTopMost(true);
}

void TfrmDBSource::FormClose(TObject*, TCloseAction& Action)
{
    // The main window may have closed first, freeing the settings file with its connection.
    if (IniFile && frmMain)
        IniFile->WriteProfileString(OnLoadSection, ExportDBTypeKey, IntToStr(Current().DBLink.ExportDBType));
    AliasDatabase.reset();
    Action = caFree;
}

void TfrmDBSource::cbAliasNamesClick(TObject*)
{
    auto keys = IniFile->getSectionKeyList(BDELinkSection);
    for (int i = 0; i < keys->Count(); ++i) {
        if (SameText((*keys)[i], cbAliasNames->Text())) {
            AnsiString text;
            IniFile->GetProfileString(BDELinkSection, (*keys)[i], text);
            const TLinkEntry entry = ParseLinkEntry(text);
            edtServerName->SetText(entry.Server);
            edtDataBaseName->SetText(entry.Database);
            edtUserName->SetText(entry.User);
            edtPassword->SetText(entry.Password);
        }
        Application->ProcessMessages();
    }
}

void TfrmDBSource::cbADOAliasListClick(TObject*)
{
    const AnsiString name = Trim(cbADOAliasList->Text());
    cbADOAliasList->SetText(name);
    auto keys = IniFile->getSectionKeyList(ADOLinkSection);
    for (int i = 0; i < keys->Count(); ++i) {
        if (SameText((*keys)[i], name)) {
            AnsiString entry;
            IniFile->GetProfileString(ADOLinkSection, (*keys)[i], entry);
            edtConnectString->SetText(entry);
        }
        Application->ProcessMessages();
    }
}

// This platform has no data-link dialog to build the string with: the user edits it in place.
void TfrmDBSource::btSelectClick(TObject*)
{
    Quietly([&] {
        edtConnectString->SetFocus();
        edtConnectString->SelectAll();
    });
}

void TfrmDBSource::cbExportDBTypeChange(TObject*) { Current().DBLink.ExportDBType = cbExportDBType->ItemIndex(); }

AnsiString TfrmDBSource::ParseADOConnectString(AnsiString* Fault)
{
    TDBLink& DBLink = Current().DBLink;
    return ::ParseADOConnectString(DBLink.ConnectString, DBLink, Fault);
}

void TfrmDBSource::ShowNotConnected(const AnsiString& Hint)
{
    if (frmMain)
        frmMain->ShowConnectionState(giNotConnected, Hint);
}

// Both engines let go of their connections, and the main window is told.
void TfrmDBSource::DisconnectEngines()
{
    Current().DisconnectEngines();
    AnnounceDisconnected();
}

void TfrmDBSource::AnnounceDisconnected()
{
    if (frmMain)
        frmMain->Connection().AnnounceDisconnected();
}

void TfrmDBSource::tbConnectClick(TObject*)
{
    for (TWinControl* control : std::initializer_list<TWinControl*>{cbAliasNames, edtServerName, edtDataBaseName,
                                                                    edtUserName, edtPassword, cbADOAliasList,
                                                                    edtConnectString})
        TrimText(control);
    TDBLink& DBLink = Current().DBLink;
    DBLink.SavePassword = cbkSavePassword->Checked();
    try {
        Current().LinkTabIndex = pcLink->TabIndex();
        IniFile->LoadFormFile(AppPath + SettingsFileName);
        IniFile->WriteProfileString(OnLoadSection, ExportDBTypeKey, IntToStr(DBLink.ExportDBType));
        if (pcLink->ActivePage() == tsBDE)
            ConnectBDE();
        else if (pcLink->ActivePage() == tsADO)
            ConnectADO();
    } catch (const std::exception& e) {
        ShowNotConnected(e.what());
    }
    WritePasswordKeys(*IniFile, DBLink);
}

void TfrmDBSource::ConnectBDE()
{
    if (cbAliasNames->Text().empty())
        return;
    TCurrentConnection& current = Current();
    TDBLink& DBLink = current.DBLink;
    TVeskBDE* BDEAccess = current.BDEAccess();
    DBLink.DBEngine = LinkEngineName(TLinkEngine::BDE);
    DBLink.AliasName = cbAliasNames->Text();
    DBLink.Server = edtServerName->Text();
    DBLink.Database = edtDataBaseName->Text();
    DBLink.User = edtUserName->Text();
    DBLink.Password = edtPassword->Text();
    IniFile->WriteProfileString(OnLoadSection, DBEngineKey, DBLink.DBEngine);

    DisconnectEngines();
    TErrMsg result;
    BDEAccess->SQLConnection(DBLink.AliasName, DBLink.Server, DBLink.Database, DBLink.User, DBLink.Password, result);
    if (result.Code >= 0) {
        // Only a link that connected joins the saved ones.
        if (cbkSavePassword->Checked())
            IniFile->WriteProfileString(BDELinkSection, DBLink.AliasName, FormatLinkEntry(DBLink));
        current.DBType = BDEDriverDBType(BDEAccess->Driver, current.DBType);
        // The database typed becomes the session's own where the server can switch; a blank
        // name keeps the one the alias's own line chose. A name the server refuses is said,
        // and the link stays on the alias's database.
        TOdbcConnection& odbc = BDEAccess->Database->Odbc();
        if (const char* use = odbc.Traits().useDatabase; use && !DBLink.Database.empty()) {
            TErrMsg switched;
            BDEAccess->SQLCommand(AnsiToWide(use + SqlIdentifier(odbc.IdentifierRules(), DBLink.Database)), switched);
            if (switched.Code < 0)
                ErrorBox(WideToAnsi(switched.RoutineName) + Ansi(" 錯誤!"), WideToAnsi(switched.Message));
        }
        Connected();
        return;
    }
    ErrorBox(WideToAnsi(result.RoutineName) + Ansi(" 錯誤!"), WideToAnsi(result.Message));
    BDEAccess->Disconnect();
    ShowNotConnected(WideToAnsi(result.Message));
}

void TfrmDBSource::ConnectADO()
{
    if (cbADOAliasList->Text().empty()) {
        ErrorBox(Ansi("警告!"), Ansi("請輸入連接別名!"));
        ShowNotConnected(Ansi("連線DB連接別名不正確!"));
        return;
    }
    TCurrentConnection& current = Current();
    TDBLink& DBLink = current.DBLink;
    TVeskADO* ADOAccess = current.ADOAccess();
    DBLink.DBEngine = LinkEngineName(TLinkEngine::ADO);
    DBLink.AliasName = cbADOAliasList->Text();
    DBLink.ConnectString = edtConnectString->Text();
    IniFile->WriteProfileString(OnLoadSection, DBEngineKey, DBLink.DBEngine);

    DisconnectEngines();
    AnsiString fault;
    current.DBType = ParseADOConnectString(&fault);
    TErrMsg result;
    bool connected = false;
    try {
        // A provider of no known type has no connect to make: that is a failed connect.
        if (const auto link = ADOLinkKind(current.DBType)) {
            ADOAccess->SQLConnection(link->Kind, DBLink.Server, DBLink.Database, DBLink.User, DBLink.Password,
                                     link->CursorSel, link->UsesLocation ? DBLink.Location : AnsiString(),
                                     DBLink.Port ? DBLink.Port : ConnectPort,
                                     ConnectTimeoutSeconds, DBLink.ConnectString, result);
            connected = result.Code >= 0;
        }
    } catch (const std::exception& e) {
        ShowNotConnected(e.what());
        return;
    }
    if (connected) {
        // Only a link that connected joins the saved ones; a failed one stays in the dialog.
        IniFile->WriteProfileString(ADOLinkSection, DBLink.AliasName, DBLink.ConnectString);
        Connected();
        return;
    }
    const AnsiString failed = Ansi("連接後端資料庫失敗!");
    ShowNotConnected(failed);
    // The engine's message is its own first line, then the driver's (which the engine has
    // written to the dated error log): the box shows the driver's below ours. A string that
    // cannot be read never reached the engine: what is wrong in it goes to the box and the
    // log here.
    AnsiString reason;
    if (!fault.empty()) {
        reason = "\r\n" + fault;
        TErrMsg unread;
        ADOAccess->ReportFailure(unread, AnsiToWide(ConnectRoutine), -1, AnsiToWide(failed + reason));
    } else {
        const AnsiString engineMessage = WideToAnsi(result.Message);
        if (const size_t line = engineMessage.find("\r\n"); line != AnsiString::npos)
            reason = engineMessage.substr(line);
        // A refused connect says only "(111)" or "(115)": the server and port tried go with it.
        const TDatabaseKindRow* kind = DBTypeKindRow(current.DBType);
        if (kind && kind->RefusalNamesNoServer && !DBLink.Server.empty())
            reason += "\r\n(" + DBLink.Server + ":" + IntToStr(DBLink.Port ? DBLink.Port : ConnectPort) + ")";
    }
    ErrorBox(ConnectRoutine + Ansi(" 錯誤!"), failed + reason);
    ADOAccess->Disconnect();
}

void TfrmDBSource::Connected()
{
    // The dialog may be gone by the time the thread's work runs.
    new TObjectThread(false, Guarded(this, &TfrmDBSource::RefreshObjectTreeAndClose));
    Hide();
}

// The main window, told of the connect, shows it and reads its tree anew; then the dialog
// closes.
void TfrmDBSource::RefreshObjectTreeAndClose()
{
    // The fill pumps messages: the dialog may be closed and freed before it returns.
    const TLiveReference dialog(this);
    if (frmMain)
        frmMain->Connection().AnnounceConnected();
    if (dialog.Alive())
        Close();
}

void TfrmDBSource::tbDisconnectClick(TObject*)
{
    TCurrentConnection& current = Current();
    Quietly([&] { current.ADOAccess()->Disconnect(); });
    Quietly([&] { current.BDEAccess()->Disconnect(); });
    AnnounceDisconnected();
    tbDisconnect->SetEnabled(false);
    tbConnect->SetEnabled(true);
}

void TfrmDBSource::tbCancelClick(TObject*) { Close(); }
