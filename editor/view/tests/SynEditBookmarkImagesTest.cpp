// The bookmark images are a (Qt-backed) image list the editor refers to but never owns.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"
#include "platform/graphics/ImageList.h"

#include <gtest/gtest.h>

TEST(SynEditModel, AFreedBookmarkImageListIsDropped)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    int gutterRepaints = 0;
    {
        TImageList images;
        editor.BookMarkOptions().SetBookmarkImages(&images);
        SetLines(editor, {"a", "b"});
        editor.SetBookMark(1, 1, 2);
        EXPECT_FALSE(editor.Marks().Items(0)->InternalImage());
        host.Reset();
    }
    EXPECT_EQ(editor.BookMarkOptions().BookmarkImages(), nullptr);
    for (const TRect& r : host.Invalidated)
        gutterRepaints += r.Left == 0 && r.Right == editor.GutterWidth();
    EXPECT_GT(gutterRepaints, 0);
}
