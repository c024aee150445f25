#include "platform/system/Dialogs.h"

#include <gtest/gtest.h>

TEST(Dialogs, ScriptedAnswersAreRecordedAndRestored)
{
    IDialogService* before = &Dialogs();
    {
        TScriptedDialogs script;
        script.Answer(IDNO);
        EXPECT_EQ(Dialogs().MessageBox({"q", "c", MB_YESNO | MB_ICONSTOP}), IDNO);
        // Out of answers: the default button answers.
        EXPECT_EQ(Dialogs().MessageBox({"q", "c", MB_YESNO | MB_DEFBUTTON2}), IDNO);
        EXPECT_EQ(Dialogs().MessageBox({"q", "c", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3}), IDIGNORE);
        ASSERT_EQ(script.Boxes.size(), 3u);
        EXPECT_EQ(script.Boxes[0].Flags, 0x14u);
        EXPECT_FALSE(Dialogs().FileDialog({}).Accepted);
    }
    EXPECT_EQ(&Dialogs(), before);
}
