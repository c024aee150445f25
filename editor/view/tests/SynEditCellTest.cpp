// The editor's cell grid on the real control: extra line spacing makes every row taller at
// once, and the text follows the taller rows.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The first pixel row from the top with ink darker than the white background.
int FirstInkRow(const QImage& image, int left, int right)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y;
    return -1;
}

}  // namespace

TEST(SynEditCell, ExtraLineSpacingMakesEveryRowTaller)
{
    TForm form{nullptr};
    auto* edit = new TSynEditControl(&form);
    TSynEdit& e = edit->Editor();
    form.SetBounds(0, 0, 340, 240);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 300, 200);
    edit->SetColor(clWhite);
    edit->Font()->SetColor(clBlack);
    e.Gutter().SetVisible(false);
    e.Lines().Add("");
    e.Lines().Add("");
    e.Lines().Add("MMMM");
    form.Show();
    QApplication::processEvents();
    const int h = e.TextHeight(), rows = e.LinesInWindow();
    const auto inkOfLine3 = [&] {
        edit->Invalidate();
        QApplication::processEvents();
        const QImage shot = edit->Handle()->grab().toImage();
        return FirstInkRow(shot, e.TextOffset() + 1, e.TextOffset() + 4 * e.CharWidth());
    };
    const int before = inkOfLine3();
    ASSERT_GT(before, 2 * h);

    e.SetExtraLineSpacing(3);
    EXPECT_EQ(e.TextHeight(), h + 3);
    EXPECT_LT(e.LinesInWindow(), rows);
    EXPECT_EQ(inkOfLine3(), before + 2 * 3) << "two rows above, each 3 pixels taller";
    e.SetExtraLineSpacing(0);
    EXPECT_EQ(e.TextHeight(), h);
    form.Hide();
}
