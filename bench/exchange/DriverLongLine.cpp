// The driver's own share of the memory that one long statement takes: an INSERT of one text
// value of SIZE bytes, built once in the form the driver is handed and executed through
// unixODBC with nothing of ours in between: "a" connects and executes through the narrow
// calls (UTF-8), "w" through the wide ones (UTF-16), as the navigator does. On a wide
// connection unixODBC makes a narrow call to a driver with wide entries wide itself, so "w"
// is the floor of the navigator's path. Prints the peak resident size (VmHWM, KB) once the statement is built and once
// it has run; the difference is what the driver manager, the driver and its client library
// need for it.
//   bench_driver_long_line CONNECTION_STRING TABLE SIZE a|w
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long PeakKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

void Fail(SQLSMALLINT type, SQLHANDLE handle, const char* what)
{
    SQLCHAR state[6] = {}, text[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof(text), &length);
    std::fprintf(stderr, "%s: %s %s\n", what, state, text);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || (std::strcmp(argv[4], "a") != 0 && std::strcmp(argv[4], "w") != 0)) {
        std::fprintf(stderr, "usage: %s CONNECTION_STRING TABLE SIZE a|w\n", argv[0]);
        return 2;
    }
    const bool wide = argv[4][0] == 'w';
    SQLHENV env;
    SQLHDBC dbc;
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::u16string wideConnect(argv[1], argv[1] + std::strlen(argv[1]));
    SQLRETURN connected =
        wide ? SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(wideConnect.data()),
                                 SQLSMALLINT(wideConnect.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)
             : SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(argv[1]), SQL_NTS, nullptr, 0, nullptr,
                                SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(connected))
        Fail(SQL_HANDLE_DBC, dbc, "connect");
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);

    const std::string head = std::string("insert into ") + argv[2] + " (id, txt) values (1, '";
    const size_t size = std::strtoull(argv[3], nullptr, 10);
    std::string sql;
    std::u16string wideSql;
    auto build = [&](auto& text) {
        text.reserve(head.size() + size + 2);
        text.assign(head.begin(), head.end());
        text.append(size, 'x');
        text.push_back('\'');
        text.push_back(')');
    };
    if (wide)
        build(wideSql);
    else
        build(sql);
    std::printf("built %ld\n", PeakKb());
    SQLRETURN rc = wide ? SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(wideSql.data()), SQLINTEGER(wideSql.size()))
                        : SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQLINTEGER(sql.size()));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        Fail(SQL_HANDLE_STMT, stmt, "execute");
    std::printf("executed %ld\n", PeakKb());
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return 0;
}
