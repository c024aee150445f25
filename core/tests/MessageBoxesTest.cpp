#include "core/utCommon/MessageBoxes.h"

#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

TEST(MessageBoxes, ErrorAndInfoBoxesShowTheirFlagsAndCaptions)
{
    TScriptedDialogs dialogs;
    ErrorBox(Ansi("警告"), Ansi("連接後端資料庫失敗!"));
    InfoBox(Ansi("呼叫[frmX]表單失敗!"));
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("警告"));
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("連接後端資料庫失敗!"));
    EXPECT_EQ(dialogs.Boxes[0].Flags, 0x10u);
    EXPECT_TRUE(dialogs.Boxes[0].OwnerWindow);
    EXPECT_EQ(dialogs.Boxes[1].Caption, "\xB0\x54\xAE\xA7\xA1\x49");  // 訊息！
    EXPECT_EQ(dialogs.Boxes[1].Flags, 0x40u);
    EXPECT_FALSE(dialogs.Boxes[1].OwnerWindow);
}

TEST(MessageBoxes, AskYesNoSetsTheDefaultButtonAndAnswersYesOnly)
{
    struct Case { uint8_t defaultButton; int pressed; unsigned flags; bool answer; };
    const Case cases[] = {
        {0, IDYES, 0x14, true}, {1, IDNO, 0x114, false}, {2, IDYES, 0x214, true}, {0, IDCANCEL, 0x14, false},
    };
    for (const Case& c : cases) {
        TScriptedDialogs dialogs;
        dialogs.Answer(c.pressed);
        EXPECT_EQ(AskYesNo("c", "t", c.defaultButton), c.answer);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_EQ(dialogs.Boxes[0].Flags, c.flags);
    }
    TScriptedDialogs dialogs;
    dialogs.Answer(IDYES);
    EXPECT_FALSE(AskYesNo("c", "t", 3));
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST(MessageBoxes, AskAbortRetryIgnoreAnswersThePressedButton)
{
    struct Case { uint8_t defaultButton; int pressed; unsigned flags; };
    const Case cases[] = {{0, IDABORT, 0x12}, {1, IDRETRY, 0x112}, {2, IDIGNORE, 0x212}};
    for (const Case& c : cases) {
        TScriptedDialogs dialogs;
        dialogs.Answer(c.pressed);
        EXPECT_EQ(AskAbortRetryIgnore("c", "t", c.defaultButton), c.pressed);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_EQ(dialogs.Boxes[0].Flags, c.flags);
    }
    EXPECT_EQ(IDABORT, 3);
    EXPECT_EQ(IDIGNORE, 5);
    TScriptedDialogs dialogs;
    EXPECT_EQ(AskAbortRetryIgnore("c", "t", 7), 0);
    EXPECT_TRUE(dialogs.Boxes.empty());
}
