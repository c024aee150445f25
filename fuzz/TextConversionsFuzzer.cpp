// The conversions between code page 950, UTF-8 and UTF-16, fed the input as each of them.
// Whatever the input, a conversion's output is well formed for the next one.
#include "FuzzSupport.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);

    // As UTF-8: decoding then encoding again is stable after one step.
    const WideString wide = Utf8ToWide(input);
    const std::string utf8 = WideToUtf8(wide);
    FUZZ_CHECK(Utf8ToWide(utf8) == wide);
    FUZZ_CHECK(WideToUtf8(Utf8ToWide(utf8)) == utf8);
    const AnsiString ansi = Utf8ToAnsi(input);
    FUZZ_CHECK(Utf8ToAnsi(utf8) == ansi);

    // As code page 950 bytes.
    const WideString fromAnsi = AnsiToWide(input);
    WideToAnsi(fromAnsi);
    AnsiToUtf8(input);
    // ByteType scans from the start: a short prefix keeps the run linear.
    for (size_t i = 0; i < input.size() && i < 256; i += CharLength(input, i))
        FUZZ_CHECK(ByteType(input, i) != mbTrailByte);
    if (!input.empty())
        FUZZ_CHECK(PrevCharStart(input, input.size()) < input.size());
    UpperCase(input);
    Trim(input);

    // As UTF-16 units, two bytes each.
    WideString units(size / 2, u'\0');
    for (size_t i = 0; i + 1 < size; i += 2)
        units[i / 2] = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    const std::string unitsUtf8 = WideToUtf8(units);
    FUZZ_CHECK(WideToUtf8(Utf8ToWide(unitsUtf8)) == unitsUtf8);
    WideToAnsi(units);
    return 0;
}
