// Highlighter attributes in the registry: their own values, and the colours and styles of
// another editor's settings.
#include "editor/SynEditHighlighter.h"

#include "platform/graphics/ColorNames.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"

#include <optional>
#include <vector>

namespace {

constexpr TColor kStandardColors[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
                                        clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

std::optional<TColor> StandardColor(std::string_view index)
{
    int i = 0;
    if (!TryStrToInt(Trim(index), i) || i < 0 || i > 15)
        return std::nullopt;
    return kStandardColors[i];
}

// A colour identifier or number, as another editor writes its "... Color New" values.
std::optional<TColor> ColorFromText(std::string_view text)
{
    try {
        return StringToColor(Trim(text));
    } catch (const EConvertError&) {
        return std::nullopt;  // not a colour: the attribute keeps its own
    }
}

// Another editor may keep an index as a number or as text.
AnsiString ReadText(const TRegistry& reg, std::string_view name)
{
    return reg.GetDataType(name) == rdInteger ? IntToStr(reg.ReadInteger(name)) : reg.ReadString(name);
}

// Any text but "FALSE" (in any case) and "0" counts as true.
bool IsTrueText(std::string_view text) { return !SameText(text, "FALSE") && text != "0"; }

std::vector<AnsiString> SplitFields(std::string_view text)
{
    std::vector<AnsiString> fields;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        fields.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

}  // namespace

bool TSynHighlighterAttributes::LoadFromRegistry(TRegistry& reg)
{
    AnsiString previous = reg.CurrentPath();
    if (!reg.OpenKeyReadOnly(name_))
        return false;
    if (reg.ValueExists("Background"))
        SetBackground(reg.ReadInteger("Background"));
    if (reg.ValueExists("Foreground"))
        SetForeground(reg.ReadInteger("Foreground"));
    if (reg.ValueExists("Style"))
        SetStyle(static_cast<TSynFontStyles>(reg.ReadInteger("Style") & 0x0F));
    reg.OpenKey("\\" + previous, false);
    return true;
}

bool TSynHighlighterAttributes::SaveToRegistry(TRegistry& reg)
{
    AnsiString previous = reg.CurrentPath();
    if (!reg.OpenKey(name_, true))
        return false;
    reg.WriteInteger("Background", background_);
    reg.WriteInteger("Foreground", foreground_);
    reg.WriteInteger("Style", style_);
    reg.OpenKey("\\" + previous, false);
    return true;
}

bool TSynHighlighterAttributes::LoadFromIDERegistry(TRegistry& reg, HKEY rootKey, const AnsiString& key,
                                                    bool oldLayout)
{
    reg.SetRootKey(rootKey);
    bool loaded = oldLayout ? LoadOldLayout(reg, key) : LoadNewLayout(reg, key);
    reg.CloseKey();
    return loaded;
}

bool TSynHighlighterAttributes::LoadOldLayout(TRegistry& reg, const AnsiString& key)
{
    if (!reg.OpenKeyReadOnly(key) || !reg.ValueExists(name_))
        return false;
    std::vector<AnsiString> fields = SplitFields(reg.ReadString(name_));
    if (fields.size() < 7)
        return false;
    std::optional<TColor> foreground = fields[3] == "1" ? clWindowText : StandardColor(fields[5]);
    std::optional<TColor> background = fields[4] == "1" ? clWindow : StandardColor(fields[6]);
    if (!foreground || !background)
        return false;
    TSynFontStyles style = 0;
    for (char c : fields[2]) {
        if (c == 'B') style |= synStyleBold;
        if (c == 'I') style |= synStyleItalic;
        if (c == 'U') style |= synStyleUnderline;
    }
    SetForeground(*foreground);
    SetBackground(*background);
    SetStyle(style);
    return true;
}

bool TSynHighlighterAttributes::LoadNewLayout(TRegistry& reg, const AnsiString& key)
{
    if (!reg.OpenKeyReadOnly(key + "\\" + name_))
        return false;
    auto readColor = [&reg](const char* indexName, const char* newName) -> std::optional<TColor> {
        if (reg.ValueExists(indexName))
            return StandardColor(ReadText(reg, indexName));
        if (reg.ValueExists(newName))
            return ColorFromText(ReadText(reg, newName));
        return std::nullopt;
    };
    std::optional<TColor> foreground = readColor("Foreground Color", "Foreground Color New");
    std::optional<TColor> background = readColor("Background Color", "Background Color New");
    static constexpr const char* flagNames[] = {"Bold", "Italic", "Underline", "Default Foreground",
                                                "Default Background"};
    bool flags[5] = {};
    for (int i = 0; i < 5; ++i) {
        if (!reg.ValueExists(flagNames[i]))
            return false;
        flags[i] = IsTrueText(ReadText(reg, flagNames[i]));
    }
    if (flags[3])
        foreground = clWindowText;
    if (flags[4])
        background = clWindow;
    if (!foreground || !background)
        return false;
    SetForeground(*foreground);
    SetBackground(*background);
    SetStyle(static_cast<TSynFontStyles>((flags[0] ? synStyleBold : 0) | (flags[1] ? synStyleItalic : 0) |
                                         (flags[2] ? synStyleUnderline : 0)));
    return true;
}
