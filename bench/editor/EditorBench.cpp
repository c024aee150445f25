// One measurement of the editor control per process, so that every figure is taken in a
// fresh process as the user meets it; editor_bench.sh runs them in turn with the reference
// and takes medians. Each prints one line "<seconds> <peak resident bytes> lines <count>",
// the count of lines held at the end, for the benchmark to check that the work was done.
//   bench_editor generate FILE   writes the generated 50 MB script
//   bench_editor load FILE       the reference: the file read into a line store
//   bench_editor control FILE    the file loaded into an editor control
//   bench_editor typing FILE     1,000 characters typed in the middle, then all undone;
//                                seconds per keystroke (typing and undo together)
//   bench_editor selectall FILE  select all, delete, undo on the loaded control
//   bench_editor inserts N       N lines inserted one at a time at the end of a line store
#include "bench/editor/BenchScript.h"
#include "editor/SynEdit.h"
#include "editor/SynEditTextBuffer.h"
#include "platform/text/FileBytes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The peak resident size of the whole process (VmHWM), in bytes.
long PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6) * 1024;
    return 0;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Report(double seconds, int lines)
{
    std::printf("%.6f %ld lines %d\n", seconds, PeakResidentBytes(), lines);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_editor generate|load|control|typing|selectall FILE | inserts N\n");
        return 2;
    }
    const std::string mode = argv[1], file = argv[2];
    if (mode == "generate") {
        WriteFileBytes(file, MakeScript());
        return 0;
    }
    if (mode == "inserts") {
        const int count = std::atoi(argv[2]);
        TSynEditStringList list;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            list.InsertLines(list.Count(), 1);
        return Report(Seconds(start), list.Count());
    }
    if (mode == "load") {
        auto start = std::chrono::steady_clock::now();
        TSynEditStringList list;
        list.LoadFromFile(file);
        return Report(Seconds(start), list.Count());
    }
    auto start = std::chrono::steady_clock::now();
    TSynEdit editor;
    editor.Lines().LoadFromFile(file);
    const double load = Seconds(start);
    if (mode == "control")
        return Report(load, editor.Lines().Count());
    if (mode == "typing") {
        constexpr int kKeys = 1000;
        editor.SetCaretXY({10, editor.Lines().Count() / 2});
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kKeys; ++i)
            editor.CommandProcessor(ecChar, static_cast<char>('a' + i % 26), nullptr);
        while (editor.CanUndo())
            editor.Undo();
        return Report(Seconds(start) / kKeys, editor.Lines().Count());
    }
    if (mode == "selectall") {
        const size_t before = editor.Text().size();
        start = std::chrono::steady_clock::now();
        editor.CommandProcessor(ecSelectAll, 0, nullptr);
        editor.CommandProcessor(ecDeleteChar, 0, nullptr);
        editor.CommandProcessor(ecUndo, 0, nullptr);
        const double seconds = Seconds(start);
        if (editor.Text().size() != before) {
            std::fprintf(stderr, "undo did not restore the text\n");
            return 1;
        }
        return Report(seconds, editor.Lines().Count());
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
