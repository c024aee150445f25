// The connection dialog: the user picks the engine and a BDE alias or a named ADO
// connection string; connecting stores the choice in DBLink and the settings file,
// disconnects both engines, connects the chosen one, shows the outcome in the main window's
// status glyph and refills the object tree. Shown modeless and topmost; freed when it closes.
#pragma once

#include "controls/base/RzButton.h"
#include "controls/base/RzPanel.h"
#include "controls/base/RzRadChk.h"
#include "controls/containers/RzPageControl.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

#include <memory>

class TDatabase;

class TfrmDBSource : public TForm {
public:
    explicit TfrmDBSource(TComponent* owner);
    ~TfrmDBSource() override;

    TRzGroupBox* RzGroupBox1;
    TRzPageControl* pcLink;
    TRzTabSheet* tsBDE;
    TRzTabSheet* tsADO;
    TComboBox* cbAliasNames;
    TEdit* edtServerName;
    TEdit* edtDataBaseName;
    TEdit* edtUserName;
    TEdit* edtPassword;
    TRzCheckBox* cbkSavePassword;
    TComboBox* cbADOAliasList;
    TEdit* edtConnectString;
    TRzButton* btSelect;
    TRzButton* tbConnect;
    TRzButton* tbDisconnect;
    TRzButton* tbCancel;
    TComboBox* cbExportDBType;

    // Lists the BDE aliases only.
    std::unique_ptr<TDatabase> AliasDatabase;

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void cbAliasNamesClick(TObject* Sender);
    void cbADOAliasListClick(TObject* Sender);
    void btSelectClick(TObject* Sender);
    void cbExportDBTypeChange(TObject* Sender);
    void tbConnectClick(TObject* Sender);
    void tbDisconnectClick(TObject* Sender);
    void tbCancelClick(TObject* Sender);

    // Reads the connection string of the ADO tab into DBLink; answers its type name. Fault,
    // when given, receives what is wrong in a string that cannot be read.
    AnsiString ParseADOConnectString(AnsiString* Fault = nullptr);
    // The thread method of a successful connect: the main window is told, which reads its
    // tree through the engine that connected; then the dialog closes.
    void RefreshObjectTreeAndClose();

private:
    void RegisterMethods();
    void FindComponents();
    void ConnectBDE();
    void ConnectADO();
    void Connected();
    void ShowNotConnected(const AnsiString& Hint);
    void DisconnectEngines();
    void AnnounceDisconnected();
};

// The dialog while it exists (made by the connect button, cleared when it is freed).
extern TfrmDBSource* frmDBSource;
