#include "editor/SynEditHighlighter.h"

#include "platform/text/AnsiStrings.h"

#include <cstring>
#include <typeinfo>

// ---- TSynHighlighterAttributes ----

TSynHighlighterAttributes::TSynHighlighterAttributes(const AnsiString& name) : name_(name) {}

void TSynHighlighterAttributes::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TSynHighlighterAttributes::Assign(const TPersistent* source)
{
    auto* src = dynamic_cast<const TSynHighlighterAttributes*>(source);
    if (!src) {
        TPersistent::Assign(source);
        return;
    }
    name_ = src->name_;
    bool changed = background_ != src->background_ || foreground_ != src->foreground_ || style_ != src->style_;
    background_ = src->background_;
    foreground_ = src->foreground_;
    style_ = src->style_;
    if (changed)
        Changed();
}

void TSynHighlighterAttributes::SaveDefaults()
{
    backgroundDefault_ = background_;
    foregroundDefault_ = foreground_;
    styleDefault_ = style_;
}

void TSynHighlighterAttributes::SetBackground(TColor value)
{
    if (background_ == value)
        return;
    background_ = value;
    Changed();
}

void TSynHighlighterAttributes::SetForeground(TColor value)
{
    if (foreground_ == value)
        return;
    foreground_ = value;
    Changed();
}

void TSynHighlighterAttributes::SetStyle(TSynFontStyles value)
{
    if (style_ == value)
        return;
    style_ = value;
    Changed();
}

// ---- TSynCustomHighlighter ----

TSynCustomHighlighter::TSynCustomHighlighter(TComponent* owner)
    : TComponent(owner), attrChangeHooks_(this), wordBreakChars_(CharSet("!\"'()*+,-./:;=?[\\]^{|}"))
{
    attributes_.SetSorted(true);
    attributes_.SetDuplicates(dupError);
}

TSynCustomHighlighter::~TSynCustomHighlighter() { Destroying(); }

TSynHighlighterAttributes* TSynCustomHighlighter::AddAttribute(std::unique_ptr<TSynHighlighterAttributes> attribute)
{
    attributes_.AddObject(attribute->Name(), attribute.get());
    ownedAttributes_.push_back(std::move(attribute));
    return ownedAttributes_.back().get();
}

int TSynCustomHighlighter::GetAttribCount() const { return attributes_.Count(); }

TSynHighlighterAttributes* TSynCustomHighlighter::GetAttribute(int index) const
{
    if (index < 0 || index >= attributes_.Count())
        return nullptr;
    return static_cast<TSynHighlighterAttributes*>(attributes_.GetObject(index));
}

TSynCharSet TSynCustomHighlighter::GetIdentChars() const { return CharRange(33, 255); }

void TSynCustomHighlighter::SetAttributeHandlers(const TNotifyEvent& handler)
{
    for (int i = 0; i < GetAttribCount(); ++i) {
        TSynHighlighterAttributes* attribute = GetAttribute(i);
        attribute->OnChange = handler;
        attribute->SaveDefaults();
    }
}

void TSynCustomHighlighter::HighlightChanged(TObject* sender)
{
    if (updateCount_ > 0) {
        changed_ = true;
        return;
    }
    if (HasState(csLoading))
        return;
    attrChangeHooks_.Sender = sender;
    attrChangeHooks_.Fire();
}

void TSynCustomHighlighter::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0 && changed_) {
        changed_ = false;
        HighlightChanged(nullptr);
    }
}

void TSynCustomHighlighter::SetEnabled(bool value)
{
    if (enabled_ == value)
        return;
    enabled_ = value;
    HighlightChanged(nullptr);
}

void TSynCustomHighlighter::Loaded()
{
    TComponent::Loaded();
    HighlightChanged(nullptr);
}

// A token that does not advance would repeat for ever: it ends the line's scan instead.
void TSynCustomHighlighter::NextToEol()
{
    while (!GetEol()) {
        const int pos = GetTokenPos();
        Next();
        if (!GetEol() && GetTokenPos() <= pos)
            return;
    }
}

void TSynCustomHighlighter::Assign(const TPersistent* source)
{
    auto* src = dynamic_cast<const TSynCustomHighlighter*>(source);
    if (!src) {
        TComponent::Assign(source);
        return;
    }
    for (int i = 0; i < GetAttribCount(); ++i) {
        TSynHighlighterAttributes* own = GetAttribute(i);
        for (int j = 0; j < src->GetAttribCount(); ++j) {
            TSynHighlighterAttributes* other = src->GetAttribute(j);
            if (other->Name() == own->Name()) {
                own->Assign(other);
                break;
            }
        }
    }
    if (typeid(*src) == typeid(*this))
        SetSampleSource(src->GetSampleSource());
    wordBreakChars_ = src->wordBreakChars_;
    SetDefaultFilter(src->DefaultFilter());
    SetEnabled(src->Enabled());
}

bool TSynCustomHighlighter::LoadFromRegistry(TRegistry& reg, HKEY rootKey, const AnsiString& key)
{
    reg.SetRootKey(rootKey);
    if (!reg.OpenKeyReadOnly(key))
        return false;
    bool loaded = true;
    for (int i = 0; i < GetAttribCount(); ++i)
        loaded = GetAttribute(i)->LoadFromRegistry(reg) && loaded;
    reg.CloseKey();
    return loaded;
}

bool TSynCustomHighlighter::SaveToRegistry(TRegistry& reg, HKEY rootKey, const AnsiString& key)
{
    reg.SetRootKey(rootKey);
    if (!reg.OpenKey(key, true))
        return false;
    bool saved = true;
    for (int i = 0; i < GetAttribCount(); ++i)
        saved = GetAttribute(i)->SaveToRegistry(reg) && saved;
    reg.CloseKey();
    return saved;
}

// ---- Highlighter classes ----

bool TSynHighlighterClass::operator==(const TSynHighlighterClass& other) const
{
    return std::strcmp(ClassName, other.ClassName) == 0 && Create == other.Create;
}

int TSynHighlighterList::FindByName(std::string_view className) const
{
    for (size_t i = 0; i < classes_.size(); ++i)
        if (SameText(classes_[i].ClassName, className))
            return static_cast<int>(i);
    return -1;
}

void TSynHighlighterList::Add(const TSynHighlighterClass& highlighterClass) { classes_.push_back(highlighterClass); }

TSynHighlighterList& HighlighterList()
{
    static TSynHighlighterList list;
    return list;
}

void RegisterPlaceableHighlighter(const TSynHighlighterClass& highlighterClass)
{
    TSynHighlighterList& list = HighlighterList();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i) == highlighterClass)
            return;
    list.Add(highlighterClass);
}
