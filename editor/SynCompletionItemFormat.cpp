#include "editor/SynCompletionItemFormat.h"

#include "platform/graphics/ColorNames.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <optional>

namespace {

std::optional<int> DecimalOf(std::string_view s)
{
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<TFormatStyle> StyleOf(std::string_view s)
{
    if (s.size() != 2)
        return std::nullopt;
    TFormatStyle style;
    switch (s[0]) {
    case '+': style.Action = 1; break;
    case '-': style.Action = -1; break;
    case '~': style.Action = 0; break;
    default: return std::nullopt;
    }
    const char letter = static_cast<char>(s[1] >= 'a' && s[1] <= 'z' ? s[1] - 32 : s[1]);
    if (letter != 'B' && letter != 'I' && letter != 'S' && letter != 'U')
        return std::nullopt;
    style.Style = letter;
    return style;
}

// The command chunk for Name and Param, or none when the command is unknown or malformed.
std::optional<TFormatChunk> CommandChunk(std::string_view name, std::string_view param)
{
    TFormatChunk chunk;
    if (SameText(name, "COLOR")) {
        try {
            chunk.Color = StringToColor(param);
        } catch (const std::exception&) {
            return std::nullopt;  // not a colour: the command is shown as the text it is
        }
        chunk.Kind = fkColor;
    } else if (SameText(name, "STYLE")) {
        auto style = StyleOf(param);
        if (!style)
            return std::nullopt;
        chunk.Kind = fkStyle;
        chunk.Style = *style;
    } else if (SameText(name, "COLUMN")) {
        if (!param.empty())
            return std::nullopt;
        chunk.Kind = fkColumn;
    } else if (SameText(name, "HSPACE") || SameText(name, "IMAGE")) {
        auto n = DecimalOf(param);
        if (!n)
            return std::nullopt;
        chunk.Kind = SameText(name, "HSPACE") ? fkHSpace : fkImage;
        chunk.Number = *n;
    } else {
        return std::nullopt;
    }
    return chunk;
}

}  // namespace

TFormatChunkList FormattedTextParse(const AnsiString& text, TFormatKinds leaveOut)
{
    TFormatChunkList chunks;
    AnsiString pending;
    auto closeText = [&] {
        if (!pending.empty())
            chunks.push_back(TFormatChunk{std::move(pending), fkText, 0, {}, 0});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = CharLength(text, i);
        if (n == 2 || text[i] != '\\') {
            pending.append(text, i, n);
            i += n;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            pending += '\\';
            i += 2;
            continue;
        }
        closeText();
        const size_t open = FindAnsiCharOf(text, "{", i + 1);
        const size_t close = open == AnsiString::npos ? open : FindAnsiCharOf(text, "}", open + 1);
        if (close == AnsiString::npos)
            break;  // a command cut short drops the rest with it
        const std::string_view all(text);
        auto chunk = CommandChunk(all.substr(i + 1, open - i - 1), all.substr(open + 1, close - open - 1));
        if (chunk && !(leaveOut & (1u << chunk->Kind)))
            chunks.push_back(std::move(*chunk));
        i = close + 1;
    }
    closeText();
    return chunks;
}

AnsiString ItemTextToPlain(const AnsiString& text)
{
    AnsiString plain;
    for (const TFormatChunk& chunk : FormattedTextParse(text, fkAllCommands))
        plain += chunk.Str;
    return plain;
}

AnsiString EscapeItemText(const AnsiString& text)
{
    AnsiString escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        if (n == 1 && text[i] == '\\')
            escaped += '\\';
        escaped.append(text, i, n);
        i += n;
    }
    return escaped;
}

namespace {

std::vector<AnsiString> SplitParams(const AnsiString& params)
{
    std::vector<AnsiString> parts;
    if (params.empty())
        return parts;
    size_t from = 0;
    for (;;) {
        const size_t comma = FindAnsiCharOf(params, ",", from);
        parts.push_back(params.substr(from, comma == AnsiString::npos ? AnsiString::npos : comma - from));
        if (comma == AnsiString::npos)
            return parts;
        from = comma + 1;
    }
}

}  // namespace

int ParamCount(const AnsiString& params) { return static_cast<int>(SplitParams(params).size()); }

AnsiString BoldCurrentParam(const AnsiString& params, int index)
{
    AnsiString result;
    const auto parts = SplitParams(params);
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0)
            result += ' ';
        if (static_cast<int>(k) == index)
            result += "\\style{~B}" + parts[k] + "\\style{~B}";
        else
            result += parts[k];
    }
    return result;
}
