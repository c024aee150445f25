// Painting the editor control with the script page's SQL highlighter on the 50 MB script, one measurement per process, through the
// real control in a window; paint_bench.sh runs them in turn with the reference
// (bench_editor_wrap load) and takes medians. Each prints one line "<seconds>" (open:
// "<seconds> lines <count>", the lines loaded, for the benchmark to check).
//   bench_editor_paint read FILE           the file read as cat reads it: the floor of an
//                                          open, timed in its process as the opens are
//   bench_editor_paint open FILE           the file loaded into a control whose new window
//                                          is shown, until its first screen is painted
//   bench_editor_paint page FILE           the same into a window already on the screen, as
//                                          the navigator opens a script into a new page
//   bench_editor_paint repaint FILE [wrap] one full repaint of a 60-row page in the middle of
//                                          the file (the median of 50), word wrap on or off
//   bench_editor_paint jump FILE           ctrl+end to the last line and its paint (median of 21)
//   bench_editor_paint end FILE            the first ctrl+end right after the first screen is
//                                          painted, with its paint: what scrolling to the end of
//                                          a freshly opened script waits for
//   bench_editor_paint show FILE           the page left open with the file, the caret in
//                                          the editor, for a look at it (a screenshot, keys
//                                          sent to it, its processor time at rest); no figure
#include "editor/SynEditKeyCmds.h"
#include "editor/SynHighlighterSQL.h"
#include "bench/editor/BenchWindow.h"
#include "editor/view/SynEditControl.h"
#include "platform/controls/Forms.h"

#include <QApplication>

#include <fcntl.h>
#include <unistd.h>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

constexpr int kRows = 60;

// A form with an editor control of 60 text rows and the SQL highlighter with the colours
// the script page gives it, the file loaded.
// With SHOWN, the control goes into that form, already on the screen, as a new script page
// goes into the main window.
struct TPage {
    std::unique_ptr<TForm> ownForm;
    TForm& form;
    TSynEditControl* edit;
    TSynSQLSyn* sql;

    explicit TPage(const std::string& file, TForm* shown = nullptr)
        : ownForm(shown ? nullptr : std::make_unique<TForm>(nullptr)), form(shown ? *shown : *ownForm),
          edit(new TSynEditControl(&form)), sql(new TSynSQLSyn(&form))
    {
        sql->CommentAttri->SetForeground(clGreen);
        sql->KeyAttri->SetForeground(clPurple);
        sql->NumberAttri->SetForeground(clHotLight);
        sql->StringAttri->SetForeground(clTeal);
        sql->SymbolAttri->SetForeground(clRed);
        sql->TableNameAttri->SetForeground(clNavy);
        sql->TableNameAttri->SetStyle(synStyleBold);
        edit->Editor().SetHighlighter(sql);
        edit->SetParent(&form);
        // As the navigator opens a script: the file's encoding is looked at too.
        edit->Editor().Lines().LoadFromTextFile(file);
        const int h = edit->Editor().TextHeight();
        form.SetBounds(0, 0, 1000, kRows * h + 40);
        edit->SetBounds(0, 0, 960, kRows * h + TSynEditControl::kScrollBarSize);
    }
    void Paint() { edit->Handle()->repaint(); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_editor_paint read|open|page|repaint|jump|end|show FILE [wrap]\n");
        return 2;
    }
    const std::string mode = argv[1], file = argv[2];
    TApplication app(argc, argv);
    if (mode == "read") {
        // The floor of any open, timed as the opens are: the file read, in this process.
        const auto start = std::chrono::steady_clock::now();
        // As cat reads it: through one buffer of 128 KB, every byte passing once.
        const int fd = ::open(file.c_str(), O_RDONLY);
        if (fd < 0)
            return 1;
        std::vector<char> buffer(128 * 1024);
        size_t size = 0;
        for (ssize_t got = 1; got > 0; size += static_cast<size_t>(got))
            if ((got = ::read(fd, buffer.data(), buffer.size())) < 0)
                return 1;
        ::close(fd);
        const double seconds = Seconds(start);
        std::printf("%.6f bytes %zu\n", seconds, size);
        return 0;
    }
    if (mode == "open") {
        const auto start = std::chrono::steady_clock::now();
        TPage page(file);
        page.form.Show();
        // Exposing the new window paints it: a repaint after that would count a second paint.
        if (!WaitPainted(page.edit->Handle()))
            return 1;
        std::printf("%.6f lines %d\n", Seconds(start), page.edit->Editor().Lines().Count());
        return 0;
    }
    if (mode == "page") {
        TForm shown(nullptr);
        shown.SetBounds(0, 0, 1000, 1000);
        shown.Show();
        if (!WaitExposed(shown.Handle()))
            return 1;
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        TPage page(file, &shown);
        if (!page.edit->Handle()->isVisible())
            return 1;
        page.Paint();
        std::printf("%.6f lines %d\n", Seconds(start), page.edit->Editor().Lines().Count());
        return 0;
    }
    TPage page(file);
    page.form.Show();
    if (!WaitExposed(page.edit->Handle()))
        return 1;
    page.Paint();
    if (mode == "show") {
        page.edit->Handle()->setFocus();
        return QApplication::exec();
    }
    TSynEdit& e = page.edit->Editor();
    if (mode == "end") {
        const auto start = std::chrono::steady_clock::now();
        e.CommandProcessor(ecEditorBottom, 0, nullptr);
        page.Paint();
        const double seconds = Seconds(start);
        if (e.CaretY() != e.Lines().Count() || e.TopLine() <= 1)
            return 1;
        std::printf("%.6f\n", seconds);
        return 0;
    }
    QApplication::processEvents();
    std::vector<double> times;
    if (mode == "repaint") {
        if (argc > 3 && std::string(argv[3]) == "wrap")
            e.SetWordWrap(true);
        e.SetTopLine(e.DisplayLineCount() / 2);
        for (int i = 0; i < 50; ++i) {
            const auto start = std::chrono::steady_clock::now();
            page.Paint();
            times.push_back(Seconds(start));
        }
    } else if (mode == "jump") {
        for (int i = 0; i < 21; ++i) {
            e.CommandProcessor(ecEditorTop, 0, nullptr);
            page.Paint();
            const auto start = std::chrono::steady_clock::now();
            e.CommandProcessor(ecEditorBottom, 0, nullptr);
            page.Paint();
            times.push_back(Seconds(start));
        }
        if (e.CaretY() != e.Lines().Count())
            return 1;
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    std::printf("%.6f\n", Median(times));
    return 0;
}
