#include "app/utScript/DataNavigator.h"

namespace {

constexpr const char* ButtonCaptions[] = {"|<", "<", ">", ">|", "+", "-", "Edit", "Post", "Cancel", "Refresh"};
constexpr int ButtonWidth = 44;

}  // namespace

TResultNavigator::TResultNavigator(TComponent* owner) : TPanel(owner)
{
    SetBevelOuter(bvNone);
    SetWidth(ButtonWidth * int(buttons_.size()));
    for (int i = 0; i < int(buttons_.size()); ++i) {
        auto* button = new TButton(this);
        button->SetParent(this);
        button->SetBounds(i * ButtonWidth, 0, ButtonWidth, 24);
        button->SetCaption(ButtonCaptions[i]);
        button->OnClick = TNotifyEvent([this, i](TObject*) { BtnClick(TNavigateBtn(i)); });
        buttons_[size_t(i)] = button;
    }
}

void TResultNavigator::SetDataSource(TDataSource* value)
{
    dataSource_ = value;
    if (value)
        value->FreeNotification(this);
}

void TResultNavigator::Notification(TComponent* component, TOperation operation)
{
    TPanel::Notification(component, operation);
    if (operation == opRemove && component == dataSource_)
        dataSource_ = nullptr;
}

void TResultNavigator::BtnClick(TNavigateBtn Index)
{
    TDataSet* data = dataSource_ ? dataSource_->DataSet() : nullptr;
    if (!Enabled() || !data || !data->Active())
        return;
    switch (Index) {
    case nbFirst: data->First(); break;
    case nbPrior: data->Prior(); break;
    case nbNext: data->Next(); break;
    case nbLast: data->Last(); break;
    case nbInsert: data->Insert(); break;
    case nbDelete: data->Delete(); break;
    case nbEdit: data->Edit(); break;
    case nbPost: data->Post(); break;
    case nbCancel: data->Cancel(); break;
    case nbRefresh: data->Refresh(); break;
    }
}
