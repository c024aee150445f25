#include "editor/SynEditKeyCmds.h"

#include <gtest/gtest.h>

TEST(SynEditKeyCmds, CommandNamesAndCodeStrings)
{
    EXPECT_EQ(std::size(EditorCommandNames), 101u);
    EXPECT_EQ(EditorCommandToCodeString(ecUserFirst), "ecUserFirst");
    EXPECT_EQ(EditorCommandToCodeString(1002), "1002");
    EXPECT_EQ(EditorCommandToCodeString(ecSelGotoXY), "ecSelGotoXY");
    EXPECT_EQ(EditorCommandToCodeString(ecSetMarker9), "ecSetMarker9");
    int command = 0;
    EXPECT_TRUE(IdentToEditorCommand("ECTOGGLEMODE", command));
    EXPECT_EQ(command, ecToggleMode);
    EXPECT_FALSE(IdentToEditorCommand("ecNothing", command));
    // Every identifier names its own number once.
    for (const TIdentMapEntry& entry : EditorCommandNames) {
        int value = -1;
        ASSERT_TRUE(IdentToEditorCommand(entry.Name, value));
        EXPECT_EQ(value, entry.Value) << entry.Name;
    }
    EXPECT_EQ(ecSelWordLeft, ecWordLeft + ecSelection);
    EXPECT_EQ(ecString, 630);
    EXPECT_EQ(EditorCommandNames[37].Value, ecDeleteLastChar) << "501 follows the groups up to 199";
}

TEST(SynEditKeyCmds, DefaultMapHasItsBindingsInOrder)
{
    TSynEditKeyStrokes keys;
    keys.ResetDefaults();
    ASSERT_EQ(keys.Count(), 82);
    struct Binding {
        int index;
        uint16_t key;
        TShiftState shift;
        TSynEditorCommand command;
    };
    const Binding bindings[] = {
        {0, VK_UP, {}, ecUp},
        {2, VK_UP, ssCtrl, ecScrollUp},
        {3, VK_DOWN, {}, ecDown},
        {8, VK_LEFT, ssCtrl, ecWordLeft},
        {9, VK_LEFT, ssShift | ssCtrl, ecSelWordLeft},
        {29, VK_END, ssShift | ssCtrl, ecSelEditorBottom},
        {30, VK_INSERT, {}, ecToggleMode},
        {38, VK_BACK, ssAlt, ecUndo},
        {39, VK_BACK, ssAlt | ssShift, ecRedo},
        {44, VK_F1, {}, ecContextHelp},
        {56, 'Z', ssCtrl, ecUndo},
        {57, 'Z', ssCtrl | ssShift, ecRedo},
        {58, '0', ssCtrl, ecGotoMarker0},
        {77, '9', ssCtrl | ssShift, ecSetMarker9},
        {81, 'B', ssCtrl | ssShift, ecMatchBracket},
    };
    for (const Binding& b : bindings) {
        const TSynEditKeyStroke& stroke = keys.Items(b.index);
        EXPECT_EQ(stroke.Key(), b.key) << b.index;
        EXPECT_EQ(stroke.Shift(), b.shift) << b.index;
        EXPECT_EQ(stroke.Command(), b.command) << b.index;
        EXPECT_EQ(stroke.Key2(), 0) << "no two-chord binding in the default map";
    }
    EXPECT_EQ(keys.FindKeycode(VK_LEFT, ssCtrl), 8);
    EXPECT_EQ(keys.FindKeycode('F', ssCtrl), -1);
    EXPECT_EQ(keys.Items(8).DisplayName(), "ecWordLeft - Ctrl+Left");
}

TEST(SynEditKeyCmds, TwoChordBindingsAndTheDuplicateCheck)
{
    TSynEditKeyStrokes keys;
    keys.ResetDefaults();
    TSynEditKeyStroke& chord = keys.Add();
    chord.SetCommand(ecCommentBlock);
    chord.SetShortCut(ShortCut('K', ssCtrl));
    chord.SetShortCut2(ShortCut('C', ssCtrl));  // Ctrl+K Ctrl+C: a pair, so no clash with Ctrl+C
    EXPECT_EQ(keys.FindKeycode2('K', ssCtrl, 'C', ssCtrl), 82);
    EXPECT_EQ(keys.FindKeycode('K', ssCtrl), -1) << "a two-chord binding is not a single chord";
    EXPECT_EQ(keys.FindShortcut2(ShortCut('K', ssCtrl), ShortCut('C', ssCtrl)), 82);
    EXPECT_EQ(chord.DisplayName(), "ecCommentBlock - Ctrl+K Ctrl+C");

    TSynEditKeyStroke& other = keys.Add();
    other.SetCommand(ecCopy);
    try {
        other.SetShortCut(ShortCut('C', ssCtrl));
        FAIL() << "Ctrl+C is bound already";
    } catch (const ESynKeyError& e) {
        EXPECT_STREQ(e.what(), "Shortcut already exists");
    }
    EXPECT_EQ(other.GetShortCut(), 0) << "the binding keeps its chords";
    EXPECT_NO_THROW(chord.SetShortCut(ShortCut('K', ssCtrl))) << "a binding's own chord is no clash";
    other.SetShortCut(ShortCut('K', ssCtrl));  // Ctrl+K alone is free
    EXPECT_THROW(other.SetShortCut2(ShortCut('C', ssCtrl)), ESynKeyError);
    EXPECT_EQ(other.Key2(), 0);
    EXPECT_NO_THROW(other.SetShortCut(0));
    keys.AddKey(ecCopy, 'C', ssCtrl);  // AddKey does not check
    EXPECT_EQ(keys.Count(), 85);
}

TEST(SynEditKeyCmds, ShortCutEncoding)
{
    EXPECT_EQ(ShortCut('C', ssCtrl), 0x4043);
    EXPECT_EQ(ShortCut(VK_BACK, ssShift | ssAlt), 0xA008);
    uint16_t key = 0;
    TShiftState shift;
    ShortCutToKey(0x6045, key, shift);
    EXPECT_EQ(key, 'E');
    EXPECT_EQ(shift, ssCtrl | ssShift);
    EXPECT_EQ(ShortCutToText(ShortCut('Z', ssCtrl | ssShift)), "Shift+Ctrl+Z");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_INSERT, ssCtrl)), "Ctrl+Ins");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_F1, {})), "F1");
}

TEST(SynEditKeyCmds, FormsStoreOnlyTheDifferencesFromTheDefaultMap)
{
    TSynEditKeyStrokes base;
    base.ResetDefaults();
    TSynEditKeyStrokes keys;
    keys.ResetDefaults();
    EXPECT_FALSE(KeystrokesDiffer(base, keys));

    keys.Delete(keys.FindKeycode(VK_INSERT, {}));
    keys.AddKey(ecToggleMode, 'Q', ssCtrl);
    ASSERT_TRUE(KeystrokesDiffer(base, keys));
    TSynEditKeyStrokes removed, added;
    WriteRemovedKeystrokes(base, keys, removed);
    WriteAddedKeystrokes(base, keys, added);
    ASSERT_EQ(removed.Count(), 1);
    EXPECT_EQ(removed.Items(0).Key(), VK_INSERT);
    ASSERT_EQ(added.Count(), 1);
    EXPECT_EQ(added.Items(0).GetShortCut(), ShortCut('Q', ssCtrl));

    TSynEditKeyStrokes rebuilt;
    rebuilt.ResetDefaults();
    ReadRemovedKeystrokes(rebuilt, removed);
    ReadAddedKeystrokes(rebuilt, added);
    EXPECT_FALSE(KeystrokesDiffer(keys, rebuilt));

    // A stored removal whose command no longer matches leaves the binding alone.
    TSynEditKeyStrokes stale;
    stale.AddKey(ecCopy, VK_UP, {});
    ReadRemovedKeystrokes(rebuilt, stale);
    EXPECT_EQ(rebuilt.FindKeycode(VK_UP, {}), 0);
}
