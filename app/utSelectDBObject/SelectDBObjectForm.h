// The object picker: a table of the connected database and, optionally, one of its columns,
// chosen modally and handed back through SelectedObjectName as a statement spells it.
#pragma once

#include "controls/base/RzButton.h"
#include "controls/base/RzComboBox.h"
#include "controls/containers/RzSplit.h"
#include "platform/controls/Forms.h"
#include "platform/odbc/SqlIdentifiers.h"

#include <memory>
#include <optional>
#include <vector>

class TfrmSelectDBObject : public TForm {
public:
    explicit TfrmSelectDBObject(TComponent* owner);

    TRzSplitter* RzSplitter1;
    TRzComboBox* cbTable;
    TRzComboBox* cbColumn;
    TRzBitBtn* btnOK;
    TRzBitBtn* btnCancel;

    void FormCreate(TObject* Sender);
    void cbTableExit(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    // An entry's object as a statement spells it (the entry itself where that names the same
    // object): entries are upper-cased, with the schema, and two objects may show the same one.
    struct TSpeltName : TObject {
        explicit TSpeltName(AnsiString text) : Text(std::move(text)) {}
        AnsiString Text;
    };
    std::vector<std::unique_ptr<TSpeltName>> speltNames_;
    // How the database spells names; none when the engine could not tell.
    std::optional<TIdentifierRules> rules_;
    // The table chosen: the entry's spelling, or the text typed by hand as it is.
    AnsiString ChosenTable() const;
};

extern TfrmSelectDBObject* frmSelectDBObject;
