// Opens SQL on the server of an ADO link ("Provider=...") through the ADO classes, as the
// navigator shows a query's result, and prints the length of the first row's first value as
// the user reads it (AsString, code page 950 bytes), so that a run can be checked: a value
// that arrived short or not at all fails the benchmark.
#include "platform/ado/ADODB.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_long_value LINK SQL\n");
        return 2;
    }
    TADOConnection conn;
    conn.LoginPrompt = false;
    conn.SetConnectionString(argv[1]);
    conn.Open();
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText(argv[2]);
    ds.Open();
    if (ds.Eof() || ds.FieldCount() < 1) {
        std::fprintf(stderr, "no value\n");
        return 1;
    }
    std::printf("length %zu\n", ds.Fields()[0]->AsString().size());
    return 0;
}
