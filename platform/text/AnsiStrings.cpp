#include "platform/text/AnsiStrings.h"

#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

template <class F>
AnsiString MapAscii(std::string_view s, F f)
{
    AnsiString out(s);
    for (size_t i = 0; i < out.size(); i += CharLength(out, i))
        out[i] = f(out[i]);
    return out;
}

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int CompareWide(std::string_view a, std::string_view b, bool ignoreCase)
{
    WideString wa = AnsiToWide(a), wb = AnsiToWide(b);
    if (ignoreCase) {
        for (auto& c : wa) if (c >= 'a' && c <= 'z') c = static_cast<char16_t>(c - 32);
        for (auto& c : wb) if (c >= 'a' && c <= 'z') c = static_cast<char16_t>(c - 32);
    }
    return Sign(wa.compare(wb));
}

}  // namespace

AnsiString TrimLeft(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    return AnsiString(s.substr(i));
}

AnsiString TrimRight(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    return AnsiString(s.substr(0, n));
}

AnsiString Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

AnsiString UpperCase(std::string_view s) { return MapAscii(s, AsciiUpper); }
AnsiString LowerCase(std::string_view s) { return MapAscii(s, AsciiLower); }

int CompareStr(std::string_view a, std::string_view b) { return CompareWide(a, b, false); }
int CompareText(std::string_view a, std::string_view b) { return CompareWide(a, b, true); }

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i += CharLength(a, i)) {
        size_t n = CharLength(a, i);
        if (n == 2 ? a.substr(i, 2) != b.substr(i, 2) : AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}

size_t FindAnsi(std::string_view s, std::string_view sub, size_t from)
{
    if (sub.empty())
        return from <= s.size() ? from : std::string_view::npos;
    size_t i = 0;
    while (i < from && i < s.size()) i += CharLength(s, i);
    for (; i + sub.size() <= s.size(); i += CharLength(s, i))
        if (s.compare(i, sub.size(), sub) == 0)
            return i;
    return std::string_view::npos;
}

size_t Pos(std::string_view sub, std::string_view s, size_t from)
{
    if (sub.empty() || from == 0)
        return 0;
    size_t i = FindAnsi(s, sub, from - 1);
    return i == std::string_view::npos ? 0 : i + 1;
}

bool StartsText(std::string_view prefix, std::string_view s)
{
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsStr(std::string_view suffix, std::string_view s)
{
    if (s.size() < suffix.size() || s.substr(s.size() - suffix.size()) != suffix)
        return false;
    // The suffix must start a character: "\\" is no end of 功 (A5 5C).
    return suffix.empty() || ByteType(s, s.size() - suffix.size()) != mbTrailByte;
}

AnsiString StringReplace(std::string_view s, std::string_view from, std::string_view to, int flags)
{
    if (from.empty())
        return AnsiString(s);
    AnsiString source(s), pattern(from);
    AnsiString probe = (flags & rfIgnoreCase) ? UpperCase(source) : source;
    if (flags & rfIgnoreCase) pattern = UpperCase(pattern);
    AnsiString out;
    size_t i = 0;
    while (true) {
        size_t k = FindAnsi(probe, pattern, i);
        if (k == std::string_view::npos) break;
        out.append(source, i, k - i);
        out.append(to);
        i = k + pattern.size();
        if (!(flags & rfReplaceAll)) break;
    }
    out.append(source, i, AnsiString::npos);
    return out;
}

AnsiString IntToStr(int64_t value) { return std::to_string(value); }

AnsiString IntToHex(uint64_t value, int digits)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(value));
    return buf;
}

int64_t StrToInt64(std::string_view s)
{
    AnsiString t = Trim(s);
    int64_t v = 0;
    std::string_view body = t;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    bool hex = !body.empty() && body[0] == '$';
    if (hex) body.remove_prefix(1);
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) { hex = true; body.remove_prefix(2); }
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v, hex ? 16 : 10);
    if (body.empty() || ec != std::errc() || p != body.data() + body.size())
        throw EConvertError("'" + AnsiString(s) + "' is not a valid integer value");
    return negative ? -v : v;
}

int StrToInt(std::string_view s)
{
    int64_t v = StrToInt64(s);
    if (v < INT32_MIN || v > INT32_MAX)
        throw EConvertError("'" + AnsiString(s) + "' is not a valid integer value");
    return static_cast<int>(v);
}

bool TryStrToInt(std::string_view s, int& value)
{
    try {
        value = StrToInt(s);
        return true;
    } catch (const EConvertError&) {
        return false;  // the answer of a Try routine: not a number
    }
}

int StrToIntDef(std::string_view s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

AnsiString FloatToStr(double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    AnsiString out(buf, p);
    // to_chars writes "1e+20"; the system writes "1E20" and "1E-5".
    size_t e = out.find('e');
    if (e != AnsiString::npos) {
        AnsiString mant = out.substr(0, e), exp = out.substr(e + 1);
        if (!exp.empty() && exp[0] == '+') exp.erase(0, 1);
        bool neg = !exp.empty() && exp[0] == '-';
        if (neg) exp.erase(0, 1);
        while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
        out = mant + "E" + (neg ? "-" : "") + exp;
    }
    return out;
}

bool TryStrToFloat(std::string_view s, double& value)
{
    AnsiString t = Trim(s);
    if (t.empty()) return false;
    const char* b = t.data();
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, t.data() + t.size(), value);
    return ec == std::errc() && p == t.data() + t.size();
}

double StrToFloat(std::string_view s)
{
    double v;
    if (!TryStrToFloat(s, v))
        throw EConvertError("'" + AnsiString(s) + "' is not a valid floating point value");
    return v;
}

AnsiString Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    AnsiString out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, format, args);
    va_end(args);
    return out;
}

AnsiString QuotedStr(std::string_view s, char quote)
{
    AnsiString out(1, quote);
    for (char c : s) {
        out += c;
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}
