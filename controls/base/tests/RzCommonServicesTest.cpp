#include "controls/base/RzCommonFrameController.h"
#include "controls/base/RzCommonServices.h"
#include "controls/base/RzCommonWindows.h"

#include "PixelBoard.h"

#include "platform/system/WindowsVersion.h"

#include <gtest/gtest.h>

namespace {

// Answers the blink query as told and records the phases it is sent.
class TBlinker : public TControl {
public:
    TBlinker(bool blinks) : TControl(nullptr), blinks_(blinks) {}
    std::vector<intptr_t> phases;
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == CM_BLINKQUERY)
            m.Result = blinks_ ? 1 : 0;
        else if (m.Msg == CM_BLINKPHASE)
            phases.push_back(m.WParam);
        else
            TControl::Dispatch(m);
    }

private:
    bool blinks_;
};

// A framed control with some of the properties a controller pushes.
class TFramedControl : public TControl, public IRzFrameControllerNotifications {
public:
    TFramedControl() : TControl(nullptr) {}
    TFrameStyle frameStyle = fsNone;
    TSides frameSides = 0;
    bool frameVisible = false;
    TColor focusColor = clNone;
    int frameStyleWrites = 0;
    TRzFrameControllerNotifications notifications = fccAll;
    TRzFrameControllerNotifications FrameControllerNotifications() const override { return notifications; }
};

class TSelfFramed : public TControl, public IRzCustomFramingNotification {
public:
    TSelfFramed() : TControl(nullptr) {}
    int told = 0;
    void CustomFramingChanged() override { ++told; }
};

class TOldProps : public TComponent {};

struct Registration {
    Registration()
    {
        TFormRegistry& r = TFormRegistry::Instance();
        r.RegisterProperty<TFramedControl>("FrameStyle", [](TFramedControl* c, const TFormValue& v, TReadContext&) {
            c->frameStyle = static_cast<TFrameStyle>(FrameStyleFromValue(v));
            ++c->frameStyleWrites;
        });
        r.RegisterProperty<TFramedControl>("FrameSides", [](TFramedControl* c, const TFormValue& v, TReadContext&) {
            c->frameSides = SidesFromValue(v);
        });
        r.RegisterProperty<TFramedControl>("FrameVisible", [](TFramedControl* c, const TFormValue& v, TReadContext&) {
            c->frameVisible = AsBoolean(v);
        });
        r.RegisterProperty<TFramedControl>("FocusColor", [](TFramedControl* c, const TFormValue& v, TReadContext&) {
            c->focusColor = AsColor(v);
        });
        TRzOldPropReader::Register<TOldProps>({"OldFlag"}, TRzOldPropReader::SkipBoolean);
        TRzOldPropReader::Register<TOldProps>({"OldStyle"}, TRzOldPropReader::SkipIdent);
        TRzOldPropReader::Register<TOldProps>({"OldSize"}, TRzOldPropReader::SkipInteger);
        TRzOldPropReader::Register<TOldProps>({"OldSides"}, TRzOldPropReader::SkipSet);
    }
};
const Registration registration;

}  // namespace

TEST(RzBlinkingControlsList, AlternatesThePhaseAndTellsOnlyBlinkingControls)
{
    TManualTimers timers;
    TBlinker blinking(true), steady(false);
    TRzBlinkingControlsList& list = AcquireBlinkingControlsList();
    EXPECT_EQ(&AcquireBlinkingControlsList(), &list);
    list.AddControl(&blinking);
    list.AddControl(&steady);
    list.BlinkIntervalOff = 200;
    EXPECT_TRUE(list.Phase());

    timers.Advance(500);
    EXPECT_FALSE(list.Phase());
    EXPECT_EQ(blinking.phases, std::vector<intptr_t>({0}));
    timers.Advance(199);  // the off phase lasts BlinkIntervalOff
    EXPECT_EQ(blinking.phases.size(), 1u);
    timers.Advance(1);
    EXPECT_EQ(blinking.phases, std::vector<intptr_t>({0, 1}));
    timers.Advance(500);
    EXPECT_EQ(blinking.phases, std::vector<intptr_t>({0, 1, 0}));
    EXPECT_TRUE(steady.phases.empty());

    list.RemoveControl(&blinking);
    ReleaseBlinkingControlsList();  // a pane is still listed
    ASSERT_EQ(BlinkingControlsList(), &list);
    list.RemoveControl(&steady);
    ReleaseBlinkingControlsList();
    EXPECT_EQ(BlinkingControlsList(), nullptr);
    EXPECT_EQ(timers.ActiveTimers(), 0);
}

TEST(RzFrameController, RegistrationPushesEverySettingTheControlHas)
{
    TRzFrameController controller;
    controller.SetFrameStyle(fsGroove);
    controller.SetFrameSides(sdLeftSide | sdBottomSide);
    controller.SetColor(clYellow);  // the focus colour follows while it equalled the colour
    EXPECT_EQ(controller.FocusColor(), clYellow);

    TFramedControl framed;
    TControl plain(nullptr);  // has Color only: everything else is skipped silently
    controller.AddControl(&framed);
    controller.AddControl(&plain);
    controller.AddControl(&framed);  // once only
    EXPECT_EQ(controller.ControlCount(), 2);
    EXPECT_EQ(framed.frameStyle, fsGroove);
    EXPECT_EQ(framed.frameSides, sdLeftSide | sdBottomSide);
    EXPECT_EQ(framed.Color(), clYellow);
    EXPECT_EQ(framed.focusColor, clYellow);
    EXPECT_EQ(plain.Color(), clYellow);

    controller.SetFrameVisible(true);
    EXPECT_TRUE(framed.frameVisible);
    controller.SetFrameHotTrack(true);  // hot tracking shows the frame on all sides
    EXPECT_EQ(framed.frameSides, sdAllSides);

    controller.RemoveControl(&framed);
    controller.RemoveControl(&plain);
    EXPECT_EQ(controller.ControlCount(), 0);
    controller.SetFrameStyle(fsBump);
    EXPECT_EQ(framed.frameStyle, fsGroove);
}

TEST(RzFrameController, ParentColorLeavesTheControlsColour)
{
    TRzFrameController controller;
    controller.SetParentColor(true);
    TFramedControl framed;
    framed.SetColor(clRed);
    controller.AddControl(&framed);
    EXPECT_TRUE(framed.ParentColor());
    EXPECT_EQ(framed.Color(), clRed);
    controller.SetColor(clAqua);  // a colour of its own ends ParentColor
    EXPECT_FALSE(controller.ParentColor());
    EXPECT_EQ(framed.Color(), clAqua);
}

TEST(RzFrameController, NotificationsFilterAndUpdatesWaitForEndUpdate)
{
    TRzFrameController controller;
    TFramedControl framed;
    framed.notifications = fccAll & ~(1u << fcpFrameStyle);
    controller.AddControl(&framed);
    controller.SetFrameStyle(fsLowered);
    EXPECT_EQ(framed.frameStyleWrites, 0);

    framed.notifications = fccAll;
    controller.BeginUpdate();
    controller.SetFrameStyle(fsRaised);
    controller.SetFrameStyle(fsPopup);
    EXPECT_EQ(framed.frameStyleWrites, 0);
    controller.EndUpdate();
    EXPECT_EQ(framed.frameStyleWrites, 1);
    EXPECT_EQ(framed.frameStyle, fsPopup);
    controller.EndUpdate();  // never below zero
    controller.SetFrameStyle(fsFlat);
    EXPECT_EQ(framed.frameStyleWrites, 2);

    TSelfFramed self;
    controller.AddControl(&self);
    controller.SetFrameColor(clRed);
    EXPECT_EQ(self.told, 2);
    EXPECT_EQ(self.Color(), clWindow);  // it reads what it needs itself
    controller.RemoveControl(&framed);
    controller.RemoveControl(&self);
}

TEST(RzFrameController, AssignCopiesTheSettingsAndUpdatesOnce)
{
    TRzFrameController source, controller;
    source.SetFrameStyle(fsStatus);
    source.SetFrameColor(clRed);
    source.SetParentColor(true);
    TFramedControl framed;
    controller.AddControl(&framed);
    framed.frameStyleWrites = 0;
    controller.Assign(&source);
    EXPECT_EQ(controller.FrameStyle(), fsStatus);
    EXPECT_EQ(controller.FrameColor(), clRed);
    EXPECT_TRUE(controller.ParentColor());
    EXPECT_EQ(framed.frameStyleWrites, 1);
    controller.RemoveControl(&framed);
}

TEST(RzFrameController, ObsoletePropertiesAreMappedOrDropped)
{
    TRzFrameController controller;
    EXPECT_TRUE(SetPropertyByName(&controller, "FrameFlatStyle", "fsGroove"));
    EXPECT_EQ(controller.FrameHotStyle(), fsFlatBold);
    EXPECT_TRUE(SetPropertyByName(&controller, "FrameFocusStyle", "fsGroove"));
    EXPECT_EQ(controller.FrameHotStyle(), fsGroove);
    EXPECT_TRUE(SetPropertyByName(&controller, "FrameFlat", "True"));
    EXPECT_TRUE(controller.FrameHotTrack());
    EXPECT_TRUE(controller.FrameVisible());
    EXPECT_EQ(controller.FrameStyle(), fsStatus);
    EXPECT_EQ(controller.FrameHotStyle(), fsLowered);
}

TEST(RzFrameController, ForgetsAFreedSettingsStore)
{
    TRzFrameController controller;
    auto store = std::make_unique<TRzRegIniFile>();
    EXPECT_TRUE(store->Changed());
    controller.SetRegIniFile(store.get());
    store.reset();
    EXPECT_EQ(controller.RegIniFile(), nullptr);
}

TEST(RzOldPropReader, DropsOneValueOfItsKind)
{
    TOldProps props;
    EXPECT_TRUE(SetPropertyByName(&props, "OldFlag", "True"));
    EXPECT_TRUE(SetPropertyByName(&props, "OldStyle", "fsFlat"));
    EXPECT_TRUE(SetPropertyByName(&props, "OldSize", "12"));
    EXPECT_TRUE(SetPropertyByName(&props, "OldSides", "[sdLeft, sdTop]"));
    EXPECT_THROW(SetPropertyByName(&props, "OldFlag", "12"), Exception);
}

TEST(RzCommonServices, WindowsVersionComparesMajorAndMinorTogether)
{
    const int nt = VER_PLATFORM_WIN32_NT, w9x = VER_PLATFORM_WIN32_WINDOWS;
    struct Case {
        int index, platform, major, minor;
        bool expected;
    };
    const Case cases[] = {
        {7, nt, 6, 0, true},   {7, nt, 5, 1, false}, {7, nt, 10, 0, true},
        {5, nt, 6, 0, true},   // Vista is later than XP although its minor version is smaller
        {6, nt, 6, 1, true},   {4, nt, 5, 0, true},  {4, nt, 4, 90, false},
        {1, w9x, 4, 10, false}, {2, w9x, 4, 10, true}, {3, w9x, 4, 10, false}, {0, nt, 4, 0, true},
        {8, nt, 10, 0, false}, {-1, nt, 10, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWindowsVersionAtLeast(c.index, c.platform, c.major, c.minor), c.expected)
            << c.index << " " << c.major << "." << c.minor;
    EXPECT_TRUE(IsWindowsVersionAtLeast(7));
}

TEST(RzCommonServices, MonitorsAndWorkAreas)
{
    const TMonitor first = Screen->Monitors(0);
    auto found = FindMonitorAtPoint(first.BoundsRect.TopLeft());
    ASSERT_TRUE(found.has_value());
    TRect r;
    GetMonitorBounds(*found, r);
    EXPECT_EQ(r, first.BoundsRect);
    GetMonitorWorkArea(*found, r);
    EXPECT_EQ(r, first.WorkareaRect);
    EXPECT_FALSE(FindMonitorAtPoint(Point(-100000, -100000)).has_value());

    TControl control(nullptr);
    control.SetBounds(10, 10, 50, 20);
    GetControlMonitorWorkArea(&control, r);
    EXPECT_EQ(r, first.WorkareaRect);
    EXPECT_EQ(GetControlMonitorWorkAreaWidth(&control), first.WorkareaRect.Width());
}

namespace {

class TMarkedParent : public TWinControl {
public:
    TMarkedParent() : TWinControl(nullptr) {}

protected:
    void PaintWindow(TCanvas* canvas) override { canvas->SetPixel(10, 10, clBlue); }
};

}  // namespace

TEST(RzCommonWindows, ParentImageLandsBehindTheControl)
{
    TMarkedParent parent;
    parent.SetBounds(0, 0, 20, 20);
    parent.SetColor(clRed);
    TControl child(nullptr);
    child.SetBounds(8, 8, 5, 5);
    child.SetParent(&parent);
    PixelBoard b(5, 5, {{clRed, 'r'}, {clBlue, 'b'}});
    DrawParentImage(&child, b.C(), false);
    EXPECT_EQ(b.Picture(),
              "rrrrr\n"
              "rrrrr\n"
              "rrbrr\n"
              "rrrrr\n"
              "rrrrr\n");
    EXPECT_EQ(b.C().ViewportOrg(), Point(0, 0));
    child.SetParent(nullptr);
}
