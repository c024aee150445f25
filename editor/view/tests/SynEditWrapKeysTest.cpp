// Up, Down, Home and End through word-wrapped rows by real key events, where a row starts
// inside the run of a tab or holds a double-byte character wider than the window.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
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
        FitColumns(columns);
    }
    // The narrowest window from the present one up whose text area holds Columns cells.
    void FitColumns(int columns)
    {
        for (; width < 400 && e.CharsInWindow() < columns; ++width) {
            edit->SetBounds(0, 0, width, 280);
            QApplication::processEvents();
        }
        e.SetCaretXY({1, 1});
    }
    int width = 20;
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

namespace {

// The rows a caret can show on: the row of every place between characters, and the end of
// the row above where a place falls on a row's first cell. A row wholly inside the run of a
// tab holds no place of its own.
std::vector<int> CaretRows(const TSynEdit& e)
{
    std::vector<int> rows;
    for (int line = 1; line <= e.Lines().Count(); ++line) {
        const std::string text = e.Lines().Get(line - 1);
        const int firstRow = e.LineToRow(line);
        for (int c = 1; c <= static_cast<int>(text.size()) + 1; ++c) {
            if (c <= static_cast<int>(text.size()) && ByteType(text, static_cast<size_t>(c - 1)) == mbTrailByte)
                continue;
            const TDisplayCoord shown = e.BufferToDisplayPos({c, line});
            if (shown.Column == 1 && shown.Row > firstRow && e.WordWrapMapper()->RowLengthOf(shown.Row - 1) <= e.CharsInWindow())
                rows.push_back(shown.Row - 1);
            rows.push_back(shown.Row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::string RowsText(const std::vector<int>& rows)
{
    std::string s;
    for (int row : rows)
        s += std::to_string(row) + " ";
    return s;
}

}  // namespace

// At every width from one cell, with tabs and double-byte characters where rows break, Down
// from the first row and Up from the last show the caret on every row it can stand on, once
// each and in order, and Home goes to the first place of the caret's row.
TEST(SynEditWrapKeys, UpDownAndHomeVisitEveryRowAtEveryWidth)
{
    const std::string zhong = "\xA4\xA4", wen = "\xA4\xE5", xu = "\xB3\x5C";
    const std::vector<std::vector<std::string>> documents = {
        {"ab\tcd\tef" + zhong + "gh"},
        {"\t\t" + wen + xu + "\tx"},
        {zhong + wen + zhong + xu + zhong},
        {"a " + zhong + "\tb c" + wen + "\t" + xu + " d"},
        {"x\t", "\t" + zhong, "", "ab\tcd\tef" + zhong + "gh", "\t\t" + wen + xu + "\tx"},
    };
    for (bool pastEol : {true, false})
        for (const std::vector<std::string>& lines : documents) {
            WrapKeysFixture f(lines, 1);
            TSynEditorOptions options = f.e.Options();
            if (!pastEol)
                options.Exclude(eoScrollPastEol);
            f.e.SetOptions(options);
            for (int columns = 1; columns <= 12; ++columns) {
                SCOPED_TRACE("width " + std::to_string(columns) + ", first line " + lines[0] +
                             (pastEol ? ", past the end of lines" : ""));
                f.FitColumns(columns);
                ASSERT_EQ(f.e.CharsInWindow(), columns);
                const std::vector<int> rows = CaretRows(f.e);

                std::vector<int> down{f.e.DisplayY()};
                for (size_t i = 0; i < rows.size() + 2; ++i) {
                    f.Key(Qt::Key_Down);
                    if (f.e.DisplayY() != down.back())
                        down.push_back(f.e.DisplayY());
                }
                EXPECT_EQ(RowsText(down), RowsText(rows)) << "Down";

                f.Key(Qt::Key_End);
                std::vector<int> up{f.e.DisplayY()};
                std::vector<int> homeMisses;
                for (size_t i = 0; i < rows.size() + 2; ++i) {
                    f.Key(Qt::Key_Up);
                    if (f.e.DisplayY() == up.back())
                        continue;
                    up.push_back(f.e.DisplayY());
                    // Home from the row's end; a place before its shown one on the same row
                    // is where it should land.
                    const TBufferCoord before = f.e.CaretXY();
                    const int row = f.e.DisplayY();
                    const bool atEol = f.e.DisplayX() > 1 && f.e.BufferToDisplayPos(before).Row != row;
                    f.Key(Qt::Key_End);
                    f.Key(Qt::Key_Home);
                    int firstColumn = INT_MAX;
                    for (int c = 1; c <= static_cast<int>(f.e.Lines().Get(f.e.CaretY() - 1).size()) + 1; ++c) {
                        const TDisplayCoord shown = f.e.BufferToDisplayPos({c, f.e.CaretY()});
                        if (shown.Row == row)
                            firstColumn = std::min(firstColumn, shown.Column);
                    }
                    if (f.e.DisplayY() != row || (firstColumn != INT_MAX && f.e.DisplayX() != firstColumn))
                        homeMisses.push_back(row);
                    // Back where Up left the caret, to go on from there.
                    f.e.SetCaretXY(before);
                    if (atEol)
                        f.Key(Qt::Key_Left);
                    ASSERT_EQ(f.e.DisplayY(), row);
                }
                std::reverse(up.begin(), up.end());
                EXPECT_EQ(RowsText(up), RowsText(rows)) << "Up";
                EXPECT_EQ(RowsText(homeMisses), "") << "Home left these rows or missed their start";
            }
        }
}
