#include "editor/SynAutoCompleteTemplates.h"

#include "editor/SynCompletionTokens.h"
#include "editor/SynEditKeyCmds.h"
#include "editor/SynEditUndoList.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

bool IsTemplateTokenLine(const AnsiString& line) { return !line.empty() && line[0] != '=' && line[0] != '|'; }

int FindTemplate(const TStrings& list, const AnsiString& token)
{
    if (token.empty())
        return -1;
    for (int i = 0; i < list.Count(); ++i) {
        const AnsiString line = list.Get(i);
        if (IsTemplateTokenLine(line) && SameText(line, token))
            return i;
    }
    return -1;
}

std::vector<TTemplateEntry> TemplateEntries(const TStrings& list)
{
    std::vector<TTemplateEntry> entries;
    for (int i = 0; i < list.Count(); ++i) {
        const AnsiString line = list.Get(i);
        if (!IsTemplateTokenLine(line))
            continue;
        const AnsiString next = i + 1 < list.Count() ? list.Get(i + 1) : AnsiString();
        entries.push_back({line, !next.empty() && next[0] == '|' ? next.substr(1) : line});
    }
    return entries;
}

AnsiString TemplateIndent(int column, int tabWidth, bool tabsToSpaces)
{
    const int width = std::max(column - 1, 0);
    if (tabsToSpaces || tabWidth <= 0 || width < tabWidth)
        return AnsiString(static_cast<size_t>(width), ' ');
    return AnsiString(static_cast<size_t>(width / tabWidth), '\t') + AnsiString(static_cast<size_t>(width % tabWidth), ' ');
}

namespace {

// Types Text as the user would: tabs as Tab commands, a double-byte character whole.
// Answers the caret after the last "|" typed, when one was.
std::optional<TBufferCoord> TypeText(TCustomSynEdit& editor, const AnsiString& text)
{
    std::optional<TBufferCoord> mark;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        if (n == 2) {
            const AnsiString pair = text.substr(i, 2);
            editor.CommandProcessor(ecImeStr, 0, const_cast<char*>(pair.c_str()));
        } else if (text[i] == '\t') {
            editor.CommandProcessor(ecTab, 0, nullptr);
        } else {
            editor.CommandProcessor(ecChar, text[i], nullptr);
            if (text[i] == '|')
                mark = editor.CaretXY();
        }
        i += n;
    }
    return mark;
}

}  // namespace

void ExpandTemplate(TCustomSynEdit& editor, const TStrings& list, int tokenLine, const AnsiString& token)
{
    const TSynEditorOptions saved = editor.Options();
    TSynEditorOptions options = saved;
    options -= TSynEditorOptions{eoAutoIndent, eoTrimTrailingSpaces};
    if (options != saved)
        editor.SetOptions(options);
    editor.UndoList().AddChange(urAutoCompleteBegin, editor.CaretXY(), editor.CaretXY(), "", smNormal);
    editor.BeginUpdate();
    // The body: the lines after the token (and its "|" description line) that begin with "=".
    int bodyFirst = tokenLine + 1;
    if (bodyFirst < list.Count() && !list.Get(bodyFirst).empty() && list.Get(bodyFirst)[0] == '|')
        ++bodyFirst;
    int bodyEnd = bodyFirst, bodySize = 0;
    for (; bodyEnd < list.Count() && !list.Get(bodyEnd).empty() && list.Get(bodyEnd)[0] == '='; ++bodyEnd)
        bodySize += static_cast<int>(list.Get(bodyEnd).size()) + 1;
    // The whole expansion is one undo item: however long the body and its indents, the undo
    // list's limit cannot cut it in two.
    // Where typing goes in as whole lines, deleting the token may join lines above the
    // caret's, and in overwrite mode each typed character may replace a line below it.
    const int first = std::max(1, editor.CaretY() - CharCount(token));
    editor.ChangeAsOneItem(first, editor.CaretY() + bodySize, urInsert, [&] {
        // One command per character: a double-byte character goes whole.
        for (int k = CharCount(token); k > 0; --k)
            editor.CommandProcessor(ecDeleteLastChar, 0, nullptr);
        const AnsiString indent =
            TemplateIndent(editor.CaretX(), editor.TabWidth(), editor.HasOption(eoTabsToSpaces));
        std::optional<TBufferCoord> mark;
        for (int line = bodyFirst; line < bodyEnd; ++line) {
            if (auto at = TypeText(editor, list.Get(line).substr(1)))
                mark = at;
            if (line + 1 < bodyEnd) {
                editor.CommandProcessor(ecLineBreak, 0, nullptr);
                // The indent goes in at once: typed a key at a time, a token far to the
                // right would cost the square of its column. At the start of the new line
                // the tabs are what Tab would type there.
                if (!indent.empty())
                    editor.SetSelText(indent);
            }
        }
        if (mark) {
            editor.SetCaretXY(*mark);
            editor.CommandProcessor(ecDeleteLastChar, 0, nullptr);
        }
    });
    editor.EndUpdate();
    if (options != saved)
        editor.SetOptions(saved);
    editor.UndoList().AddChange(urAutoCompleteEnd, editor.CaretXY(), editor.CaretXY(), "", smNormal);
}

void LoadTemplateFile(const AnsiString& fileName, TStrings& list)
{
    list.Clear();
    try {
        list.LoadFromFile(fileName);
    } catch (const std::exception&) {
        list.Clear();  // a missing or unreadable template file offers no templates
    }
}
