#include "platform/text/TextFileEncoding.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

std::string Utf16(std::u16string_view text, bool bigEndian, bool mark)
{
    std::string bytes;
    if (mark)
        bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

}  // namespace

TEST(TextFileEncoding, MarksAndPlainUtf16AreReadAsWhatTheyAre)
{
    const std::u16string text = u"select caf\u00e9, '中文?' from t\r\n-- \u0101 😀";
    const AnsiString ansi = "select caf?, '" + Ansi("中文") + "?' from t\r\n-- ? ?";
    struct Case {
        std::string bytes;
        TTextFileEncoding encoding;
    } cases[] = {
        {"\xEF\xBB\xBF" + WideToUtf8(text), TTextFileEncoding::Utf8},
        // Without a mark, as Linux editors save it: told by its bytes.
        {WideToUtf8(text), TTextFileEncoding::Utf8},
        {Utf16(text, false, true), TTextFileEncoding::Utf16LE},
        {Utf16(text, true, true), TTextFileEncoding::Utf16BE},
        {Utf16(text, false, false), TTextFileEncoding::Utf16LE},
        {Utf16(text, true, false), TTextFileEncoding::Utf16BE},
    };
    for (const Case& c : cases) {
        const TDecodedText decoded = DecodeTextFile(c.bytes);
        EXPECT_EQ(decoded.Encoding, c.encoding) << TextFileEncodingName(c.encoding);
        EXPECT_EQ(decoded.Text, ansi) << TextFileEncodingName(c.encoding);
        EXPECT_EQ(decoded.Unrepresentable, 3) << "é, ā and the emoji, not the typed \"?\"";
        const TDecodedText handedOver = DecodeTextFile(std::string(c.bytes));
        EXPECT_EQ(handedOver.Encoding, c.encoding);
        EXPECT_EQ(handedOver.Text, ansi);
        EXPECT_EQ(handedOver.Unrepresentable, 3);
    }
}

TEST(TextFileEncoding, CodePage950BytesStayAsTheyAre)
{
    // Plain ASCII is the same bytes either way, and stays as it is.
    for (const std::string& bytes : {std::string(), std::string("x"), std::string(5000, 'L'), Ansi("選擇 中文 from t\r\n"),
                                     std::string("\xEF\xBB"), std::string("a\xA4\x40", 3)}) {
        const TDecodedText decoded = DecodeTextFile(bytes);
        EXPECT_EQ(decoded.Encoding, TTextFileEncoding::Ansi);
        EXPECT_EQ(decoded.Text, bytes);
        EXPECT_EQ(decoded.Unrepresentable, 0);
        const TDecodedText handedOver = DecodeTextFile(std::string(bytes));  // the buffer is kept
        EXPECT_EQ(handedOver.Encoding, TTextFileEncoding::Ansi);
        EXPECT_EQ(handedOver.Text, bytes);
        EXPECT_EQ(handedOver.Unrepresentable, 0);
    }
    // A lone NUL here and there does not make a file UTF-16, nor does an odd length.
    EXPECT_EQ(DetectTextFileEncoding(std::string("ab\0cdefgh", 9)), TTextFileEncoding::Ansi);
    EXPECT_EQ(DetectTextFileEncoding(std::string("a\0b\0c", 5)), TTextFileEncoding::Ansi);
    // A mark with a unit cut short: the rest is read, the broken unit becomes "?".
    const TDecodedText cut = DecodeTextFile(std::string("\xFF\xFEx\0y", 5));
    EXPECT_EQ(cut.Text, "x?");
    EXPECT_EQ(cut.Unrepresentable, 1);
}
