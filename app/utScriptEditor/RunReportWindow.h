// A long data run's report over the main window's controls: its log page, the status panes
// spMessage and spDBRow, and the object tree's progress bar. The log page is looked up by
// its caption for every line, so a page the user closes during the run only loses the lines
// after it. The report outlives neither the main window nor the run's own controls: once the
// window is gone it writes nothing and answers that the run must stop.
#pragma once

#include "app/utExchange/RunReport.h"
#include "platform/classes/LiveReference.h"

#include <cstdint>
#include <functional>

class TMainWindow;
class TfrmScriptEditor;

class TWindowRunReport : public TRunReport {
public:
    // StopFlag answers whether the user has asked the run to end, or another cause that
    // StopCause then names; Running puts the run's own controls (besides the progress bar)
    // into and out of their running state.
    TWindowRunReport(TMainWindow& main, std::function<bool()> stopFlag, std::function<void(bool)> running,
                     std::function<AnsiString()> stopCause = {});

    // Opens the log page named PageName, or reuses the open one, and clears it.
    void OpenLogPage(const AnsiString& pageName);

    void Log(const AnsiString& line) override;
    void Memo(const AnsiString& line) override;
    void Message(const AnsiString& text) override;
    void RowCount(int64_t count) override;
    void Progress(int percent) override;
    void Running(bool on) override;
    bool StopRequested() override;
    AnsiString StopReason() const override;
    bool Ask(const AnsiString& caption, const AnsiString& text) override;
    int Retry(const AnsiString& caption, const AnsiString& text) override;
    void Error(const AnsiString& caption, const AnsiString& text) override;

private:
    TfrmScriptEditor* LogPage() const;
    // The row count goes to its pane when the window can show it, at a pump or at the end of
    // the run: setting the pane's text for every row cost more than writing the row.
    void ShowRowCount();
    TMainWindow& main_;
    TLiveReference live_;
    std::function<bool()> stopFlag_;
    std::function<void(bool)> running_;
    std::function<AnsiString()> stopCause_;
    AnsiString pageName_;
    uint32_t lastPump_;
    bool underWay_ = false;  // between Running(true) and Running(false)
    bool countPending_ = false;
    int64_t rowCount_ = 0;
};

// The report of the tree's runs (table export and import): Stop is the tree's Stop command,
// enabled for the time of the run, and the program's closing.
TWindowRunReport TreeRunReport(TMainWindow& main);
