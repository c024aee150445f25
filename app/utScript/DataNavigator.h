// The data navigator of a script page until the control set's arrives: a row of plain buttons
// that move through, edit, post and cancel the records of its data source.
#pragma once

#include "platform/controls/ExtCtrls.h"
#include "platform/data/DataSource.h"

#include <array>

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

class TResultNavigator : public TPanel {
public:
    explicit TResultNavigator(TComponent* owner);
    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* value);
    // Acts as a click of the button: nothing without an open data set.
    void BtnClick(TNavigateBtn Index);
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSource* dataSource_ = nullptr;
    std::array<TButton*, nbRefresh + 1> buttons_{};
};
