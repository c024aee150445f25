#include "editor/SynEditHighlighter.h"
#include "editor/SynHighlighterSQL.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A registry held in memory: key paths (without the root) to their integer and text values.
class TMemoryRegistry : public TSynRegistry {
public:
    void SetRootKey(uint32_t root) override
    {
        root_ = root;
        current_.clear();
    }
    AnsiString CurrentPath() const override { return current_; }
    bool OpenKey(std::string_view key, bool canCreate) override
    {
        AnsiString path = Resolve(key);
        if (!keys.count(path)) {
            if (!canCreate)
                return false;
            keys[path];
        }
        current_ = path;
        return true;
    }
    bool OpenKeyReadOnly(std::string_view key) override { return OpenKey(key, false); }
    void CloseKey() override { current_.clear(); }
    bool ValueExists(std::string_view name) const override
    {
        auto it = keys.find(current_);
        return it != keys.end() && it->second.count(AnsiString(name));
    }
    AnsiString ReadString(std::string_view name) const override { return keys.at(current_).at(AnsiString(name)); }
    int ReadInteger(std::string_view name) const override { return std::stoi(ReadString(name)); }
    void WriteInteger(std::string_view name, int value) override
    {
        keys[current_][AnsiString(name)] = std::to_string(value);
    }

    std::map<AnsiString, std::map<AnsiString, AnsiString>> keys;
    uint32_t root_ = 0;

private:
    AnsiString Resolve(std::string_view key) const
    {
        if (!key.empty() && key[0] == '\\')
            return AnsiString(key.substr(1));
        return current_.empty() ? AnsiString(key) : current_ + "\\" + AnsiString(key);
    }
    AnsiString current_;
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

constexpr uint32_t kCurrentUser = 0x80000001;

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

TEST(SynHighlighterAttributes, RegistryStoresColoursAndTheStyleBits)
{
    TTwoAttributeSyn syn;
    syn.A->SetStyle(synStyleBold | synStyleUnderline);
    syn.A->SetForeground(clRed);
    TMemoryRegistry reg;
    ASSERT_TRUE(syn.SaveToRegistry(reg, kCurrentUser, "Software\\Vesk\\SQL"));
    EXPECT_EQ(reg.keys["Software\\Vesk\\SQL\\Beta"]["Style"], "5");
    EXPECT_EQ(reg.keys["Software\\Vesk\\SQL\\Beta"]["Foreground"], std::to_string(clRed));

    reg.keys["Software\\Vesk\\SQL\\Beta"] = {{"Style", "10"}};
    TTwoAttributeSyn loaded;
    EXPECT_TRUE(loaded.LoadFromRegistry(reg, kCurrentUser, "Software\\Vesk\\SQL"));
    EXPECT_EQ(loaded.A->Style(), synStyleItalic | synStyleStrikeOut);
    EXPECT_EQ(loaded.A->Foreground(), clNone) << "missing values stay";

    reg.keys.erase("Software\\Vesk\\SQL\\Alpha");
    EXPECT_FALSE(loaded.LoadFromRegistry(reg, kCurrentUser, "Software\\Vesk\\SQL")) << "one attribute missing";
    EXPECT_FALSE(loaded.LoadFromRegistry(reg, kCurrentUser, "Software\\Nothing"));
}

TEST(SynHighlighterAttributes, ReadsAnotherEditorsSettingsInBothLayouts)
{
    TMemoryRegistry reg;
    reg.keys["Old"] = {{"Beta", "0,0,BI,0,1,12,3"}};
    TSynHighlighterAttributes attr("Beta");
    ASSERT_TRUE(attr.LoadFromIDERegistry(reg, kCurrentUser, "Old", true));
    EXPECT_EQ(attr.Foreground(), clBlue);
    EXPECT_EQ(attr.Background(), clWindow);
    EXPECT_EQ(attr.Style(), synStyleBold | synStyleItalic);

    reg.keys["New\\Beta"] = {{"Foreground Color New", "clLime"}, {"Background Color", "15"}, {"Bold", "False"},
                             {"Italic", "0"},  {"Underline", "yes"}, {"Default Foreground", "0"},
                             {"Default Background", "FALSE"}};
    ASSERT_TRUE(attr.LoadFromIDERegistry(reg, kCurrentUser, "New", false));
    EXPECT_EQ(attr.Foreground(), clLime);
    EXPECT_EQ(attr.Background(), clWhite);
    EXPECT_EQ(attr.Style(), synStyleUnderline);

    reg.keys["New\\Beta"].erase("Italic");
    EXPECT_FALSE(attr.LoadFromIDERegistry(reg, kCurrentUser, "New", false));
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
