#include "platform/text/Cp950.h"

#include <array>
#include <atomic>
#include <cstring>
#include <iconv.h>
#include <mutex>
#include <vector>

namespace {

std::atomic<bool> singleByte{false};

// Both directions as flat tables, built once from the C library's code page 950 and the
// end-user-defined areas, which the C library leaves out; those map to the private-use
// area as the desktop platform maps them, so that such text survives a round trip.
struct Tables {
    std::vector<char16_t> decode = std::vector<char16_t>(65536, 0);  // lead<<8|trail -> UTF-16
    std::vector<uint16_t> encode = std::vector<uint16_t>(65536, 0);  // UTF-16 -> bytes (0 unmapped)

    Tables()
    {
        iconv_t cd = iconv_open("UTF-16LE", "CP950");
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (!IsTrailByte(static_cast<unsigned char>(trail)))
                    continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char out[8];
                char* pin = in;
                char* pout = out;
                size_t inLeft = 2, outLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1) || outLeft != 6)
                    continue;
                char16_t u = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                   (static_cast<unsigned char>(out[1]) << 8));
                Set(lead, trail, u);
            }
        iconv_close(cd);
        AddUserDefined(0xFA, 0xFE, 0xE000);
        AddUserDefined(0x8E, 0xA0, 0xE311);
        AddUserDefined(0x81, 0x8D, 0xEEB8);
        AddUserDefined(0xC6, 0xC8, 0xF6B1, 0xA1);
    }

    void Set(int lead, int trail, char16_t u)
    {
        decode[(lead << 8) | trail] = u;
        if (!encode[u])
            encode[u] = static_cast<uint16_t>((lead << 8) | trail);
    }

    void AddUserDefined(int firstLead, int lastLead, char16_t firstCode, int firstTrail = 0x40)
    {
        char16_t code = firstCode;
        for (int lead = firstLead; lead <= lastLead; ++lead)
            for (int trail = (lead == firstLead ? firstTrail : 0x40); trail <= 0xFE; ++trail) {
                if (!IsTrailByte(static_cast<unsigned char>(trail)))
                    continue;
                if (!decode[(lead << 8) | trail] && !encode[code])
                    Set(lead, trail, code);
                ++code;
            }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// Writes C as UTF-8 at Out (room for 4 bytes) and answers the end.
char* PutUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The code page 950 bytes of one UTF-16 unit, "?" for what the code page cannot hold.
// Writes U in code page 950 at Out (room for 2 bytes) and answers the end.
char* PutAnsi(char* out, const Tables& t, char16_t u)
{
    if (u < 0x80) {
        *out++ = static_cast<char>(u);
    } else if (uint16_t code = t.encode[u]) {
        *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
    } else {
        *out++ = u == 0x80 ? '\x80' : '?';
    }
    return out;
}

void AppendAnsi(AnsiString& out, char16_t u)
{
    char bytes[2];
    const size_t length = size_t(PutAnsi(bytes, tables(), u) - bytes);
    out.append(bytes, length);
}

constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes the character at I and moves I past it. A sequence that is not well-formed
// (a stray continuation byte, an overlong form, an encoded surrogate, a code point above
// U+10FFFF, a sequence cut short) answers kMalformed and moves I past its longest valid
// start only, so the byte that broke it begins the next character: "ab\xE4c" keeps "c".
char32_t NextUtf8(std::string_view s, size_t& i)
{
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    int follow;
    char32_t c;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the first continuation byte
    if (b >= 0xC2 && b <= 0xDF) {
        follow = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        follow = 2;
        c = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;       // overlong below U+0800
        else if (b == 0xED) hi = 0x9F;  // surrogates U+D800-U+DFFF
    } else if (b >= 0xF0 && b <= 0xF4) {
        follow = 3;
        c = b & 0x07;
        if (b == 0xF0) lo = 0x90;       // overlong below U+10000
        else if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return kMalformed;  // a continuation byte, C0 and C1 (overlong ASCII), F5-FF
    }
    for (int k = 0; k < follow; ++k) {
        if (i >= s.size())
            return kMalformed;
        const auto cb = static_cast<unsigned char>(s[i]);
        if (cb < lo || cb > hi)
            return kMalformed;
        c = (c << 6) | (cb & 0x3F);
        ++i;
        lo = 0x80;
        hi = 0xBF;
    }
    return c;
}

}  // namespace

bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE && !singleByte.load(std::memory_order_relaxed); }
void SetSingleByteMode(bool on) { singleByte = on; }
bool SingleByteMode() { return singleByte; }

TMbcsByteType ByteType(std::string_view s, size_t index)
{
    size_t i = 0;
    while (i < index) {
        if (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            if (i + 1 == index)
                return mbTrailByte;
            i += 2;
        } else {
            ++i;
        }
    }
    return index < s.size() && IsLeadByte(static_cast<unsigned char>(s[index])) ? mbLeadByte : mbSingleByte;
}

size_t CharLength(std::string_view s, size_t index)
{
    return IsLeadByte(static_cast<unsigned char>(s[index])) && index + 1 < s.size() ? 2 : 1;
}

size_t PrevCharStart(std::string_view s, size_t index)
{
    size_t i = 0, prev = 0;
    while (i < index) {
        prev = i;
        i += CharLength(s, i);
    }
    return prev;
}

size_t FindAnsiCharOf(std::string_view s, std::string_view chars, size_t from)
{
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (i >= from && chars.find(s[i]) != std::string_view::npos)
            return i;
    return std::string_view::npos;
}

size_t FindUndefinedAnsi(std::string_view s)
{
    const Tables& t = tables();
    for (size_t i = 0; i < s.size(); ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b <= 0x80)
            continue;
        if (!IsLeadByte(b) || i + 1 >= s.size() || !t.decode[(b << 8) | static_cast<unsigned char>(s[i + 1])])
            return i;
        ++i;
    }
    return std::string_view::npos;
}

WideString AnsiToWide(std::string_view ansi)
{
    const Tables& t = tables();
    WideString out;
    out.reserve(ansi.size());
    for (size_t i = 0; i < ansi.size(); ++i) {
        auto b = static_cast<unsigned char>(ansi[i]);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
        } else if (IsLeadByte(b) && i + 1 < ansi.size() && IsTrailByte(static_cast<unsigned char>(ansi[i + 1]))) {
            char16_t u = t.decode[(b << 8) | static_cast<unsigned char>(ansi[i + 1])];
            out += u ? u : u'\xFFFD';
            ++i;
        } else {
            out += b == 0x80 ? u'\x80' : u'\xFFFD';
        }
    }
    return out;
}

AnsiString WideToAnsi(std::u16string_view wide)
{
    AnsiString out;
    out.reserve(wide.size() * 2);
    for (size_t i = 0; i < wide.size(); ++i) {
        char16_t u = wide[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            out += '?';  // a surrogate pair is one character
            ++i;
        } else {
            AppendAnsi(out, u);
        }
    }
    return out;
}

std::string WideToUtf8(std::u16string_view wide)
{
    std::string out;
    AppendWideAsUtf8(out, wide);
    return out;
}

void AppendWideAsUtf8(std::string& out, std::u16string_view wide)
{
    const size_t at = out.size();
    out.resize(at + wide.size() * MaxUtf8PerUnit);
    out.resize(size_t(WriteWideAsUtf8(out.data() + at, wide) - out.data()));
}

char* WriteWideAsUtf8(char* out, std::u16string_view wide)
{
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c < 0x80) {
            *out++ = static_cast<char>(c);  // the common case, without the branches below
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        out = PutUtf8(out, c);
    }
    return out;
}

WideString Utf8ToWide(std::string_view utf8)
{
    WideString out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = NextUtf8(utf8, i);
        if (c == kMalformed) {
            out += u'\xFFFD';
        } else if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string AnsiToUtf8(std::string_view ansi)
{
    for (char c : ansi)
        if (static_cast<unsigned char>(c) >= 0x80)
            return WideToUtf8(AnsiToWide(ansi));
    return std::string(ansi);
}

bool IsAscii(std::string_view s)
{
    constexpr uint64_t high = 0x8080808080808080u;
    constexpr size_t block = 64;
    size_t i = 0;
    for (; i + block <= s.size(); i += block) {
        uint64_t any = 0;
        for (size_t j = 0; j < block; j += sizeof any) {
            uint64_t word;
            std::memcpy(&word, s.data() + i + j, sizeof word);
            any |= word;
        }
        if (any & high)
            return false;
    }
    for (; i < s.size(); ++i)
        if (uint8_t(s[i]) >= 0x80)
            return false;
    return true;
}

AnsiString Utf8ToAnsi(std::string_view utf8)
{
    // No character takes more bytes in code page 950 than in UTF-8, nor does a "?" that
    // stands for a malformed sequence: the text is written in place and cut to its length.
    AnsiString out(utf8.size(), '\0');
    const Tables& t = tables();
    char* at = out.data();
    for (size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            *at++ = utf8[i++];
            continue;
        }
        const char32_t c = NextUtf8(utf8, i);
        if (c == kMalformed || c >= 0x10000)
            *at++ = '?';
        else
            at = PutAnsi(at, t, static_cast<char16_t>(c));
    }
    out.resize(size_t(at - out.data()));
    return out;
}

AnsiString Ansi(std::string_view utf8Literal) { return Utf8ToAnsi(utf8Literal); }
