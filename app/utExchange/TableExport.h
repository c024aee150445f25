// The table export run: rows of a source into one file of one layout, reporting on the
// run's log page, status panes and progress bar through a TRunReport. The window supplies
// the file, the kind, the table and a way to open the rows; the run owns the rest.
#pragma once

#include "app/utExchange/ExportSources.h"
#include "app/utExchange/RunReport.h"
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/text/DateTime.h"

#include <functional>

struct TExportRequest {
    AnsiString fileName;   // completed with the kind's extension
    AnsiString extension;  // the kind: ".txt", ".csv", ".sql" or ""
    AnsiString target;     // the table the statements insert into, spelt (ExportTarget)
    TExportDialect dialect;
    TIdentifierRules names{};  // how the statements spell the columns
};

// The file and kind of an export from the name typed in its dialog and the dialog's filter:
// the typed extension wins (FileKind), a name without one gets the filter's. Both exports,
// the table's and a result's, name their file through this.
void NameExportFile(TExportRequest& request, const AnsiString& typed, int filterIndex);

struct TExportOutcome {
    bool completed = false;  // every row written
    bool stopped = false;
    int64_t rows = 0;        // whole lines of rows in the file
    int64_t lossyValues = 0; // texts written with "?" for characters outside code page 950
};

// Opens the rows; raises with the database's message when it cannot.
using TOpenRows = std::function<std::unique_ptr<TExportSource>()>;

TExportOutcome RunTableExport(const TExportRequest& request, const TOpenRows& openRows, TRunReport& report);

// Times on log pages: "yyyy/MM/dd hh:mm:ss".
AnsiString LogTime(TDateTime at);
// The seconds between two tick counts, in their shortest decimal form ("2.5").
AnsiString ElapsedSeconds(uint32_t startTicks, uint32_t endTicks);
