#include "platform/data/DataSet.h"

#include "platform/data/DataSource.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/DateTime.h"

#include <algorithm>
#include <utility>

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet()
{
    Destroying();
    // Sources are detached here, while this object is still whole.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) {
        source->dataSet_ = nullptr;
        source->UpdateLinks();
    }
    dataSources_.clear();
    state_ = dsInactive;
    DestroyFields();
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(SDataSetClosed);
}

void TDataSet::CheckInactive() const
{
    if (Active())
        throw EDatabaseError(SDataSetOpen);
}

void TDataSet::SetActive(bool value)
{
    if (value)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(this);
    state_ = dsOpening;
    fetching_ = bool(OnFetchStep);
    closeRequested_ = false;
    lastFetchStep_.reset();
    try {
        InternalOpen();
    } catch (...) {
        fetching_ = false;
        state_ = dsInactive;
        ClearRecords();
        DestroyFields();
        throw;
    }
    fetching_ = false;
    // Every row has come: the room the buffers grew for but did not fill goes back.
    store_->ReleaseRoom();
    order_.release_room();
    if (std::exchange(closeRequested_, false)) {
        // Closed while the hook ran: the rows go, and no open is reported.
        state_ = dsBrowse;
        Close();
        return;
    }
    if (state_ == dsOpening) {
        current_ = order_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = order_.empty();
    }  // else the first block opened it, and the record the user moved to stays current
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterOpen)
        AfterOpen(this);
    if (!order_.empty() && AfterScroll)
        AfterScroll(this);
}

bool TDataSet::FetchStep()
{
    if (!fetching_)
        return true;
    const uint64_t now = FetchClock ? FetchClock() : GetTickCount();
    if (state_ == dsOpening && !order_.empty()) {
        // The first rows show at once.
        current_ = 0;
        bof_ = true;
        eof_ = false;
        SetState(dsBrowse);
        DataEvent(deDataSetChange);
    } else if (lastFetchStep_ && now - *lastFetchStep_ < FetchStepInterval) {
        return !closeRequested_;
    } else if (state_ == dsBrowse) {
        DataEvent(deDataSetChange, DataChangeRowsAppended);
    }
    lastFetchStep_ = now;
    bool go = true;
    OnFetchStep(this, go);
    return go && !closeRequested_;
}

void TDataSet::Close()
{
    if (fetching_) {
        closeRequested_ = true;
        return;
    }
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(this);
    ReleaseEditRow();
    InternalClose();
    ClearRecords();
    SetState(dsInactive);
    DestroyFields();
    if (AfterClose)
        AfterClose(this);
}

void TDataSet::ClearRecords()
{
    order_.clear();
    UnsharedStore().Reset({});
    current_ = -1;
    bof_ = eof_ = true;
    editRow_ = readRow_ = SIZE_MAX;
}

void TDataSet::ResetRows()
{
    order_.clear();
    UnsharedStore().Clear();
    current_ = -1;
    editRow_ = readRow_ = SIZE_MAX;
}

void TDataSet::CreateFields()
{
    DestroyFields();
    std::vector<TStoreKind> kinds;
    for (int i = 0; i < FieldDefs.Count(); ++i) {
        const TFieldDef& def = FieldDefs[i];
        auto* field = new TField(this, def.DataType, def.Name, def.Size);
        field->dataSet_ = this;
        field->fieldNo_ = i + 1;
        field->Required = def.Required;
        fields_.Add(field);
        TFieldType t = def.DataType;
        kinds.push_back(IsIntegerType(t) || t == ftBoolean                     ? TStoreKind::Int
                        : IsFloatType(t)                                        ? TStoreKind::Float
                        : IsDateTimeType(t)                                     ? TStoreKind::Stamp
                                                                                : TStoreKind::Bytes);
    }
    UnsharedStore().Reset(std::move(kinds));
}

TRecordStore& TDataSet::UnsharedStore()
{
    if (store_.use_count() > 1) {
        auto fresh = std::make_shared<TRecordStore>();
        std::vector<TStoreKind> kinds;
        for (size_t i = 0; i < store_->ColumnCount(); ++i)
            kinds.push_back(store_->Kind(i));
        fresh->Reset(std::move(kinds));
        store_ = std::move(fresh);
    }
    return *store_;
}

void TDataSet::DestroyFields()
{
    for (int i = fields_.Count() - 1; i >= 0; --i)
        delete fields_[i];
    fields_.Clear();
}

void TDataSet::GetFieldNames(TStrings* list)
{
    list->BeginUpdate();
    list->Clear();
    if (fields_.Count() > 0) {
        for (int i = 0; i < fields_.Count(); ++i)
            list->Add(fields_[i]->FieldName());
    } else {
        for (int i = 0; i < FieldDefs.Count(); ++i)
            list->Add(FieldDefs[i].Name);
    }
    list->EndUpdate();
}

int TDataSet::RecNo() const
{
    if (!Active() || state_ == dsInsert || current_ < 0)
        return -1;
    return current_ + 1;
}

int TDataSet::RecordCount() const
{
    CheckActive();
    return int(order_.size());
}

void TDataSet::SetRecNo(int value)
{
    CheckActive();
    if (!order_.empty())
        MoveBy(std::clamp(value, 1, int(order_.size())) - 1 - current_);
}

void TDataSet::MoveTo(int index)
{
    if (BeforeScroll)
        BeforeScroll(this);
    current_ = index;
    DataEvent(deDataSetScroll);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::First()
{
    CheckBrowseMode();
    if (order_.empty()) {
        bof_ = eof_ = true;
        return;
    }
    bof_ = true;
    eof_ = false;
    MoveTo(0);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    if (order_.empty()) {
        bof_ = eof_ = true;
        return;
    }
    bof_ = false;
    eof_ = true;
    MoveTo(int(order_.size()) - 1);
}

void TDataSet::Next()
{
    if (!eof_ || state_ != dsBrowse)
        MoveBy(1);
}

void TDataSet::Prior()
{
    if (!bof_ || state_ != dsBrowse)
        MoveBy(-1);
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    int count = int(order_.size());
    if (count == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    if (distance == 0)
        return 0;
    int target = current_ + distance;
    eof_ = distance > 0 && target >= count;
    bof_ = distance < 0 && target < 0;
    target = std::clamp(target, 0, count - 1);
    int moved = target - current_;
    if (moved != 0)
        MoveTo(target);
    return moved;
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(deCheckBrowseMode);
    if (state_ == dsEdit || state_ == dsInsert) {
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::UpdateRecord()
{
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(SNotEditing);
    DataEvent(deUpdateRecord);
}

void TDataSet::RunGuarded(const std::function<void()>& action, const TDataSetErrorEvent& onError)
{
    for (;;) {
        try {
            action();
            return;
        } catch (EDatabaseError& e) {
            TDataAction act = daFail;
            if (onError)
                onError(this, e, act);
            if (act == daFail)
                throw;
            if (act == daAbort)
                Abort();
        }
    }
}

void TDataSet::Edit()
{
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    CheckActive();
    if (!Modifiable())
        throw EDatabaseError(SDataSetReadOnly);
    if (order_.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(this);
    RunGuarded([this] { InternalEdit(); }, OnEditError);
    editRow_ = store_->CopyRow(order_[size_t(current_)]);
    modified_ = false;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    if (AfterEdit)
        AfterEdit(this);
}

void TDataSet::Insert()
{
    CheckActive();
    if (!Modifiable())
        throw EDatabaseError(SDataSetReadOnly);
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(this);
    if (BeforeScroll)
        BeforeScroll(this);
    insertAt_ = current_ < 0 ? 0 : current_;
    editRow_ = store_->AddRow();
    modified_ = false;
    SetState(dsInsert);
    if (OnNewRecord)
        OnNewRecord(this);
    DataEvent(deDataSetChange);
    if (AfterInsert)
        AfterInsert(this);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::Append()
{
    Insert();
    insertAt_ = int(order_.size());
    DataEvent(deDataSetChange);
}

void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    UpdateRecord();
    for (int i = 0; i < fields_.Count(); ++i) {
        TField* f = fields_[i];
        if (f->Required && f->DataType() != ftAutoInc && store_->IsNull(editRow_, size_t(i)))
            throw EDatabaseError(Format(SFieldRequired, f->FieldName().c_str()));
    }
    if (BeforePost)
        BeforePost(this);
    bool inserting = state_ == dsInsert;
    // Writing an edited record back ends the edit, so its failure is also the edit's: after
    // OnPostError, OnEditError has the last word on the action.
    TDataSetErrorEvent onError = OnPostError;
    if (!inserting && OnEditError)
        onError = [this](TDataSet* dataSet, EDatabaseError& e, TDataAction& action) {
            if (OnPostError)
                OnPostError(dataSet, e, action);
            OnEditError(dataSet, e, action);
        };
    RunGuarded([&] { InternalPost(inserting ? SIZE_MAX : order_[size_t(current_)], editRow_); }, onError);
    if (inserting) {
        order_.insert(size_t(insertAt_), uint32_t(editRow_));
        current_ = insertAt_;
    } else {
        order_.set(size_t(current_), uint32_t(editRow_));
    }
    editRow_ = SIZE_MAX;
    modified_ = false;
    bof_ = eof_ = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterPost)
        AfterPost(this);
}

void TDataSet::ReleaseEditRow()
{
    editRow_ = SIZE_MAX;
    readRow_ = SIZE_MAX;
    modified_ = false;
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(this);
    ReleaseEditRow();
    if (order_.empty()) {
        current_ = -1;
        bof_ = eof_ = true;
    }
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterCancel)
        AfterCancel(this);
}

void TDataSet::Delete()
{
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (order_.empty())
        throw EDatabaseError(SDataSetEmpty);
    if (!Modifiable())
        throw EDatabaseError(SDataSetReadOnly);
    if (state_ == dsEdit) {
        ReleaseEditRow();
        SetState(dsBrowse);
    }
    if (BeforeDelete)
        BeforeDelete(this);
    if (BeforeScroll)
        BeforeScroll(this);
    RunGuarded([&] { InternalDelete(order_[size_t(current_)]); }, OnDeleteError);
    order_.erase(size_t(current_));
    if (order_.empty()) {
        current_ = -1;
        bof_ = eof_ = true;
    } else {
        current_ = std::min(current_, int(order_.size()) - 1);
        bof_ = eof_ = false;
    }
    DataEvent(deDataSetChange);
    if (AfterDelete)
        AfterDelete(this);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::Refresh()
{
    if (fetching_)
        throw EDatabaseError(SDataSetFetching);
    CheckBrowseMode();
    if (BeforeRefresh)
        BeforeRefresh(this);
    int at = current_;
    InternalRefresh();
    current_ = order_.empty() ? -1 : std::clamp(at, 0, int(order_.size()) - 1);
    bof_ = current_ <= 0;
    eof_ = order_.empty();
    DataEvent(deDataSetChange);
    if (AfterRefresh)
        AfterRefresh(this);
}

void TDataSet::InternalPost(size_t, size_t) {}
void TDataSet::InternalDelete(size_t) {}

int TDataSet::ViewCount() const { return int(order_.size()) + (state_ == dsInsert ? 1 : 0); }

int TDataSet::ViewCurrent() const { return state_ == dsInsert ? insertAt_ : current_; }

size_t TDataSet::RowAtView(int index) const
{
    if (state_ == dsInsert) {
        if (index == insertAt_)
            return editRow_;
        if (index > insertAt_)
            --index;
    }
    if (index == current_ && editRow_ != SIZE_MAX)
        return editRow_;
    return index >= 0 && index < int(order_.size()) ? order_[size_t(index)] : SIZE_MAX;
}

size_t TDataSet::ActiveRow() const
{
    if (readRow_ != SIZE_MAX)
        return readRow_;
    if (editRow_ != SIZE_MAX)
        return editRow_;
    return current_ < 0 ? SIZE_MAX : order_[size_t(current_)];
}

void TDataSet::FieldChanged(TField* field)
{
    modified_ = true;
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(field));
}

void TDataSet::SetState(TDataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    DataEvent(deUpdateState);
}

void TDataSet::EnableControls()
{
    if (disableCount_ > 0 && --disableCount_ == 0)
        DataEvent(deDataSetChange);
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info)
{
    if (disableCount_ > 0 && event != deUpdateState)
        return;
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_))
        source->DataEvent(event, info);
}

void TDataSet::AddDataSource(TDataSource* source) { dataSources_.push_back(source); }

void TDataSet::RemoveDataSource(TDataSource* source)
{
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
}
