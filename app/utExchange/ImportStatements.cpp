#include "app/utExchange/ImportStatements.h"

// The terminator that ends Line, read on from where the scan stands: its last character of
// code, ";" or "/" (the two a statement line may end with), outside every quote and block
// comment; 0 when it ends no statement.
char TImportStatements::Terminator(std::string_view line)
{
    const size_t last = scan_.LastCodeChar(line);
    if (scan_.Open() || last == std::string_view::npos || (line[last] != ';' && line[last] != '/'))
        return 0;
    return line[last];
}

bool TImportStatements::Open(const AnsiString& fileName)
{
    terminated_ = false;
    scan_ = TSqlScan(lexis_);
    if (!file_.Open(fileName))
        return false;
    // The first line that ends a statement with ";" says the file is written so; most files
    // say it on their first line.
    std::string_view line;
    while (!terminated_ && file_.ReadLine(line, true)) {
        terminated_ = Terminator(line) == ';';
        file_.Compact();
    }
    scan_ = TSqlScan(lexis_);
    return file_.Open(fileName);
}

bool TImportStatements::Read(std::string_view& statement)
{
    std::string_view line;
    if (!file_.ReadLine(line))
        return false;
    lost_ = file_.Lost();
    if (!terminated_ || Terminator(line)) {
        statement = line;
        return true;
    }
    joined_.assign(line);
    // A blank line inside a statement may stand in a quoted text: it is kept.
    for (std::string_view end = file_.LineEnd(); file_.ReadLine(line, true); end = file_.LineEnd()) {
        lost_ += file_.Lost();
        joined_.append(end).append(line);
        if (Terminator(line))
            break;
    }
    statement = joined_;
    return true;
}
