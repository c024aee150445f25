// The controls' scans of the system's text split it only at real delimiters: a Big5 trail
// byte may be "|" (尚 A9 7C, 院 B0 7C) or "\" (功 A5 5C), and is never taken for one.
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/QtDialogs.h"
#include "platform/graphics/QtBridge.h"
#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"

#include "platform/controls/Timers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

TEST(DoubleByteText, HintsSplitAtTheBarBetweenCharacters)
{
    struct Case {
        const char* hint;  // UTF-8
        const char* shortHint;
        const char* longHint;
    } cases[] = {
        {"尚未與DB連線", "尚未與DB連線", "尚未與DB連線"},
        {"尚|院", "尚", "院"},
        {"Connect DB|連線到資料庫", "Connect DB", "連線到資料庫"},
        {"功能\\說明|尚未", "功能\\說明", "尚未"},
        {"a|b|c", "a", "b|c"},
        {"|", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetShortHint(Ansi(c.hint)), Ansi(c.shortHint)) << c.hint;
        EXPECT_EQ(GetLongHint(Ansi(c.hint)), Ansi(c.longHint)) << c.hint;
    }
}

TEST(DoubleByteText, TheStatusGlyphsTipShowsTheWholeHint)
{
    TManualTimers timers;
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* bar = new TStatusBar(&form);
    bar->SetParent(&form);
    bar->SetShowHint(true);
    TStatusPanel* glyph = bar->AddPanel();
    glyph->Width = 20;
    glyph->Hint = Ansi("尚未與DB連線");
    bar->AddPanel();
    form.Show();

    QWidget* w = bar->Handle();
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    timers.Advance(Application->HintPause);
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_EQ(Application->HintWindow()->Text(), Ansi("尚未與DB連線"));
    Application->CancelHint();
}

TEST(DoubleByteText, FileDialogFiltersSplitAtRealBars)
{
    auto filters = SplitDialogFilter(Ansi("院務檔 (*.txt)|*.txt|尚未|*.*"));
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].Description, Ansi("院務檔 (*.txt)"));
    EXPECT_EQ(filters[0].Patterns, "*.txt");
    EXPECT_EQ(filters[1].Description, Ansi("尚未"));
    EXPECT_EQ(filters[1].Patterns, "*.*");
}

TEST(DoubleByteText, AnExceptionEndingInAChineseCharacterGetsNoFullStop)
{
    struct Case {
        const char* message;  // UTF-8
        const char* shown;
    } cases[] = {
        {"Boom", "Boom."},
        {"Done.", "Done."},
        {"連線失敗", "連線失敗"},  // trail byte 0xD1
        {"無法連線: 功", "無法連線: 功"},  // trail byte 0x5C
        {"尚", "尚"},  // trail byte 0x7C
    };
    TScriptedDialogs dialogs;
    for (const Case& c : cases)
        Application->ShowException(Exception(Ansi(c.message)));
    ASSERT_EQ(dialogs.Boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(dialogs.Boxes[i].Text, Ansi(cases[i].shown)) << cases[i].message;
}
