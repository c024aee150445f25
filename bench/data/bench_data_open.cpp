// Opens "select * from t" (or SQL) on a SQLite file, or on the server of an ADO link
// ("Provider=..."), through the ADO classes and walks it from First to Eof reading every
// field as text, writing each row as a line of comma-separated values to OUT as the sqlite3
// tool does in its CSV mode (a value holding a blank, a quote, a comma, a control or a
// non-ASCII byte in double quotes, lines ended by CR LF): what the user waits for when a
// query's result is shown and read. Prints the row count and the bytes written, so a run
// can be checked.
#include "platform/ado/ADODB.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

bool NeedsQuotes(const AnsiString& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = uint8_t(c);
        return b <= ' ' || b >= 0x7f || c == '"' || c == '\'' || c == ',';
    });
}

void AppendCsv(AnsiString& line, const AnsiString& text)
{
    if (!NeedsQuotes(text)) {
        line += text;
        return;
    }
    line += '"';
    for (char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_data_open FILE|LINK OUT [SQL]\n");
        return 2;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(argv[2], "wb"), std::fclose);
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    TADOConnection conn;
    conn.LoginPrompt = false;
    AnsiString source = argv[1];
    conn.SetConnectionString(source.starts_with("Provider=") ? source
                                                             : "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + source);
    conn.Open();
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText(argc > 3 ? argv[3] : "select * from t");
    ds.Open();
    size_t bytes = 0;
    AnsiString line;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        line.clear();
        for (int i = 0; i < ds.FieldCount(); ++i) {
            if (i)
                line += ',';
            AppendCsv(line, ds.Fields()[i]->AsString());
        }
        line += "\r\n";
        bytes += std::fwrite(line.data(), 1, line.size(), out.get());
    }
    std::printf("rows %d bytes %zu\n", ds.RecordCount(), bytes);
    return 0;
}
