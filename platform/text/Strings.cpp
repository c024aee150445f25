#include "platform/text/Strings.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"

#include <algorithm>

// ---- TStrings ----

void TStrings::Put(int index, const AnsiString& s)
{
    TObject* object = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, s, object);
    EndUpdate();
}

TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const AnsiString& s)
{
    int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const AnsiString& s, TObject* object)
{
    int index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::InsertObject(int index, const AnsiString& s, TObject* object)
{
    Insert(index, s);
    PutObject(index, object);
}

int TStrings::IndexOf(std::string_view s) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), s))
            return i;
    return -1;
}

void TStrings::Exchange(int a, int b)
{
    BeginUpdate();
    AnsiString sa = Get(a);
    TObject* oa = GetObject(a);
    Put(a, Get(b));
    PutObject(a, GetObject(b));
    Put(b, sa);
    PutObject(b, oa);
    EndUpdate();
}

void TStrings::Move(int from, int to)
{
    if (from == to)
        return;
    BeginUpdate();
    AnsiString s = Get(from);
    TObject* object = GetObject(from);
    Delete(from);
    InsertObject(to, s, object);
    EndUpdate();
}

int TStrings::IndexOfObject(const TObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

void TStrings::AddStrings(const TStrings& other)
{
    BeginUpdate();
    for (int i = 0; i < other.Count(); ++i)
        AddObject(other.Get(i), other.GetObject(i));
    EndUpdate();
}

void TStrings::Assign(const TStrings& other)
{
    if (&other == this)
        return;
    BeginUpdate();
    Clear();
    AddStrings(other);
    EndUpdate();
}

bool TStrings::Equals(const TStrings& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

AnsiString TStrings::Names(int index) const
{
    AnsiString s = Get(index);
    size_t eq = s.find('=');
    return eq == AnsiString::npos ? AnsiString() : s.substr(0, eq);
}

AnsiString TStrings::ValueFromIndex(int index) const
{
    AnsiString s = Get(index);
    size_t eq = s.find('=');
    return eq == AnsiString::npos ? AnsiString() : s.substr(eq + 1);
}

int TStrings::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        AnsiString s = Get(i);
        size_t eq = s.find('=');
        if (eq != AnsiString::npos && SameText(std::string_view(s).substr(0, eq), name))
            return i;
    }
    return -1;
}

AnsiString TStrings::Values(std::string_view name) const
{
    int i = IndexOfName(name);
    return i < 0 ? AnsiString() : ValueFromIndex(i);
}

void TStrings::SetValue(std::string_view name, const AnsiString& value)
{
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i < 0) {
        Add(AnsiString(name) + "=" + value);
    } else {
        Put(i, AnsiString(name) + "=" + value);
    }
}

AnsiString TStrings::Text() const
{
    AnsiString out;
    for (int i = 0; i < Count(); ++i) {
        out += Get(i);
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(std::string_view text)
{
    BeginUpdate();
    Clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            Add(AnsiString(text.substr(i)));
            break;
        }
        Add(AnsiString(text.substr(i, end - i)));
        i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    EndUpdate();
}

AnsiString TStrings::DelimitedText(char delimiter, char quote) const
{
    AnsiString out;
    for (int i = 0; i < Count(); ++i) {
        AnsiString s = Get(i);
        // Reading goes byte by byte: it splits an unquoted item at the delimiter and at any
        // byte up to the blank (NUL, TAB, CR, LF...), and takes every quote byte for a quote,
        // even after a lead byte, so quoting looks at bytes the same way.
        bool needsQuote = s.empty() || std::any_of(s.begin(), s.end(), [&](char c) {
                              return c == delimiter || c == quote || static_cast<unsigned char>(c) <= ' ';
                          });
        if (i) out += delimiter;
        out += needsQuote ? QuotedStr(s, quote) : s;
    }
    return out;
}

AnsiString TStrings::CommaText() const { return DelimitedText(','); }

void TStrings::SetCommaText(std::string_view text)
{
    BeginUpdate();
    Clear();
    size_t i = 0;
    auto skipBlanks = [&] { while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i; };
    skipBlanks();
    while (i < text.size()) {
        AnsiString item;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') { item += '"'; i += 2; continue; }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && static_cast<unsigned char>(text[i]) > ' ')
                item += text[i++];
        }
        Add(item);
        skipBlanks();
        if (i < text.size() && text[i] == ',') {
            ++i;
            skipBlanks();
            if (i == text.size()) Add("");
        }
    }
    EndUpdate();
}

void TStrings::LoadFromFile(const AnsiString& fileName)
{
    SetText(ReadFileBytes(fileName));
}

void TStrings::SaveToFile(const AnsiString& fileName) const
{
    WriteFileBytes(fileName, Text());
}

void TStrings::BeginUpdate()
{
    if (updateCount_ == 0)
        SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

// ---- TStringList ----

void TStringList::CheckIndex(int index, bool allowEnd) const
{
    if (index < 0 || index > Count() || (index == Count() && !allowEnd))
        throw EStringListError(Format(SListIndexError, index));
}

AnsiString TStringList::Get(int index) const { return At(index); }

const AnsiString& TStringList::At(int index) const
{
    CheckIndex(index);
    return items_[index].text;
}

void TStringList::Put(int index, const AnsiString& s)
{
    if (sorted_)
        throw EStringListError(SSortedListError);
    CheckIndex(index);
    Changing();
    items_[index].text = s;
    Changed();
}

TObject* TStringList::GetObject(int index) const
{
    CheckIndex(index);
    return items_[index].object;
}

void TStringList::PutObject(int index, TObject* object)
{
    CheckIndex(index);
    Changing();
    items_[index].object = object;
    Changed();
}

int TStringList::Add(const AnsiString& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const AnsiString& s, TObject* object)
{
    int index = Count();
    if (sorted_ && Find(s, index)) {
        if (duplicates_ == dupIgnore)
            return index;
        if (duplicates_ == dupError)
            throw EStringListError(SDuplicateString);
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::Insert(int index, const AnsiString& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const AnsiString& s, TObject* object)
{
    if (sorted_)
        throw EStringListError(SSortedListError);
    CheckIndex(index, true);
    InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const AnsiString& s, TObject* object)
{
    Changing();
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    if (items_.empty())
        return;
    Changing();
    items_.clear();
    Changed();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const
{
    return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

int TStringList::IndexOf(std::string_view s) const
{
    if (sorted_) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (caseSensitive_ ? items_[i].text == s : SameText(items_[i].text, s))
            return i;
    return -1;
}

bool TStringList::Find(std::string_view s, int& index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CompareStrings(items_[mid].text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

void TStringList::Exchange(int a, int b)
{
    CheckIndex(a);
    CheckIndex(b);
    Changing();
    std::swap(items_[a], items_[b]);
    Changed();
}

void TStringList::SetText(std::string_view text) { TStrings::SetText(text); }

void TStringList::Assign(const TStrings& other)
{
    if (auto* list = dynamic_cast<const TStringList*>(&other)) {
        if (list == this)
            return;
        Changing();
        items_ = list->items_;
        if (sorted_)
            std::stable_sort(items_.begin(), items_.end(),
                             [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
        Changed();
        return;
    }
    TStrings::Assign(other);
}

void TStringList::Sort()
{
    Changing();
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
    Changed();
}

void TStringList::CustomSort(TCompare compare)
{
    Changing();
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order) sorted.push_back(items_[i]);
    items_ = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool value)
{
    if (sorted_ == value)
        return;
    if (value)
        Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (caseSensitive_ == value)
        return;
    caseSensitive_ = value;
    if (sorted_)
        Sort();
}

void TStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing()
{
    if (updateCount_ == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::Changed()
{
    if (updateCount_ == 0 && OnChange)
        OnChange(this);
}
