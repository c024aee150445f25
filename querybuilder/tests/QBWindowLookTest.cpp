// The builder window's controls as the user sees them, offscreen: the control set's toolbar
// with its glyph buttons, the scrolling design area and the query files written from it, the
// table windows' close and unlink buttons, the link options' radio groups, the about box and
// a window that fits the screen. A SQLite file holds the tables.
#include "querybuilder/QBAbout.h"
#include "querybuilder/QBGlyphs.h"
#include "querybuilder/QBLnkFrm.h"
#include "querybuilder/tests/QBWindowSupport.h"

#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

unsigned Rgb(const QImage& shot, int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; }
// A colour as a shot's pixel holds it (red in the high byte).
unsigned Pix(TColor color)
{
    const auto c = static_cast<unsigned>(ColorToRGB(color));
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Whether any pixel of a rectangle of the shot has the colour.
bool Holds(const QImage& shot, const TRect& r, unsigned rgb)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (Rgb(shot, x, y) == rgb)
                return true;
    return false;
}

class QBLookTest : public QBWindowTest {};

}  // namespace

TEST_P(QBLookTest, TheToolbarIsTheControlSetsWithGlyphButtonsAndSpacersInTheirOrder)
{
    TRzToolbar* bar = form->RzToolbar1;
    const std::vector<AnsiString> order{"tbDB",      "tbNew",     "tbOpen",        "tbSave",    "RzSpacer1",
                                        "tbPages",   "tbTables",  "RzSpacer2",     "tbSQL",     "tbResults",
                                        "tbSaveResults", "RzSpacer3", "RzToolbarButton10", "RzSpacer4",
                                        "RzToolbarButton11", "RzToolbarButton12"};
    ASSERT_EQ(bar->ToolbarControls().Count(), static_cast<int>(order.size()));
    int right = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        TControl* c = bar->ToolbarControls().Items(static_cast<int>(i)).Control;
        ASSERT_NE(c, nullptr) << order[i];
        EXPECT_EQ(c->Name(), order[i]);
        EXPECT_GE(c->Left(), right) << order[i];
        right = c->Left() + c->Width();
    }
    EXPECT_LE(right, form->ClientWidth()) << "OK and Cancel on the window";

    const std::pair<TRzToolbarButton*, const char*> hints[] = {
        {form->tbDB, "Select Database"},       {form->tbNew, "New Model"},         {form->tbOpen, "Open Model"},
        {form->tbSave, ""},                    {form->tbPages, "Show Pages"},      {form->tbTables, "Show Tables"},
        {form->tbSQL, "Generate SQL"},         {form->tbResults, "Run Current SQL"}, {form->tbSaveResults, "Save Results"},
        {form->RzToolbarButton10, "About"},    {form->RzToolbarButton11, "OK"},    {form->RzToolbarButton12, "Cancel"}};
    for (const auto& [button, hint] : hints) {
        EXPECT_EQ(button->Hint(), hint);
        EXPECT_EQ(button->BoundsRect(), Bounds(button->Left(), 2, 24, 24)) << hint;
        EXPECT_EQ(button->Glyph()->Width(), QBToolGlyphSize) << hint;
        EXPECT_EQ(button->Caption(), "") << "a glyph, no clipped caption";
        EXPECT_EQ(button->Cursor(), crHandPoint);
    }
    EXPECT_EQ(form->ToolImages->Count(), QBToolGlyphCount);
    EXPECT_EQ(form->ToolImages->Width(), 21);

    // The buttons show their glyphs: a green tick on OK, a red cross on Cancel, in the glyph
    // palette's Go and Stop.
    form->Show();
    const QImage shot = bar->Handle()->grab().toImage();
    EXPECT_TRUE(Holds(shot, form->RzToolbarButton11->BoundsRect(), 0x28AA3Cu));
    EXPECT_TRUE(Holds(shot, form->RzToolbarButton12->BoundsRect(), 0xD22828u));
    EXPECT_FALSE(Holds(shot, form->RzToolbarButton12->BoundsRect(), 0xFF00FFu)) << "the background is left out";

    // A click on Cancel's glyph leaves the window with Cancel.
    const TRect cancel = form->RzToolbarButton12->BoundsRect();
    const intptr_t at = MakeLParam(cancel.Left + 12, cancel.Top + 12);
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar->Perform(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(form->ModalResult(), mrCancel);
}

TEST_P(QBLookTest, ATableLoadedBeyondTheWindowIsReachedAndTheFileKeepsContentPositions)
{
    const AnsiString table = Listed(emp);
    TStringList lines;
    for (const char* line : {"# QBuilder", "# Don't change this file !", "[Options]", "0,0,700,900;", "1,231,1,155;",
                             "[Database]", ",0;", "[Tables]"})
        lines.Add(line);
    lines.Add(table + ",900,2000,0,0,1,0;");
    for (const char* line : {"[Links]", "[Columns]", "[End]"})
        lines.Add(line);
    const AnsiString file = folder.File("far.qb");
    lines.SaveToFile(file);
    dialogs.AnswerFile({true, file, 1});
    form->tbOpenClick(nullptr);

    TOQBArea* area = form->QBArea;
    TOQBTable* far = area->FindTable(table);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->BoundsRect(), Bounds(2000, 900, far->Width(), far->Height()));
    ASSERT_TRUE(area->HorzScrollBar()->IsScrollBarVisible());
    ASSERT_TRUE(area->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(area->HorzScrollBar()->Range(), 2000 + far->Width());

    area->ScrollInView(far);
    const TRect client = area->ClientRect();
    EXPECT_TRUE(far->Left() >= 0 && far->Left() + far->Width() <= client.Right) << far->Left();
    EXPECT_TRUE(far->Top() >= 0 && far->Top() + far->Height() <= client.Bottom) << far->Top();
    const int scrolledX = area->HorzScrollBar()->Position(), scrolledY = area->VertScrollBar()->Position();
    EXPECT_EQ(far->Left(), 2000 - scrolledX);

    // A table dropped on the scrolled area stays where it was dropped in the content.
    TOQBTable* d = Drop(dept, 30, 40);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Left(), 30);
    EXPECT_EQ(d->Model().Left, 30 + scrolledX);
    DragColumn(far, "deptno", d, "deptno");
    ASSERT_EQ(area->LinkCount(), 1);

    // The file holds Top and Left plus the scroll positions, whatever the scrolling.
    const AnsiString saved = folder.File("saved.qb");
    dialogs.AnswerFile({true, saved, 1});
    form->tbSaveClick(nullptr);
    TStringList written;
    written.LoadFromFile(saved);
    EXPECT_EQ(written.Strings(8), table + ",900,2000,0,0,1,0;");
    EXPECT_EQ(written.Strings(9), Listed(dept) + Format(",%d,%d,0,0,0;", 40 + scrolledY, 30 + scrolledX));

    // Scrolled back, every window and the link stand at their content positions.
    area->HorzScrollBar()->SetPosition(0);
    area->VertScrollBar()->SetPosition(0);
    EXPECT_EQ(d->BoundsRect().TopLeft(), Point(30 + scrolledX, 40 + scrolledY));
    EXPECT_EQ(far->Left(), 2000);
    EXPECT_EQ(area->Links(0)->Left(), d->Left() + d->Width());

    // Opened again, the design stands where it was saved; a new model scrolls home.
    dialogs.AnswerFile({true, saved, 1});
    form->tbOpenClick(nullptr);
    EXPECT_EQ(area->FindTable(Listed(dept))->BoundsRect().TopLeft(), Point(30 + scrolledX, 40 + scrolledY));
    form->tbNewClick(nullptr);
    EXPECT_FALSE(area->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(area->HorzScrollBar()->Position(), 0);
}

TEST_P(QBLookTest, CloseAndUnlinkAreTwelvePixelSpeedButtonsThatShowTheirPress)
{
    TOQBTable* e = Drop(emp, 10, 10);
    TOQBTable* d = Drop(dept, 300, 10);
    DragColumn(e, "deptno", d, "deptno");
    for (TSpeedButton* b : {e->CloseButton, e->UnlinkButton}) {
        EXPECT_EQ(b->Width(), 12);
        EXPECT_EQ(b->Height(), 12);
        EXPECT_EQ(b->Margin(), -1);
        EXPECT_EQ(b->Spacing(), 0);
        EXPECT_FALSE(b->Glyph()->Empty());
    }
    EXPECT_EQ(e->CloseButton->Hint(), "Close");
    EXPECT_EQ(e->UnlinkButton->Hint(), "Unlink");
    EXPECT_EQ(e->CloseButton->BoundsRect(), Bounds(e->ClientWidth() - 16, 4, 12, 12));
    EXPECT_EQ(e->UnlinkButton->BoundsRect(), Bounds(e->ClientWidth() - 28, 4, 12, 12));

    form->Show();
    const TRect close = e->CloseButton->BoundsRect();
    auto corner = [&] { return Rgb(e->Handle()->grab().toImage(), close.Left, close.Top); };
    EXPECT_EQ(corner(), Pix(clBtnHighlight)) << "raised while up";
    const intptr_t at = MakeLParam(close.Left + 6, close.Top + 6);
    e->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(corner(), Pix(clBtnShadow)) << "sunken while pressed";
    // The cross: black pixels inside the button.
    EXPECT_TRUE(Holds(e->Handle()->grab().toImage(), InflateRect(close, -2, -2), 0x000000u));

    const TRect unlink = e->UnlinkButton->BoundsRect();
    e->Perform(WM_LBUTTONUP, 0, MakeLParam(unlink.Left + 6, unlink.Top + 6));
    EXPECT_EQ(corner(), Pix(clBtnHighlight)) << "released outside: up again, no click";
    EXPECT_EQ(form->QBArea->TableCount(), 2);

    const intptr_t onUnlink = MakeLParam(unlink.Left + 6, unlink.Top + 6);
    e->Perform(WM_LBUTTONDOWN, MK_LBUTTON, onUnlink);
    e->Perform(WM_LBUTTONUP, 0, onUnlink);
    EXPECT_EQ(form->QBArea->LinkCount(), 0);

    e->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    e->Perform(WM_LBUTTONUP, 0, at);
    Application->ProcessMessages();
    EXPECT_EQ(form->QBArea->TableCount(), 1);
    EXPECT_EQ(form->QBArea->FindTable(Listed(emp)), nullptr);
}

TEST_P(QBLookTest, ColumnListsAreCheckListsWithBoldLinkedColumns)
{
    TOQBTable* e = Drop(emp, 10, 10);
    TOQBTable* d = Drop(dept, 300, 10);
    EXPECT_EQ(e->ColumnList->Count(), 4);
    EXPECT_EQ(e->ColumnList->Style(), lbOwnerDrawFixed);
    EXPECT_EQ(e->ColumnList->ItemHeight(), QBItemHeight);
    CheckColumn(e, "ename");
    EXPECT_TRUE(e->ColumnList->Checked(ItemOf(e, "ename")));
    EXPECT_EQ(form->QBGrid->Cells(1, grField), "ename");
    CheckColumn(e, "ename");
    EXPECT_FALSE(e->ColumnList->Checked(ItemOf(e, "ename")));
    EXPECT_TRUE(form->QBGrid->IsEmpty());

    // The linked column's name is drawn bold: wider in dark pixels than before.
    form->Show();
    const int deptno = ItemOf(d, "deptno");
    const TRect row = InflateRect(d->ColumnList->ItemRect(deptno), 0, 0);
    auto darkPixels = [&] {
        const QImage shot = d->ColumnList->Handle()->grab().toImage();
        int n = 0;
        for (int y = row.Top; y < row.Bottom; ++y)
            for (int x = row.Left + TCheckListBox::CheckWidth(); x < row.Right; ++x)
                n += Rgb(shot, x, y) < 0x404040u;
        return n;
    };
    const int regular = darkPixels();
    DragColumn(e, "deptno", d, "deptno");
    EXPECT_GT(darkPixels(), regular);
}

INSTANTIATE_TEST_SUITE_P(SQLite, QBLookTest, ::testing::Values(AllBackends[0]),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QBLinkFormTest, JoinOperatorAndTypeAreRadioGroups)
{
    TOQBLinkForm form(nullptr);
    ASSERT_EQ(form.RadioOpt->Items()->Count(), 6);
    EXPECT_EQ(form.RadioOpt->Items()->Strings(3), "<=");
    EXPECT_EQ(form.RadioOpt->Caption(), "Join Operator");
    EXPECT_EQ(form.RadioType->Items()->Text(), "Inner\r\nLeft Outer\r\nRight Outer\r\nFull Outer\r\n");
    EXPECT_EQ(form.RadioType->Caption(), "Join Type");
    form.ShowOptions({"EMP", "DEPTNO", "DEPT", "DEPTNO", 3, 1});
    EXPECT_EQ(form.txtTable2->Caption(), "DEPT");
    form.Show();
    ASSERT_NE(form.RadioOpt->Buttons(3), nullptr);
    EXPECT_TRUE(form.RadioOpt->Buttons(3)->isChecked());
    EXPECT_TRUE(form.RadioType->Buttons(1)->isChecked());
    // On the round box: a radio button takes clicks on its box and its text only.
    for (QRadioButton* b : {form.RadioOpt->Buttons(5), form.RadioType->Buttons(3)})
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    TOQBLinkOptions options;
    form.TakeOptions(options);
    EXPECT_EQ(options.LinkOperator, 5);
    EXPECT_EQ(options.JoinType, 3);
}

TEST(QBAboutTest, TheAboutBoxShowsItsLinesAndIsDraggedByItsBody)
{
    TOQBAboutForm* seen = nullptr;
    AnsiString title, lines, ok;
    bool isDefault = false, isCancel = false;
    intptr_t hit = 0;
    TPoint before, after;
    QTimer::singleShot(0, [&] {
        seen = dynamic_cast<TOQBAboutForm*>(FindControl(QApplication::activeModalWidget()));
        ASSERT_NE(seen, nullptr);
        title = seen->Caption() + "|" + seen->lblTitle->Caption();
        lines = seen->lblLine1->Caption() + "|" + seen->lblLine2->Caption() + "|" + seen->lblLine3->Caption();
        ok = seen->BtnOk->Caption();
        isDefault = seen->BtnOk->Default();
        isCancel = seen->BtnOk->Cancel;
        const TPoint body = seen->ClientToScreen({5, seen->ClientHeight() - 5});
        hit = seen->Perform(WM_NCHITTEST, 0, MakeLParam(body.X, body.Y));
        before = {seen->Handle()->pos().x(), seen->Handle()->pos().y()};
        // Left of the labels and above the button: the body.
        seen->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(4, 100));
        seen->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(24, 110));
        seen->Perform(WM_LBUTTONUP, 0, MakeLParam(24, 110));
        after = {seen->Handle()->pos().x(), seen->Handle()->pos().y()};
        seen->BtnOk->Click();
    });
    ShowQBAbout();
    EXPECT_EQ(title, "About|Roze DIzaruve");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '|'), 2);
    EXPECT_EQ(lines.find("||"), AnsiString::npos);
    EXPECT_EQ(ok, "Ok");
    EXPECT_TRUE(isDefault && isCancel);
    EXPECT_EQ(hit, HTCAPTION);
    EXPECT_EQ(after.X - before.X, 20);
    EXPECT_EQ(after.Y - before.Y, 10);
}

TEST(QBFitTest, TheMaximizedWindowAsksForTheWorkAreaAndNoMore)
{
    TOQBEngineADO engine;
    TOQBForm form(nullptr, engine);
    ASSERT_EQ(form.WindowState(), wsMaximized);
    const TRect area = Screen->WorkAreaRect();
    EXPECT_EQ(form.BoundsRect(), area);
    const TControl* cancel = form.RzToolbarButton12;
    EXPECT_LE(cancel->Left() + cancel->Width(), form.ClientWidth());
}
