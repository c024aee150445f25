// Word wrap on the 50 MB script, one measurement per process; wrap_bench.sh runs them in
// turn with the reference and takes medians. Each prints one line "<seconds>" (load and wrap:
// "<seconds> lines <count>", the lines loaded, for the benchmark to check).
//   bench_editor_wrap load FILE    the reference: the file read into an editor
//   bench_editor_wrap wrap FILE    turning word wrap on for the loaded file (wrapping alone)
//   bench_editor_wrap paint FILE   one full repaint of a 60-row page with word wrap on,
//                                  through the real control in a window
//                                  (the median of 50 repaints)
#include "bench/editor/BenchWindow.h"
#include "editor/view/SynEditControl.h"
#include "platform/controls/Forms.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An editor window of 100 columns and 60 rows.
void SizeForAPage(TSynEdit& editor)
{
    editor.SetCharCell(8, 16);
    editor.SetClientSize(editor.GutterWidth() + 2 + 100 * 8, 60 * 16);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_editor_wrap load|wrap|paint FILE\n");
        return 2;
    }
    const std::string mode = argv[1], file = argv[2];
    if (mode == "load" || mode == "wrap") {
        auto start = std::chrono::steady_clock::now();
        TSynEdit editor;
        editor.Lines().LoadFromFile(file);
        if (mode == "load") {
            std::printf("%.6f lines %d\n", Seconds(start), editor.Lines().Count());
            return 0;
        }
        SizeForAPage(editor);
        start = std::chrono::steady_clock::now();
        editor.SetWordWrap(true);
        std::printf("%.6f lines %d\n", Seconds(start), editor.Lines().Count());
        return editor.DisplayLineCount() > editor.Lines().Count() ? 0 : 1;
    }
    if (mode == "paint") {
        TApplication app(argc, argv);
        TForm form(nullptr);
        auto* edit = new TSynEditControl(&form);
        edit->SetParent(&form);
        edit->Editor().Lines().LoadFromFile(file);
        const int rows = 60;
        form.SetBounds(0, 0, 1000, rows * edit->Editor().TextHeight() + 40);
        edit->SetBounds(0, 0, 960, rows * edit->Editor().TextHeight() + TSynEditControl::kScrollBarSize);
        edit->Editor().SetWordWrap(true);
        edit->Editor().SetTopLine(edit->Editor().DisplayLineCount() / 2);
        form.Show();
        if (!WaitExposed(edit->Handle()))
            return 1;
        QApplication::processEvents();
        std::vector<double> times;
        for (int i = 0; i < 50; ++i) {
            const auto start = std::chrono::steady_clock::now();
            edit->Handle()->repaint();
            times.push_back(Seconds(start));
        }
        std::nth_element(times.begin(), times.begin() + 25, times.end());
        std::printf("%.6f\n", times[25]);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
