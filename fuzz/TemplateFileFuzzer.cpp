// A ".ctpl" template file of any bytes: loaded, listed as the completion window lists it, and
// every template expanded into an editor as Ctrl+J does, with one undo taking it back.
#include "FuzzSupport.h"

#include "editor/SynAutoCompleteTemplates.h"
#include "editor/SynCompletionItemFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string& file = FuzzFileName("template.ctpl");
    WriteFuzzFile(file, std::string_view(reinterpret_cast<const char*>(bytes), size));
    TStringList list;
    LoadTemplateFile(file, list);
    for (const TTemplateEntry& entry : TemplateEntries(list)) {
        // The list shows token and description escaped: nothing in them reads as a command.
        const AnsiString shown = EscapeItemText(entry.Description);
        FUZZ_CHECK(ItemTextToPlain(shown) == entry.Description);
        const int at = FindTemplate(list, entry.Token);
        FUZZ_CHECK(at >= 0);
        // The editor takes text up to its first NUL: a token with a NUL cannot stand before
        // the caret to be completed.
        if (entry.Token.find('\0') != AnsiString::npos)
            continue;
        TSynEdit editor(nullptr);
        editor.SetOptions(editor.Options() + eoTabsToSpaces);
        editor.SetText("  " + entry.Token);
        editor.SetCaretXY({static_cast<int>(entry.Token.size()) + 3, 1});
        const AnsiString before = editor.Text();
        ExpandTemplate(editor, list, at, entry.Token);
        editor.Undo();
        FUZZ_CHECK(editor.Text() == before);
    }
    return 0;
}
