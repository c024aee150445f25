// The plain edit with real Qt key and mouse events on a shown form.
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TwoEdits {
    TForm form{nullptr};
    TEdit* first = new TEdit(&form);
    TEdit* edit = new TEdit(&form);
    TwoEdits()
    {
        form.SetBounds(0, 0, 300, 100);
        first->SetParent(&form);
        edit->SetParent(&form);
        edit->SetTop(40);
        edit->SetText("select me");
        form.Show();
        QApplication::setActiveWindow(form.Handle());
        first->SetFocus();
    }
    QLineEdit* Line() const { return static_cast<QLineEdit*>(edit->Handle()); }
    void Tab() { QTest::keyClick(first->Handle(), Qt::Key_Tab); }
    void Click() { QTest::mouseClick(Line(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 10)); }
};

}  // namespace

TEST(Edit, AutoSelectTakesTheWholeTextWhenTabbedIntoNotWhenClicked)
{
    struct Case {
        bool autoSelect;
        bool byTab;
        int selLength;
    };
    for (const Case c : {Case{true, true, 9}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "AutoSelect " << c.autoSelect << (c.byTab ? ", Tab" : ", click"));
        TwoEdits t;
        t.edit->AutoSelect = c.autoSelect;
        c.byTab ? t.Tab() : t.Click();
        ASSERT_TRUE(t.edit->Focused());
        EXPECT_EQ(t.edit->SelLength(), c.selLength);
    }
}

TEST(Edit, AutoSelectIsOnByDefaultAndSelectsOnSetFocus)
{
    TwoEdits t;
    EXPECT_TRUE(t.edit->AutoSelect);
    t.edit->SetFocus();
    EXPECT_EQ(t.edit->SelLength(), 9);
}
