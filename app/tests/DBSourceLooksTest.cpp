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

// The width of a control's caption in its own font.
int TextWidth(TControl* control)
{
    TBitmap bitmap(1, 1);
    bitmap.Canvas()->SetFont(*control->Font());
    return bitmap.Canvas()->TextWidth(control->Caption());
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
    EXPECT_EQ(labels, 10);

    // The group box draws its own caption whole, its last character included, on the frame.
    TRzGroupBox* group = dialog->RzGroupBox1;
    ASSERT_EQ(group->Caption(), Ansi("選用資料庫引擎"));
    const TRect caption = group->CaptionRect();
    ASSERT_EQ(caption.Left, 8);
    ASSERT_EQ(caption.Right - caption.Left, TextWidth(group));
    const int lastCharacter = caption.Right - TextWidth(group) / 7;
    EXPECT_TRUE(HasInk(group->Handle(), lastCharacter, caption.Right, caption.Top, caption.Bottom));
    // The page control sits below the caption, inside the frame.
    EXPECT_GE(dialog->pcLink->Top(), caption.Bottom);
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
