// Where the SQLite module of held-value functions (HeldValueFunctions.h) is found.
// Every SQLite connection loads it as it opens; where it cannot, the statements that read
// values as held ask the same of SQLite's own functions, at a higher price a row.
#pragma once

#include <string>

// The module's file, in the file system's own bytes: VESK_SQLITE_MODULE where that is set
// (set empty, no module: SQLite's own functions do its work), else beside the executable, else
// where the build left it; empty where none of them is.
std::string HeldValuesModulePath();
