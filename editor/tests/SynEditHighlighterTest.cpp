#include "editor/SynEditHighlighter.h"
#include "editor/SynEdit.h"
#include "platform/testing/TempFolder.h"
#include "editor/SynHighlighterSQL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Each test keeps a registry store file of its own.
class RegistryStoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetRegistryStoreFileName(folder.File("registry.reg"));
    }
    void TearDown() override { SetRegistryStoreFileName(""); }
    // Writes text values into a key of the store.
    static void PutTexts(const char* key, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        for (const auto& [name, value] : values)
            reg.WriteString(name, value);
    }
    TTempFolder folder;
};

// The smallest highlighter: one token per line, two attributes.
class TTwoAttributeSyn : public TSynCustomHighlighter {
public:
    TTwoAttributeSyn()
    {
        A = AddAttribute(std::make_unique<TSynHighlighterAttributes>("Beta"));
        B = AddAttribute(std::make_unique<TSynHighlighterAttributes>("Alpha"));
        SetAttributeHandlers(HighlightChangedHandler());
    }
    void AddDuplicate() { AddAttribute(std::make_unique<TSynHighlighterAttributes>("Alpha")); }

    TSynHighlighterAttributes* GetDefaultAttribute(int) const override { return A; }
    bool GetEol() const override { return eol_; }
    AnsiString GetToken() const override { return line_; }
    TSynHighlighterAttributes* GetTokenAttribute() const override { return A; }
    int GetTokenKind() const override { return 0; }
    int GetTokenPos() const override { return 0; }
    void Next() override { eol_ = true; }
    void SetLine(const AnsiString& line, int) override
    {
        line_ = line;
        eol_ = false;
    }

    TSynHighlighterAttributes* A;
    TSynHighlighterAttributes* B;

private:
    AnsiString line_;
    bool eol_ = true;
};

class TEditorStandIn : public TObject {
public:
    void AttrChanged(TObject* sender)
    {
        ++count;
        lastSender = sender;
    }
    int count = 0;
    TObject* lastSender = nullptr;
};

}  // namespace

TEST(SynCustomHighlighter, AttributesAreSortedByNameAndUnique)
{
    TTwoAttributeSyn syn;
    EXPECT_EQ(syn.GetAttribCount(), 2);
    EXPECT_EQ(syn.GetAttribute(0)->Name(), "Alpha");
    EXPECT_EQ(syn.GetAttribute(-1), nullptr);
    EXPECT_EQ(syn.GetAttribute(syn.GetAttribCount()), nullptr);
    EXPECT_THROW(syn.AddDuplicate(), Exception);
    EXPECT_EQ(syn.GetLanguageName(), "<Unknown>");
    EXPECT_EQ(syn.GetCapabilities(), hcRegistry);
    EXPECT_TRUE(syn.GetIdentChars()[33]);
    EXPECT_FALSE(syn.GetIdentChars()[32]);
}

TEST(SynCustomHighlighter, ChangesReachHookedEditorsOnce)
{
    TTwoAttributeSyn syn;
    TEditorStandIn editor;
    syn.AddAttributeChangeHandler(TNotifyEvent(&editor, &TEditorStandIn::AttrChanged));
    syn.A->SetForeground(syn.A->Foreground());
    EXPECT_EQ(editor.count, 0);
    syn.A->SetForeground(clRed);
    EXPECT_EQ(editor.count, 1);
    EXPECT_EQ(editor.lastSender, syn.A);
    EXPECT_TRUE(syn.A->ForegroundStored());
    EXPECT_FALSE(syn.A->StyleStored());

    syn.BeginUpdate();
    syn.A->SetStyle(synStyleBold);
    syn.B->SetStyle(synStyleBold);
    EXPECT_EQ(editor.count, 1);
    syn.EndUpdate();
    EXPECT_EQ(editor.count, 2);

    syn.BeginLoading();
    syn.SetEnabled(false);
    EXPECT_EQ(editor.count, 2) << "no notice while a form is read";
    syn.Loaded();
    EXPECT_EQ(editor.count, 3);

    syn.RemoveAttributeChangeHandler(TNotifyEvent(&editor, &TEditorStandIn::AttrChanged));
    syn.SetEnabled(true);
    EXPECT_EQ(editor.count, 3);
}

TEST(SynCustomHighlighter, AssignTakesAttributesByName)
{
    TTwoAttributeSyn source, target;
    source.A->SetForeground(clBlue);
    source.SetEnabled(false);
    target.Assign(&source);
    EXPECT_EQ(target.A->Foreground(), clBlue);
    EXPECT_FALSE(target.Enabled());

    TSynHighlighterAttributes copy("Other");
    TEditorStandIn listener;
    copy.OnChange = TNotifyEvent(&listener, &TEditorStandIn::AttrChanged);
    copy.Assign(source.A);
    EXPECT_EQ(copy.Name(), "Beta");
    EXPECT_EQ(listener.count, 1);
}

TEST_F(RegistryStoreFixture, AttributesStoreColoursAndTheStyleBits)
{
    TTwoAttributeSyn syn;
    syn.A->SetStyle(synStyleBold | synStyleUnderline);
    syn.A->SetForeground(clRed);
    TRegistry reg;
    ASSERT_TRUE(syn.SaveToRegistry(reg, HKEY_CURRENT_USER, "Software\\Vesk\\SQL"));
    TRegistry check;
    ASSERT_TRUE(check.OpenKeyReadOnly("Software\\Vesk\\SQL\\Beta"));
    EXPECT_EQ(check.ReadInteger("Style"), 5);
    EXPECT_EQ(check.ReadInteger("Foreground"), clRed);
    EXPECT_EQ(check.ReadInteger("Background"), clNone);

    ASSERT_TRUE(check.OpenKey("\\Software\\Vesk\\SQL\\Beta", false));
    check.WriteInteger("Style", 10);
    check.DeleteValue("Foreground");
    TTwoAttributeSyn loaded;
    loaded.A->SetForeground(clBlue);
    EXPECT_TRUE(loaded.LoadFromRegistry(reg, HKEY_CURRENT_USER, "Software\\Vesk\\SQL"));
    EXPECT_EQ(loaded.A->Style(), synStyleItalic | synStyleStrikeOut);
    EXPECT_EQ(loaded.A->Foreground(), clBlue) << "a missing value leaves the colour";

    check.DeleteKey("\\Software\\Vesk\\SQL\\Alpha");
    EXPECT_FALSE(loaded.LoadFromRegistry(reg, HKEY_CURRENT_USER, "Software\\Vesk\\SQL")) << "one attribute missing";
    EXPECT_FALSE(loaded.LoadFromRegistry(reg, HKEY_CURRENT_USER, "Software\\Nothing"));
}

TEST_F(RegistryStoreFixture, AttributesReadAnotherEditorsSettingsInBothLayouts)
{
    PutTexts("Old", {{"Beta", "0,0,BI,0,1,12,3"}});
    TRegistry reg;
    TSynHighlighterAttributes attr("Beta");
    ASSERT_TRUE(attr.LoadFromIDERegistry(reg, HKEY_CURRENT_USER, "Old", true));
    EXPECT_EQ(attr.Foreground(), clBlue);
    EXPECT_EQ(attr.Background(), clWindow);
    EXPECT_EQ(attr.Style(), synStyleBold | synStyleItalic);

    PutTexts("New\\Beta", {{"Foreground Color New", "clLime"}, {"Bold", "False"},
                           {"Italic", "0"}, {"Underline", "yes"}, {"Default Foreground", "0"},
                           {"Default Background", "FALSE"}});
    {
        TRegistry numbers;
        ASSERT_TRUE(numbers.OpenKey("New\\Beta", false));
        numbers.WriteInteger("Background Color", 15);  // an index may be kept as a number
    }
    ASSERT_TRUE(attr.LoadFromIDERegistry(reg, HKEY_CURRENT_USER, "New", false));
    EXPECT_EQ(attr.Foreground(), clLime);
    EXPECT_EQ(attr.Background(), clWhite);
    EXPECT_EQ(attr.Style(), synStyleUnderline);

    TRegistry edit;
    ASSERT_TRUE(edit.OpenKey("New\\Beta", false));
    edit.DeleteValue("Italic");
    EXPECT_FALSE(attr.LoadFromIDERegistry(reg, HKEY_CURRENT_USER, "New", false));
}

TEST(SynHighlighterList, TheSQLHighlighterIsRegisteredOnce)
{
    TSynSQLSyn keepLinked;
    int index = HighlighterList().FindByName("TSynSQLSyn");
    ASSERT_GE(index, 0);
    RegisterPlaceableHighlighter(HighlighterList().Items(index));
    EXPECT_EQ(HighlighterList().Count(), 1);
    TComponent owner;
    TSynCustomHighlighter* created = HighlighterList().Items(index).Create(&owner);
    EXPECT_EQ(created->GetLanguageName(), "SQL");
    EXPECT_EQ(owner.ComponentCount(), 1);
}

namespace {

// A highlighter whose scan never moves: its first token is empty and never the last.
class TStalledSyn : public TTwoAttributeSyn {
public:
    bool GetEol() const override { return false; }
    AnsiString GetToken() const override { return {}; }
    void Next() override { ++calls; }
    int calls = 0;
};

}  // namespace

TEST(SynCustomHighlighter, AnEmptyTokenEndsTheScanOfTheLine)
{
    TStalledSyn syn;
    syn.SetLine("select 1", 0);
    syn.NextToEol();
    EXPECT_EQ(syn.calls, 1);

    TSynEdit editor(nullptr);
    editor.SetHighlighter(&syn);
    editor.SetText("select 1\r\nfrom t");
    EXPECT_EQ(editor.Lines().Count(), 2);
    editor.SetHighlighter(nullptr);
}
