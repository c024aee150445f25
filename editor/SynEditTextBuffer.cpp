#include "editor/SynEditTextBuffer.h"

#include "editor/SynEditTextBlock.h"
#include "editor/SynEditUpdateBracket.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"

#include "platform/data/PodBuffer.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <utility>

namespace {

constexpr const char* SInvalidIndex = "Invalid stringlist index %d";
constexpr const char* SCapacityError = "Stringlist capacity cannot be smaller than count";

}  // namespace

// ---- A line's bytes ----

TSynLineText::TSynLineText(TSynLineText&& other) noexcept
    : chars_(other.chars_), length_(other.length_), owned_(other.owned_)
{
    other.chars_ = "";
    other.length_ = 0;
    other.owned_ = false;
}

TSynLineText& TSynLineText::operator=(TSynLineText&& other) noexcept
{
    if (this != &other) {
        Release();
        chars_ = other.chars_;
        length_ = other.length_;
        owned_ = other.owned_;
        other.chars_ = "";
        other.length_ = 0;
        other.owned_ = false;
    }
    return *this;
}

void TSynLineText::Release()
{
    if (owned_)
        delete[] chars_;
    chars_ = "";
    length_ = 0;
    owned_ = false;
}

TSynLineText TSynLineText::Slice(const char* chars, size_t length)
{
    TSynLineText text;
    if (length > 0) {
        text.chars_ = chars;
        text.length_ = static_cast<uint32_t>(length);
    }
    return text;
}

TSynLineText TSynLineText::Own(std::string_view s)
{
    TSynLineText text;
    if (!s.empty()) {
        char* chars = new char[s.size()];
        std::memcpy(chars, s.data(), s.size());
        text.chars_ = chars;
        text.length_ = static_cast<uint32_t>(s.size());
        text.owned_ = true;
    }
    return text;
}

// ---- The store ----

// Chosen in the body: the tab width is declared after the routine and is not yet set in an
// initializer list.
TSynEditStringList::TSynEditStringList() { convertTabs_ = SelectTabConversion(tabWidth_); }

TSynEditStringList::~TSynEditStringList()
{
    SettleRanges(true);
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TSynEditStringList::CheckIndex(int index, int last) const
{
    if (index < 0 || index > last)
        throw ESynEditStringList(Format(SInvalidIndex, index));
}

AnsiString TSynEditStringList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return AnsiString(lines_[static_cast<size_t>(index)].Text.View());
}

std::string_view TSynEditStringList::Line(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return lines_[static_cast<size_t>(index)].Text.View();
}

TObject* TSynEditStringList::GetObject(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return lines_[static_cast<size_t>(index)].Data;
}

void TSynEditStringList::SetCapacity(int value)
{
    SettleRanges(true);
    if (value < Count())
        throw EListError(SCapacityError);
    capacity_ = value;
    if (static_cast<size_t>(value) > lines_.capacity())
        lines_.reserve(static_cast<size_t>(value));
}

void TSynEditStringList::Grow(int needed)
{
    if (needed <= capacity_)
        return;
    // Growing by a share of the capacity keeps a run of one-line inserts amortised
    // constant; growing to exactly what is needed would copy every record each time.
    SetCapacity(std::max(needed, capacity_ + (capacity_ > 64 ? capacity_ / 4 : 16)));
}

void TSynEditStringList::SlicesDropped(int first, int count)
{
    if (slices_ == 0)
        return;
    for (int i = first; i < first + count; ++i)
        slices_ -= lines_[static_cast<size_t>(i)].Text.IsSlice() ? 1 : 0;
}

void TSynEditStringList::ReplaceText(TSynEditStringRec& rec, std::string_view text)
{
    if (rec.Text.IsSlice())
        --slices_;
    rec.Text = TSynLineText::Own(text);
    if (slices_ == 0)
        blocks_.clear();
}

void TSynEditStringList::InsertEmpty(int index, int count)
{
    // Records own their bytes and move only, so the gap is opened by moving empty ones in.
    std::vector<TSynEditStringRec> empty(static_cast<size_t>(count));
    lines_.insert(lines_.begin() + index, std::make_move_iterator(empty.begin()), std::make_move_iterator(empty.end()));
}

void TSynEditStringList::InsertItem(int index, std::string_view text)
{
    Grow(Count() + 1);
    TSynEditStringRec rec;
    rec.Text = TSynLineText::Own(text);
    lines_.insert(lines_.begin() + index, std::move(rec));
    LengthsInserted(index, 1);
    RangesInserted(index, 1);
}

int TSynEditStringList::AddLine(std::string_view text)
{
    SettleRanges(true);
    TUpdateBracket bracket(*this);
    int index = Count();
    InsertItem(index, text);
    if (OnLinesInserted)
        OnLinesInserted(this, index, 1);
    return index;
}

int TSynEditStringList::Add(const AnsiString& s) { return AddLine(s); }

void TSynEditStringList::Insert(int index, const AnsiString& s)
{
    SettleRanges(true);
    CheckIndex(index, Count());
    TUpdateBracket bracket(*this);
    InsertItem(index, s);
    if (OnLinesInserted)
        OnLinesInserted(this, index, 1);
}

void TSynEditStringList::Put(int index, const AnsiString& s)
{
    SettleRanges(true);
    if (index == Count()) {
        Add(s);
        return;
    }
    CheckIndex(index, Count() - 1);
    TUpdateBracket bracket(*this);
    TSynEditStringRec& rec = lines_[static_cast<size_t>(index)];
    const int oldLength = rec.ExpandedLength;
    rec.Flags = static_cast<uint8_t>((rec.Flags | slfExpandedLengthUnknown) & ~(slfHasTabs | slfHasNoTabs));
    ReplaceText(rec, s);
    if (lengthsKnown_) {
        // The new length is counted first: a longest line that shrinks is found again
        // from its new length down.
        ComputeExpansion(rec);
        CountLength(rec.ExpandedLength, 1);
        CountLength(oldLength, -1);
    }
    if (OnLinePut)
        OnLinePut(this, index, 1);
}

void TSynEditStringList::PutObject(int index, TObject* object)
{
    SettleRanges(true);
    CheckIndex(index, Count() - 1);
    TUpdateBracket bracket(*this);
    lines_[static_cast<size_t>(index)].Data = object;
}

void TSynEditStringList::AddStrings(const TStrings& source)
{
    SettleRanges(true);
    int sourceCount = source.Count();
    if (sourceCount <= 0)
        return;
    TUpdateBracket bracket(*this);
    int first = Count();
    Grow(first + sourceCount);
    for (int i = 0; i < sourceCount; ++i) {
        TSynEditStringRec rec;
        rec.Text = TSynLineText::Own(source.Get(i));
        rec.Data = source.GetObject(i);
        lines_.push_back(std::move(rec));
    }
    LengthsInserted(first, sourceCount);
    RangesInserted(first, sourceCount);
    if (OnLinesInserted)
        OnLinesInserted(this, first, sourceCount);
}

void TSynEditStringList::Clear()
{
    SettleRanges(true);
    if (Count() > 0) {
        TUpdateBracket bracket(*this);
        lines_.clear();
        lines_.shrink_to_fit();
        blocks_.clear();
        slices_ = 0;
        rangesKnown_ = 0;
        capacity_ = 0;
        lengthsKnown_ = false;  // the handlers may ask for the longest line
        if (OnLinesCleared)
            OnLinesCleared(this);
    }
    lengthsKnown_ = false;
}

void TSynEditStringList::Delete(int index)
{
    SettleRanges(true);
    CheckIndex(index, Count() - 1);
    TUpdateBracket bracket(*this);
    SlicesDropped(index, 1);
    LengthsDeleting(index, 1);
    lines_.erase(lines_.begin() + index);
    if (slices_ == 0)
        blocks_.clear();
    RangesDeleted(index, 1);
    if (OnLinesDeleted)
        OnLinesDeleted(this, index, 1);
}

void TSynEditStringList::Exchange(int index1, int index2)
{
    SettleRanges(true);
    CheckIndex(index1, Count() - 1);
    CheckIndex(index2, Count() - 1);
    TUpdateBracket bracket(*this);
    std::swap(lines_[static_cast<size_t>(index1)], lines_[static_cast<size_t>(index2)]);
    // The states after the first of the two no longer follow from the lines above them.
    rangesKnown_ = std::min(rangesKnown_, std::min(index1, index2));
}

void TSynEditStringList::InsertLines(int index, int numLines)
{
    SettleRanges(true);
    if (numLines <= 0)
        return;
    CheckIndex(index, Count());
    TUpdateBracket bracket(*this);
    Grow(Count() + numLines);
    InsertEmpty(index, numLines);
    LengthsInserted(index, numLines);
    RangesInserted(index, numLines);
    if (OnLinesInserted)
        OnLinesInserted(this, index, numLines);
}

void TSynEditStringList::InsertStrings(int index, std::vector<AnsiString>&& texts)
{
    SettleRanges(true);
    if (texts.empty())
        return;
    CheckIndex(index, Count());
    TUpdateBracket bracket(*this);
    const int numLines = static_cast<int>(texts.size());
    Grow(Count() + numLines);
    InsertEmpty(index, numLines);
    for (size_t k = 0; k < texts.size(); ++k)
        lines_[static_cast<size_t>(index) + k].Text = TSynLineText::Own(texts[k]);
    LengthsInserted(index, numLines);
    RangesInserted(index, numLines);
    if (OnLinesInserted)
        OnLinesInserted(this, index, numLines);
}

void TSynEditStringList::InsertText(int index, std::string_view text, int lines, AnsiString&& last)
{
    SettleRanges(true);
    CheckIndex(index, Count());
    TUpdateBracket bracket(*this);
    const int numLines = lines + 1;
    Grow(Count() + numLines);
    InsertEmpty(index, numLines);
    auto block = lines > 0 && !text.empty() ? std::make_unique<TSynTextBlock>(AnsiString(text)) : nullptr;
    const std::string_view all = block ? std::string_view(block->Data, block->Size) : std::string_view();
    size_t from = 0;
    for (int k = 0; k < lines && block; ++k) {
        const size_t lineEnd = std::min(all.find("\r\n", from), all.size());
        TSynLineText& line = lines_[static_cast<size_t>(index + k)].Text;
        line = TSynLineText::Slice(all.data() + from, lineEnd - from);
        slices_ += line.IsSlice() ? 1 : 0;
        from = std::min(lineEnd + 2, all.size());
    }
    lines_[static_cast<size_t>(index + lines)].Text = TSynLineText::Own(last);
    if (block && slices_ > 0)
        blocks_.push_back(std::move(block));
    LengthsInserted(index, numLines);
    RangesInserted(index, numLines);
    if (OnLinesInserted)
        OnLinesInserted(this, index, numLines);
}

void TSynEditStringList::DeleteLines(int index, int numLines)
{
    SettleRanges(true);
    if (numLines <= 0)
        return;
    CheckIndex(index, Count() - 1);
    auto first = lines_.begin() + index;
    if (numLines > Count() - index) {
        // A request reaching past the end only cuts the tail: no records move.
        numLines = Count() - index;
        SlicesDropped(index, numLines);
        LengthsDeleting(index, numLines);
        lines_.erase(first, lines_.end());
    } else {
        TUpdateBracket bracket(*this);
        SlicesDropped(index, numLines);
        LengthsDeleting(index, numLines);
        lines_.erase(first, first + numLines);
    }
    if (slices_ == 0)
        blocks_.clear();
    RangesDeleted(index, numLines);
    if (OnLinesDeleted)
        OnLinesDeleted(this, index, numLines);
}

void TSynEditStringList::ComputeExpansion(TSynEditStringRec& rec) const
{
    int before = 0;
    const std::string_view text = rec.Text.View();
    bool hasTabs = HasTabs(text, before);
    rec.ExpandedLength = hasTabs && tabWidth_ >= 2 ? TabExpandedLength(text, tabWidth_)
                                                   : static_cast<int32_t>(text.size());
    rec.Flags = hasTabs ? slfHasTabs : slfHasNoTabs;
}

AnsiString TSynEditStringList::ExpandedLine(int index)
{
    if (index < 0 || index >= Count())
        return {};
    TSynEditStringRec& rec = lines_[static_cast<size_t>(index)];
    if (rec.Flags & slfHasNoTabs)
        return AnsiString(rec.Text.View());
    bool hasTabs = false;
    AnsiString expanded = convertTabs_(rec.Text.View(), tabWidth_, hasTabs);
    const int length = static_cast<int>(expanded.size());
    if (lengthsKnown_ && length != rec.ExpandedLength) {
        CountLength(length, 1);
        CountLength(rec.ExpandedLength, -1);
    }
    rec.ExpandedLength = length;
    rec.Flags = hasTabs ? slfHasTabs : slfHasNoTabs;
    return expanded;
}

int TSynEditStringList::ExpandedLineLength(int index)
{
    if (index < 0 || index >= Count())
        return 0;
    TSynEditStringRec& rec = lines_[static_cast<size_t>(index)];
    if (rec.Flags & slfExpandedLengthUnknown)
        ComputeExpansion(rec);
    return rec.ExpandedLength;
}

std::string_view TSynEditStringList::ExpandedLineView(int index, AnsiString& buffer)
{
    if (index < 0 || index >= Count())
        return {};
    TSynEditStringRec& rec = lines_[static_cast<size_t>(index)];
    if (rec.Flags & slfExpandedLengthUnknown)
        ComputeExpansion(rec);
    if (rec.Flags & slfHasNoTabs)
        return rec.Text.View();
    bool hasTabs = false;
    buffer = convertTabs_(rec.Text.View(), tabWidth_, hasTabs);
    return buffer;
}

int TSynEditStringList::LongestLineLength()
{
    if (!lengthsKnown_) {
        shortLengths_.assign(kShortLengths, 0);
        longLengths_.clear();
        longest_ = 0;
        for (TSynEditStringRec& rec : lines_) {
            if (rec.Flags & slfExpandedLengthUnknown)
                ComputeExpansion(rec);
            CountLength(rec.ExpandedLength, 1);
        }
        lengthsKnown_ = true;
    }
    return longest_;
}

void TSynEditStringList::CountLength(int length, int change)
{
    int32_t& lines = length < kShortLengths ? shortLengths_[static_cast<size_t>(length)] : longLengths_[length];
    lines += change;
    if (change > 0) {
        longest_ = std::max(longest_, length);
        return;
    }
    if (lines > 0 || length != longest_) {
        if (lines == 0 && length >= kShortLengths)
            longLengths_.erase(length);
        return;
    }
    if (length >= kShortLengths)
        longLengths_.erase(length);
    if (!longLengths_.empty()) {
        longest_ = longLengths_.rbegin()->first;
        return;
    }
    int shorter = std::min(length, kShortLengths - 1);
    while (shorter > 0 && shortLengths_[static_cast<size_t>(shorter)] == 0)
        --shorter;
    longest_ = shorter;
}

void TSynEditStringList::LengthsInserted(int index, int count)
{
    if (!lengthsKnown_)
        return;
    for (int i = index; i < index + count; ++i) {
        TSynEditStringRec& rec = lines_[static_cast<size_t>(i)];
        if (rec.Flags & slfExpandedLengthUnknown)
            ComputeExpansion(rec);
        CountLength(rec.ExpandedLength, 1);
    }
}

void TSynEditStringList::LengthsDeleting(int index, int count)
{
    if (!lengthsKnown_)
        return;
    if (count == Count()) {
        lengthsKnown_ = false;
        return;
    }
    for (int i = index; i < index + count; ++i)
        CountLength(lines_[static_cast<size_t>(i)].ExpandedLength, -1);
}

uint8_t TSynEditStringList::LineFlags(int index) const
{
    CheckIndex(index, Count() - 1);
    return lines_[static_cast<size_t>(index)].Flags;
}

void TSynEditStringList::SetTabWidth(int value)
{
    SettleRanges(true);
    if (value == tabWidth_)
        return;
    tabWidth_ = value;
    convertTabs_ = SelectTabConversion(value);
    lengthsKnown_ = false;
    for (TSynEditStringRec& rec : lines_) {
        rec.ExpandedLength = -1;
        rec.Flags = static_cast<uint8_t>((rec.Flags & ~slfHasNoTabs) | slfExpandedLengthUnknown);
    }
}

void TSynEditStringList::SetUpdateState(bool updating)
{
    if (updating) {
        if (OnChanging)
            OnChanging(this);
    } else if (OnChange) {
        OnChange(this);
    }
}

AnsiString TSynEditStringList::Text() const
{
    size_t size = 0;
    for (const TSynEditStringRec& rec : lines_)
        size += rec.Text.View().size() + 2;
    AnsiString text;
    if (size == 0)
        return text;
    text.reserve(size);
    for (const TSynEditStringRec& rec : lines_) {
        text += rec.Text.View();
        text += "\r\n";
    }
    text.resize(size - 2);
    return text;
}

AnsiString TSynEditStringList::SaveToBytes() const
{
    std::string_view lineEnd = LineEndFormat == lefLF ? "\n" : LineEndFormat == lefCR ? "\r" : "\r\n";
    AnsiString bytes;
    if (lines_.empty())
        return bytes;
    size_t size = 0;
    for (const TSynEditStringRec& rec : lines_)
        size += rec.Text.View().size() + lineEnd.size();
    bytes.reserve(size - lineEnd.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            bytes += lineEnd;
        bytes += lines_[i].Text.View();
    }
    return bytes;
}

void TSynEditStringList::SaveToStream(std::ostream& stream) const
{
    AnsiString bytes = SaveToBytes();
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
