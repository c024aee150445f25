#include "editor/SynEditRangeScan.h"

#include "editor/SynEditHighlighter.h"
#include "editor/SynEditTextBuffer.h"
#include "platform/system/SideBySide.h"

#include <algorithm>
#include <vector>

namespace {

// The fewest lines a span gets: fewer are scanned before a thread would have started.
constexpr int kLinesPerSpan = 32768;
constexpr unsigned kMostSpans = 8;

// One span's scan: its lines from First up to (not including) Stop got their ranges from
// Start; Stop is the span's end unless a line there needs the token scanner. Finish is the
// state after the line before Stop.
struct TSpan {
    int First = 0;
    int End = 0;  // one past the span's last line
    TSynEditRange Start = 0;
    int Stop = 0;
    TSynEditRange Finish = 0;
};

// How often a span looks whether it is asked to stop.
constexpr int kLinesPerStopLook = 4096;

void ScanSpan(TSynEditStringList& lines, const TSynCustomHighlighter& highlighter, TSpan& span,
              const std::atomic<bool>* stop)
{
    TSynEditRange range = span.Start;
    int i = span.First;
    for (; i < span.End; ++i) {
        if (stop && (i - span.First) % kLinesPerStopLook == 0 && stop->load(std::memory_order_relaxed))
            break;
        if (!highlighter.LineEndRange(lines.Line(i), range))
            break;
        lines.SetLineRange(i, range);
    }
    span.Stop = i;
    span.Finish = range;
}

}  // namespace

int ScanRangesSideBySide(TSynEditStringList& lines, const TSynCustomHighlighter& highlighter, int first, int last,
                         TSynEditRange& range, const std::atomic<bool>* stop)
{
    const int count = last - first + 1;
    const unsigned spans = SideBySideParts(size_t(std::max(0, count)), kLinesPerSpan, kMostSpans);
    if (spans < 2)
        return first;
    // The guess for where a span starts: state 0, in which the highlighters with the shortcut
    // start a text and end most lines. A wrong guess costs a rescan, never a wrong range.
    const TSynEditRange plain = 0;
    std::vector<TSpan> work(spans);
    for (unsigned k = 0; k < spans; ++k) {
        work[k].First = first + static_cast<int>(static_cast<long long>(count) * k / spans);
        work[k].End = first + static_cast<int>(static_cast<long long>(count) * (k + 1) / spans);
        work[k].Start = k == 0 ? range : plain;
    }
    // Each span writes the ranges of its own lines only, and nothing else changes the store
    // until all are done.
    RunSideBySide(spans, [&](unsigned k) { ScanSpan(lines, highlighter, work[k], stop); });
    range = work[0].Finish;
    if (work[0].Stop < work[0].End)
        return work[0].Stop;
    for (unsigned k = 1; k < spans; ++k) {
        TSpan& span = work[k];
        int i = span.First;
        if (range != span.Start) {
            // Scanned again from the true start until a line ends as guessed.
            for (; i < span.Stop; ++i) {
                if (stop && stop->load(std::memory_order_relaxed))
                    return i;
                const TSynEditRange guessed = lines.StoredLineRange(i);
                if (!highlighter.LineEndRange(lines.Line(i), range))
                    return i;
                lines.SetLineRange(i, range);
                if (range == guessed)
                    break;
            }
            if (i == span.Stop) {
                // No line agreed: Range is already the true state before Stop.
                if (span.Stop < span.End)
                    return span.Stop;
                continue;
            }
        }
        range = span.Finish;
        if (span.Stop < span.End)
            return span.Stop;
    }
    return last + 1;
}
