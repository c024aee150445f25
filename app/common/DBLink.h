// The current connection settings, shared by the main window, the connection dialog and
// the script pages.
#pragma once

#include "platform/text/System.h"

struct TDBLink {
    AnsiString DBEngine;  // "BDE" or "ADO" as stored; the current connection makes its engine from it
    AnsiString AliasName;  // BDE alias or ADO link name
    AnsiString Server;
    AnsiString Database;
    AnsiString User;
    AnsiString Password;
    AnsiString Location;  // the ADO "Location" part, or the fifth field of a BDE link
    bool SavePassword = false;
    AnsiString ConnectString;
    int ExportDBType = 0;  // 0 Oracle, 1 MSSQL, 2 MySQL
    int Port = 0;  // the port an ADO link's connection string names; 0 when it names none
};

// The export targets in the order the connection dialog lists them.
inline constexpr int ExportDBTypeCount = 3;
