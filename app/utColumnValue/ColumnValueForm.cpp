#include "app/utColumnValue/ColumnValueForm.h"

#include "app/common/AppForms.h"
#include "platform/text/Cp950.h"

TfrmColumnValue* frmColumnValue = nullptr;
WideString ColumnValue;
bool ColumnValueIsNull = false;
bool ColumnValueReadOnly = false;

namespace {

// The memo's lines as one text: line breaks between the lines, none after the last.
AnsiString JoinedLines(TStrings* lines)
{
    AnsiString text = lines->Text();
    if (text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    return text;
}

}  // namespace

TfrmColumnValue::TfrmColumnValue(TComponent* owner) : TForm(owner)
{
    RegisterMethod("FormCreate", TNotifyEvent(this, &TfrmColumnValue::FormCreate));
    RegisterMethod("bbOKClick", TNotifyEvent(this, &TfrmColumnValue::bbOKClick));
    RegisterMethod("FormClose", TCloseEvent(this, &TfrmColumnValue::FormClose));
    CreateAppForm(this, "ColumnValueForm.vfm", [this] {
        RzPanel1 = FormComponent<TRzPanel>(this, "RzPanel1");
        dbCol = FormComponent<TRzGroupBox>(this, "dbCol");
        moValues = FormComponent<TRzMemo>(this, "moValues");
        bbOK = FormComponent<TRzBitBtn>(this, "bbOK");
        // Form files carry no cursors.
        bbOK->SetCursor(crHandPoint);
    });
}

void TfrmColumnValue::FormCreate(TObject*)
{
    moValues->SetText(WideToAnsi(ColumnValue));
    moValues->SetReadOnly(ColumnValueReadOnly);
    AnsiString caption = "Column Value";
    if (ColumnValueIsNull)
        caption += " (NULL)";
    if (ColumnValueReadOnly)
        caption += Ansi(" (唯讀: 查詢結果不能在此修改)");
    dbCol->SetCaption(caption);
}

void TfrmColumnValue::bbOKClick(TObject*)
{
    // The memo splits the value into lines; a value whose lines are unchanged goes back as it
    // came, byte for byte and with the characters the code page cannot show.
    try {
        TStringList shown;
        shown.SetText(WideToAnsi(ColumnValue));
        if (moValues->Lines()->Text() != shown.Text())
            ColumnValue = AnsiToWide(JoinedLines(moValues->Lines()));
    } catch (const std::exception&) {
        // Text that cannot be compared goes back as it came, as Cancel leaves it; the page
        // shows the value it still holds.
    }
    Close();
}

void TfrmColumnValue::FormClose(TObject*, TCloseAction& Action)
{
    ColumnValueIsNull = false;
    ColumnValueReadOnly = false;
    Action = caFree;
    // Freed only once pending messages are handled: until then the closed window must not be
    // found by its name and shown again.
    SetName("");
    frmColumnValue = nullptr;
}
