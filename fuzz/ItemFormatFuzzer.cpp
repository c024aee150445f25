// The item format of the completion lists on any text: the parse ends, text chunks hold the
// input's characters in order, and escaped text always reads back as itself.
#include "FuzzSupport.h"

#include "editor/SynCompletionItemFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const AnsiString text(reinterpret_cast<const char*>(bytes), size);
    size_t textBytes = 0;
    for (const TFormatChunk& chunk : FormattedTextParse(text)) {
        FUZZ_CHECK(chunk.Kind != fkText || !chunk.Str.empty());
        textBytes += chunk.Str.size();
    }
    FUZZ_CHECK(textBytes <= text.size());
    FUZZ_CHECK(ItemTextToPlain(EscapeItemText(text)) == text);
    const int params = ParamCount(text);
    for (int i = -1; i <= params; ++i)
        FormattedTextParse(BoldCurrentParam(text, i));
    return 0;
}
