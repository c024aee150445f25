// The highlighter framework: display attributes, the base class that every highlighter
// derives from, and the list of highlighter classes that can be placed on a form.
// The editor hands a highlighter one line at a time, with the scanner state that the
// line before left, and stores the state at the line's end in its line store.
#pragma once

#include "editor/SynEditMethodChain.h"
#include "editor/SynEditMiscProcs.h"
#include "editor/SynEditTypes.h"
#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Registry.h"
#include "platform/text/Strings.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Font styles as a bit set, in the registry's encoding.
using TSynFontStyles = uint8_t;
inline constexpr TSynFontStyles synStyleBold = 1;
inline constexpr TSynFontStyles synStyleItalic = 2;
inline constexpr TSynFontStyles synStyleUnderline = 4;
inline constexpr TSynFontStyles synStyleStrikeOut = 8;

class TSynHighlighterAttributes : public TPersistent {
public:
    explicit TSynHighlighterAttributes(const AnsiString& name);

    void Assign(const TPersistent* source) override;
    virtual void Changed();
    // The current values become the defaults against which form files store differences.
    void SaveDefaults();

    const AnsiString& Name() const { return name_; }
    TColor Background() const { return background_; }
    void SetBackground(TColor value);
    TColor Foreground() const { return foreground_; }
    void SetForeground(TColor value);
    TSynFontStyles Style() const { return style_; }
    void SetStyle(TSynFontStyles value);
    bool BackgroundStored() const { return background_ != backgroundDefault_; }
    bool ForegroundStored() const { return foreground_ != foregroundDefault_; }
    bool StyleStored() const { return style_ != styleDefault_; }

    // Under the registry's open key, in a subkey named after the attribute; the open key is
    // the same afterwards.
    bool LoadFromRegistry(TRegistry& reg);
    bool SaveToRegistry(TRegistry& reg);
    // Another editor's settings, in its old (one text value) or new (one subkey) layout.
    virtual bool LoadFromIDERegistry(TRegistry& reg, HKEY rootKey, const AnsiString& key, bool oldLayout);

    TNotifyEvent OnChange;

private:
    bool LoadOldLayout(TRegistry& reg, const AnsiString& key);
    bool LoadNewLayout(TRegistry& reg, const AnsiString& key);

    TColor background_ = clNone;
    TColor backgroundDefault_ = clNone;
    TColor foreground_ = clNone;
    TColor foregroundDefault_ = clNone;
    AnsiString name_;
    TSynFontStyles style_ = 0;
    TSynFontStyles styleDefault_ = 0;
};

enum TSynHighlighterCapability : uint8_t { hcUserSettings = 1, hcRegistry = 2 };
using TSynHighlighterCapabilities = uint8_t;

// GetDefaultAttribute indexes.
enum : int {
    SYN_ATTR_COMMENT = 0,
    SYN_ATTR_IDENTIFIER = 1,
    SYN_ATTR_KEYWORD = 2,
    SYN_ATTR_STRING = 3,
    SYN_ATTR_WHITESPACE = 4,
    SYN_ATTR_SYMBOL = 5,
};

class TSynCustomHighlighter : public TComponent {
public:
    explicit TSynCustomHighlighter(TComponent* owner = nullptr);
    ~TSynCustomHighlighter() override;

    void Assign(const TPersistent* source) override;
    void Loaded() override;

    virtual int GetAttribCount() const;
    virtual TSynHighlighterAttributes* GetAttribute(int index) const;
    virtual TSynHighlighterAttributes* GetDefaultAttribute(int index) const = 0;
    virtual AnsiString DefaultFilter() const { return defaultFilter_; }
    virtual TSynCharSet GetIdentChars() const;
    virtual AnsiString GetSampleSource() const { return {}; }
    virtual bool IsFilterStored() const { return true; }
    virtual void SetDefaultFilter(const AnsiString& value) { defaultFilter_ = value; }
    virtual void SetSampleSource(const AnsiString&) {}
    virtual void SetWordBreakChars(const TSynCharSet& value) { wordBreakChars_ = value; }
    virtual TSynHighlighterCapabilities GetCapabilities() const { return hcRegistry; }
    virtual AnsiString GetLanguageName() const { return "<Unknown>"; }
    virtual bool GetEol() const = 0;
    virtual TSynEditRange GetRange() const { return 0; }
    virtual AnsiString GetToken() const = 0;
    virtual TSynHighlighterAttributes* GetTokenAttribute() const = 0;
    virtual int GetTokenKind() const = 0;
    virtual int GetTokenPos() const = 0;
    virtual bool IsKeyword(const AnsiString&) { return false; }
    virtual void Next() = 0;
    virtual void SetLine(const AnsiString& line, int lineNumber) = 0;
    virtual void SetRange(TSynEditRange) {}
    virtual void ResetRange() {}
    // The range at the end of Line when it starts in Range, worked out without cutting the
    // line into tokens: the editor asks it of every line above the first one it shows. False
    // when the highlighter has no such shortcut (or not for this line): then the line is
    // scanned token by token, which always gives the same range. It changes nothing, so the
    // editor asks it of several lines at once from threads of its own.
    virtual bool LineEndRange(std::string_view, TSynEditRange&) const { return false; }
    // A highlighter of the same rules for LineEndRange, for a thread of the editor's own that
    // asks it while this one may change or go; null when there is no shortcut.
    virtual std::unique_ptr<TSynCustomHighlighter> RangeCopy() const { return nullptr; }
    virtual bool UseUserSettings(int) { return false; }
    virtual void EnumUserSettings(TStrings& settings) { settings.Clear(); }
    virtual bool LoadFromRegistry(TRegistry& reg, HKEY rootKey, const AnsiString& key);
    virtual bool SaveToRegistry(TRegistry& reg, HKEY rootKey, const AnsiString& key);

    void NextToEol();
    const TSynCharSet& WordBreakChars() const { return wordBreakChars_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    void AddAttributeChangeHandler(const TNotifyEvent& handler) { attrChangeHooks_.Add(handler); }
    void RemoveAttributeChangeHandler(const TNotifyEvent& handler) { attrChangeHooks_.Remove(handler); }

    // Brackets many attribute changes so that the editors hear of them once.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

protected:
    TSynHighlighterAttributes* AddAttribute(std::unique_ptr<TSynHighlighterAttributes> attribute);
    // Every attribute reports to Handler, and its current values become its defaults.
    void SetAttributeHandlers(const TNotifyEvent& handler);
    void HighlightChanged(TObject* sender);
    TNotifyEvent HighlightChangedHandler() { return TNotifyEvent(this, &TSynCustomHighlighter::HighlightChanged); }

private:
    TStringList attributes_;  // sorted by name; the objects are the owned attributes
    std::vector<std::unique_ptr<TSynHighlighterAttributes>> ownedAttributes_;
    TSynNotifyEventChain attrChangeHooks_;
    int updateCount_ = 0;
    bool changed_ = false;
    bool enabled_ = true;
    TSynCharSet wordBreakChars_;
    AnsiString defaultFilter_;
};

// The highlighter classes that can be placed on a form, each with its factory.
struct TSynHighlighterClass {
    const char* ClassName;
    TSynCustomHighlighter* (*Create)(TComponent* owner);
    bool operator==(const TSynHighlighterClass& other) const;
};

class TSynHighlighterList {
public:
    int Count() const { return static_cast<int>(classes_.size()); }
    const TSynHighlighterClass& Items(int index) const { return classes_.at(static_cast<size_t>(index)); }
    int FindByName(std::string_view className) const;
    void Add(const TSynHighlighterClass& highlighterClass);

private:
    std::vector<TSynHighlighterClass> classes_;
};

TSynHighlighterList& HighlighterList();
void RegisterPlaceableHighlighter(const TSynHighlighterClass& highlighterClass);
