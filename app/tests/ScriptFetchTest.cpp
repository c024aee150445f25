// A page's result fetched in steps from a real SQLite file: the grid sees the rows as they
// come, Break keeps what came, and closing the page during the fetch frees nothing under it.
#include "ScriptPageFixture.h"

namespace {

class ScriptFetch : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        ConnectSQLite({"create table d (n integer)", "insert into d values (0),(1),(2),(3),(4),(5),(6),(7),(8),(9)",
                       "create table big (id integer primary key, name varchar(20))",
                       "insert into big select a.n*1000 + b.n*100 + c.n*10 + e.n + 1, 'row ' || "
                       "(a.n*1000 + b.n*100 + c.n*10 + e.n + 1) from d a, d b, d c, d e"});
    }
    // Runs Action on the main thread once the page shows rows (the fetch pumps then).
    void WhenRowsShow(TfrmScriptEditor* page, std::function<void()> action)
    {
        QueueInTest([=, this] {
            TDataSet* shown = Shown(page);
            if (shown && shown->Active() && shown->RecordCount() > 0)
                action();
            else
                WhenRowsShow(page, action);
        });
    }
};

TEST_F(ScriptFetch, BreakDuringTheFetchKeepsTheRowsThatCame)
{
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditor->Script->Editor().SetText("select * from big order by id");
    int seen = -1;
    bool breakEnabled = false;
    WhenRowsShow(page, [&] {
        // The grid's data set is open on the first block while the rest is still to come.
        seen = Shown(page) ? Shown(page)->RecordCount() : -1;
        breakEnabled = page->ScriptEditor->tbBreak->Enabled();
        page->ScriptEditortbBreakClick(nullptr);
    });
    page->RunScript();
    EXPECT_EQ(seen, 1000);
    EXPECT_TRUE(breakEnabled);
    TDataSet* shown = Shown(page);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->RecordCount(), 1000);
    EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 1000 筆")}));
    shown->Last();
    EXPECT_EQ(shown->FieldByName("name")->AsString(), "row 1000");
    EXPECT_FALSE(page->ScriptEditor->tbBreak->Enabled());

    // The next run fetches everything.
    ASSERT_TRUE(Run(page, "select * from big"));
    EXPECT_EQ(Shown(page)->RecordCount(), 10000);
    EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 10000 筆")}));
}

TEST_F(ScriptFetch, ClosingThePageDuringTheFetchFreesNothingUnderIt)
{
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditor->Script->Editor().SetText("select * from big");
    TFreeWatch pageWatch(page);
    dialogs.Answer(IDYES);
    WhenRowsShow(page, [&] { main_->pcPages->CloseActiveTab(); });
    page->RunScript();
    EXPECT_TRUE(pageWatch.Freed);
    EXPECT_FALSE(ScriptRunning);
    // Another page runs as usual afterwards.
    TfrmScriptEditor* next = NewPage();
    ASSERT_TRUE(Run(next, "select * from big"));
    EXPECT_EQ(Shown(next)->RecordCount(), 10000);
}

}  // namespace
