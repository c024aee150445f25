// The form-file parser: any text either parses or raises the parser's own error.
#include "platform/forms/FormFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    try {
        ParseFormText(std::string_view(reinterpret_cast<const char*>(bytes), size));
    } catch (const EParserError&) {
    }
    return 0;
}
