// The connection dialog as a new user sees it: labels whole, and its error boxes in front
// of it rather than behind.
#include "ConnectionFixture.h"

#include "controls/base/RzRadGrp.h"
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
    EXPECT_EQ(labels, 8);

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

TEST_F(ConnectionDialog, EachTabHoldsItsFieldsInACaptionedGroupOfItsOwn)
{
    TfrmDBSource* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    struct Case {
        TRzTabSheet* sheet;
        const char* caption;
        std::vector<TControl*> fields;
    };
    const Case cases[] = {
        {dialog->tsBDE, "BDE DB Link",
         {dialog->cbAliasNames, dialog->edtServerName, dialog->edtDataBaseName, dialog->edtUserName,
          dialog->edtPassword, dialog->cbkSavePassword}},
        {dialog->tsADO, "ADO DB Link", {dialog->cbADOAliasList, dialog->edtConnectString, dialog->btSelect}},
    };
    for (const Case& c : cases) {
        dialog->pcLink->SetActivePage(c.sheet);
        Application->ProcessMessages();
        ASSERT_EQ(c.sheet->ControlCount(), 1) << c.caption;
        auto* group = dynamic_cast<TRzRadioGroup*>(c.sheet->Controls(0));
        ASSERT_NE(group, nullptr) << c.caption;
        EXPECT_EQ(group->Caption(), c.caption);
        // A container only: no buttons of its own, the item look kept for the buttons it never has.
        EXPECT_EQ(group->ButtonCount(), 0);
        EXPECT_EQ(group->Columns(), 3);
        EXPECT_EQ(group->ItemFrameColor(), TColor(0x80511C));
        EXPECT_EQ(group->ItemHighlightColor(), TColor(0x21A121));
        EXPECT_TRUE(group->ItemHotTrack());
        // Every field and its label below the caption and whole inside the frame and the sheet.
        EXPECT_EQ(group->Width(), c.sheet->ClientWidth());
        EXPECT_EQ(group->Height(), c.sheet->ClientHeight());
        const TRect caption = group->CaptionRect();
        for (int i = 0; i < group->ControlCount(); ++i) {
            TControl* child = group->Controls(i);
            EXPECT_GE(child->Top(), caption.Bottom) << child->Name();
            EXPECT_LE(child->Left() + child->Width(), group->ClientWidth() - 2) << child->Name();
            EXPECT_LE(child->Top() + child->Height(), group->ClientHeight() - 2) << child->Name();
        }
        for (TControl* field : c.fields)
            EXPECT_EQ(field->Parent(), group) << field->Name();
        EXPECT_EQ(dialog->pcLink->Pages(dialog->pcLink->TabIndex()), c.sheet);
    }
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
