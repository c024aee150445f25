// Key bindings as a user writes them: one binding a line, "+" (added) or "-" (removed), a
// command name or number, a tab, a shortcut as text ("Shift+Ctrl+Z") or number, and an
// optional tab and second shortcut. Checks:
// - every shortcut text read back from its writer gives the same shortcut;
// - the added and removed bindings applied to the default map leave no chord bound twice;
// - the differences written from that map and read into a fresh default map rebuild it.
#include "FuzzSupport.h"

#include "editor/SynEditKeyCmds.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Strings.h"

#include <cstdlib>
#include <vector>

namespace {

TShortCut ReadShortCut(const AnsiString& text)
{
    if (!text.empty() && text.find_first_not_of("0123456789") == AnsiString::npos)
        return static_cast<TShortCut>(std::strtoul(text.c_str(), nullptr, 10));
    const TShortCut shortCut = TextToShortCut(text);
    if (shortCut != 0) {
        const AnsiString written = ShortCutToText(shortCut);
        FUZZ_CHECK(!written.empty());
        FUZZ_CHECK(TextToShortCut(written) == shortCut);
    }
    return shortCut;
}

// Every key with a name, under every set of modifiers, reads back from its name.
bool EveryNamedShortCutReadsBack()
{
    for (unsigned mods = 0; mods < 8; ++mods)
        for (unsigned key = 1; key < 256; ++key) {
            const auto s = static_cast<TShortCut>(key | (mods & 1 ? scShift : 0) | (mods & 2 ? scCtrl : 0) |
                                                  (mods & 4 ? scAlt : 0));
            const AnsiString text = ShortCutToText(s);
            if (!text.empty() && TextToShortCut(text) != s) {
                std::fprintf(stderr, "shortcut %u writes \"%s\", which reads %u\n", s, text.c_str(), TextToShortCut(text));
                return false;
            }
        }
    return true;
}

int CommandOf(const TSynEditKeyStrokes& keys, TShortCut first, TShortCut second)
{
    const int found = keys.FindShortcut2(first, second);
    return found < 0 ? -1 : keys.Items(found).Command();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const bool named = EveryNamedShortCutReadsBack();
    FUZZ_CHECK(named);

    TSynEditKeyStrokes added, removed;
    TStringList lines;
    lines.SetText(AnsiString(reinterpret_cast<const char*>(bytes), size));
    for (int i = 0; i < lines.Count(); ++i) {
        const AnsiString line = lines.Get(i);
        if (line.size() < 2 || (line[0] != '+' && line[0] != '-'))
            continue;
        std::vector<AnsiString> fields;
        for (size_t from = 1;;) {
            const size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == AnsiString::npos ? AnsiString::npos : tab - from));
            if (tab == AnsiString::npos)
                break;
            from = tab + 1;
        }
        int command = 0;
        if (!IdentToEditorCommand(fields[0], command))
            command = static_cast<int>(std::strtoul(fields[0].c_str(), nullptr, 10)) & 0xFFFF;
        TSynEditKeyStrokes& into = line[0] == '+' ? added : removed;
        TSynEditKeyStroke& stroke = into.Add();
        stroke.SetCommand(static_cast<TSynEditorCommand>(command));
        try {
            if (fields.size() > 1)
                stroke.SetShortCut(ReadShortCut(fields[1]));
            if (fields.size() > 2)
                stroke.SetShortCut2(ReadShortCut(fields[2]));
        } catch (const ESynKeyError&) {
            into.Delete(into.Count() - 1);  // a chord the list holds already, as the form reader refuses it
        }
    }

    TSynEditKeyStrokes keys;
    keys.ResetDefaults();
    ReadRemovedKeystrokes(keys, removed);
    ReadAddedKeystrokes(keys, added);
    for (int i = 0; i < keys.Count(); ++i) {
        const TSynEditKeyStroke& k = keys.Items(i);
        if (k.GetShortCut() != 0)
            FUZZ_CHECK(keys.FindShortcut2(k.GetShortCut(), k.GetShortCut2()) == i);
    }

    TSynEditKeyStrokes base, writtenRemoved, writtenAdded, rebuilt;
    base.ResetDefaults();
    WriteRemovedKeystrokes(base, keys, writtenRemoved);
    WriteAddedKeystrokes(base, keys, writtenAdded);
    rebuilt.ResetDefaults();
    ReadRemovedKeystrokes(rebuilt, writtenRemoved);
    ReadAddedKeystrokes(rebuilt, writtenAdded);
    FUZZ_CHECK(rebuilt.Count() == keys.Count());
    for (int i = 0; i < keys.Count(); ++i) {
        const TSynEditKeyStroke& k = keys.Items(i);
        if (k.GetShortCut() != 0)
            FUZZ_CHECK(CommandOf(rebuilt, k.GetShortCut(), k.GetShortCut2()) == k.Command());
    }
    return 0;
}
