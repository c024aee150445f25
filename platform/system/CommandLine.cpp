#include "platform/system/CommandLine.h"

#include "platform/system/ModulePaths.h"
#include "platform/text/Cp950.h"

#include <vector>

namespace {

// argv as the operating system gave it (UTF-8); converted to the system's text on reading.
std::vector<std::string>& Arguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

}  // namespace

void SetCommandLine(int argc, const char* const* argv)
{
    auto& arguments = Arguments();
    arguments.clear();
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
}

int ParamCount()
{
    int count = static_cast<int>(Arguments().size()) - 1;
    return count > 0 ? count : 0;
}

AnsiString ParamStr(int index)
{
    if (index == 0)
        return GetModuleName();
    if (index < 0 || index > ParamCount())
        return {};
    return Utf8ToAnsi(Arguments()[static_cast<size_t>(index)]);
}

AnsiString CmdLine()
{
    AnsiString line;
    for (const std::string& argument : Arguments()) {
        if (!line.empty())
            line += ' ';
        AnsiString item = Utf8ToAnsi(argument);
        if (item.empty() || item.find(' ') != AnsiString::npos)
            line += '"' + item + '"';
        else
            line += item;
    }
    return line;
}
