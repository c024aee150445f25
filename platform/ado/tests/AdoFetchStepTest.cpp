// Results fetched in steps: the hook runs between blocks on a data set already open on the
// rows so far, at most once per step interval after the first block, stopping keeps what
// came, and a close from inside the hook waits for the fetch.
#include "AdoBackends.h"

#include "platform/data/DataSource.h"
#include "platform/text/AnsiStrings.h"

#include <functional>
#include <utility>

class AdoFetchStepTest : public AdoTest {
protected:
    static constexpr int Rows = 10000;
    static constexpr int Block = 1000;
    AnsiString t;
    TADODataSet ds;

    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AnsiString d = DaName("digits");
        t = DaName("steps");
        Create(d, "create table " + d + " (n integer)");
        conn.Execute("insert into " + d + " values (0),(1),(2),(3),(4),(5),(6),(7),(8),(9)");
        Create(t, "create table " + t + " (id integer primary key, v integer)");
        conn.Execute("insert into " + t + " select a.n*1000 + b.n*100 + c.n*10 + e.n + 1, e.n from " + d + " a, " + d +
                     " b, " + d + " c, " + d + " e");
        ds.SetConnection(&conn);
        ds.CacheSize = Block;
        ds.SetCommandText("select * from " + t + " order by id");
        // A fetch clock that moves a whole step interval per block: every block is a step.
        ds.FetchClock = [this] { return now_ += TDataSet::FetchStepInterval; };
    }

    using Step = std::function<void(bool& go)>;
    void OnStep(Step step)
    {
        step_ = std::move(step);
        ds.OnFetchStep = TFetchStepEvent([this](TDataSet*, bool& go) { step_(go); });
    }

    uint64_t now_ = 0;

private:
    Step step_;
};

TEST_P(AdoFetchStepTest, TheHookSeesAnOpenDataSetGrowByBlocks)
{
    std::vector<int> counts;
    OnStep([&](bool&) {
        ASSERT_TRUE(ds.Active());
        EXPECT_TRUE(ds.Fetching());
        EXPECT_FALSE(ds.CanModify());
        counts.push_back(ds.RecordCount());
        ds.Next();  // the user moves while the rest comes
    });
    ds.Open();
    std::vector<int> expected;
    for (int n = Block; n <= Rows; n += Block)
        expected.push_back(n);
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(ds.RecordCount(), Rows);
    EXPECT_FALSE(ds.Fetching());
    EXPECT_TRUE(ds.CanModify());
    EXPECT_EQ(ds.FieldByName("id")->AsInteger(), int(expected.size()) + 1);
    ds.Last();
    EXPECT_EQ(ds.FieldByName("id")->AsInteger(), Rows);
}

TEST_P(AdoFetchStepTest, AfterTheFirstBlockTheHookRunsOncePerStepIntervalAndLinksHearOfTheRows)
{
    // Blocks that take 30 ms each: the hook runs on the first block at once, then on the
    // first block that ends a whole interval after the last step.
    ds.FetchClock = [this] { return std::exchange(now_, now_ + 30); };
    std::vector<int> counts;
    OnStep([&](bool&) { counts.push_back(ds.RecordCount()); });
    struct TLink : TDataLink {
        std::vector<std::string> heard;
        void DataSetChanged() override { heard.push_back("change"); }
        void RowsAppended() override { heard.push_back("rows"); }
    } link;
    TDataSource source;
    source.SetDataSet(&ds);
    link.SetDataSource(&source);
    ds.Open();
    EXPECT_EQ(counts, (std::vector<int>{Block, 5 * Block, 9 * Block}));
    // The first rows as a change, the steps as rows that came, the open's end as a change.
    EXPECT_EQ(link.heard, (std::vector<std::string>{"change", "rows", "rows", "change"}));
    EXPECT_EQ(ds.RecordCount(), Rows);
    link.SetDataSource(nullptr);
}

TEST_P(AdoFetchStepTest, StoppingKeepsTheRowsThatCameAndTheDataSetStaysUsable)
{
    struct Case {
        const char* how;
        std::function<void()> arm;
    } cases[] = {
        {"step hook", [this] { OnStep([this](bool& go) { go = ds.RecordCount() < 3 * Block; }); }},
        {"progress event", [this] {
             ds.OnFetchProgress = TFetchProgressEvent([](TDataSet*, int rows, int, TEventStatus& status) {
                 if (rows >= 3 * Block)
                     status = esCancel;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ds.OnFetchStep = nullptr;
        ds.OnFetchProgress = nullptr;
        c.arm();
        ds.Open();
        EXPECT_EQ(ds.RecordCount(), 3 * Block);
        EXPECT_EQ(ds.FieldByName("id")->AsInteger(), 1);
        ds.MoveBy(1500);
        EXPECT_EQ(ds.FieldByName("id")->AsInteger(), 1501);
        ds.Last();
        EXPECT_EQ(ds.FieldByName("id")->AsInteger(), 3 * Block);
        ds.Next();
        EXPECT_TRUE(ds.Eof());
        ds.Edit();
        ds.FieldByName("v")->SetAsInteger(77);
        ds.Post();
        ds.Close();
    }
    TADOQuery q;
    q.SetConnection(&conn);
    q.SQL().SetText("select v from " + t + " where id = " + IntToStr(3 * Block));
    q.Open();
    EXPECT_EQ(q.FieldByName("v")->AsInteger(), 77);
}

// While a result comes in steps the user runs other statements on the same connection: the
// result still comes whole, every time.
TEST_P(AdoFetchStepTest, StatementsRunBetweenStepsLeaveTheResultWhole)
{
    AnsiString other = DaName("between");
    Create(other, "create table " + other + " (n integer)");
    int steps = 0;
    OnStep([&](bool&) {
        ++steps;
        conn.Execute("insert into " + other + " values (" + IntToStr(steps) + ")");
        EXPECT_THROW(conn.Execute("select * from " + DaName("nosuch")), EDatabaseError);
        TADOQuery q;
        q.SetConnection(&conn);
        q.SQL().SetText("select count(*) from " + other);
        q.Open();
        EXPECT_EQ(q.Fields()[0]->AsInteger(), steps);
    });
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ds.Open();
        EXPECT_EQ(ds.RecordCount(), Rows);
        ds.Last();
        EXPECT_EQ(ds.FieldByName("id")->AsInteger(), Rows);
        ds.Close();
        EXPECT_EQ(steps, round * Rows / Block);
    }
}

// A typo run between the steps of a result longer than a streaming driver's own block: the
// statement fails, alone or among others, and the result still comes whole.
TEST_P(AdoFetchStepTest, FailingStatementsBetweenStepsLeaveALongResultWhole)
{
    AnsiString d = DaName("digits");
    ds.SetCommandText("select a.id, b.n from " + t + " a, " + d + " b order by a.id, b.n");
    const int rows = Rows * 10;
    const char* cases[] = {
        "selec 1",
        "select 1; selec 1",
        "select * from NOSUCH",
        "insert into STEPS values (1, 0)",  // parses, fails as it runs: the key is there
    };
    for (int round = 1; round <= 2; ++round) {
        for (const char* text : cases) {
            AnsiString sql = text;
            if (size_t at = sql.find("NOSUCH"); at != AnsiString::npos)
                sql.replace(at, 6, DaName("nosuch"));
            if (size_t at = sql.find("STEPS"); at != AnsiString::npos)
                sql.replace(at, 5, t);
            SCOPED_TRACE(sql + ", round " + IntToStr(round));
            int steps = 0;
            OnStep([&](bool&) {
                if (++steps != 2)
                    return;
                // SQLite may run the first of several statements only; every engine fails the rest.
                try {
                    conn.Execute(sql);
                    ADD_FAILURE() << "no error";
                } catch (const EDatabaseError&) {
                }
            });
            ds.Open();
            EXPECT_EQ(ds.RecordCount(), rows);
            ds.Last();
            EXPECT_EQ(ds.FieldByName("id")->AsInteger(), Rows);
            ds.Close();
        }
    }
}

TEST_P(AdoFetchStepTest, ACloseFromInsideTheHookEndsTheFetchAfterIt)
{
    int steps = 0;
    OnStep([&](bool&) {
        if (++steps != 2)
            return;
        EXPECT_THROW(ds.Refresh(), EDatabaseError);
        EXPECT_THROW(ds.Edit(), EDatabaseError);
        ds.Close();
        // Nothing is freed yet: the rows so far still read.
        EXPECT_TRUE(ds.Active());
        ds.Last();
        EXPECT_EQ(ds.FieldByName("id")->AsInteger(), 2 * Block);
    });
    bool afterOpen = false;
    ds.AfterOpen = TDataSetNotifyEvent([&](TDataSet*) { afterOpen = true; });
    ds.Open();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(ds.Active());
    EXPECT_FALSE(afterOpen);
    ds.OnFetchStep = nullptr;
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), Rows);
}

INSTANTIATE_TEST_SUITE_P(Databases, AdoFetchStepTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });
