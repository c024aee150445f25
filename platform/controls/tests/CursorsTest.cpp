#include "platform/controls/Controls.h"
#include "platform/controls/Cursors.h"
#include "platform/controls/Forms.h"

#include <QBitmap>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The cursor's picture back as rows: 'X' black, 'o' white, ' ' transparent.
std::vector<std::string> Picture(const QCursor& cursor, int width, int height)
{
    const QImage bits = cursor.bitmap().toImage();
    const QImage mask = cursor.mask().toImage();
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            if (QColor(mask.pixel(x, y)) == Qt::white)
                row += ' ';
            else
                row += QColor(bits.pixel(x, y)) == Qt::black ? 'X' : 'o';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(Cursors, ARegisteredPictureIsTheControlsCursorWithItsHotSpot)
{
    constexpr TCursor crTestCross = 9001;
    RegisterCursor(crTestCross, {{" o ", "oXo", " o"}, {1, 1}});
    EXPECT_TRUE(IsCursorRegistered(crTestCross));
    EXPECT_FALSE(IsCursorRegistered(9002));

    TCustomControl control(nullptr);
    control.SetCursor(crTestCross);
    QCursor shown = control.Handle()->cursor();
    ASSERT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(1, 1));
    // Short rows are transparent to the widest row's width.
    EXPECT_EQ(Picture(shown, 3, 3), (std::vector<std::string>{" o ", "oXo", " o "}));

    // A second registration replaces the first for controls that set the number afterwards.
    RegisterCursor(crTestCross, {{"XX", "XX"}, {0, 1}});
    control.SetCursor(crDefault);
    control.SetCursor(crTestCross);
    shown = control.Handle()->cursor();
    EXPECT_EQ(shown.hotSpot(), QPoint(0, 1));
    EXPECT_EQ(Picture(shown, 2, 2), (std::vector<std::string>{"XX", "XX"}));

    // Numbers nobody registered keep their Qt shapes.
    control.SetCursor(crHSplit);
    EXPECT_EQ(control.Handle()->cursor().shape(), Qt::SplitHCursor);
}
