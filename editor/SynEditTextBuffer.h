// The editor's line store: the text as line records that also cache what the painter and
// the highlighter ask for on every paint (the scanner state at the line's end, the length
// after tab expansion). A loaded text stays in large blocks that its lines point into, so
// loading costs no allocation per line; a line gets bytes of its own once it is edited.
// Lines are numbered from 0 here; the editor counts from 1.
#pragma once

#include "editor/SynEditMiscProcs.h"
#include "editor/SynEditTypes.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Strings.h"
#include "platform/text/TextFileEncoding.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <iosfwd>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

VESK_DECLARE_EXCEPTION(ESynEditStringList, Exception)

enum TSynLineEndFormat : uint8_t { lefCRLF, lefLF, lefCR };

enum TSynEditStringFlag : uint8_t {
    slfHasTabs = 1,
    slfHasNoTabs = 2,
    slfExpandedLengthUnknown = 4,
};

using TSynLinesChangeEvent = TMethodPtr<void(TObject* Sender, int Index, int Count)>;

// A line's bytes: a slice of one of the store's text blocks, or bytes of its own.
class TSynLineText {
public:
    TSynLineText() = default;
    ~TSynLineText() { Release(); }
    TSynLineText(TSynLineText&& other) noexcept;
    TSynLineText& operator=(TSynLineText&& other) noexcept;
    TSynLineText(const TSynLineText&) = delete;
    TSynLineText& operator=(const TSynLineText&) = delete;

    static TSynLineText Slice(const char* chars, size_t length);
    static TSynLineText Own(std::string_view text);

    std::string_view View() const { return {chars_, length_}; }
    bool IsSlice() const { return !owned_ && length_ > 0; }

private:
    void Release();

    const char* chars_ = "";
    uint32_t length_ = 0;
    bool owned_ = false;
};

struct TSynTextBlock;

class TSynEditStringList : public TStrings {
public:
    TSynEditStringList();
    ~TSynEditStringList() override;

    int Count() const override { return static_cast<int>(lines_.size()); }
    AnsiString Get(int index) const override;
    // The stored line itself, for readers of many lines that need no copy; empty outside the
    // store. It stays valid until the line changes.
    std::string_view Line(int index) const;
    void Put(int index, const AnsiString& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    int Add(const AnsiString& s) override;
    void AddStrings(const TStrings& source) override;
    void Insert(int index, const AnsiString& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    // The lines joined by CR LF, without a final line break.
    AnsiString Text() const override;

    int Capacity() const { return capacity_; }
    void SetCapacity(int value);

    void InsertLines(int index, int numLines);
    // Inserts the texts as lines at Index with one notice: a large insertion moves its
    // lines into the store instead of filling empty lines one at a time.
    void InsertStrings(int index, std::vector<AnsiString>&& texts);
    // Inserts at Index the lines that Text holds between its CR LF pairs (one line when
    // Lines is 1 and Text is empty), then Last, with one notice: Text is copied once into a
    // block that its lines point into, so a large insertion (an undone deletion of the whole
    // script) costs no allocation per line.
    void InsertText(int index, std::string_view text, int lines, AnsiString&& last);
    void DeleteLines(int index, int numLines);

    AnsiString ExpandedLine(int index);
    // The line with its tabs expanded, for readers of many lines: the stored line itself when
    // it has none, else its expansion written to Buffer. Valid until either changes.
    std::string_view ExpandedLineView(int index, AnsiString& buffer);
    int ExpandedLineLength(int index);
    int LongestLineLength();

    // The scanner state at the line's end. With OnScanRanges set, ranges are worked out when
    // first asked for: the store keeps how many leading lines have theirs right, and asks the
    // handler to scan on to the line wanted.
    TSynEditRange LineRange(int index) const;
    // The range last set for the line, whether or not it is known to be right: no scan is
    // asked for.
    TSynEditRange StoredLineRange(int index) const { return lines_[static_cast<size_t>(index)].Range; }
    // Sets a line's range; a cache of the scanner, not a change of the text, so no notice.
    void SetLineRange(int index, TSynEditRange range);
    int RangesKnown() const;
    void SetRangesKnown(int count);
    // Works out the ranges of the lines from RangesKnown() on, on a thread beside the caller:
    // Scan sets them from First (through SetLineRange and StoredLineRange only, and no
    // further once Stop is set) and answers the first line it did not set. Until it is done,
    // whoever reads a range past the known ones waits for it, and whatever changes a line
    // stops it first: only then is the store the caller's again. Without a thread to be had,
    // the ranges are worked out when asked for, as before.
    using TRangeScan = std::function<int(int first, const std::atomic<bool>& stop)>;
    void ScanRangesBeside(TRangeScan scan);
    // Waits for ranges being worked out beside the caller, asking them to stop first with
    // Stop, and keeps what was set.
    void SettleRanges(bool stop) const;
    uint8_t LineFlags(int index) const;

    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int value);

    TSynLineEndFormat LineEndFormat = lefCRLF;

    void LoadFromStream(std::istream& stream);
    // Takes the text as the store's block: its lines point into it without a copy.
    void LoadFromBytes(AnsiString&& bytes);
    void SaveToStream(std::ostream& stream) const;
    void LoadFromFile(const AnsiString& fileName) override;
    // As LoadFromFile, but a file saved as UTF-8 or UTF-16 is read as what it is and
    // converted to the code page; answers what the file was (its Text left empty).
    TDecodedText LoadFromTextFile(const AnsiString& fileName);
    // Replaces the file whole or leaves it untouched: the bytes go to a temporary file
    // that is renamed over the target.
    void SaveToFile(const AnsiString& fileName) const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;
    TNotifyEvent OnLinesCleared;
    TSynLinesChangeEvent OnLinesDeleted;
    TSynLinesChangeEvent OnLinesInserted;
    TSynLinesChangeEvent OnLinePut;
    // Asked to set the ranges of the lines from RangesKnown() to Index and to move
    // RangesKnown() past Index.
    TSynLinesChangeEvent OnScanRanges;

protected:
    void SetUpdateState(bool updating) override;

private:
    struct TSynEditStringRec {
        TSynLineText Text;
        TObject* Data = nullptr;
        TSynEditRange Range = NullRange;
        int32_t ExpandedLength = -1;
        uint8_t Flags = slfExpandedLengthUnknown;
    };

    void CheckIndex(int index, int last) const;
    void Grow(int needed);
    void InsertEmpty(int index, int count);
    void InsertItem(int index, std::string_view text);
    int AddLine(std::string_view text);
    void ComputeExpansion(TSynEditStringRec& rec) const;
    // Keeps the tally of lengths, once taken, in step with lines that come, go or change.
    void CountLength(int length, int change);
    void LengthsInserted(int index, int count);
    void LengthsDeleting(int index, int count);
    // Keeps RangesKnown() on the same lines when lines come or go before its end.
    void RangesInserted(int index, int count);
    void RangesDeleted(int index, int count);
    // Lines that stop pointing into the blocks; the blocks go with the last of them.
    void SlicesDropped(int first, int count);
    void ReplaceText(TSynEditStringRec& rec, std::string_view text);
    AnsiString SaveToBytes() const;
    // Makes the lines of the block's text, which they point into from now on.
    void LoadBlock(std::unique_ptr<TSynTextBlock> block);
    struct TLoadPart;
    // Makes the lines of one part of a text in their records, already in place.
    void MakeLines(TLoadPart& part);

    std::vector<TSynEditStringRec> lines_;
    std::vector<std::unique_ptr<TSynTextBlock>> blocks_;
    // The scan beside the caller, if one was started and not yet settled.
    mutable std::future<int> rangeScan_;
    mutable std::atomic<bool> rangeScanStop_ = false;
    int slices_ = 0;  // lines pointing into blocks_
    mutable int rangesKnown_ = 0;
    int capacity_ = 0;
    TConvertTabsProc convertTabs_;
    // How many lines have each expanded length, taken when the longest is first asked for:
    // a change then finds the longest again without a pass over every line. Lengths are
    // mostly short, so those are counted in an array and the rest in a map.
    static constexpr int kShortLengths = 4096;
    std::vector<int32_t> shortLengths_;
    std::map<int32_t, int32_t> longLengths_;
    int longest_ = 0;
    bool lengthsKnown_ = false;
    int tabWidth_ = 8;
};
