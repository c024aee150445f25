#include "controls/containers/RzGrids.h"
#include "controls/containers/tests/GridFixture.h"

#include "platform/classes/Keys.h"
#include "platform/system/ThemeServices.h"

#include <QApplication>

namespace {

class RzDBGridTest : public ::testing::Test, public GridFixture {
protected:
    void SetUp() override { ASSERT_EQ(Connect(Backend::SQLite), ""); }
    void TearDown() override { form.Hide(); }
    TColor Row(const QImage& shot, int row) { auto p = InRow(row); return At(shot, p.X, p.Y); }
};

}  // namespace

TEST_F(RzDBGridTest, QuickCompareColoursMatchingRowsAndAnIncomparableValueIsNoMatch)
{
    Open(5);
    const TColor mark = grid->QuickCompare()->Color();
    struct Case {
        const char* field;
        Variant value;
        TRzQuickCompareOperation op;
        std::vector<bool> coloured;
    };
    const Case cases[] = {
        {"id", Variant(3), qcoEqual, {false, false, true, false, false}},
        {"id", Variant(3), qcoLessThan, {true, true, false, false, false}},
        {"id", Variant(3), qcoGreaterThanOrEqual, {false, false, true, true, true}},
        {"id", Variant(3), qcoNotEqual, {true, true, false, true, true}},
        {"kind", Variant("odd"), qcoEqual, {true, false, true, false, true}},
        // A text column against a number: painting goes on, nothing matches.
        {"kind", Variant(1), qcoEqual, {false, false, false, false, false}},
        {"kind", Variant(1), qcoNotEqual, {false, false, false, false, false}},
    };
    grid->QuickCompare()->SetActive(true);
    for (const Case& c : cases) {
        grid->QuickCompare()->SetFieldName(c.field);
        grid->QuickCompare()->SetFieldValue(c.value);
        grid->QuickCompare()->SetOperation(c.op);
        QImage shot;
        ASSERT_NO_THROW(shot = Shot());
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(Row(shot, row) == mark, c.coloured[size_t(row)]) << c.field << " op " << c.op << " row " << row;
    }
}

TEST_F(RzDBGridTest, ShadingStaysOnTheScreenOrTravelsWithTheRecords)
{
    Open(20);
    grid->SetAltRowShading(true);
    const TColor shade = grid->AltRowShadingColor();
    auto shaded = [&] {
        QImage shot = Shot();
        std::vector<bool> rows;
        for (int row = 0; row < 5; ++row)
            rows.push_back(Row(shot, row) == shade);
        return rows;
    };
    EXPECT_EQ(shaded(), (std::vector<bool>{true, false, true, false, true}));
    for (int i = 0; i < 5; ++i)
        grid->Perform(WM_KEYDOWN, VK_DOWN);  // the window now starts at record 2
    EXPECT_EQ(ds.RecNo(), 6);
    EXPECT_EQ(shaded(), (std::vector<bool>{true, false, true, false, true}));
    grid->SetAltRowShadingFixed(false);
    EXPECT_EQ(shaded(), (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(RzDBGridTest, ASelectedCellOfAShadedRowIsHighlightedAndQuickCompareWinsOverBoth)
{
    Open(5);
    grid->SetOptions(grid->Options() + dgRowSelect + dgAlwaysShowSelection);
    grid->SetAltRowShading(true);
    QImage shot = Shot();
    EXPECT_EQ(Row(shot, 0), ColorToRGB(clHighlight));  // the current record, a shaded row
    EXPECT_EQ(Row(shot, 2), grid->AltRowShadingColor());
    grid->QuickCompare()->SetFieldName("id");
    grid->QuickCompare()->SetFieldValue(Variant(1));
    grid->QuickCompare()->SetActive(true);
    EXPECT_EQ(Row(Shot(), 0), grid->QuickCompare()->Color());
}

TEST_F(RzDBGridTest, DefaultDrawingDecidesWhetherTheColumnCellHandlerRuns)
{
    Open(3);
    int dataCells = 0, columnCells = 0;
    grid->OnDrawDataCell = [&](TObject*, const TRect&, TField*, TGridDrawState) { ++dataCells; };
    grid->OnDrawColumnCell = [&](TObject*, const TRect&, int, TColumn*, TGridDrawState) { ++columnCells; };
    Shot();
    EXPECT_GT(dataCells, 0);
    EXPECT_EQ(columnCells, 0);
    grid->SetDefaultDrawing(false);
    Shot();
    EXPECT_GT(columnCells, 0);
}

TEST_F(RzDBGridTest, TheBackgroundFollowsFocusAndEnabledState)
{
    Open(3);
    auto* other = new TEdit(&form);
    other->SetParent(&form);
    other->SetBounds(250, 120, 50, 20);
    grid->SetFocusColor(clYellow);
    EXPECT_EQ(grid->Color(), clWhite);  // not focused yet
    form.Handle()->activateWindow();
    grid->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(grid->Color(), clYellow);
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(grid->Color(), clWhite);
    grid->SetDisabledColor(clSilver);
    grid->SetEnabled(false);
    EXPECT_EQ(grid->Color(), clSilver);
    grid->SetEnabled(true);
    EXPECT_EQ(grid->Color(), clWhite);
    // A colour set from outside carries FocusColor along only while the two were equal.
    grid->SetColor(clAqua);
    EXPECT_EQ(grid->FocusColor(), clYellow);
    grid->SetFocusColor(clAqua);
    grid->SetColor(clLime);
    EXPECT_EQ(grid->FocusColor(), clLime);
}

TEST_F(RzDBGridTest, LinesOnTheirOwnColourShowInADarkerShadeAndFixedCellsAreFlat)
{
    Open(3);
    grid->SetLineColor(clWhite);
    grid->SetFixedLineColor(clRed);
    grid->SetFixedColor(clAqua);
    QImage shot = Shot();
    const TRect cell = grid->CellRect(2, 1);
    EXPECT_EQ(At(shot, cell.Left + 3, cell.Bottom), DarkerColor(clWhite, 50));  // the line under the cell
    const TRect title = grid->CellRect(2, 0);
    EXPECT_EQ(At(shot, title.Left + 3, title.Bottom), ColorToRGB(clRed));
    // No raised edge: the title's own top-left pixel is in the fixed colour.
    EXPECT_EQ(At(shot, title.Left, title.Top), ColorToRGB(clAqua));
}

TEST_F(RzDBGridTest, TheFrameIsDrawnOverTheEdgeAndHotWhileTheMouseIsOver)
{
    Open(3);
    grid->SetFrameColor(clRed);
    grid->SetFrameHotColor(clBlue);
    grid->SetFrameVisible(true);
    QImage shot = Shot();
    const int w = grid->Width(), h = grid->Height();
    EXPECT_EQ(At(shot, 0, 0), ColorToRGB(clRed));
    EXPECT_EQ(At(shot, w - 1, h / 2), ColorToRGB(clRed));
    EXPECT_EQ(At(shot, w - 2, h / 2), ColorToRGB(clWhite));  // the band in the background colour
    grid->SetFrameSides(sdLeftSide);
    grid->SetFrameHotTrack(true);  // at run time: every side again
    EXPECT_EQ(grid->FrameSides(), sdAllSides);
    grid->Perform(CM_MOUSEENTER);
    shot = Shot();
    EXPECT_EQ(At(shot, 1, h / 2), ColorToRGB(clBlue));  // fsFlatBold: two pixels
    EXPECT_EQ(At(shot, w - 2, h / 2), ColorToRGB(clBlue));
    grid->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(At(Shot(), 1, h / 2), ColorToRGB(grid->FixedColor()));
}

TEST_F(RzDBGridTest, ThemesGiveTheFlatThemeFrameUnlessCustomFramingIsPreferred)
{
    Open(3);
    TRecordingThemeServices themes;
    grid->SetFrameColor(clRed);
    grid->SetFrameVisible(true);
    EXPECT_EQ(At(Shot(), 0, 0), ColorToRGB(GetXPThemeColor(0)));
    grid->SetFramingPreference(fpCustomFraming);
    EXPECT_EQ(At(Shot(), 0, 0), ColorToRGB(clRed));
}

TEST(RzStringGridTest, StartsWithSmallCellsAndShowsNoFrameWithoutABorder)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 340, 160);
    auto* grid = new TRzStringGrid(&form);
    grid->SetParent(&form);
    EXPECT_EQ(grid->DefaultRowHeight(), 18);
    EXPECT_EQ(grid->DefaultColWidth(), 60);
    EXPECT_EQ(grid->Width(), 325);
    EXPECT_EQ(grid->Height(), 125);
    grid->SetColor(clWhite);
    grid->SetFixedColor(clAqua);
    grid->SetFixedLineColor(clRed);
    grid->SetFrameColor(clBlue);
    grid->SetFrameVisible(true);
    form.Show();
    QImage shot = grid->Handle()->grab().toImage();
    EXPECT_EQ(GridFixture::At(shot, 0, 0), ColorToRGB(clBlue));
    // Fixed cells: flat, separated only by the fixed-area lines.
    const TRect corner = grid->CellRect(0, 0);
    EXPECT_EQ(GridFixture::At(shot, corner.Left + 2 + 1, corner.Top + 2 + 1), ColorToRGB(clAqua));
    EXPECT_EQ(GridFixture::At(shot, corner.Right + 2, corner.Top + 2 + 5), ColorToRGB(clRed));
    grid->SetBorderStyle(bsNone);
    shot = grid->Handle()->grab().toImage();
    EXPECT_EQ(GridFixture::At(shot, 0, 0), ColorToRGB(clAqua));
    form.Hide();
}
