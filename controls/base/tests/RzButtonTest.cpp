#include "controls/base/RzButton.h"
#include "controls/base/RzFormClasses.h"

#include "platform/classes/Keys.h"
#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/FontMetrics.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A shown form with buttons on it, so that presses can take the focus.
struct Dialog {
    TForm form{nullptr};
    Dialog()
    {
        form.SetBounds(0, 0, 300, 200);
        form.Show();
        QApplication::setActiveWindow(form.Handle());
    }
    ~Dialog() { form.Hide(); }
    template <class B = TRzButton>
    B* Add(int left = 10, int top = 10)
    {
        auto* b = new B(&form);
        b->SetParent(&form);
        b->SetLeft(left);
        b->SetTop(top);
        return b;
    }
    // A press at one point and a release at another, in the button's client coordinates.
    static void Drag(TControl* b, TPoint down, std::initializer_list<TPoint> moves, TPoint up)
    {
        b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(down.X, down.Y));
        for (TPoint p : moves)
            b->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(p.X, p.Y));
        b->Perform(WM_LBUTTONUP, 0, MakeLParam(up.X, up.Y));
    }
};

struct FixedMetrics {
    FixedMetrics() { SetFontMetricsFactory([](const TFont&) { return std::make_shared<TFixedFontMetrics>(6, 13); }); }
    ~FixedMetrics() { SetFontMetricsFactory({}); }
};

}  // namespace

TEST(RzButton, DraggingOutAndBackDecidesTheClick)
{
    Dialog d;
    auto* b = d.Add();
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    EXPECT_TRUE(b->Pressed());
    b->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(200, 5));
    EXPECT_FALSE(b->Pressed());
    b->Perform(WM_LBUTTONUP, 0, MakeLParam(200, 5));
    EXPECT_EQ(clicks, 0);
    Dialog::Drag(b, {5, 5}, {{200, 5}, {6, 6}}, {6, 6});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->Pressed());
}

TEST(RzButton, GroupKeepsOneDownAndModalResultReachesTheForm)
{
    Dialog d;
    auto* a = d.Add(10);
    auto* b = d.Add(100);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    Dialog::Drag(a, {5, 5}, {}, {5, 5});
    EXPECT_TRUE(a->Down());
    Dialog::Drag(a, {5, 5}, {}, {5, 5});  // no AllowAllUp: it stays down
    EXPECT_TRUE(a->Down());
    Dialog::Drag(b, {5, 5}, {}, {5, 5});
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    b->SetAllowAllUp(true);  // told to the group
    EXPECT_TRUE(a->AllowAllUp());
    Dialog::Drag(b, {5, 5}, {}, {5, 5});
    EXPECT_FALSE(b->Down());

    auto* ok = d.Add(10, 100);
    ok->ModalResult = mrOk;
    Dialog::Drag(ok, {5, 5}, {}, {5, 5});
    EXPECT_EQ(d.form.ModalResult(), mrOk);
}

TEST(RzButton, EnterClicksTheActiveButtonEscapeTheCancelOneAndSpaceClicksOnRelease)
{
    Dialog d;
    auto* def = d.Add(10);
    auto* other = d.Add(100);
    auto* cancel = d.Add(190);
    def->SetDefault(true);
    cancel->Cancel = true;
    std::string log;
    def->OnClick = [&](TObject*) { log += "D"; };
    other->OnClick = [&](TObject*) { log += "O"; };
    cancel->OnClick = [&](TObject*) { log += "C"; };
    auto dialogKey = [&](uint16_t key) {
        for (TRzButton* b : {def, other, cancel})
            if (b->Perform(CM_DIALOGKEY, key))
                return;
    };
    dialogKey(VK_RETURN);
    dialogKey(VK_ESCAPE);
    // Focus on another button makes it the active one.
    for (TRzButton* b : {def, other, cancel})
        b->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(other));
    EXPECT_FALSE(def->IsActive());
    dialogKey(VK_RETURN);
    EXPECT_EQ(log, "DCO");
    other->SetFocus();
    uint16_t space = VK_SPACE;
    other->Perform(WM_KEYDOWN, space);
    EXPECT_TRUE(other->Pressed());
    EXPECT_EQ(log, "DCO");
    other->Perform(WM_KEYUP, space);
    EXPECT_EQ(log, "DCOO");
    EXPECT_TRUE(def->Perform(CM_DIALOGCHAR, 'x') == 0);
    def->SetText("E&xit");
    EXPECT_EQ(def->Perform(CM_DIALOGCHAR, 'x'), 1);
    EXPECT_EQ(log, "DCOOD");
}

TEST(RzBitBtn, KindSetsCaptionResultDefaultAndGlyphUntilOneIsChanged)
{
    struct Row {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault, isCancel;
    };
    const Row rows[] = {
        {bkOK, "OK", mrOk, true, false},       {bkCancel, "Cancel", mrCancel, false, true},
        {bkYes, "&Yes", mrYes, true, false},   {bkNo, "&No", mrNo, false, true},
        {bkHelp, "&Help", mrNone, false, false}, {bkAll, "&All", mrAll, false, false},
    };
    TForm form(nullptr);
    for (const Row& row : rows) {
        auto* b = new TRzBitBtn(&form);
        b->SetParent(&form);
        b->SetKind(row.kind);
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(b->Text(), row.caption);
        EXPECT_EQ(b->ModalResult, row.result);
        EXPECT_EQ(b->Default(), row.isDefault);
        EXPECT_EQ(b->Cancel, row.isCancel);
        EXPECT_EQ(b->NumGlyphs(), 2);
        EXPECT_EQ(b->Glyph().Width(), 32);
        EXPECT_EQ(b->Kind(), row.kind);
    }
    auto* ok = new TRzBitBtn(&form);
    ok->SetKind(bkOK);
    ok->SetDefault(false);
    EXPECT_EQ(ok->Kind(), bkCustom);
    auto* cancel = new TRzBitBtn(&form);
    cancel->SetKind(bkCancel);
    cancel->SetGlyph(TBitmap(48, 16));
    EXPECT_EQ(cancel->Kind(), bkCustom);
    EXPECT_EQ(cancel->NumGlyphs(), 3);
    cancel->SetGlyph(TBitmap(80, 16));  // five cells is no count: one
    EXPECT_EQ(cancel->NumGlyphs(), 1);
    cancel->SetGlyph(TBitmap(0, 0));  // an empty glyph divides by nothing
    EXPECT_EQ(cancel->GetGlyphSize().cx, 0);
}

TEST(RzBitBtn, GlyphAndCaptionRectanglesForEachLayoutAndMargin)
{
    FixedMetrics metrics;
    TForm form(nullptr);
    auto* b = new TRzBitBtn(&form);
    b->SetParent(&form);
    b->SetBounds(0, 0, 100, 60);
    b->SetGlyph(TBitmap(32, 16));  // two cells of 16 x 16
    b->SetText("Go");             // 12 x 13 in the fixed metrics
    struct Row {
        TButtonLayout layout;
        int margin;
        TRect glyph, caption;
    };
    // Client 100 x 60 shrunk by 5 is (5, 5, 95, 55); spacing 4.
    const Row rows[] = {
        {blGlyphLeft, 2, Rect(7, 22, 23, 38), Rect(27, 5, 95, 55)},
        {blGlyphRight, 2, Rect(77, 22, 93, 38), Rect(5, 5, 73, 55)},
        {blGlyphTop, 2, Rect(42, 7, 58, 23), Rect(5, 27, 95, 55)},
        {blGlyphBottom, 2, Rect(42, 37, 58, 53), Rect(5, 5, 95, 33)},
        {blGlyphLeft, -1, Rect(5, 22, 21, 38), Rect(24, 5, 95, 55)},
        {blGlyphRight, -1, Rect(79, 22, 95, 38), Rect(5, 5, 76, 55)},
        // (60 - (16 + 13 + 4)) / 2 = 13: the glyph at 13, the caption below it.
        {blGlyphTop, -1, Rect(42, 13, 58, 29), Rect(5, 34, 95, 47)},
        {blGlyphBottom, -1, Rect(42, 31, 58, 47), Rect(5, 18, 95, 31)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.layout << " margin " << row.margin);
        b->SetLayout(row.layout);
        b->SetMargin(row.margin);
        TRect glyph, caption;
        b->GetGlyphRect(glyph);
        b->GetCaptionRect(caption);
        EXPECT_EQ(glyph, row.glyph);
        EXPECT_EQ(caption, row.caption);
    }
    b->SetMargin(-5);  // refused
    EXPECT_EQ(b->Margin(), -1);
}

TEST(RzButton, RaisedCaptionDrawsALightCopyUpLeftAndADarkOneDownRight)
{
    Dialog d;
    auto* b = d.Add();
    b->SetBounds(10, 10, 60, 30);
    b->Font()->SetColor(clBlack);
    b->SetColor(clBtnFace);
    b->SetText("I");
    b->SetTextStyle(tsRaised);
    b->SetTextHighlightColor(clRed);
    b->SetTextShadowColor(clBlue);
    b->SetShowFocusRect(false);
    auto extent = [&](QRgb color) {
        const QImage shot = b->Handle()->grab().toImage();
        int left = 1000, top = 1000, right = -1, bottom = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) {
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x), bottom = std::max(bottom, y);
                }
        return Rect(left, top, right, bottom);
    };
    const TRect text = extent(qRgb(0, 0, 0) | 0);
    const TRect light = extent(qRgb(255, 0, 0));
    const TRect dark = extent(qRgb(0, 0, 255));
    ASSERT_GE(light.Right, 0);
    ASSERT_GE(dark.Right, 0);
    EXPECT_EQ(light.Top, text.Top - 1);
    EXPECT_EQ(light.Left, text.Left - 1);
    EXPECT_EQ(dark.Bottom, text.Bottom + 1);
    EXPECT_EQ(dark.Right, text.Right + 1);
    b->SetLightTextStyle(true);
    EXPECT_EQ(extent(qRgb(0, 0, 255)).Right, -1);
    EXPECT_GE(extent(qRgb(255, 0, 0)).Right, 0);
}

TEST(RzButton, FormFileKindsAndOldFrameFlat)
{
    RzRegisterFormClasses();
    TForm form(nullptr);
    TFormReader::ReadForm(&form,
                     "object F: TForm\n"
                     "  object btOk: TRzBitBtn\n"
                     "    Kind = bkOK\n"
                     "  end\n"
                     "  object btGo: TRzButton\n"
                     "    Caption = 'Go'\n"
                     "    FrameFlat = True\n"
                     "    ModalResult = 7\n"
                     "    TextStyle = tsShadow\n"
                     "  end\n"
                     "end\n");
    auto* ok = dynamic_cast<TRzBitBtn*>(form.FindComponent("btOk"));
    auto* go = dynamic_cast<TRzButton*>(form.FindComponent("btGo"));
    ASSERT_TRUE(ok && go);
    EXPECT_EQ(ok->Text(), "OK");
    EXPECT_EQ(ok->Kind(), bkOK);
    EXPECT_TRUE(go->HotTrack());
    EXPECT_EQ(go->ModalResult, mrNo);
    EXPECT_EQ(go->TextStyle(), tsShadow);
}
