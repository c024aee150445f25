// Exports a table to a file, or imports a file into a table, through the ADO engine and the
// exchange runs, as the navigator does it, with a report that shows nothing. DB is a SQLite
// file, an ADO link ("Provider=MSDASQL.1;Driver={...};...") to a server, or "BDE:" and a
// SQLite file, reached through a BDE alias of the file (import only).
//   bench_exchange export DB TABLE FILE KIND     (KIND: .txt .csv .sql)
//   bench_exchange import DB TABLE FILE KIND [ignore]
// A failing line of an import is answered Abort (or Ignore): a benchmark never waits for an
// answer, and the box's default, Retry, would ask for ever.
#include "app/utExchange/TableExport.h"
#include "app/utExchange/TableImport.h"

#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/bde/DBTables.h"
#include "platform/system/Dialogs.h"
#include "platform/text/FileBytes.h"

#include <cstdio>
#include <cstring>

namespace {

class TQuietReport : public TRunReport {
public:
    void Log(const AnsiString& line) override { lastLog = line; }
    void Memo(const AnsiString&) override {}
    void Message(const AnsiString&) override {}
    void RowCount(int64_t) override {}
    void Progress(int) override {}
    void Running(bool) override {}
    bool StopRequested() override { return false; }
    bool Ask(const AnsiString&, const AnsiString&) override { return false; }
    int Retry(const AnsiString&, const AnsiString&) override { return answer; }
    void Error(const AnsiString&, const AnsiString&) override {}
    AnsiString lastLog;
    int answer = IDABORT;  // every failing line's
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: %s export|import DB TABLE FILE KIND [ignore]\n", argv[0]);
        return 2;
    }
    TVeskADO engine;
    TVeskBDE bde;
    TErrMsg r;
    AnsiString db = argv[2];
    const bool viaBde = db.starts_with("BDE:");
    if (viaBde) {
        AnsiString aliases = db.substr(4) + ".aliases.ini";
        WriteFileBytes(aliases, "[BENCH_LITE]\r\nDRIVER=MSACCESS\r\n");
        Session().SetConfigFile(aliases);
        bde.SQLConnection("BENCH_LITE", "", db.substr(4), "", "", r);
    } else if (db.starts_with("Provider="))
        engine.SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60, db, r);
    else
        engine.SQLConnection(DatabaseKind::Access, db, "", "", "", 1, "", 0, 60, r);
    if (r.Code != 0) {
        std::fprintf(stderr, "connect failed\n");
        return 1;
    }
    TQuietReport report;
    AnsiString table = argv[3], file = argv[4], kind = argv[5];
    if (std::strcmp(argv[1], "export") == 0) {
        if (viaBde) {
            std::fprintf(stderr, "export reads through ADO only\n");
            return 2;
        }
        TExportRequest request{file, kind, table, ExportDialect(1, TExportEngine::ADO)};
        auto out = RunTableExport(request, [&] { return TableSource(engine, table); }, report);
        return out.completed ? 0 : 1;
    }
    report.answer = argc == 7 && std::strcmp(argv[6], "ignore") == 0 ? IDIGNORE : IDABORT;
    auto executor = viaBde ? BdeExecutor(bde) : AdoExecutor(engine);
    auto in = RunTableImport({file, kind, table, "./"}, *executor, report);
    std::fprintf(stderr, "lines %lld executed %lld failed %lld%s\n", (long long)in.lines, (long long)in.executed,
                (long long)in.failed, in.completed ? " completed" : "");
    return in.completed ? 0 : 1;
}
