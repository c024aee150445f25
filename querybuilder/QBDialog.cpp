#include "querybuilder/QBDialog.h"

#include "querybuilder/QBForm.h"

#include <memory>

TOQBuilderDialog::TOQBuilderDialog(TComponent* owner) : TComponent(owner) {}

TOQBuilderDialog::~TOQBuilderDialog() { SetOQBEngine(nullptr); }

void TOQBuilderDialog::SetOQBEngine(TOQBEngine* engine)
{
    if (engine_)
        engine_->RemoveFreeNotification(this);
    engine_ = engine;
    if (engine_)
        engine_->FreeNotification(this);
}

void TOQBuilderDialog::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == engine_)
        engine_ = nullptr;
}

bool TOQBuilderDialog::Execute()
{
    if (form_ || !engine_)
        return false;
    TOQBEngine& engine = *engine_;
    auto form = std::make_unique<TOQBForm>(nullptr, engine);
    form_ = form.get();
    form->QBDialog = this;
    const std::pair<TOQBbutton, TRzToolbarButton*> optional[] = {{bSelectDBDialog, form->tbDB},
                                                            {bOpenDialog, form->tbOpen},
                                                            {bSaveDialog, form->tbSave},
                                                            {bRunQuery, form->tbResults},
                                                            {bSaveResultsDialog, form->tbSaveResults}};
    for (const auto& [button, control] : optional)
        control->SetVisible(ShowButtons & (1u << button));
    bool ok = false;
    try {
        if (engine.DatabaseName().empty())
            form->SelectDatabase();
        else
            form->OpenDatabase();
        ok = form->ShowModal() == mrOk;
        if (ok)
            SQL.Assign(*form->MemoSQL->Lines());
    } catch (...) {
        engine.CloseResultQuery();
        form_ = nullptr;
        throw;
    }
    engine.CloseResultQuery();
    form_ = nullptr;
    return ok;
}
