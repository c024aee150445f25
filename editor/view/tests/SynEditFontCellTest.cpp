// The editor's font and cell on the real control: proportional fonts give way to fixed pitch,
// the cell covers every style the highlighter uses, the gutter measures its own font, and
// the caret stays while a completion list has the focus with AlwaysShowCaret.
#include "editor/view/SynEditControl.h"

#include "editor/SynHighlighterSQL.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/FontMetrics.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct ControlFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    ControlFixture() : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        e.Lines().Add("select 1");
        form.Show();
        edit->SetFocus();
        QApplication::processEvents();
    }
    ~ControlFixture() { form.Hide(); }
};

// Metrics whose width grows with bold and italic: plain 7, italic 8, bold 9, bold italic 10;
// heights 14, 16, 15, 15. The gutter font is told apart by its height.
class TStyledMetrics : public TFontMetrics {
public:
    explicit TStyledMetrics(const TFont& font)
        : bold_(font.Style().Contains(fsBold)), italic_(font.Style().Contains(fsItalic)), height_(font.Height())
    {
    }
    int Ascent() const override { return (italic_ ? 16 : bold_ ? 15 : 14) - 3; }
    int Descent() const override { return 3; }
    int InternalLeading() const override { return 0; }
    int ExternalLeading() const override { return 0; }
    int AveCharWidth() const override { return Width(); }
    int MaxCharWidth() const override { return Width(); }
    int CharWidth(std::string_view ch) const override { return ch.size() > 1 ? 2 * Width() : Width(); }

private:
    int Width() const { return height_ == -30 ? 12 : 7 + (bold_ ? 2 : 0) + (italic_ ? 1 : 0); }
    bool bold_, italic_;
    int height_;
};

struct StyledMetricsScope {
    StyledMetricsScope()
    {
        SetFontMetricsFactory([](const TFont& f) { return std::make_shared<TStyledMetrics>(f); });
    }
    ~StyledMetricsScope() { SetFontMetricsFactory({}); }
};

}  // namespace

TEST(SynEditFontCell, AProportionalFontIsReplacedByAFixedPitchOneThatHoldsEveryCharacter)
{
    ControlFixture f;
    TFont font;
    font.SetName("DejaVu Sans");
    font.SetHeight(-15);
    font.SetStyle(TFontStyles{fsBold});
    font.SetColor(clMaroon);
    ASSERT_FALSE(font.IsFixedPitch());
    f.edit->SetFont(font);
    const TFont& now = *f.edit->Font();
    EXPECT_EQ(now.Pitch(), fpFixed);
    EXPECT_EQ(now.Name(), "DejaVu Sans");
    EXPECT_EQ(now.Height(), -15);
    EXPECT_EQ(now.Style(), TFontStyles{fsBold});
    EXPECT_EQ(now.Color(), clMaroon);
    EXPECT_TRUE(f.edit->FontDummy() == now);
    // Whatever face the system gives for it, no character is wider than the cell.
    const auto metrics = FontMetricsFor(now);
    for (char c = '!'; c <= '~'; ++c)
        EXPECT_LE(metrics->CharWidth(std::string_view(&c, 1)), f.e.CharWidth()) << c;

    // A fixed-pitch font is taken as it is.
    font.SetName("DejaVu Sans Mono");
    font.SetPitch(fpDefault);
    f.edit->SetFont(font);
    EXPECT_EQ(f.edit->Font()->Pitch(), fpDefault);
    EXPECT_EQ(f.e.CharWidth(), FontMetricsFor(font)->CharWidth("M"));
}

TEST(SynEditFontCell, CellIsTheLargestOverTheStylesInUse)
{
    StyledMetricsScope metrics;
    ControlFixture f;
    f.edit->Font()->SetName("Styled Grid");
    EXPECT_EQ(f.e.CharWidth(), 7);
    EXPECT_EQ(f.e.TextHeight(), 14);

    TSynSQLSyn syn;
    f.e.SetHighlighter(&syn);
    EXPECT_EQ(f.e.CharWidth(), 9) << "the SQL keywords are bold";
    EXPECT_EQ(f.e.TextHeight(), 16) << "and the comments italic";
    for (int i = 0; i < syn.GetAttribCount(); ++i)
        syn.GetAttribute(i)->SetStyle(0);
    EXPECT_EQ(f.e.CharWidth(), 7);
    EXPECT_EQ(f.e.TextHeight(), 14);
    syn.KeyAttri->SetStyle(synStyleBold | synStyleUnderline);
    EXPECT_EQ(f.e.CharWidth(), 9);
    EXPECT_EQ(f.e.TextHeight(), 15);
    syn.CommentAttri->SetStyle(synStyleItalic);
    EXPECT_EQ(f.e.CharWidth(), 9);
    EXPECT_EQ(f.e.TextHeight(), 16);
    syn.KeyAttri->SetStyle(synStyleBold | synStyleItalic);
    EXPECT_EQ(f.e.CharWidth(), 10);
    f.e.SetExtraLineSpacing(3);
    EXPECT_EQ(f.e.TextHeight(), 19);
    f.e.SetHighlighter(nullptr);
    EXPECT_EQ(f.e.CharWidth(), 7);
    EXPECT_EQ(f.e.TextHeight(), 14 + 3);
}

TEST(SynEditFontCell, GutterDigitsAreMeasuredInTheGutterFont)
{
    StyledMetricsScope metrics;
    ControlFixture f;
    f.edit->Font()->SetName("Styled Grid");
    TSynGutter& gutter = f.e.Gutter();
    gutter.SetShowLineNumbers(true);
    EXPECT_EQ(f.e.GutterWidth(), gutter.GutterWidthFor(7));
    gutter.Font().SetHeight(-30);
    EXPECT_EQ(f.e.GutterWidth(), gutter.GutterWidthFor(12));
    gutter.SetUseFontStyle(false);
    EXPECT_EQ(f.e.GutterWidth(), gutter.GutterWidthFor(7));
}

TEST(SynEditFontCell, CaretStaysWithoutTheFocusOnlyWhenAlwaysShown)
{
    ControlFixture f;
    auto* other = new TEdit(&f.form);
    other->SetParent(&f.form);
    other->SetBounds(0, 205, 100, 20);
    QApplication::processEvents();
    EXPECT_GT(f.edit->CaretRect().Width(), 0);

    other->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.edit->CaretRect().Width(), 0);

    f.edit->SetFocus();
    f.e.SetAlwaysShowCaret(true);
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_GT(f.edit->CaretRect().Width(), 0) << "a completion list has the focus";
}
