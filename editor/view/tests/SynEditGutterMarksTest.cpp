// Marks and bookmarks in the gutter of the real control, compared in pixels with their
// pictures drawn alone.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A shown editor without line numbers: the gutter holds only the marks.
struct MarksFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    MarksFixture() : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        e.Gutter().SetColor(clBtnFace);
        e.Gutter().SetBorderStyle(gbsNone);
        for (int i = 1; i <= 5; ++i)
            e.Lines().Add("line");
        form.Show();
        QApplication::processEvents();
    }
    ~MarksFixture() { form.Hide(); }
    // The gutter of Row as painted now.
    QImage Gutter(int row)
    {
        edit->Invalidate();
        QApplication::processEvents();
        const int th = e.TextHeight();
        return edit->Handle()->grab().toImage().copy(0, (row - 1) * th, e.GutterWidth(), th);
    }
    // What the gutter of a row looks like with Paint on the gutter colour.
    template <class Paint>
    QImage Expected(const Paint& paint)
    {
        TBitmap b(e.GutterWidth(), e.TextHeight());
        b.Canvas()->Brush()->SetColor(clBtnFace);
        b.Canvas()->FillRect({0, 0, b.Width(), b.Height()});
        paint(*b.Canvas());
        return b.Image().copy().convertToFormat(QImage::Format_RGB32);
    }
    void AddMark(int line, int imageIndex, bool internal)
    {
        auto mark = std::make_unique<TSynEditMark>();
        mark->SetLine(line);
        mark->SetImageIndex(imageIndex);
        mark->SetInternalImage(internal);
        mark->SetVisible(true);
        e.Marks().Add(std::move(mark));
    }
};

}  // namespace

// Internal pictures: one per row, the first kind first; glyphs can be hidden.
TEST(SynEditGutterMarks, InternalPicturesDrawOnePerRowBookmarksFirst)
{
    MarksFixture f;
    TSynEdit& e = f.e;
    TSynInternalImage strip("SynEditInternalImages", 10);
    const int th = e.TextHeight(), left = e.BookMarkOptions().LeftMargin();
    const auto picture = [&](int n) { return f.Expected([&](TCanvas& c) { strip.DrawPicture(c, n, left, 0, th); }); };
    const QImage empty = f.Expected([](TCanvas&) {});

    f.AddMark(2, 5, true);  // a plain mark first in the list
    e.SetBookMark(3, 1, 2);
    EXPECT_EQ(f.Gutter(2).convertToFormat(QImage::Format_RGB32), picture(3)) << "the bookmark before the mark";
    EXPECT_EQ(f.Gutter(1).convertToFormat(QImage::Format_RGB32), empty);
    e.BookMarkOptions().SetDrawBookmarksFirst(false);
    EXPECT_EQ(f.Gutter(2).convertToFormat(QImage::Format_RGB32), picture(5));
    e.BookMarkOptions().SetGlyphsVisible(false);
    EXPECT_EQ(f.Gutter(2).convertToFormat(QImage::Format_RGB32), empty);
}

// Image-list pictures of one row stand Xoffset apart, the first kind at the margin.
TEST(SynEditGutterMarks, ImageListPicturesStandSideBySide)
{
    MarksFixture f;
    TSynEdit& e = f.e;
    TImageList images;
    images.SetWidth(8);
    images.SetHeight(8);
    for (TColor colour : {clRed, clBlue}) {
        TBitmap square(8, 8);
        square.Canvas()->Brush()->SetColor(colour);
        square.Canvas()->FillRect({0, 0, 8, 8});
        images.AddMasked(square, clFuchsia);
    }
    e.BookMarkOptions().SetBookmarkImages(&images);
    f.AddMark(2, 1, false);        // blue, a plain mark
    e.SetBookMark(0, 1, 2);        // red, a bookmark from the list
    f.AddMark(2, 7, false);        // no such image: nothing
    const int left = e.BookMarkOptions().LeftMargin(), dx = e.BookMarkOptions().Xoffset();
    const QImage gutter = f.Gutter(2);
    EXPECT_EQ(QColor(gutter.pixel(left + 1, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(gutter.pixel(left + dx + 1, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(gutter.pixel(left + 2 * dx + 1, 1)), ToQColor(ColorToRGB(clBtnFace)));
}
