#include "platform/odbc/ConnectionString.h"

#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

[[noreturn]] static void Invalid()
{
    throw EOdbcError("Invalid connection string attribute", "01S00", 0);
}

static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

TConnectionProperties ParseConnectionString(std::string_view text)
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
            i = end;
            continue;
        }
        TConnectionProperty p;
        p.name = Trim(text.substr(i, eq - i));
        i = eq + 1;
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i < n && (text[i] == '"' || text[i] == '\'' || text[i] == '{')) {
            char open = text[i];
            char close = open == '{' ? '}' : open;
            ++i;
            bool closed = false;
            while (i < n) {
                // A double-byte character's trail byte may equal "}": it is copied whole.
                if (size_t length = CharLength(text, i); length == 2 && i + 1 < n) {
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
                    ++i;
                    closed = true;
                    break;
                }
                p.value += text[i++];
            }
            if (!closed)
                Invalid();
            while (i < n && IsBlank(text[i]))
                ++i;
            if (i < n && text[i] != ';')
                Invalid();
        } else {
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

AnsiString OdbcQuoteValue(std::string_view value)
{
    bool plain = !value.empty() && !IsBlank(value.front()) && !IsBlank(value.back());
    for (char c : value)
        if (c == ';' || c == '=' || c == '{' || c == '}' || c == '"' || c == '\'' || c == ' ' ||
            static_cast<unsigned char>(c) < 0x20)
            plain = false;
    if (plain)
        return AnsiString(value);
    AnsiString out = "{";
    for (size_t i = 0; i < value.size(); i += CharLength(value, i)) {
        out.append(value.substr(i, CharLength(value, i)));
        if (value[i] == '}')
            out += '}';
    }
    out += '}';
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
