#include "platform/odbc/ConnectionString.h"

#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <type_traits>

static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes of the character at I: a lead byte takes the next byte only when that can be a
// trail byte, so a lone lead byte at the end of a value never swallows the quote, brace or
// ";" that ends it.
static size_t CharBytes(std::string_view s, size_t i)
{
    return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
                   IsTrailByte(static_cast<unsigned char>(s[i + 1]))
               ? 2
               : 1;
}

// A lone lead byte as the value's last character.
static bool EndsInLoneLeadByte(std::string_view value)
{
    size_t i = 0, last = 0;
    for (; i < value.size(); i += CharBytes(value, i))
        last = i;
    return !value.empty() && last == value.size() - 1 && IsLeadByte(static_cast<unsigned char>(value[last]));
}

// The 1-based number of the character that starts at byte At, a double-byte character
// counting once.
static size_t CharacterNumber(std::string_view text, size_t at)
{
    size_t number = 1;
    for (size_t i = 0; i < at && i < text.size(); i += CharBytes(text, i))
        ++number;
    return number;
}

namespace {

// Where the text being read stands in the string the user wrote: a nested value's bytes
// each at their own place there (Places, one more for its end), or the string itself.
struct TWritten {
    std::string_view text;
    const std::vector<size_t>* places = nullptr;
    size_t Place(size_t at) const { return places ? (*places)[at] : at; }
};

// Where a property's value begins in the text read, and the quote that closes it (0: bare).
struct TValueStart {
    size_t at = 0;
    char close = 0;
};

// Names the property whose quoted value is wrong and where in the string the user wrote,
// never the value itself: it may be a password.
[[noreturn]] void Invalid(std::string_view text, const TWritten& written, const AnsiString& name, size_t opened,
                          size_t at, const char* fault)
{
    AnsiString message = "Invalid connection string attribute: the value of \"" + name + "\" quoted at character " +
                         std::to_string(CharacterNumber(written.text, written.Place(opened))) + " " + fault;
    if (at < text.size())
        message += " at character " + std::to_string(CharacterNumber(written.text, written.Place(at)));
    throw EOdbcError(message, "01S00", 0);
}

TConnectionProperties Parse(std::string_view text, const TWritten& written, std::vector<TValueStart>* starts)
{
    TConnectionProperties props;
    size_t i = 0, n = text.size();
    while (i < n) {
        while (i < n && (IsBlank(text[i]) || text[i] == ';'))
            ++i;
        if (i >= n)
            break;
        size_t eq = text.find('=', i);
        size_t semi = text.find(';', i);
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            // A name without a value: kept with an empty value.
            size_t end = semi == std::string_view::npos ? n : semi;
            props.push_back({Trim(text.substr(i, end - i)), {}});
            if (starts)
                starts->push_back({end, 0});
            i = end;
            continue;
        }
        TConnectionProperty p;
        p.name = Trim(text.substr(i, eq - i));
        i = eq + 1;
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i < n && (text[i] == '"' || text[i] == '\'' || text[i] == '{')) {
            const size_t opened = i;
            char open = text[i];
            char close = open == '{' ? '}' : open;
            if (starts)
                starts->push_back({i + 1, close});
            ++i;
            bool closed = false;
            size_t closedAt = n;
            while (i < n) {
                // A double-byte character's trail byte may equal "}": it is copied whole.
                if (CharBytes(text, i) == 2) {
                    p.value.append(text.substr(i, 2));
                    i += 2;
                    continue;
                }
                if (text[i] == close) {
                    if (i + 1 < n && text[i + 1] == close) {
                        p.value += close;
                        i += 2;
                        continue;
                    }
                    closedAt = i++;
                    closed = true;
                    break;
                }
                p.value += text[i++];
            }
            if (!closed)
                Invalid(text, written, p.name, opened, n, "has no closing quote");
            while (i < n && IsBlank(text[i]))
                ++i;
            if (i < n && text[i] != ';')
                Invalid(text, written, p.name, opened, closedAt, "goes on after its closing quote");
        } else {
            if (starts)
                starts->push_back({i, 0});
            size_t end = text.find(';', i);
            if (end == std::string_view::npos)
                end = n;
            p.value = TrimRight(text.substr(i, end - i));
            i = end;
        }
        props.push_back(std::move(p));
    }
    return props;
}

// The place in Text of each byte of a value that begins at Start, and of its end: a quote
// doubled inside stands for one byte of the value.
std::vector<size_t> ValuePlaces(std::string_view text, const TValueStart& start, std::string_view value)
{
    std::vector<size_t> places;
    places.reserve(value.size() + 1);
    size_t k = start.at;
    for (size_t j = 0; j < value.size(); ++j) {
        places.push_back(k);
        if (CharBytes(text, k) == 2 && j + 1 < value.size()) {  // copied whole, its trail byte too
            places.push_back(k + 1);
            k += 2;
            ++j;
            continue;
        }
        k += start.close && k + 1 < text.size() && text[k] == start.close && text[k + 1] == start.close ? 2 : 1;
    }
    places.push_back(k);
    return places;
}

}  // namespace

TConnectionProperties ParseConnectionString(std::string_view text) { return Parse(text, TWritten{text, nullptr}, nullptr); }

TConnectionProperties ParseNestedConnectionString(std::string_view text, std::string_view name)
{
    std::vector<TValueStart> starts;
    const TConnectionProperties props = Parse(text, TWritten{text, nullptr}, &starts);
    for (size_t i = 0; i < props.size(); ++i) {
        if (!SameText(props[i].name, name))
            continue;
        const std::vector<size_t> places = ValuePlaces(text, starts[i], props[i].value);
        return Parse(props[i].value, TWritten{text, &places}, nullptr);
    }
    return {};
}

AnsiString PropertyValue(const TConnectionProperties& props, std::string_view name)
{
    for (const TConnectionProperty& p : props)
        if (SameText(p.name, name))
            return p.value;
    return {};
}

bool HasProperty(const TConnectionProperties& props, std::string_view name)
{
    for (const TConnectionProperty& p : props)
        if (SameText(p.name, name))
            return true;
    return false;
}

// A value that needs no quotes: no separator, quote, brace, blank or control character.
template <class Char>
static bool IsPlainValue(std::basic_string_view<Char> value)
{
    for (Char c : value)
        if (c == ';' || c == '=' || c == '{' || c == '}' || c == '"' || c == '\'' || c == ' ' ||
            static_cast<std::make_unsigned_t<Char>>(c) < 0x20)
            return false;
    return !value.empty();
}

AnsiString OdbcQuoteValue(std::string_view value)
{
    if (IsPlainValue(value))
        return AnsiString(value);
    // "}" can be a trail byte, so a lone lead byte before the closing brace would take it;
    // a double quote never can.
    const char close = EndsInLoneLeadByte(value) ? '"' : '}';
    AnsiString out(1, close == '"' ? '"' : '{');
    for (size_t i = 0; i < value.size(); i += CharBytes(value, i)) {
        out.append(value.substr(i, CharBytes(value, i)));
        if (value[i] == close)
            out += close;
    }
    out += close;
    return out;
}

AnsiString BuildOdbcConnectionString(const TConnectionProperties& props)
{
    AnsiString out;
    for (const TConnectionProperty& p : props) {
        if (!out.empty())
            out += ';';
        out += p.name + "=" + OdbcQuoteValue(p.value);
    }
    return out;
}

WideString OdbcDriverConnectionString(std::string_view text)
{
    WideString out;
    for (const TConnectionProperty& p : ParseConnectionString(text)) {
        if (!out.empty())
            out += u';';
        out += AnsiToWide(p.name) + u'=';
        const WideString value = AnsiToWide(p.value);
        if (IsPlainValue(std::u16string_view(value))) {
            out += value;
            continue;
        }
        out += u'{';
        for (char16_t c : value) {
            out += c;
            if (c == u'}')
                out += u'}';
        }
        out += u'}';
    }
    return out;
}
