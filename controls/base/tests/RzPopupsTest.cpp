#include "controls/base/RzPopups.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A shown form with a popup panel that holds an edit and a button, and an anchor control.
struct PopupForm {
    TForm form{nullptr};
    TRzPopupPanel* panel;
    TEdit* edit;
    TButton* inside;
    TButton* anchor;
    PopupForm()
    {
        form.SetBounds(100, 100, 300, 200);
        panel = new TRzPopupPanel(&form);
        panel->SetParent(&form);
        edit = new TEdit(&form);
        edit->SetParent(panel);
        inside = new TButton(&form);
        inside->SetParent(panel);
        inside->SetTop(30);
        anchor = new TButton(&form);
        anchor->SetParent(&form);
        anchor->SetBounds(10, 10, 80, 25);
        form.Show();
        QApplication::setActiveWindow(form.Handle());
    }
    ~PopupForm() { form.Hide(); }
    // Runs Step once the popup window shows.
    bool Run(std::function<void()> step)
    {
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (panel->Popup() && panel->Popup()->Visible()) {
                timer.stop();
                step();
            }
        });
        timer.start(1);
        return panel->Popup(anchor);
    }
    static void Press(QWidget* w)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
};

}  // namespace

TEST(RzPopups, PlacementBelowAboveAndInsideTheWorkArea)
{
    const TRect area = Rect(0, 0, 800, 600);
    struct Row {
        TRect control;
        TAlignment alignment;
        int x, y;
        TPoint expected;
    };
    const Row rows[] = {
        {Rect(100, 100, 180, 125), taLeftJustify, -1, -1, Point(100, 125)},
        {Rect(100, 100, 180, 125), taRightJustify, -1, -1, Point(80, 125)},
        {Rect(100, 100, 180, 125), taCenter, -1, -1, Point(90, 125)},
        {Rect(100, 100, 180, 125), taLeftJustify, 5, 7, Point(105, 107)},
        {Rect(100, 550, 180, 575), taLeftJustify, -1, -1, Point(100, 450)},  // no room below: above
        {Rect(750, 100, 790, 125), taLeftJustify, -1, -1, Point(700, 125)},  // moved left
        {Rect(10, 100, 40, 125), taRightJustify, -1, -1, Point(0, 125)},     // not past the left edge
    };
    for (const Row& row : rows)
        EXPECT_EQ(PlacePopup(row.control, row.alignment, row.x, row.y, TSize{100, 100}, area), row.expected);
}

TEST(RzPopups, EachWayOfEndingGivesItsResultAndReturnsTheControls)
{
    PopupForm f;
    int clicks = 0;
    f.anchor->OnClick = [&](TObject*) { ++clicks; };
    f.inside->OnClick = [&](TObject*) { f.panel->Close(); };
    struct Way {
        const char* name;
        std::function<void()> step;
        bool result;
    };
    const Way ways[] = {
        {"Close", [&] { f.panel->Close(); }, true},
        {"click inside", [&] { f.inside->Click(); }, true},
        {"Escape",
         [&] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(f.edit->Handle(), &key);
         },
         false},
        {"click outside", [&] { PopupForm::Press(f.anchor->Handle()); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bool nested = true;
        EXPECT_EQ(f.Run([&] {
            EXPECT_EQ(f.edit->Parent(), f.panel->Popup());
            nested = f.panel->Popup(f.anchor);  // a second run is refused
            way.step();
        }),
                  way.result);
        EXPECT_FALSE(nested);
        EXPECT_EQ(f.edit->Parent(), f.panel);
        EXPECT_EQ(f.inside->Parent(), f.panel);
        EXPECT_EQ(f.panel->Controls(0), f.edit);  // the first order kept
        // The popup is freed whatever ended the run.
        EXPECT_EQ(f.panel->Popup(), nullptr);
        EXPECT_EQ(f.panel->Control(), nullptr);
    }
    EXPECT_EQ(clicks, 0);  // the click outside was eaten
}
