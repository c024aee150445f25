// The data set's states, navigation, events, fields and data links, on a small data set
// that keeps its rows in memory (what a database-backed one does after its fetch).
#include "platform/data/DataSource.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

// Three fields (ID integer, NAME wide string, WHEN date-time) and the rows given.
class MemoryDataSet : public TDataSet {
public:
    std::vector<std::pair<int, const char*>> rows;
    std::vector<std::string> log;  // writes that reached the "source"
    bool failPost = false;
    int lockedEdits = 0;  // edits refused before the record can be edited

protected:
    void InternalOpen() override
    {
        FieldDefs.Clear();
        FieldDefs.Add("ID", ftInteger);
        FieldDefs.Add("NAME", ftWideString, 20);
        FieldDefs.Add("WHEN", ftDateTime);
        FieldDefs.Add("MEMO", ftWideMemo);
        CreateFields();
        for (auto& [id, name] : rows) {
            size_t r = MutableStore().AddRow();
            MutableStore().SetInt(r, 0, id);
            if (name)
                MutableStore().SetWideText(r, 1, Utf8ToWide(name));
            AppendStoredRow(r);
        }
    }
    void InternalPost(size_t original, size_t) override
    {
        if (failPost)
            throw EDatabaseError("write refused");
        log.push_back(original == SIZE_MAX ? "insert" : "update");
    }
    void InternalDelete(size_t) override { log.push_back("delete"); }
    void InternalEdit() override
    {
        if (lockedEdits > 0) {
            --lockedEdits;
            throw EDatabaseError("record locked");
        }
    }
};

// A link that records what it hears, as a grid or navigator would.
class RecordingLink : public TDataLink {
public:
    std::vector<std::string> heard;

protected:
    void ActiveChanged() override { heard.push_back(Active() ? "active" : "inactive"); }
    void EditingChanged() override { heard.push_back(Editing() ? "editing" : "browsing"); }
    void DataSetChanged() override { heard.push_back("changed"); }
    void DataSetScrolled(int distance) override { heard.push_back("scrolled " + std::to_string(distance)); }
};

}  // namespace

TEST(DataSet, WalksFromFirstToEofAndBack)
{
    MemoryDataSet ds;
    ds.rows = {{1, "a"}, {2, "b"}, {3, "c"}};
    ds.Open();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecordCount(), 3);
    std::string seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen += ds.FieldByName("name")->AsString();
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(ds.RecNo(), 3);  // Eof stays on the last record
    ds.Prior();
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 2);
    ds.First();
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    ds.SetRecNo(3);
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 3);
    EXPECT_THROW(ds.FieldByName("nope"), EDatabaseError);

    MemoryDataSet empty;
    empty.Open();
    EXPECT_TRUE(empty.Bof() && empty.Eof());
    EXPECT_TRUE(empty.FieldByName("ID")->IsNull());
    EXPECT_THROW(MemoryDataSet().RecordCount(), EDatabaseError);
}

TEST(DataSet, FieldsConvertByKind)
{
    MemoryDataSet ds;
    ds.rows = {{7, "中文😀"}, {8, nullptr}};
    ds.Open();
    TField* name = ds.FieldByName("NAME");
    EXPECT_EQ(name->AsWideString(), Utf8ToWide("中文😀"));  // whole in the wide value
    EXPECT_EQ(name->AsString(), Ansi("中文") + "?");         // "?" only in code page 950
    EXPECT_EQ(name->DataSize(), 42);
    EXPECT_EQ(ds.FieldByName("ID")->AsString(), "7");
    EXPECT_EQ(ds.FieldByName("ID")->AsFloat(), 7.0);
    EXPECT_EQ(ds.FieldByName("MEMO")->Text(), "(widememo)");
    ds.Next();
    EXPECT_TRUE(name->IsNull());
    EXPECT_EQ(name->AsString(), "");
    EXPECT_TRUE(name->Value().IsNull());

    EXPECT_THROW(ds.FieldByName("ID")->SetAsInteger(1), EDatabaseError);  // not editing
    ds.Edit();
    ds.FieldByName("ID")->SetAsString("42");
    ds.FieldByName("WHEN")->SetAsString("2008/03/26 14:05:09");
    ds.FieldByName("MEMO")->SetAsString("x\r\ny");
    EXPECT_THROW(ds.FieldByName("ID")->SetAsString("4x"), EConvertError);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 42);
    EXPECT_EQ(ds.FieldByName("WHEN")->AsString(), "2008/03/26 14:05:09");
    EXPECT_EQ(ds.FieldByName("MEMO")->Text(), "(WIDEMEMO)");
    EXPECT_EQ(ds.FieldByName("MEMO")->AsString(), "x\r\ny");
    ds.FieldByName("MEMO")->OnGetText = [](TField* f, AnsiString& text, bool) { text = f->AsString(); };
    EXPECT_EQ(ds.FieldByName("MEMO")->Text(), "x\r\ny");
}

// A fill keeps one buffer for every value: each reads as AsString, however long or short the
// value before it, NULL as empty.
TEST(DataSet, AssignStringReadsEveryKindIntoABufferItKeeps)
{
    MemoryDataSet ds;
    const std::string longName(5000, 'n');
    ds.rows = {{INT32_MIN, longName.c_str()}, {0, "中文😀"}, {12, nullptr}, {7, ""}};
    ds.Open();
    ds.Edit();
    ds.FieldByName("WHEN")->SetAsString("2008/03/26 14:05:09");
    ds.FieldByName("MEMO")->SetAsString("x\r\ny");
    ds.Post();
    const std::vector<std::vector<AnsiString>> expected = {
        {"-2147483648", longName, "2008/03/26 14:05:09", "x\r\ny"},
        {"0", Ansi("中文") + "?", "", ""},
        {"12", "", "", ""},
        {"7", "", "", ""},
    };
    AnsiString text = "left over";
    for (size_t r = 0; r < expected.size(); ++r, ds.Next())
        for (int c = 0; c < ds.FieldCount(); ++c) {
            ds.Fields()[c]->AssignString(text);
            EXPECT_EQ(text, expected[r][size_t(c)]) << r << ", " << c;
            EXPECT_EQ(text, ds.Fields()[c]->AsString()) << r << ", " << c;
        }
}

TEST(DataSet, EditInsertDeleteFollowTheStatesAndEvents)
{
    MemoryDataSet ds;
    ds.rows = {{1, "a"}, {2, "b"}};
    std::vector<std::string> events;
    ds.AfterEdit = [&](TDataSet*) { events.push_back("AfterEdit"); };
    ds.OnNewRecord = [&](TDataSet* d) { events.push_back("NewRecord"); d->FieldByName("ID")->SetAsInteger(99); };
    ds.AfterCancel = [&](TDataSet*) { events.push_back("AfterCancel"); };
    ds.AfterClose = [&](TDataSet*) { events.push_back("AfterClose"); };
    ds.Open();

    ds.Edit();
    EXPECT_EQ(ds.State(), dsEdit);
    ds.FieldByName("NAME")->SetAsString("changed");
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "a");

    ds.Last();
    ds.Append();
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 99);
    ds.FieldByName("NAME")->SetAsString("new");
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 3);

    ds.First();
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(ds.log, (std::vector<std::string>{"insert", "delete"}));

    // A failed write leaves the record in edit state with the user's value.
    ds.failPost = true;
    ds.Edit();
    ds.FieldByName("NAME")->SetAsString("kept");
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "kept");
    ds.OnPostError = [](TDataSet*, EDatabaseError&, TDataAction& a) { a = daAbort; };
    EXPECT_THROW(ds.Post(), EAbort);
    ds.Close();
    EXPECT_EQ(events, (std::vector<std::string>{"AfterEdit", "AfterCancel", "NewRecord", "AfterEdit", "AfterClose"}));
}

TEST(DataSet, EditErrorsReachOnEditErrorWhoseActionDecides)
{
    MemoryDataSet ds;
    ds.rows = {{1, "a"}, {2, "b"}};
    ds.Open();
    std::vector<std::string> heard;
    TDataAction answer = daFail;
    ds.OnEditError = [&](TDataSet* d, EDatabaseError& e, TDataAction& a) {
        EXPECT_EQ(d, &ds);
        heard.push_back("edit:" + e.Message());
        a = answer;
    };
    ds.OnPostError = [&](TDataSet*, EDatabaseError& e, TDataAction&) { heard.push_back("post:" + e.Message()); };

    // A record that cannot be edited: fail raises, abort is silent, retry tries again.
    ds.lockedEdits = 1;
    EXPECT_THROW(ds.Edit(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsBrowse);
    answer = daAbort;
    ds.lockedEdits = 1;
    EXPECT_THROW(ds.Edit(), EAbort);
    EXPECT_EQ(ds.State(), dsBrowse);
    answer = daRetry;
    ds.lockedEdits = 2;
    ds.Edit();
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(heard, (std::vector<std::string>{"edit:record locked", "edit:record locked", "edit:record locked",
                                               "edit:record locked"}));

    // Writing the edited record back: OnPostError hears first, OnEditError's action decides.
    heard.clear();
    ds.FieldByName("NAME")->SetAsString("kept");
    ds.failPost = true;
    answer = daFail;
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "kept");
    answer = daAbort;
    EXPECT_THROW(ds.Post(), EAbort);
    EXPECT_EQ(heard, (std::vector<std::string>{"post:write refused", "edit:write refused", "post:write refused",
                                               "edit:write refused"}));
    ds.failPost = false;
    ds.Post();
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "kept");

    // An insert is no edit: only OnPostError hears of its failure.
    heard.clear();
    ds.Append();
    ds.failPost = true;
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(heard, (std::vector<std::string>{"post:write refused"}));
    ds.Cancel();
}

TEST(DataSet, LinksHearStateAndReadTheirWindow)
{
    MemoryDataSet ds;
    for (int i = 1; i <= 10; ++i)
        ds.rows.push_back({i, nullptr});
    TDataSource source;
    source.SetDataSet(&ds);
    RecordingLink link;
    link.SetDataSource(&source);
    link.SetBufferCount(4);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(source.State(), dsInactive);

    ds.Open();
    EXPECT_TRUE(link.Active());
    EXPECT_EQ(link.RecordCount(), 4);
    ds.SetRecNo(6);  // the window follows: records 3..6
    EXPECT_EQ(link.ActiveRecord(), 3);
    EXPECT_EQ(link.heard.back(), "scrolled 2");
    link.SetActiveRecord(0);
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 3);
    link.SetActiveRecord(link.ActiveRecord());
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 6);

    ds.Edit();
    EXPECT_TRUE(link.Editing());
    ds.Cancel();
    EXPECT_FALSE(link.Editing());
    {
        MemoryDataSet gone;
        gone.Open();
        source.SetDataSet(&gone);
    }  // freeing the data set clears the source
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
}

TEST(DataSet, RowsItSharesStayAsTheyWereThroughEditsAndClose)
{
    MemoryDataSet ds;
    ds.rows = {{1, "王小明"}, {2, ""}, {3, nullptr}};
    ds.Open();
    const auto text = [](const TRecordStore& store, size_t row, size_t column, TFieldType type) {
        AnsiString value = "left over";
        StoredValueText(store, row, column, type, value);
        return value;
    };
    std::shared_ptr<const TRecordStore> shared = ds.SharedStore();
    const std::vector<std::vector<AnsiString>> before = {{"1", Ansi("王小明")}, {"2", ""}, {"3", ""}};
    const auto expectBefore = [&](const char* when) {
        for (size_t r = 0; r < before.size(); ++r) {
            EXPECT_EQ(text(*shared, ds.Active() ? ds.StoredRow(int(r)) : r, 0, ftInteger), before[r][0]) << when << r;
            EXPECT_EQ(text(*shared, r, 1, ftWideString), before[r][1]) << when << r;
        }
    };
    // Edited, inserted and deleted records: the rows shared keep their values.
    for (int round = 0; round < 3; ++round) {
        ds.First();
        ds.Edit();
        ds.FieldByName("NAME")->SetAsString("changed");
        ds.Post();
        ds.Append();
        ds.FieldByName("ID")->SetAsInteger(10 + round);
        ds.Post();
        ds.Last();
        ds.Delete();
        expectBefore("after edits, round ");
    }
    ds.First();
    EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "changed") << "the data set sees its own edits";
    // Closed and opened again: the data set takes a fresh store, the shared one stays.
    ds.Close();
    expectBefore("after close, row ");
    ds.Open();
    EXPECT_NE(ds.SharedStore(), shared);
    EXPECT_EQ(ds.RecordCount(), 3);
    expectBefore("after reopening, row ");
    // A store no one shares is emptied in place.
    shared.reset();
    const TRecordStore* own = &ds.Store();
    ds.Close();
    ds.Open();
    EXPECT_EQ(&ds.Store(), own);
}

TEST(RecordStore, HeldTextsOfEveryLengthReadBackAfterManyMore)
{
    TRecordStore store;
    store.Reset({TStoreKind::Int, TStoreKind::Stamp, TStoreKind::Float});
    const std::string huge((size_t(1) << 24) + 3, 'h');  // past what a row's slot can measure
    const std::vector<std::string> texts = {"", "abc", "2008-03-26 14:05:09.123+08", "中文", std::string(300, 'x')};
    constexpr size_t Rows = 20000;
    constexpr size_t HugeRow = 7;
    // Row HugeRow's middle value is the huge one; the others cycle through the texts.
    const auto expected = [&](size_t r, size_t c) -> const std::string& {
        return r == HugeRow && c == 1 ? huge : texts[(r + c) % texts.size()];
    };
    for (size_t r = 0; r < Rows; ++r) {
        const size_t row = store.AddRow();
        for (size_t c = 0; c < 3; ++c)
            store.SetHeld(row, c, char('a' + c), expected(r, c));
    }
    const size_t copy = store.CopyRow(HugeRow);
    for (size_t r = 0; r < Rows; ++r)
        for (size_t c = 0; c < 3; ++c) {
            ASSERT_EQ(store.HeldText(r, c), expected(r, c)) << r << ", " << c;
            ASSERT_EQ(store.HeldMark(r, c), char('a' + c));
        }
    for (size_t c = 0; c < 3; ++c)
        EXPECT_EQ(store.HeldText(copy, c), store.HeldText(HugeRow, c));
    // The texts take their bytes and a slot per row, not an allocation each.
    EXPECT_LT(store.MemoryBytes(), 3 * huge.size());
}

TEST(RecordStore, ValuesWrittenInPiecesReadBackWholeAtEveryLength)
{
    // Pieces that end below, at and past what a row's slot measures, between short values.
    const size_t sizes[] = {0, 1, 4096, (size_t(1) << 24) - 2, (size_t(1) << 24) - 1, (size_t(1) << 24) + 5000};
    TRecordStore store;
    store.Reset({TStoreKind::Bytes});
    std::vector<std::string> expected;
    for (size_t size : sizes) {
        const size_t row = store.AddRow();
        store.BeginBytes(row, 0);
        std::string value;
        for (size_t piece = 0; value.size() < size; ++piece) {
            const size_t n = std::min<size_t>(size - value.size(), 3000001);
            char* room = store.PieceRoom(0, n + 100);
            std::memset(room, char('a' + piece % 26), n);
            store.KeepPiece(row, 0, n);
            value.append(n, char('a' + piece % 26));
        }
        expected.push_back(value);
        const size_t next = store.AddRow();
        store.SetBytes(next, 0, "after " + std::to_string(size));
        expected.push_back("after " + std::to_string(size));
    }
    const size_t copy = store.CopyRow(8);
    for (size_t r = 0; r < expected.size(); ++r)
        ASSERT_TRUE(store.Bytes(r, 0) == expected[r]) << r << ": " << store.Bytes(r, 0).size();
    EXPECT_TRUE(store.Bytes(copy, 0) == expected[8]);
    EXPECT_FALSE(store.IsNull(0, 0));
}

TEST(RecordOrder, FollowsEveryChangeAsAListWould)
{
    // Seeds: each a random walk of appends, inserts, replacements and deletes from an order
    // in store order, compared with a plain list after every step.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        TRecordOrder order;
        std::vector<uint32_t> model;
        uint32_t next = 0;
        for (int step = 0; step < 400; ++step) {
            const int what = std::rand() % 10;
            if (what < 5 || model.empty()) {
                order.push_back(next);
                model.push_back(next++);
            } else if (what < 7) {
                const size_t at = size_t(std::rand()) % (model.size() + 1);
                const uint32_t row = std::rand() % 2 ? next++ : uint32_t(at);
                order.insert(at, row);
                model.insert(model.begin() + std::ptrdiff_t(at), row);
            } else if (what < 8) {
                const size_t at = size_t(std::rand()) % model.size();
                const uint32_t row = std::rand() % 2 ? next++ : uint32_t(at);
                order.set(at, row);
                model[at] = row;
            } else {
                const size_t at = std::rand() % 2 ? model.size() - 1 : size_t(std::rand()) % model.size();
                order.erase(at);
                model.erase(model.begin() + std::ptrdiff_t(at));
            }
            ASSERT_EQ(order.size(), model.size()) << seed << ", step " << step;
            for (size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(order[i], model[i]) << seed << ", step " << step << ", record " << i;
        }
        order.clear();
        EXPECT_TRUE(order.empty());
        order.push_back(0);
        EXPECT_EQ(order[0], 0u);
    }
}
