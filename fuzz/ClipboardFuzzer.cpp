// A paste of any block into any text: the editor's own block in each of its modes or plain
// text, in insert and overwrite mode, at a caret or over a selection of each mode, with
// trimming and tab widths varied. Undo must give back the text byte for byte and redo the
// pasted text, twice over.
//
// Input: one byte of flags, four bytes of caret and selection end, one byte of tab width,
// one byte of text length, then the text (its line breaks as the line store reads them) and
// the pasted bytes.
#include "FuzzSupport.h"

#include "editor/SynEdit.h"
#include "platform/system/Clipboard.h"

#include <algorithm>

namespace {

struct TPasteCase {
    int BlockMode;  // 0..2: the editor's block in that mode; 3: plain text only
    bool Overwrite;
    TSynSelectionMode SelectionMode;
    bool Select;
    bool Trim;
    bool PastEol;
    TBufferCoord Caret, SelectTo;
    int TabWidth;
    AnsiString Text, Pasted;
};

TPasteCase Decode(const uint8_t* bytes, size_t size)
{
    TPasteCase c{};
    const uint8_t flags = bytes[0];
    c.BlockMode = flags & 3;
    c.Overwrite = flags & 4;
    c.SelectionMode = static_cast<TSynSelectionMode>(((flags >> 3) & 3) % 3);
    c.Select = flags & 32;
    c.Trim = flags & 64;
    c.PastEol = !(flags & 128);
    c.Caret = {1 + bytes[1] % 12, 1 + bytes[2] % 6};
    c.SelectTo = {1 + bytes[3] % 12, 1 + bytes[4] % 6};
    c.TabWidth = 1 + bytes[5] % 8;
    const size_t textSize = std::min<size_t>(bytes[6], size - 7);
    c.Text.assign(reinterpret_cast<const char*>(bytes + 7), textSize);
    c.Pasted.assign(reinterpret_cast<const char*>(bytes + 7 + textSize), size - 7 - textSize);
    return c;
}

void PutOnClipboard(const TPasteCase& c)
{
    IClipboardService& clipboard = Clipboard();
    clipboard.Open();
    clipboard.Empty();
    clipboard.SetData(CF_TEXT, c.Pasted + '\0');
    if (c.BlockMode < 3)
        clipboard.SetData(RegisterClipboardFormat("SynEdit Control Block Type"),
                          AnsiString(1, static_cast<char>(c.BlockMode)) + c.Pasted + '\0');
    clipboard.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size < 7)
        return 0;
    const TPasteCase c = Decode(bytes, size);
    TScopedMemoryClipboard clipboard;
    PutOnClipboard(c);

    TSynEdit editor(nullptr);
    TSynEditorOptions options = editor.Options();
    if (c.Trim)
        options.Include(eoTrimTrailingSpaces);
    if (!c.PastEol)
        options.Exclude(eoScrollPastEol);
    editor.SetOptions(options);
    editor.SetTabWidth(c.TabWidth);
    editor.SetText(c.Text);
    editor.SetInsertMode(!c.Overwrite);
    editor.SetSelectionMode(c.SelectionMode);
    editor.SetCaretXY(c.Caret);
    if (c.Select)
        editor.SetBlockEnd(c.SelectTo);
    const AnsiString before = editor.Text();
    editor.PasteFromClipboard();
    const AnsiString after = editor.Text();
    for (int round = 0; round < 2; ++round) {
        editor.Undo();
        FUZZ_CHECK(editor.Text() == before);
        editor.Redo();
        FUZZ_CHECK(editor.Text() == after);
    }
    return 0;
}
