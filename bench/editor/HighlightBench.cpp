// Opening and highlighting a large script, as the editor does when a highlighter is
// attached: load the file into the line store, then scan the highlighter's range of every
// line. One step per process, so that a script can time whole processes:
//   bench_editor_highlight generate FILE    writes the generated 50 MB script
//   bench_editor_highlight load FILE        loads it
//   bench_editor_highlight highlight FILE   loads it and scans every line's range
#include "BenchScript.h"

#include "editor/SynEditTextBuffer.h"
#include "editor/SynHighlighterSQL.h"
#include "platform/text/FileBytes.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_editor_highlight generate|load|highlight FILE\n");
        return 2;
    }
    const std::string mode = argv[1], file = argv[2];
    if (mode == "generate") {
        WriteFileBytes(file, MakeScript());
        return 0;
    }
    TSynEditStringList list;
    list.LoadFromFile(file);
    if (mode == "highlight") {
        TSynSQLSyn syn;
        list.BeginUpdate();
        syn.ResetRange();
        for (int i = 0; i < list.Count(); ++i) {
            syn.SetLine(list.Get(i), i);
            syn.NextToEol();
            list.SetLineRange(i, syn.GetRange());
        }
        list.EndUpdate();
    }
    std::printf("%d lines\n", list.Count());
    return 0;
}
