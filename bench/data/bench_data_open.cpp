// Opens "select * from t" on a SQLite file through the ADO classes, walks it from First to
// Eof reading every field as text, and prints the seconds taken and the bytes the open data
// set added to the process (resident set growth).
#include "platform/ado/ADODB.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

static long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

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
    long before = ResidentBytes();
    auto start = std::chrono::steady_clock::now();
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select * from t");
    ds.Open();
    long opened = ResidentBytes();
    size_t bytes = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        for (int i = 0; i < ds.FieldCount(); ++i)
            bytes += ds.Fields()[i]->AsString().size();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("rows %d text_bytes %zu seconds %.3f memory_bytes %ld\n", ds.RecordCount(), bytes, seconds,
                opened - before);
    return 0;
}
