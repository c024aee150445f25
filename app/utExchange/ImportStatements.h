// The statements of a ".sql" import file, whole. A file whose statements end with ";" (a
// line ends in one outside quotes and comments) may spread a statement over lines: a line
// that ends in neither ";" nor "/" goes on with the next, so that "delete from t" above
// "where id = 2;" never runs alone. A file without any ";" holds one statement per line, as an export writes it.
// Quotes and comments are read by the connected database's rules (TSqlLexis).
#pragma once

#include "app/utExchange/ImportFile.h"
#include "platform/odbc/SqlLexis.h"

#include <string>
#include <string_view>

class TImportStatements {
public:
    explicit TImportStatements(const TSqlLexis& lexis) : lexis_(lexis), scan_(lexis) {}

    // False when the file cannot be opened; raises EInOutError when it cannot be read.
    bool Open(const AnsiString& fileName);
    bool Utf8() const { return file_.Utf8(); }
    // Whether the file's statements end with ";".
    bool Terminated() const { return terminated_; }
    // The next statement, its lines joined by their own line ends, valid until the next
    // call; False at the end of the file.
    bool Read(std::string_view& statement);
    // Characters of the last statement that code page 950 lacks (see TImportFile::Lost).
    int Lost() const { return lost_; }
    // As TImportFile::Compact.
    void Compact() { file_.Compact(); }

private:
    char Terminator(std::string_view line);
    TSqlLexis lexis_;
    TSqlScan scan_;
    TImportFile file_;
    std::string joined_;
    bool terminated_ = false;
    int lost_ = 0;
};
