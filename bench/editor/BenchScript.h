// The generated 50 MB script that the editor benchmarks load: SQL lines with Big5 text
// whose trail bytes look like ASCII, comments and block comments, CR LF line ends.
#pragma once

#include "platform/text/Cp950.h"

#include <string>

namespace {

constexpr size_t kScriptBytes = 50u * 1024 * 1024;

inline std::string MakeScript()
{
    const std::string name = Ansi("王小明"), city = Ansi("台北市信義區"), note = Ansi("備註：許功蓋也亡");
    std::string script;
    script.reserve(kScriptBytes + 4096);
    for (unsigned i = 0; script.size() < kScriptBytes; ++i) {
        std::string n = std::to_string(i);
        switch (i % 10) {
        case 0:
            script += "-- batch " + n + " " + note + "\r\n";
            break;
        case 5:
            script += "/* block comment " + n + "\r\n   " + note + " spanning lines\r\n*/\r\n";
            break;
        default:
            script += "INSERT INTO customers (id, name, city, balance, note) VALUES (" + n + ", '" + name +
                      "', '" + city + "', " + n + ".25, 'it''s " + note + "');\r\n";
            break;
        }
    }
    return script;
}

}  // namespace
