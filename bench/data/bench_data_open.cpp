// Opens "select * from t" on a SQLite file through the ADO classes and walks it from First
// to Eof reading every field as text: what the user waits for when a query's result is shown.
// Prints the row count and the bytes of text read, so a run can be checked.
#include "platform/ado/ADODB.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_data_open FILE\n");
        return 2;
    }
    TADOConnection conn;
    conn.LoginPrompt = false;
    conn.SetConnectionString(AnsiString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + argv[1]);
    conn.Open();
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select * from t");
    ds.Open();
    size_t bytes = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        for (int i = 0; i < ds.FieldCount(); ++i)
            bytes += ds.Fields()[i]->AsString().size();
    std::printf("rows %d text_bytes %zu\n", ds.RecordCount(), bytes);
    return 0;
}
