// The editor's line store loading any bytes, then asked what the editor asks of it.
#include "FuzzSupport.h"

#include "editor/SynEditTextBuffer.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(bytes), size));
    TSynEditStringList lines;
    lines.SetTabWidth(size > 0 ? 1 + bytes[0] % 16 : 8);
    lines.LoadFromStream(stream);
    for (int i = 0; i < lines.Count(); ++i) {
        lines.ExpandedLineLength(i);
        lines.ExpandedLine(i);
    }
    lines.LongestLineLength();
    std::ostringstream out;
    lines.SaveToStream(out);
    TSynEditStringList reloaded;
    std::istringstream again(out.str());
    reloaded.LoadFromStream(again);
    FUZZ_CHECK(reloaded.Count() == lines.Count());
    if (lines.Count() > 0)
        lines.DeleteLines(0, lines.Count());
    return 0;
}
