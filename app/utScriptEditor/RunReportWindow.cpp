#include "app/utScriptEditor/RunReportWindow.h"

#include "app/common/CurrentConnection.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "controls/containers/RzStatus.h"
#include "core/utCommon/MessageBoxes.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/DateTime.h"

#include <utility>

namespace {

// Pending messages are handled at most this often, the pace of a script page's fetch: the
// stop flag is still read before every row, and each pump repaints the row count and what
// else changed, which at a shorter interval took a quarter of an export's time.
constexpr uint32_t PumpIntervalMs = 100;

}  // namespace

TWindowRunReport::TWindowRunReport(TMainWindow& main, std::function<bool()> stopFlag, std::function<void(bool)> running,
                                   std::function<AnsiString()> stopCause)
    : main_(main), live_(&main), stopFlag_(std::move(stopFlag)), running_(std::move(running)),
      stopCause_(std::move(stopCause)), lastPump_(GetTickCount() - PumpIntervalMs)
{
}

void TWindowRunReport::OpenLogPage(const AnsiString& pageName)
{
    pageName_ = pageName;
    if (!live_.Alive())
        return;
    if (main_.FindPageByCaption(pageName) < 0)
        main_.OpenScriptPage(pageName, pageName, true);
    // A page that cannot be cleared still takes the run's lines.
    if (TfrmScriptEditor* page = LogPage()) {
        try {
            page->Lines()->Clear();
            page->ScriptEditor->meMessage->Lines()->Clear();
        } catch (const std::exception&) {
            // A log page going away has no lines left to clear.
        }
    }
}

TfrmScriptEditor* TWindowRunReport::LogPage() const
{
    if (pageName_.empty() || !live_.Alive())
        return nullptr;
    return main_.PageByCaption(pageName_);
}

void TWindowRunReport::Log(const AnsiString& line)
{
    if (TfrmScriptEditor* page = LogPage())
        page->Lines()->Add(line);
}

void TWindowRunReport::Memo(const AnsiString& line)
{
    if (TfrmScriptEditor* page = LogPage())
        page->ScriptEditor->meMessage->Lines()->Add(line);
}

void TWindowRunReport::Message(const AnsiString& text)
{
    if (!live_.Alive())
        return;
    main_.spMessage()->SetText(text);
}

void TWindowRunReport::RowCount(int64_t count)
{
    rowCount_ = count;
    countPending_ = true;
    if (!underWay_)
        ShowRowCount();
}

void TWindowRunReport::ShowRowCount()
{
    if (!std::exchange(countPending_, false) || !live_.Alive())
        return;
    main_.spDBRow()->SetText(IntToStr(rowCount_));
}

void TWindowRunReport::Progress(int percent)
{
    if (live_.Alive())
        main_.ObjectTree()->ProgressBar->SetPercent(percent);
}

void TWindowRunReport::Running(bool on)
{
    if (!on)
        ShowRowCount();
    underWay_ = on;
    if (!live_.Alive())
        return;
    // The run's rows went through the link outside the engine's calls, which alone tell
    // the window of a link that broke.
    if (!on)
        main_.Connection().TellLostLinks();
    if (on)
        main_.ObjectTree()->ProgressBar->Show();
    else
        main_.ObjectTree()->ProgressBar->Hide();
    if (running_)
        running_(on);
}

bool TWindowRunReport::StopRequested()
{
    // The tick count, read for every row, is the coarse clock: a precise one cost a twentieth
    // of an export's time on a virtual machine.
    const uint32_t now = GetTickCount();
    if (now - lastPump_ >= PumpIntervalMs) {
        lastPump_ = now;
        ShowRowCount();
        Application->ProcessMessages();
    }
    return !live_.Alive() || AppClosing || stopFlag_();
}

AnsiString TWindowRunReport::StopReason() const
{
    if (!live_.Alive() || AppClosing)
        return Ansi("程式正在關閉");
    return stopCause_ ? stopCause_() : AnsiString();
}

// The second button is the default: No, so that a hasty Enter does not run what the
// question warns of; Retry, so that a cause repaired meanwhile is met again.
bool TWindowRunReport::Ask(const AnsiString& caption, const AnsiString& text) { return AskYesNo(caption, text, 1); }

int TWindowRunReport::Retry(const AnsiString& caption, const AnsiString& text)
{
    return AskAbortRetryIgnore(caption, text, 1);
}

void TWindowRunReport::Error(const AnsiString& caption, const AnsiString& text) { ErrorBox(caption, text); }

TWindowRunReport TreeRunReport(TMainWindow& main)
{
    TLiveReference live(&main);
    TfraObjectList* tree = main.ObjectTree();
    return TWindowRunReport(
        main, [tree] { return tree->StopFlag; },
        [&main, live, tree](bool on) {
            if (!live.Alive())
                return;
            tree->tbStop->SetEnabled(on);
            if (on) {
                // Every run starts unstopped, with the counts of the last one gone.
                tree->StopFlag = false;
                main.spDBRow()->SetText("");
            }
        });
}
