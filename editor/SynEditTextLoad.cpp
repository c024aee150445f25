// Loading a line store from bytes: the text is cut into parts at line feeds, and each part's
// lines are counted and then made on a thread of their own, straight into their place.
#include "editor/SynEditTextBuffer.h"

#include "editor/SynEditTextBlock.h"
#include "editor/SynEditUpdateBracket.h"
#include "platform/data/PodBuffer.h"
#include "platform/system/SideBySide.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <istream>

namespace {

// Parts of a text whose lines are made side by side: enough lines each that a thread is
// worth starting.
constexpr size_t kBytesPerPart = size_t(4) << 20;
constexpr unsigned kMostParts = 4;

// The first CR, LF or tab at or after P, or End: the line's end, and whether its length on
// the screen differs from its length in bytes, found in the same look.
// Inlined: it runs once a line, and a call per line is a good part of a load's split.
[[gnu::always_inline]] inline const char* NextLineBreakOrTab(const char* p, const char* end)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), tab = _mm_set1_epi8('\t');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int found = _mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)), _mm_cmpeq_epi8(bytes, tab)));
        if (found)
            return p + __builtin_ctz(static_cast<unsigned>(found));
    }
#endif
    while (p < end && *p != '\r' && *p != '\n' && *p != '\t')
        ++p;
    return p;
}

// The CR bytes from P to End that no LF follows (the last byte of the text is followed by
// none), sixteen bytes looked at a time.
size_t CountLoneCRs(const char* p, const char* end)
{
    size_t count = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p > 16; p += 16) {
        const unsigned crs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), cr)));
        const unsigned lfsAfter = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), lf)));
        count += static_cast<size_t>(__builtin_popcount(crs & ~lfsAfter));
    }
#endif
    for (; p < end; ++p)
        count += *p == '\r' && (p + 1 == end || p[1] != '\n') ? 1 : 0;
    return count;
}

}  // namespace

// One part of a text being loaded, from a line's start to just after a line feed (the last
// part: to the text's end), and what making its lines found.
struct TSynEditStringList::TLoadPart {
    const char* Begin = nullptr;
    const char* End = nullptr;
    size_t First = 0;  // the index of its first line
    size_t Lines = 0;
    int Slices = 0;
    bool SawCR = false;
    bool SawLF = false;
    std::vector<int32_t> ShortLengths;
    std::map<int32_t, int32_t> LongLengths;
    int Longest = 0;
};

void TSynEditStringList::LoadFromBytes(AnsiString&& bytes) { LoadBlock(std::make_unique<TSynTextBlock>(std::move(bytes))); }

void TSynEditStringList::MakeLines(TLoadPart& part)
{
    // The tally of lengths is taken in the same pass: the first paint asks for the longest
    // line, and a pass of its own would look at every line again.
    part.ShortLengths.assign(kShortLengths, 0);
    const char* const end = part.End;
    const char* p = part.Begin;
    TSynEditStringRec* rec = lines_.data() + part.First;
    while (p < end) {
        const char* lineEnd = NextLineBreakOrTab(p, end);
        bool tabs = false;
        while (lineEnd < end && *lineEnd == '\t') {
            tabs = true;
            lineEnd = NextLineBreakOrTab(lineEnd + 1, end);
        }
        rec->Text = TSynLineText::Slice(p, static_cast<size_t>(lineEnd - p));
        part.Slices += rec->Text.IsSlice() ? 1 : 0;
        if (tabs) {
            ComputeExpansion(*rec);
        } else {
            rec->ExpandedLength = static_cast<int32_t>(lineEnd - p);
            rec->Flags = slfHasNoTabs;
        }
        if (rec->ExpandedLength < kShortLengths)
            ++part.ShortLengths[static_cast<size_t>(rec->ExpandedLength)];
        else
            ++part.LongLengths[rec->ExpandedLength];
        part.Longest = std::max(part.Longest, static_cast<int>(rec->ExpandedLength));
        ++rec;
        if (lineEnd == end)
            break;
        if (*lineEnd == '\r') {
            part.SawCR = true;
            p = lineEnd + 1;
            if (p < end && *p == '\n') {
                part.SawLF = true;
                ++p;
            }
        } else {
            part.SawLF = true;
            p = lineEnd + 1;
        }
    }
}

void TSynEditStringList::LoadBlock(std::unique_ptr<TSynTextBlock> block)
{
    const char* const begin = block->Data;
    const char* const end = begin + block->Size;
    // The parts are cut just after a line feed, which no CR LF pair and no double-byte
    // character spans; each counts its line breaks (an LF, or a CR without an LF after it)
    // and a last line without one.
    const unsigned count = SideBySideParts(block->Size, kBytesPerPart, kMostParts);
    std::vector<TLoadPart> parts(count);
    const char* from = begin;
    for (unsigned k = 0; k < count; ++k) {
        const char* to = k + 1 < count ? begin + block->Size * (k + 1) / count : end;
        if (to < from)
            to = from;
        if (to < end && k + 1 < count) {
            const void* lf = std::memchr(to, '\n', static_cast<size_t>(end - to));
            to = lf ? static_cast<const char*>(lf) + 1 : end;
        }
        parts[k].Begin = from;
        parts[k].End = to;
        from = to;
    }
    RunSideBySide(count, [&parts](unsigned k) {
        TLoadPart& part = parts[k];
        if (part.End == part.Begin)
            return;
        part.Lines = CountLineFeeds(part.Begin, part.End) + CountLoneCRs(part.Begin, part.End) +
                     (part.End[-1] != '\r' && part.End[-1] != '\n' ? 1 : 0);
    });
    size_t total = 0;
    for (TLoadPart& part : parts) {
        part.First = total;
        total += part.Lines;
    }
    // A text that ends with a line break shows an empty line after it.
    const bool emptyLast = end > begin && (end[-1] == '\r' || end[-1] == '\n');
    total += emptyLast ? 1 : 0;

    bool sawCR = false, sawLF = false;
    {
        TUpdateBracket bracket(*this);
        Clear();
        // Every record made at once, its pages cleared by the system side by side first.
        lines_.reserve(total);
        AdviseHugePages(lines_.data(), lines_.capacity() * sizeof(TSynEditStringRec));
        PrepareSideBySide(lines_.data(), lines_.capacity() * sizeof(TSynEditStringRec));
        lines_.resize(total);
        RunSideBySide(count, [this, &parts](unsigned k) { MakeLines(parts[k]); });
        shortLengths_.assign(kShortLengths, 0);
        longLengths_.clear();
        longest_ = 0;
        for (const TLoadPart& part : parts) {
            slices_ += part.Slices;
            sawCR = sawCR || part.SawCR;
            sawLF = sawLF || part.SawLF;
            for (size_t length = 0; length < part.ShortLengths.size(); ++length)
                shortLengths_[length] += part.ShortLengths[length];
            for (const auto& [length, lines] : part.LongLengths)
                longLengths_[length] += lines;
            longest_ = std::max(longest_, part.Longest);
        }
        if (emptyLast) {
            TSynEditStringRec& rec = lines_.back();
            rec.ExpandedLength = 0;
            rec.Flags = slfHasNoTabs;
            ++shortLengths_[0];
        }
        lengthsKnown_ = true;
        capacity_ = static_cast<int>(lines_.capacity());
        if (slices_ > 0)
            blocks_.push_back(std::move(block));
        if (!lines_.empty() && OnLinesInserted)
            OnLinesInserted(this, 0, Count());
    }
    if (sawCR && !sawLF)
        LineEndFormat = lefCR;
    else if (sawLF && !sawCR)
        LineEndFormat = lefLF;
    else
        LineEndFormat = lefCRLF;
}

void TSynEditStringList::LoadFromStream(std::istream& stream)
{
    // The whole text is read into one buffer that becomes the lines' block: sized once when
    // the stream can tell its length, grown by doubling otherwise.
    std::streambuf& buf = *stream.rdbuf();
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : -1;
    stream.clear();
    stream.seekg(0);
    stream.clear();
    AnsiString bytes;
    size_t filled = 0;
    bytes.resize(size > 0 ? static_cast<size_t>(size) + 1 : 4096);
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const std::streamsize n = buf.sgetn(bytes.data() + filled, static_cast<std::streamsize>(bytes.size() - filled));
        if (n <= 0)
            break;
        filled += static_cast<size_t>(n);
    }
    bytes.resize(filled);
    LoadFromBytes(std::move(bytes));
}

