#include "platform/data/DataSource.h"

#include <algorithm>

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    Destroying();
    SetDataSet(nullptr);
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    if (dataSet_) {
        dataSet_->RemoveDataSource(this);
        dataSet_->RemoveFreeNotification(this);
    }
    dataSet_ = dataSet;
    if (dataSet_) {
        dataSet_->AddDataSource(this);
        dataSet_->FreeNotification(this);
    }
    UpdateLinks();
}

void TDataSource::SetEnabled(bool value)
{
    if (enabled_ == value)
        return;
    enabled_ = value;
    UpdateLinks();
}

TDataSetState TDataSource::State() const
{
    return dataSet_ && enabled_ ? dataSet_->State() : dsInactive;
}

void TDataSource::Edit()
{
    if (AutoEdit && State() == dsBrowse)
        dataSet_->Edit();
}

void TDataSource::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == dataSet_)
        SetDataSet(nullptr);
}

void TDataSource::UpdateLinks()
{
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->UpdateState();
    TDataSetState now = State();
    if (now != lastState_) {
        lastState_ = now;
        if (OnStateChange)
            OnStateChange(this);
    }
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info)
{
    if (event == deUpdateState) {
        UpdateLinks();
        return;
    }
    if (!enabled_)
        return;
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->DataEvent(event, info);
    if (OnDataChange && (event == deFieldChange || event == deRecordChange || event == deDataSetChange ||
                         event == deDataSetScroll || event == deLayoutChange))
        OnDataChange(this, event == deFieldChange ? reinterpret_cast<TField*>(info) : nullptr);
    if (event == deUpdateRecord && OnUpdateData)
        OnUpdateData(this);
}

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        source_->links_.erase(std::remove(source_->links_.begin(), source_->links_.end(), this), source_->links_.end());
    source_ = source;
    if (source_)
        source_->links_.push_back(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void TDataLink::UpdateState()
{
    bool active = source_ && source_->State() != dsInactive;
    if (active != active_) {
        active_ = active;
        first_ = 0;
        if (active)
            SyncWindow();
        ActiveChanged();
    }
    TDataSetState state = source_ ? source_->State() : dsInactive;
    bool editing = active_ && (state == dsEdit || state == dsInsert);
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

int TDataLink::SyncWindow()
{
    TDataSet* ds = DataSet();
    if (!active_ || !ds)
        return 0;
    int old = first_;
    int count = ds->ViewCount(), current = ds->ViewCurrent();
    first_ = std::min(first_, std::max(0, count - bufferCount_));
    if (current >= 0 && current < first_)
        first_ = current;
    if (current >= first_ + bufferCount_)
        first_ = current - bufferCount_ + 1;
    first_ = std::max(0, first_);
    return first_ - old;
}

void TDataLink::SetBufferCount(int value)
{
    if (value < 1)
        value = 1;
    if (bufferCount_ == value)
        return;
    bufferCount_ = value;
    SyncWindow();
}

int TDataLink::RecordCount() const
{
    TDataSet* ds = DataSet();
    if (!active_ || !ds)
        return 0;
    return std::clamp(ds->ViewCount() - first_, 0, bufferCount_);
}

int TDataLink::ActiveRecord() const
{
    TDataSet* ds = DataSet();
    if (!active_ || !ds || ds->ViewCurrent() < 0)
        return 0;
    return ds->ViewCurrent() - first_;
}

void TDataLink::SetActiveRecord(int value)
{
    TDataSet* ds = DataSet();
    if (!active_ || !ds)
        return;
    int view = first_ + value;
    ds->readRow_ = view == ds->ViewCurrent() ? SIZE_MAX : ds->RowAtView(view);
}

bool TDataLink::Edit()
{
    if (!ReadOnly && source_)
        source_->Edit();
    return editing_;
}

void TDataLink::UpdateRecord()
{
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info)
{
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (!updating_)
            RecordChanged(reinterpret_cast<TField*>(info));
        break;
    case deDataSetChange:
        SyncWindow();
        if (info == DataChangeRowsAppended)
            RowsAppended();
        else
            DataSetChanged();
        break;
    case deDataSetScroll: {
        int distance = SyncWindow();
        DataSetScrolled(distance);
        break;
    }
    case deLayoutChange:
        SyncWindow();
        LayoutChanged();
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        FocusControl(reinterpret_cast<TField**>(info));
        break;
    default:
        break;
    }
}
