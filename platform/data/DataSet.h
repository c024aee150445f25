// TDataSet: a client-side buffer of records with a current record, the browse, edit and
// insert states, navigation, the events the application hangs on them, and the link to data
// sources (grids, navigators). Subclasses fill the buffer on open and write changes back.
#pragma once

#include "platform/data/DatabaseError.h"
#include "platform/data/Fields.h"
#include "platform/data/RecordOrder.h"
#include "platform/data/RecordStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TDataSource;

enum TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue, dsOldValue,
    dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

enum TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange, deUpdateRecord,
    deUpdateState, deCheckBrowseMode, dePropertyChange, deFieldListChange, deFocusControl
};

enum TDataAction { daFail, daAbort, daRetry };

// The info of a data-set change that only added rows at the end (a step of a fetch): the
// rows a link shows are unchanged unless it showed fewer than it has room for.
constexpr intptr_t DataChangeRowsAppended = 1;

using TDataSetNotifyEvent = TMethodPtr<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = TMethodPtr<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;
// Called between the blocks of a fetch on open; clearing Continue ends the fetch early.
using TFetchStepEvent = TMethodPtr<void(TDataSet* DataSet, bool& Continue)>;

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive && state_ != dsOpening; }
    void SetActive(bool value);
    TDataSetState State() const { return state_; }

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return order_.empty(); }
    int RecNo() const;  // 1-based; -1 when closed or empty, and while inserting
    void SetRecNo(int value);
    int RecordCount() const;

    TFields& Fields() { return fields_; }
    const TFields& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FieldByName(std::string_view name) const { return fields_.FieldByName(name); }
    TField* FindField(std::string_view name) const { return fields_.FindField(name); }
    void GetFieldNames(TStrings* list);
    TFieldDefs FieldDefs;

    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void Refresh();
    void CheckBrowseMode();
    void UpdateRecord();  // asks the data links to store what they hold
    bool CanModify() const { return Active() && Modifiable(); }
    bool Modified() const { return modified_; }

    void DisableControls() { ++disableCount_; }
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh, OnNewRecord;
    TDataSetErrorEvent OnEditError, OnPostError, OnDeleteError;

    // With OnFetchStep set, Open fetches in steps: after the first block the data set is
    // open on the rows so far and the hook runs, so it may pump messages; after that the
    // data links hear of the rows that came (a data-set change whose info is
    // DataChangeRowsAppended) and the hook runs again once FetchStepInterval milliseconds
    // have passed, not after every block: each step repaints, and a large result fetched
    // in blocks would repaint thousands of times. While fetching, the rows cannot be
    // modified or refreshed, and a Close waits until the hook returns and then ends the fetch.
    TFetchStepEvent OnFetchStep;
    bool Fetching() const { return fetching_; }
    static constexpr uint64_t FetchStepInterval = 100;
    // The milliseconds the steps are timed by; the tick count when empty (tests set it).
    std::function<uint64_t()> FetchClock;

    // The row that fields read: the edit buffer while editing the current record, a data
    // link's buffered record while it is made active for drawing, else the current record.
    size_t ActiveRow() const;
    const TRecordStore& Store() const { return *store_; }
    // The store itself, for rows shown after the data set has let them go (closed, freed,
    // refreshed): a store row, once written, is never changed, and a data set that empties
    // a store others share takes a fresh one instead.
    std::shared_ptr<const TRecordStore> SharedStore() const { return store_; }
    // The store row of record Index (0-based, in record order).
    size_t StoredRow(int recordIndex) const { return order_[size_t(recordIndex)]; }
    // The database keeps date-time values as text (SQLite's): a typed one goes back as text.
    virtual bool StampsHeldAsText() const { return false; }

protected:
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Writes a posted record to its source; OriginalRow is npos for an insert. Raising
    // leaves the data set in its edit state with the buffer unchanged.
    virtual void InternalPost(size_t originalRow, size_t newRow);
    // Makes the current record ready for editing (a source may lock or re-read it); raising
    // refuses the edit, through OnEditError.
    virtual void InternalEdit() {}
    virtual void InternalDelete(size_t row);
    // Reads the rows again; the default keeps the buffer.
    virtual void InternalRefresh() {}
    virtual bool GetCanModify() const { return true; }
    void CheckActive() const;
    void CheckInactive() const;

    // For InternalOpen: fields from FieldDefs, a store laid out for them, and rows.
    void CreateFields();
    TRecordStore& MutableStore() { return *store_; }
    void AppendStoredRow(size_t row) { order_.push_back(uint32_t(row)); }
    // For InternalOpen, after each block of rows: answers whether to fetch on.
    bool FetchStep();
    void ClearRecords();
    // Drops the rows but keeps the fields (a refresh).
    void ResetRows();

    void DataEvent(TDataEvent event, intptr_t info = 0);

private:
    friend class TField;
    friend class TDataSource;
    friend class TDataLink;
    void SetState(TDataSetState state);
    bool Modifiable() const { return !fetching_ && GetCanModify(); }
    void MoveTo(int index);  // with the scroll events
    void ReleaseEditRow();
    void RunGuarded(const std::function<void()>& action, const TDataSetErrorEvent& onError);
    void FieldChanged(TField* field);
    // Records as the links see them: with the record being inserted in its place.
    int ViewCount() const;
    int ViewCurrent() const;
    size_t RowAtView(int index) const;
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    void DestroyFields();
    // The store to empty: when it is shared, a fresh one with the same columns.
    TRecordStore& UnsharedStore();

    TFields fields_;
    std::shared_ptr<TRecordStore> store_ = std::make_shared<TRecordStore>();
    TRecordOrder order_;
    TDataSetState state_ = dsInactive;
    int current_ = -1;   // index into order_
    bool bof_ = true, eof_ = true;
    size_t editRow_ = SIZE_MAX;
    int insertAt_ = -1;  // where an inserted record goes
    bool modified_ = false;
    int disableCount_ = 0;
    size_t readRow_ = SIZE_MAX;  // set while a data link draws one of its records
    std::vector<TDataSource*> dataSources_;
    bool fetching_ = false;
    bool closeRequested_ = false;  // a Close that came while fetching
    std::optional<uint64_t> lastFetchStep_;  // when the hook last ran during this fetch
};
