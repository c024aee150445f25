// The connection dialog as a new user sees it: labels whole, and its error boxes in front
// of it rather than behind.
#include "ConnectionFixture.h"

#include "platform/controls/QtDialogs.h"
#include "platform/controls/tests/support/QtBoxWatch.h"
#include "platform/graphics/Bitmap.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QImage>

namespace {

// The width of Text in the label's own font.
int TextWidth(TLabel* label)
{
    TBitmap bitmap(1, 1);
    bitmap.Canvas()->SetFont(*label->Font());
    return bitmap.Canvas()->TextWidth(label->Caption());
}

// Columns [From, To) of Widget's picture between Top and Bottom hold some text pixel.
bool HasInk(QWidget* widget, int from, int to, int top, int bottom)
{
    const QImage image = widget->grab().toImage();
    const QRgb face = image.pixel(from, bottom + 2);
    for (int x = from; x < to; ++x)
        for (int y = top; y < bottom; ++y)
            if (image.pixel(x, y) != face)
                return true;
    return false;
}

}  // namespace

TEST_F(ConnectionDialog, LabelsAreAsWideAsTheirTexts)
{
    TfrmDBSource* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    int labels = 0;
    for (int i = 0; i < dialog->ComponentCount(); ++i) {
        auto* label = dynamic_cast<TLabel*>(dialog->Components(i));
        if (!label)
            continue;
        ++labels;
        EXPECT_EQ(label->Width(), TextWidth(label)) << label->Name();
    }
    EXPECT_EQ(labels, 11);

    // The group's caption shows its last character, which lies beyond the 65 pixels a label
    // starts with.
    auto* engine = static_cast<TLabel*>(dialog->FindComponent("lbEngine"));
    ASSERT_EQ(engine->Caption(), Ansi("選用資料庫引擎"));
    ASSERT_GT(engine->Width(), 65 + 6);
    const int lastCharacter = engine->Left() + engine->Width() - TextWidth(engine) / 7;
    EXPECT_TRUE(HasInk(dialog->RzGroupBox1->Handle(), lastCharacter, engine->Left() + engine->Width(), engine->Top(),
                       engine->Top() + engine->Height()));
}

TEST_F(ConnectionDialog, ItsErrorBoxOpensInFrontOfIt)
{
    main_->Show();
    TfrmDBSource* dialog = ShowDialog();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == dialog->Handle(); }));
    dialog->pcLink->SetActivePage(dialog->tsADO);
    dialog->cbADOAliasList->SetText("");

    TQtDialogs qt;
    IDialogService* scripted = SetDialogService(&qt);
    TQtBoxWatch box;
    dialog->tbConnect->Click();
    SetDialogService(scripted);

    ASSERT_TRUE(box.Shown);
    EXPECT_EQ(box.Text, QString::fromUtf8("請輸入連接別名!"));
    EXPECT_EQ(box.Parent, dialog->Handle());
    EXPECT_TRUE(box.StaysOnTop);
}
