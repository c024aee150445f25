// Up and Down through word-wrapped rows by real key events, where a row starts inside the
// run of a tab: no caret position lies on such a row's first cells.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WrapKeysFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    WrapKeysFixture(const std::vector<std::string>& lines, int columns) : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 400, 300);
        edit->SetParent(&form);
        e.SetTabWidth(8);
        for (const std::string& line : lines)
            e.Lines().Add(line);
        e.SetWordWrap(true);
        form.Show();
        edit->SetFocus();
        // The narrowest window whose text area holds Columns cells.
        for (int width = 20; width < 400 && e.CharsInWindow() < columns; ++width) {
            edit->SetBounds(0, 0, width, 280);
            QApplication::processEvents();
        }
        e.SetCaretXY({1, 1});
    }
    ~WrapKeysFixture() { form.Hide(); }
    void Key(int qtKey)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(edit->Handle(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QApplication::sendEvent(edit->Handle(), &release);
    }
};

}  // namespace

TEST(SynEditWrapKeys, DownLeavesARowThatEndsInsideATab)
{
    WrapKeysFixture f({"\t\t\tselect x"}, 20);
    ASSERT_EQ(f.e.CharsInWindow(), 20);
    ASSERT_EQ(f.e.DisplayLineCount(), 2);  // 20 cells of tabs, then 4 more and "select x"
    f.Key(Qt::Key_Down);
    EXPECT_EQ(f.e.DisplayY(), 2);
    EXPECT_EQ(f.e.CaretXY(), (TBufferCoord{4, 1})) << "the first character that stands on the second row";
    f.Key(Qt::Key_Up);
    EXPECT_EQ(f.e.DisplayY(), 1);
    EXPECT_EQ(f.e.CaretXY(), (TBufferCoord{1, 1}));
}

// One or two cells wide, a tab takes several rows: Down and Up still reach every line, each
// press moving the caret to another row.
TEST(SynEditWrapKeys, DownAndUpCrossTabsInANarrowWindow)
{
    for (int columns : {1, 2}) {
        SCOPED_TRACE(columns);
        WrapKeysFixture f({"a\tb", "\t\tselect", "x\t\ty", "end"}, columns);
        ASSERT_EQ(f.e.CharsInWindow(), columns);
        const int rows = f.e.DisplayLineCount();
        int presses = 0;
        for (int row = f.e.DisplayY(); f.e.CaretY() < 4 || f.e.DisplayY() < rows; row = f.e.DisplayY()) {
            f.Key(Qt::Key_Down);
            ASSERT_GT(f.e.DisplayY(), row) << "Down stayed at " << f.e.CaretXY().Char << "," << f.e.CaretY();
            ASSERT_LE(++presses, rows);
        }
        EXPECT_EQ(f.e.CaretY(), 4);
        for (int row = f.e.DisplayY(); row > 1; row = f.e.DisplayY()) {
            f.Key(Qt::Key_Up);
            ASSERT_LT(f.e.DisplayY(), row) << "Up stayed at " << f.e.CaretXY().Char << "," << f.e.CaretY();
        }
        EXPECT_EQ(f.e.CaretY(), 1);
    }
}
