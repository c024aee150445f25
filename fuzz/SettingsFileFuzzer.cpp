// The settings file: the input's first three lines are a section, a key and a value, the
// rest is the file. Every lookup runs on the file; then the value is written and must
// read back as written, from the object and from the file reloaded.
#include "FuzzSupport.h"

#include "core/utCommon/VeskINI.h"
#include "platform/system/Dialogs.h"
#include "platform/text/AnsiStrings.h"

#include <unistd.h>

namespace {

std::string_view TakeLine(std::string_view& data)
{
    size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const AnsiString section(TakeLine(data)), key(TakeLine(data)), value(TakeLine(data));
    const std::string& path = FuzzFileName("settings.ini");
    WriteFuzzFile(path, data);

    TScriptedDialogs boxes;
    TVeskINI ini(path);
    AnsiString found;
    ini.GetProfileString(section, key, found);
    ini.IndexOf(section, key);
    ini.IndexOfSection(section);
    ini.getSectionKeyList(section);
    ini.getSectionKeyList("OnLoad");

    const size_t before = boxes.Boxes.size();
    ini.WriteProfileString(section, key, value);
    if (boxes.Boxes.size() == before) {  // not refused: it reads back whole
        ini.GetProfileString(section, key, found);
        FUZZ_CHECK(found == Trim(value));
        TVeskINI reread(path);
        reread.GetProfileString(section, key, found);
        FUZZ_CHECK(found == Trim(value));
        FUZZ_CHECK(reread.Lines().Count() == ini.Lines().Count());
    }
    ::unlink(path.c_str());
    return 0;
}
