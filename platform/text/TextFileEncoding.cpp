#include "platform/text/TextFileEncoding.h"

#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

constexpr std::string_view Utf16LEMark = "\xFF\xFE", Utf16BEMark = "\xFE\xFF";

// Without a mark, UTF-16 shows itself by its ASCII text: at least half of the units hold a
// NUL on the same side and a character on the other. Code page 950 text holds no NUL.
TTextFileEncoding GuessUtf16(std::string_view bytes)
{
    // Without a NUL there is nothing to count: the usual script is told by one fast look.
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes.find('\0') == std::string_view::npos)
        return TTextFileEncoding::Ansi;
    size_t highNul = 0, lowNul = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const bool first = bytes[i] == '\0', second = bytes[i + 1] == '\0';
        if (second && !first)
            ++highNul;
        else if (first && !second)
            ++lowNul;
    }
    const size_t units = bytes.size() / 2;
    if (highNul * 2 >= units && highNul > lowNul)
        return TTextFileEncoding::Utf16LE;
    if (lowNul * 2 >= units && lowNul > highNul)
        return TTextFileEncoding::Utf16BE;
    return TTextFileEncoding::Ansi;
}

WideString Utf16Units(std::string_view bytes, bool bigEndian)
{
    WideString wide;
    wide.reserve(bytes.size() / 2 + 1);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        wide += static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    if (bytes.size() % 2 != 0)
        wide += u'\xFFFD';  // a unit cut short
    return wide;
}

}  // namespace

TTextFileEncoding DetectTextFileEncoding(std::string_view bytes)
{
    if (bytes.substr(0, 3) == Utf8ByteOrderMark)
        return TTextFileEncoding::Utf8;
    if (bytes.substr(0, 2) == Utf16LEMark)
        return TTextFileEncoding::Utf16LE;
    if (bytes.substr(0, 2) == Utf16BEMark)
        return TTextFileEncoding::Utf16BE;
    const TTextFileEncoding utf16 = GuessUtf16(bytes);
    if (utf16 != TTextFileEncoding::Ansi)
        return utf16;
    // Without a mark, as Linux editors save it: code page 950 text is seldom valid UTF-8.
    return ScanUtf8(bytes) == TUtf8Scan::Utf8 ? TTextFileEncoding::Utf8 : TTextFileEncoding::Ansi;
}

TDecodedText DecodeTextFile(std::string_view bytes)
{
    TDecodedText result;
    result.Encoding = DetectTextFileEncoding(bytes);
    WideString wide;
    switch (result.Encoding) {
    case TTextFileEncoding::Ansi: result.Text.assign(bytes); return result;
    case TTextFileEncoding::Utf8:
        wide = Utf8ToWide(bytes.starts_with(Utf8ByteOrderMark) ? bytes.substr(Utf8ByteOrderMark.size()) : bytes);
        break;
    case TTextFileEncoding::Utf16LE:
    case TTextFileEncoding::Utf16BE: {
        const bool bigEndian = result.Encoding == TTextFileEncoding::Utf16BE;
        const std::string_view mark = bigEndian ? Utf16BEMark : Utf16LEMark;
        wide = Utf16Units(bytes.substr(0, 2) == mark ? bytes.substr(2) : bytes, bigEndian);
        break;
    }
    }
    result.Text = WideToAnsi(wide);
    // Every "?" of the result that was no "?" before stands for a character the code page lacks
    // (a trail byte is never "?").
    const auto marks = std::count(result.Text.begin(), result.Text.end(), '?');
    const auto typed = std::count(wide.begin(), wide.end(), u'?');
    result.Unrepresentable = static_cast<int>(marks - typed);
    return result;
}

TDecodedText DecodeTextFile(AnsiString&& bytes)
{
    if (DetectTextFileEncoding(bytes) != TTextFileEncoding::Ansi)
        return DecodeTextFile(std::string_view(bytes));
    TDecodedText result;
    result.Encoding = TTextFileEncoding::Ansi;
    result.Text = std::move(bytes);
    return result;
}

const char* TextFileEncodingName(TTextFileEncoding encoding)
{
    switch (encoding) {
    case TTextFileEncoding::Utf8: return "UTF-8";
    case TTextFileEncoding::Utf16LE: return "UTF-16LE";
    case TTextFileEncoding::Utf16BE: return "UTF-16BE";
    case TTextFileEncoding::Ansi: break;
    }
    return "950";
}

TUtf8Scan ScanUtf8(std::string_view bytes)
{
    bool other = false;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        other = true;
        size_t length;
        unsigned min;
        unsigned code;
        if (b >= 0xC2 && b <= 0xDF)
            length = 2, min = 0x80, code = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF)
            length = 3, min = 0x800, code = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4)
            length = 4, min = 0x10000, code = b & 0x07;
        else
            return TUtf8Scan::NotUtf8;
        if (i + length > bytes.size())
            return TUtf8Scan::NotUtf8;
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return TUtf8Scan::NotUtf8;
            code = code << 6 | (c & 0x3F);
        }
        // Overlong forms, encoded surrogates and code points past U+10FFFF are no UTF-8.
        if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return TUtf8Scan::NotUtf8;
        i += length;
    }
    return other ? TUtf8Scan::Utf8 : TUtf8Scan::Ascii;
}

TUtf8Scan JoinUtf8Scans(TUtf8Scan before, TUtf8Scan next)
{
    if (before == TUtf8Scan::NotUtf8 || next == TUtf8Scan::NotUtf8)
        return TUtf8Scan::NotUtf8;
    return before == TUtf8Scan::Utf8 || next == TUtf8Scan::Utf8 ? TUtf8Scan::Utf8 : TUtf8Scan::Ascii;
}
