#include "querybuilder/QBLnkFrm.h"

#include "querybuilder/QBForms.h"

TOQBLinkForm::TOQBLinkForm(TComponent* owner) : TForm(owner)
{
    ReadQBForm(this, "QBLnkFrm.vfm");
    txtTable1 = QBComponent<TLabel>(this, "txtTable1");
    txtCol1 = QBComponent<TLabel>(this, "txtCol1");
    txtTable2 = QBComponent<TLabel>(this, "txtTable2");
    txtCol2 = QBComponent<TLabel>(this, "txtCol2");
    RadioOpt = QBComponent<TRadioGroup>(this, "RadioOpt");
    RadioType = QBComponent<TRadioGroup>(this, "RadioType");
    BtnOk = QBComponent<TButton>(this, "BtnOk");
    BtnCancel = QBComponent<TButton>(this, "BtnCancel");
}

void TOQBLinkForm::ShowOptions(const TOQBLinkOptions& options)
{
    txtTable1->SetCaption(options.Table1);
    txtCol1->SetCaption(options.Column1);
    txtTable2->SetCaption(options.Table2);
    txtCol2->SetCaption(options.Column2);
    RadioOpt->SetItemIndex(options.LinkOperator);
    RadioType->SetItemIndex(options.JoinType);
}

void TOQBLinkForm::TakeOptions(TOQBLinkOptions& options) const
{
    if (RadioOpt->ItemIndex() >= 0)
        options.LinkOperator = RadioOpt->ItemIndex();
    if (RadioType->ItemIndex() >= 0)
        options.JoinType = RadioType->ItemIndex();
}

bool ShowLinkOptionsForm(TOQBLinkOptions& options)
{
    TOQBLinkForm form(nullptr);
    form.ShowOptions(options);
    if (form.ShowModal() != mrOk)
        return false;
    form.TakeOptions(options);
    return true;
}
