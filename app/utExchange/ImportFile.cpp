#include "app/utExchange/ImportFile.h"

#include "app/utExchange/ByteScan.h"

#include "platform/text/Cp950.h"
#include "platform/text/TextFileEncoding.h"

#include <algorithm>

namespace {

bool Blank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// A whole pass over the file: one character of code page 950 text decides against UTF-8
// at once, and a file of ASCII or UTF-8 is read at the speed of the disk. Lines end at
// ASCII bytes, so no UTF-8 sequence is cut by them.
bool HoldsUtf8(const AnsiString& fileName)
{
    TLineReader reader;
    if (!reader.Open(fileName))
        return false;
    std::string_view line;
    TUtf8Scan scan = TUtf8Scan::Ascii;
    // Only a mark at the file's start says UTF-8: one later on is a line's own bytes.
    if (!reader.ReadLine(line))
        return false;
    if (line.starts_with(Utf8ByteOrderMark))
        return true;
    do {
        if (!IsAscii(line))
            scan = JoinUtf8Scans(scan, ScanUtf8(line));
        reader.Compact();
    } while (scan != TUtf8Scan::NotUtf8 && reader.ReadLine(line));
    return scan == TUtf8Scan::Utf8;
}

}  // namespace

bool TImportFile::Open(const AnsiString& fileName)
{
    first_ = true;
    lost_ = 0;
    if (!reader_.Open(fileName))
        return false;
    utf8_ = HoldsUtf8(fileName);
    return true;
}

bool TImportFile::ReadLine(std::string_view& line, bool blanksToo)
{
    do {
        if (!reader_.ReadLine(line))
            return false;
        if (first_ && line.starts_with(Utf8ByteOrderMark))
            line.remove_prefix(Utf8ByteOrderMark.size());
        first_ = false;
    } while (!blanksToo && Blank(line));
    lost_ = 0;
    // An ASCII line reads the same in both encodings.
    if (!utf8_ || IsAscii(line))
        return true;
    converted_ = Utf8ToAnsi(line);
    // Every "?" of the result that was none in the file stands for a character lost.
    lost_ = int(std::count(converted_.begin(), converted_.end(), '?') - std::count(line.begin(), line.end(), '?'));
    line = converted_;
    return true;
}
