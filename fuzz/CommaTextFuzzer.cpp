// CommaText and DelimitedText. The first byte splits the rest into the items of a list,
// which must come back whole from its CommaText; the input read as CommaText reaches a
// fixed point after one round.
#include "FuzzSupport.h"

#include "platform/text/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const char separator = input[0];
    TStringList list;
    std::string_view rest = input.substr(1);
    while (true) {
        const size_t end = rest.find(separator);
        list.Add(AnsiString(rest.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    TStringList back;
    back.SetCommaText(list.CommaText());
    FUZZ_CHECK(back.Equals(list));
    list.DelimitedText(separator, input.size() > 1 ? input[1] : '"');

    TStringList read;
    read.SetCommaText(input);
    const AnsiString once = read.CommaText();
    TStringList again;
    again.SetCommaText(once);
    FUZZ_CHECK(again.CommaText() == once);
    return 0;
}
