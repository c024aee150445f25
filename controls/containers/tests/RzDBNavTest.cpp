#include "controls/containers/tests/GridFixture.h"

#include "platform/classes/Keys.h"
#include "platform/controls/Timers.h"
#include "platform/system/Dialogs.h"

namespace {

class RzDBNavTest : public ::testing::Test, public GridFixture {
protected:
    void TearDown() override { form.Hide(); }
    // Which buttons are enabled, First to Refresh, as "1" and "0".
    std::string Enabled()
    {
        std::string s;
        for (int b = nbFirst; b <= nbRefresh; ++b)
            s += nav->Buttons(TRzNavigatorButton(b))->Enabled() ? '1' : '0';
        return s;
    }
};

}  // namespace

TEST_F(RzDBNavTest, ButtonsFollowTheDataSetState)
{
    ASSERT_EQ(Connect(Backend::SQLite), "");
    Open(3);
    //                   F P N L I D E P C R
    EXPECT_EQ(Enabled(), "0011111001");  // on the first record, browsing
    ClickButton(nbLast);
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(Enabled(), "1100111001");
    ClickButton(nbEdit);
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(Enabled(), "1100110111");
    ClickButton(nbCancel);
    ds.Close();
    EXPECT_EQ(Enabled(), "0000000000");
    conn.Execute("delete from rzgrid_t");
    ds.Open();
    EXPECT_EQ(Enabled(), "0000101001");  // empty: nothing to move to or delete
}

TEST_F(RzDBNavTest, DeleteAsksFirstAndTheEventsFireEitherWay)
{
    ASSERT_EQ(Connect(Backend::SQLite), "");
    Open(3);
    std::vector<std::string> events;
    nav->BeforeAction = [&](TObject*, TRzNavigatorButton b) { events.push_back("before " + std::to_string(b)); };
    nav->OnClick = [&](TObject*, TRzNavigatorButton b) { events.push_back("click " + std::to_string(b)); };
    TScriptedDialogs dialogs;
    dialogs.Answer(IDCANCEL);
    ClickButton(nbDelete);
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text, "Delete selected record?");
    EXPECT_EQ(dialogs.Boxes[0].Flags, unsigned(MB_OKCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(Read("select count(*) from rzgrid_t"), "3");
    EXPECT_EQ(events, (std::vector<std::string>{"before 5", "click 5"}));
    dialogs.Answer(IDOK);
    ClickButton(nbDelete);
    EXPECT_EQ(Read("select count(*) from rzgrid_t"), "2");
    nav->ConfirmDelete = false;
    ClickButton(nbDelete);
    EXPECT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(Read("select count(*) from rzgrid_t"), "1");
    // Without a data source a click touches nothing but still reports.
    events.clear();
    nav->SetDataSource(nullptr);
    EXPECT_EQ(Enabled(), "0000000000");
    nav->BtnClick(nbDelete);
    EXPECT_EQ(events, (std::vector<std::string>{"click 5"}));
}

TEST(RzDBNavLayout, ButtonsShareTheWidthAndSpareSpreadsEvenly)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 100);
    auto* nav = new TRzDBNavigator(&form);
    nav->SetParent(&form);
    EXPECT_EQ(nav->Width(), 240);  // 241 made a multiple of ten
    EXPECT_EQ(nav->Height(), 25);
    nav->SetWidth(150);
    nav->SetHeight(10);
    EXPECT_EQ(nav->Width(), 200);
    EXPECT_EQ(nav->Height(), 18);
    nav->SetAlign(alLeft);
    nav->SetWidth(279);
    std::vector<int> widths;
    for (int b = nbFirst; b <= nbRefresh; ++b)
        widths.push_back(nav->Buttons(TRzNavigatorButton(b))->Width());
    EXPECT_EQ(widths, (std::vector<int>{28, 28, 28, 28, 27, 28, 28, 28, 28, 28}));
    nav->SetAlign(alNone);
    nav->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    EXPECT_EQ(nav->Buttons(nbInsert)->Left(), nav->Width() + 1);
    EXPECT_EQ(nav->Buttons(nbLast)->Left() + nav->Buttons(nbLast)->Width(), nav->Width());
}

TEST(RzDBNavHints, EmptyLinesKeepTheDefaultAndLinesBeyondTheTenthAreIgnored)
{
    TRzDBNavigator nav(nullptr);
    EXPECT_EQ(nav.Buttons(nbNext)->Hint(), "Go to Next record");
    TStringList hints;
    for (const char* line : {"a", "b", "", "d", "e", "f", "g", "h", "i", "j", "k"})
        hints.Add(line);
    nav.SetHints(hints);
    EXPECT_EQ(nav.Buttons(nbFirst)->Hint(), "a");
    EXPECT_EQ(nav.Buttons(nbNext)->Hint(), "Go to Next record");
    EXPECT_EQ(nav.Buttons(nbRefresh)->Hint(), "j");
}

TEST_F(RzDBNavTest, HoldingNextRepeatsAfterTheDelayAndOthersNeverRepeat)
{
    ASSERT_EQ(Connect(Backend::SQLite), "");
    Open(20);
    TManualTimers timers;
    auto hold = [&](TRzNavigatorButton b) {
        TControl* button = nav->Buttons(b);
        const int x = button->Left() + 3, y = 3;
        nav->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
        return MakeLParam(x, y);
    };
    const intptr_t at = hold(nbNext);
    EXPECT_EQ(ds.RecNo(), 1);  // a click happens on release
    timers.Advance(399);
    EXPECT_EQ(ds.RecNo(), 1);
    timers.Advance(1);
    EXPECT_EQ(ds.RecNo(), 2);
    timers.Advance(300);
    EXPECT_EQ(ds.RecNo(), 5);
    nav->Perform(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(ds.RecNo(), 6);
    timers.Advance(1000);
    EXPECT_EQ(ds.RecNo(), 6);
    const intptr_t last = hold(nbFirst);
    timers.Advance(1000);
    nav->Perform(WM_LBUTTONUP, 0, last);
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST_F(RzDBNavTest, ArrowsMoveTheFocusedButtonOverHiddenOnesAndSpaceClicksIt)
{
    ASSERT_EQ(Connect(Backend::SQLite), "");
    Open(5);
    nav->SetVisibleButtons({nbFirst, nbPrior, nbLast, nbEdit});
    auto key = [&](uint16_t k) { nav->Perform(WM_KEYDOWN, k); };
    key(VK_RIGHT);
    EXPECT_EQ(nav->FocusedButton(), nbPrior);
    key(VK_RIGHT);
    EXPECT_EQ(nav->FocusedButton(), nbLast);
    key(VK_SPACE);
    EXPECT_EQ(ds.RecNo(), 5);
    key(VK_RIGHT);
    EXPECT_EQ(nav->FocusedButton(), nbEdit);
    key(VK_RIGHT);  // nothing visible beyond
    EXPECT_EQ(nav->FocusedButton(), nbEdit);
    key(VK_LEFT);
    EXPECT_EQ(nav->FocusedButton(), nbLast);
}

TEST(RzDBNavImages, DefaultImagesAreOurOwnAndAUserListReplacesThemPerButton)
{
    TBitmap bitmap;
    ASSERT_TRUE(LoadNavigatorBitmap("RZDBNAV_NEXT", bitmap));
    EXPECT_EQ(bitmap.Width(), 16);
    EXPECT_EQ(bitmap.Canvas()->Pixel(0, 0), ColorToRGB(clFuchsia));
    EXPECT_EQ(bitmap.Canvas()->Pixel(6, 7), ColorToRGB(clBlack));
    ASSERT_TRUE(LoadNavigatorBitmap("RZDBNAV_NEXT_DISABLED", bitmap));
    EXPECT_EQ(bitmap.Canvas()->Pixel(6, 7), ColorToRGB(clGray));
    EXPECT_FALSE(LoadNavigatorBitmap("RZDBNAV_NONE", bitmap));

    TRzDBNavigator nav(nullptr);
    EXPECT_EQ(nav.DefaultImages()->Count(), 20);
    TImageList mine;
    nav.SetImages(&mine);
    nav.ImageIndexes()->SetImageIndex(0, 5);
    EXPECT_EQ(nav.Buttons(nbFirst)->Images(), &mine);
    EXPECT_EQ(nav.Buttons(nbFirst)->ImageIndex(), 5);
    EXPECT_EQ(nav.Buttons(nbFirst)->DisabledIndex(), -1);
    EXPECT_EQ(nav.Buttons(nbPrior)->Images(), nav.DefaultImages());
    EXPECT_EQ(nav.Buttons(nbPrior)->ImageIndex(), 2);
    EXPECT_EQ(nav.ImageIndexes()->GetImageIndex(20), -1);
}

// Editing through the grid and the navigator, read back from the database itself.
class RzDataEditing : public ::testing::TestWithParam<Backend>, public GridFixture {
protected:
    void TearDown() override { form.Hide(); }
};

TEST_P(RzDataEditing, AnEditTypedIntoTheGridIsPostedByTheNavigator)
{
    const std::string missing = Connect(GetParam());
    if (!missing.empty()) {
        VESK_REQUIRE_SERVER(false, "database");
    }
    Open(3);
    grid->SetOptions(grid->Options() + dgEditing);
    grid->SetSelectedIndex(1);
    grid->Perform(WM_KEYDOWN, VK_DOWN);  // id 2
    ClickButton(nbEdit);
    EXPECT_EQ(ds.State(), dsEdit);
    grid->Perform(WM_KEYDOWN, VK_F1 + 1);
    ASSERT_TRUE(grid->EditorMode());
    grid->InplaceEditor()->SetText("typed");
    ClickButton(nbPost);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(Read("select name from rzgrid_t where id = 2"), "typed");
    ClickButton(nbInsert);
    ds.FieldByName("id")->SetAsInteger(9);
    ds.FieldByName("name")->SetAsString("added");
    ClickButton(nbPost);
    EXPECT_EQ(Read("select name from rzgrid_t where id = 9"), "added");
    conn.Execute("drop table rzgrid_t");
}

INSTANTIATE_TEST_SUITE_P(Databases, RzDataEditing,
                         ::testing::Values(Backend::SQLite, Backend::MariaDB, Backend::PostgreSQL),
                         [](const auto& info) {
                             return std::string(info.param == Backend::SQLite    ? "SQLite"
                                                : info.param == Backend::MariaDB ? "MariaDB"
                                                                                 : "PostgreSQL");
                         });
