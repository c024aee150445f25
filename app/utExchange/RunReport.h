// What a long data run (table export, table import) tells its windows: the log page's
// editor and message memo, the status panes spMessage and spDBRow, the object tree's
// progress bar and Stop button, an error box; and what it asks them: whether the user has
// pressed Stop, and the run's questions. The main window implements it over its controls
// and message boxes; tests record it and answer for the user.
#pragma once

#include "platform/system/Dialogs.h"  // the answers' IDs
#include "platform/text/System.h"

#include <cstdint>

class TRunReport {
public:
    virtual ~TRunReport() = default;
    virtual void Log(const AnsiString& line) = 0;    // the log page's editor
    virtual void Memo(const AnsiString& line) = 0;   // the log page's message memo
    virtual void Message(const AnsiString& text) = 0;  // spMessage
    virtual void RowCount(int64_t count) = 0;          // spDBRow
    virtual void Progress(int percent) = 0;
    // Progress bar shown and Stop enabled for the time of a run.
    virtual void Running(bool on) = 0;
    // Handles pending messages and answers the stop flag; called once per row.
    virtual bool StopRequested() = 0;
    // Why the run was told to stop, when it was not the user's Stop (a window closed);
    // empty otherwise.
    virtual AnsiString StopReason() const { return {}; }
    // A question that lets the run go on or not: True for Yes; No is the default answer.
    virtual bool Ask(const AnsiString& caption, const AnsiString& text) = 0;
    // A statement failed: IDABORT, IDRETRY (the default) or IDIGNORE.
    virtual int Retry(const AnsiString& caption, const AnsiString& text) = 0;
    // A failure that ends the run.
    virtual void Error(const AnsiString& caption, const AnsiString& text) = 0;
};
