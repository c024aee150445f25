#include "editor/SynHighlighterSQL.h"
#include "editor/view/SynEditControl.h"
#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TSynEditControl* ReadEditor(TForm& form, const std::string& editorBody)
{
    TFormReader::ReadForm(&form, "object frmScript: TForm\n  object SynEdit1: TSynEdit\n" + editorBody + "  end\nend\n");
    return dynamic_cast<TSynEditControl*>(form.FindComponent("SynEdit1"));
}

}  // namespace

// The form holds only the differences from the default map: listed bindings are removed
// when chord and command both match, added ones are appended; commands come by name.
TEST(SynEditFormProperties, KeystrokeDifferencesApplyToTheDefaultMap)
{
    const int ctrlZ = ShortCut('Z', TShiftState{ssCtrl}), ctrlY = ShortCut('Y', TShiftState{ssCtrl});
    const int ctrlK = ShortCut('K', TShiftState{ssCtrl}), ctrlB = ShortCut('B', TShiftState{ssCtrl});
    TForm form(nullptr);
    TSynEditControl* edit = ReadEditor(form,
        "    RemovedKeystrokes = <\n"
        "      item\n        Command = ecUndo\n        ShortCut = " + std::to_string(ctrlZ) + "\n      end\n"
        "      item\n        Command = ecRedo\n        ShortCut = " + std::to_string(ctrlY) + "\n      end>\n"
        "    AddedKeystrokes = <\n"
        "      item\n        Command = ecMatchBracket\n        ShortCut = " + std::to_string(ctrlK) +
        "\n        ShortCut2 = " + std::to_string(ctrlB) + "\n      end\n"
        "      item\n        Command = 1001\n        ShortCut = " + std::to_string(ctrlZ) + "\n      end>\n");
    ASSERT_NE(edit, nullptr);
    TSynEditKeyStrokes defaults;
    defaults.ResetDefaults();
    const TSynEditKeyStrokes& keys = edit->Editor().Keystrokes();
    // Ctrl+Z was re-bound, Ctrl+Y (bound to ecDeleteLine, not ecRedo) stays.
    EXPECT_EQ(keys.Count(), defaults.Count() - 1 + 2);
    EXPECT_EQ(keys.Items(keys.FindKeycode('Z', TShiftState{ssCtrl})).Command(), ecUserFirst);
    EXPECT_EQ(keys.Items(keys.FindKeycode('Y', TShiftState{ssCtrl})).Command(), ecDeleteLine);
    const int chord = keys.FindShortcut2(static_cast<TShortCut>(ctrlK), static_cast<TShortCut>(ctrlB));
    ASSERT_GE(chord, 0);
    EXPECT_EQ(keys.Items(chord).Command(), ecMatchBracket);
}

// A binding added on a chord the default map binds already takes the chord over: Ctrl+Y
// redoes instead of deleting the line, as the user who wrote the form expects.
TEST(SynEditFormProperties, AnAddedBindingTakesOverABoundChord)
{
    const int ctrlY = ShortCut('Y', TShiftState{ssCtrl});
    TForm form(nullptr);
    TSynEditControl* edit = ReadEditor(form,
        "    AddedKeystrokes = <\n      item\n        Command = ecRedo\n        ShortCut = " + std::to_string(ctrlY) +
        "\n      end>\n");
    ASSERT_NE(edit, nullptr);
    TSynEditKeyStrokes defaults;
    defaults.ResetDefaults();
    const TSynEditKeyStrokes& keys = edit->Editor().Keystrokes();
    EXPECT_EQ(keys.Count(), defaults.Count());
    EXPECT_EQ(keys.Items(keys.FindKeycode('Y', TShiftState{ssCtrl})).Command(), ecRedo);

    form.SetBounds(0, 0, 340, 240);
    edit->SetBounds(0, 0, 300, 200);
    TSynEdit& e = edit->Editor();
    e.SetText("select 1\r\nfrom t");
    form.Show();
    edit->SetFocus();
    e.SetCaretXY({9, 1});
    e.CommandProcessor(ecChar, 'x', nullptr);
    e.Undo();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier);
    QApplication::sendEvent(edit->Handle(), &press);
    EXPECT_EQ(e.Text(), "select 1x\r\nfrom t");
    form.Hide();
}

TEST(SynEditFormProperties, AFormWithoutDifferencesKeepsTheDefaultsAndBadItemsRaise)
{
    TForm plain(nullptr);
    TSynEditKeyStrokes defaults;
    defaults.ResetDefaults();
    EXPECT_FALSE(KeystrokesDiffer(defaults, ReadEditor(plain, "")->Editor().Keystrokes()));
    for (const char* body : {"    AddedKeystrokes = <\n      item\n        Command = ecNoSuchCommand\n      end>\n",
                             "    AddedKeystrokes = <\n      item\n        Colour = 1\n      end>\n",
                             "    RemovedKeystrokes = 12\n"}) {
        SCOPED_TRACE(body);
        TForm form(nullptr);
        EXPECT_THROW(ReadEditor(form, body), EReadError);
    }
}

// The script page's editor as its form file sets it: the highlighter (a component read after
// the editor), its attributes and dialect, the gutter with its font, options, tab width.
TEST(SynEditFormProperties, TheEditorAndItsHighlighterComeFromTheForm)
{
    TForm form(nullptr);
    TSynEditControl* edit = ReadEditor(form,
        "    Gutter.Font.Name = 'Courier New'\n"
        "    Gutter.Font.Height = -11\n"
        "    Gutter.ShowLineNumbers = True\n"
        "    Gutter.Gradient = True\n"
        "    Highlighter = SynSQLSyn1\n"
        "    MaxScrollWidth = 4096\n"
        "    Options = [eoAutoIndent, eoGroupUndo, eoTabsToSpaces]\n"
        "    TabWidth = 2\n"
        "    WantTabs = True\n"
        "  end\n"
        "  object SynSQLSyn1: TSynSQLSyn\n"
        "    KeyAttri.Foreground = clPurple\n"
        "    TableNameAttri.Foreground = clNavy\n"
        "    TableNameAttri.Style = [fsBold]\n"
        "    SQLDialect = sqlMySQL\n"
        "    TableNames.Strings = (\n"
        "      'emp'\n"
        "      'dept')\n");
    ASSERT_NE(edit, nullptr);
    auto* sql = dynamic_cast<TSynSQLSyn*>(form.FindComponent("SynSQLSyn1"));
    ASSERT_NE(sql, nullptr);
    const TCustomSynEdit& e = edit->Editor();
    EXPECT_EQ(e.Highlighter(), sql);
    EXPECT_EQ(e.Gutter().Font().Name(), "Courier New");
    EXPECT_EQ(e.Gutter().Font().Height(), -11);
    EXPECT_TRUE(e.Gutter().ShowLineNumbers());
    EXPECT_TRUE(e.Gutter().Gradient());
    EXPECT_EQ(e.MaxScrollWidth(), 4096);
    EXPECT_EQ(e.Options(), (TSynEditorOptions{eoAutoIndent, eoGroupUndo, eoTabsToSpaces}));
    EXPECT_EQ(e.TabWidth(), 2);
    EXPECT_TRUE(e.WantTabs());
    EXPECT_EQ(sql->KeyAttri->Foreground(), clPurple);
    EXPECT_EQ(sql->TableNameAttri->Foreground(), clNavy);
    EXPECT_EQ(sql->TableNameAttri->Style(), synStyleBold);
    EXPECT_EQ(sql->SQLDialect(), sqlMySQL);
    EXPECT_EQ(sql->TableNames().Count(), 2);
    sql->SetLine("dept", 1);
    EXPECT_EQ(sql->GetTokenAttribute(), sql->TableNameAttri);
}
