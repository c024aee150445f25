// The line store's cache of the highlighter's ranges, and the scan beside the caller that
// works them out for a large text just loaded.
#include "editor/SynEditTextBuffer.h"

#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>

TEST(SynEditStringList, FreshLinesAreUnscannedAndPutKeepsTheRange)
{
    TSynEditStringList list;
    list.Add("a");
    EXPECT_EQ(list.LineRange(0), NullRange);
    list.SetLineRange(0, 2);
    list.Put(0, "b");
    EXPECT_EQ(list.LineRange(0), 2);
    list.InsertLines(0, 1);
    EXPECT_EQ(list.LineRange(0), NullRange);
    EXPECT_EQ(list.LineRange(1), 2);
}

namespace {

// Counts the store's requests to scan ranges, setting none.
class TScanLog : public TObject {
public:
    explicit TScanLog(TSynEditStringList& list) { list.OnScanRanges = TSynLinesChangeEvent(this, &TScanLog::Scan); }
    int Asked = 0;

private:
    void Scan(TObject*, int, int) { ++Asked; }
};

// A scan beside the caller that sets the range of its first line and then waits until it is
// asked to stop (a minute at most, so that a store that never asks fails instead of hanging).
TSynEditStringList::TRangeScan WaitingScan(TSynEditStringList& list, std::atomic<bool>& stopped)
{
    return [&list, &stopped](int first, const std::atomic<bool>& stop) {
        list.SetLineRange(first, 7);
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped = stop.load();
        return first + 1;
    };
}

}  // namespace

// Whatever changes the lines first stops a scan running beside the caller and waits for it:
// the scan reads the lines and writes their ranges, so neither may move under it. What it set
// up to its answer stays known.
TEST(SynEditStringList, EveryChangeStopsARangeScanBesideItFirst)
{
    using TList = std::unique_ptr<TSynEditStringList>;
    const std::pair<const char*, std::function<void(TList&)>> changes[] = {
        {"Put", [](TList& l) { l->Put(3, Ansi("許功蓋")); }},
        {"PutObject", [](TList& l) { l->PutObject(3, nullptr); }},
        {"Add", [](TList& l) { l->Add(""); }},
        {"Insert", [](TList& l) { l->Insert(0, "x"); }},
        {"InsertLines", [](TList& l) { l->InsertLines(5, 2); }},
        {"InsertText", [](TList& l) { l->InsertText(1, "a\r\n", 1, "c"); }},
        {"InsertStrings", [](TList& l) { l->InsertStrings(1, {"a", "b"}); }},
        {"Delete", [](TList& l) { l->Delete(0); }},
        {"DeleteLines", [](TList& l) { l->DeleteLines(2, 100); }},
        {"Exchange", [](TList& l) { l->Exchange(1, 6); }},
        {"Clear", [](TList& l) { l->Clear(); }},
        {"LoadFromBytes", [](TList& l) { l->LoadFromBytes("a\r\nb"); }},
        {"SetCapacity", [](TList& l) { l->SetCapacity(1000); }},
        {"SetTabWidth", [](TList& l) { l->SetTabWidth(3); }},
        {"SetRangesKnown", [](TList& l) { l->SetRangesKnown(1); }},
        {"ScanRangesBeside",
         [](TList& l) { l->ScanRangesBeside([](int first, const std::atomic<bool>&) { return first; }); }},
        {"the store's end", [](TList& l) { l.reset(); }},
    };
    for (const auto& [name, change] : changes) {
        auto list = std::make_unique<TSynEditStringList>();
        list->LoadFromBytes("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh");
        list->SetRangesKnown(2);
        std::atomic<bool> stopped = false;
        list->ScanRangesBeside(WaitingScan(*list, stopped));
        change(list);
        EXPECT_TRUE(stopped) << name << " changed the lines under a running scan";
    }
    // Stopped, the scan's answer holds: the line it set is known, the rest are not.
    TSynEditStringList list;
    TScanLog log(list);
    list.LoadFromBytes("a\r\nb\r\nc");
    std::atomic<bool> stopped = false;
    list.ScanRangesBeside(WaitingScan(list, stopped));
    list.SettleRanges(true);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(list.RangesKnown(), 1);
    EXPECT_EQ(list.LineRange(0), 7);
    EXPECT_EQ(log.Asked, 0);
    list.LineRange(1);
    EXPECT_EQ(log.Asked, 1) << "a line past the scan's answer is asked for as before";
}

// A read of a range past the known ones waits for the scan and takes what it set, asking for
// no scan of its own; a scan that fails leaves the lines to be asked for.
TEST(SynEditStringList, AReadPastTheKnownRangesWaitsForTheScanBesideIt)
{
    TSynEditStringList list;
    TScanLog log(list);
    list.LoadFromBytes("a\r\n\r\n" + std::string(70000, 'x') + "\r\n" + Ansi("許功蓋"));
    list.ScanRangesBeside([&list](int first, const std::atomic<bool>&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = first; i < list.Count(); ++i)
            list.SetLineRange(i, 3);
        return list.Count();
    });
    EXPECT_EQ(list.Line(2).size(), 70000u) << "the text is read while the scan runs";
    EXPECT_EQ(list.LineRange(list.Count() - 1), 3);
    EXPECT_EQ(list.RangesKnown(), list.Count());
    EXPECT_EQ(log.Asked, 0);

    list.SetRangesKnown(0);
    list.ScanRangesBeside([](int, const std::atomic<bool>&) -> int { throw std::bad_alloc(); });
    list.LineRange(3);
    EXPECT_EQ(log.Asked, 1);
    EXPECT_EQ(list.RangesKnown(), 0);
    list.ScanRangesBeside([](int first, const std::atomic<bool>&) { return first + 1; });
    EXPECT_EQ(list.RangesKnown(), 1);
}
