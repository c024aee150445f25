// Exports a table to a file, or imports a file into a table, through the ADO engine and the
// exchange runs, as the navigator does it, with a report that shows nothing. DB is a SQLite
// file, or an ADO link ("Provider=MSDASQL.1;Driver={...};...") to a server.
//   bench_exchange export DB TABLE FILE KIND     (KIND: .txt .csv .sql)
//   bench_exchange import DB TABLE FILE KIND [ignore]
// A failing line of an import is answered Abort (or Ignore): a benchmark never waits for an
// answer, and the box's default, Retry, would ask for ever.
#include "app/utExchange/TableExport.h"
#include "app/utExchange/TableImport.h"

#include "core/VeskDB2007/VeskADO.h"
#include "platform/system/Dialogs.h"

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
    AnsiString lastLog;
};

class TFixedAnswer : public IDialogService {
public:
    explicit TFixedAnswer(int answer) : answer_(answer) {}
    int MessageBox(const TMessageBoxRecord&) override { return answer_; }
    TFileDialogAnswer FileDialog(const TFileDialogRequest&) override { return {}; }

private:
    int answer_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: %s export|import DB TABLE FILE KIND [ignore]\n", argv[0]);
        return 2;
    }
    TVeskADO engine;
    TErrMsg r;
    AnsiString db = argv[2];
    if (db.starts_with("Provider="))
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
        TExportRequest request{file, kind, table, ExportDialect(1, TExportEngine::ADO)};
        auto out = RunTableExport(request, [&] { return TableSource(engine, table); }, report);
        return out.completed ? 0 : 1;
    }
    TFixedAnswer answer(argc == 7 && std::strcmp(argv[6], "ignore") == 0 ? IDIGNORE : IDABORT);
    SetDialogService(&answer);
    auto executor = AdoExecutor(engine);
    auto in = RunTableImport({file, kind, table, "./"}, *executor, report);
    SetDialogService(nullptr);
    std::fprintf(stderr, "lines %lld executed %lld failed %lld%s\n", (long long)in.lines, (long long)in.executed,
                (long long)in.failed, in.completed ? " completed" : "");
    return in.completed ? 0 : 1;
}
