// Opening and highlighting a large script: loads a generated 50 MB SQL script into the
// line store and scans the highlighter's range of every line, as the editor does when a
// highlighter is attached. Goal: the scan costs at most 3 times the load, and load plus
// scan run at 100 MB/s or faster on one core.
#include "editor/SynEditTextBuffer.h"
#include "editor/SynHighlighterSQL.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"
#include "bench/editor/BenchScript.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    char dir[] = "/tmp/bench-editor-XXXXXX";
    if (!::mkdtemp(dir))
        return 1;
    const std::string file = std::string(dir) + "/big.sql";
    const std::string script = MakeScript();
    WriteFileBytes(file, script);
    const double mb = static_cast<double>(script.size()) / (1024 * 1024);

    double bestLoad = 1e9, bestScan = 1e9;
    int lines = 0;
    for (int round = 0; round < 3; ++round) {
        TSynEditStringList list;
        auto start = std::chrono::steady_clock::now();
        list.LoadFromFile(file);
        bestLoad = std::min(bestLoad, Seconds(start));

        TSynSQLSyn syn;
        start = std::chrono::steady_clock::now();
        list.BeginUpdate();
        syn.ResetRange();
        for (int i = 0; i < list.Count(); ++i) {
            syn.SetLine(list.Get(i), i);
            syn.NextToEol();
            list.SetLineRange(i, syn.GetRange());
        }
        list.EndUpdate();
        bestScan = std::min(bestScan, Seconds(start));
        lines = list.Count();
    }
    std::remove(file.c_str());
    ::rmdir(dir);

    const double total = bestLoad + bestScan;
    std::printf("script: %.1f MB, %d lines\n", mb, lines);
    std::printf("load:   %.3f s (%.0f MB/s)\n", bestLoad, mb / bestLoad);
    std::printf("scan:   %.3f s (%.0f MB/s)\n", bestScan, mb / bestScan);
    std::printf("scan/load ratio: %.2f (goal <= 3)\n", bestScan / bestLoad);
    std::printf("load+scan: %.0f MB/s (goal >= 100)\n", mb / total);
    return bestScan <= 3 * bestLoad && mb / total >= 100 ? 0 : 2;
}
