// A user's session with the editor, drawn from a source of choices: keys (as the commands
// they are bound to), clicks, input-method strings, pastes in every mode, templates, undo and
// redo, with word wrap on at narrow widths or off, tabs and Big5 text whose trail bytes look
// like "\" and "|". After every step the session checks what a user relies on: no
// character is split, the caret stands on a character's first byte, and every Undo and Redo
// lands on a text the user saw. At the end, undoing everything gives the first text back and
// redoing everything the newest. Used by the seeded test and by a fuzz target.
#pragma once

#include "editor/SynAutoCompleteTemplates.h"
#include "editor/SynCompletionTokens.h"
#include "editor/SynEdit.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Cp950.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace session {

// The characters the session types: ASCII, a tab, and double-byte characters whose trail
// bytes are 0x5C ("\") and 0x7C ("|"), or are letters.
inline const std::vector<std::string>& Alphabet()
{
    static const std::vector<std::string> chars = {
        "a", "b", "Z", " ", " ", "\t", "|", "(", "1", ".",
        "\xA4\xA4",  // 中
        "\xA4\xE5",  // 文
        "\xA5\x5C",  // 功
        "\xB3\x5C",  // 許
        "\xA4\x7C",  // 尤
        "\xA4\x40",  // 一
        "\xA6\x72",  // 字: a trail byte that is the letter r
    };
    return chars;
}

inline bool IsKnownDoubleByte(std::string_view pair)
{
    for (const std::string& c : Alphabet())
        if (c.size() == 2 && c == pair)
            return true;
    return false;
}

// Where a line holds a character the session never typed: a lone lead byte, or a lead byte
// joined to the first byte of the next character. Empty when the line is whole.
inline std::string SplitCharacterIn(const std::string& line)
{
    for (size_t i = 0; i < line.size();) {
        const size_t n = CharLength(line, i);
        if (IsLeadByte(static_cast<unsigned char>(line[i])) &&
            (n != 2 || i + 1 >= line.size() || !IsKnownDoubleByte(std::string_view(line).substr(i, 2))))
            return "a split character at byte " + std::to_string(i + 1);
        i += n;
    }
    return {};
}

inline std::string At(const TBufferCoord& p)
{
    return "(" + std::to_string(p.Char) + "," + std::to_string(p.Line) + ")";
}

inline std::string Hex(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        char buffer[8];
        if (c >= 32 && c < 127 && c != '\\')
            out += static_cast<char>(c);
        else {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    return out;
}

// The choices a session draws; Pick(n) answers 0 .. n-1.
using TPick = std::function<int(int)>;

inline const char* kTemplates =
    "sel\r\n|select\r\n=SELECT * \xA4\xA4\r\n=\tFROM |\r\n"
    "if\r\n=IF (|) THEN\r\n=BEGIN\r\n=\t\xA5\x5C\r\n=END\r\n"
    "\xA4\xE5\r\n=\xB3\x5C|\xA4\x7C\r\n";

class TSession {
public:
    TSession(TSynEdit& editor, TPick pick) : e_(editor), pick_(std::move(pick))
    {
        templates_.SetText(kTemplates);
        e_.SetCharCell(8, 16);
        SetColumns(40);
    }

    // The failure found, or empty. Log holds the steps taken so far.
    std::string Failure;
    std::vector<std::string> Log;

    void Start()
    {
        std::string text;
        const int lines = 1 + pick_(4);
        for (int y = 0; y < lines; ++y) {
            if (y > 0)
                text += "\r\n";
            const int length = pick_(12);
            for (int i = 0; i < length; ++i)
                text += RandomChar();
        }
        e_.SetText(text);
        e_.ClearUndo();
        first_ = e_.Text();
        seen_.insert(first_);
    }

    bool Step()
    {
        const std::string before = e_.Text();
        std::string what = Act();
        Log.push_back(what + "  => " + Hex(e_.Text()) + " caret " + At(e_.CaretXY()) + State());
        Check(before, what);
        return Failure.empty();
    }

    // Undo everything, then redo everything.
    void Finish()
    {
        if (!Failure.empty())
            return;
        // The undo list is bounded: beyond its limit the oldest steps are gone by design.
        if (e_.UndoList().Full())
            return;
        // The newest text has every step redone that the last undos took back.
        for (int guard = 0; guard < 100000 && e_.CanRedo(); ++guard)
            e_.Redo();
        const std::string newest = e_.Text();
        for (int guard = 0; guard < 100000 && e_.CanUndo(); ++guard)
            e_.Undo();
        if (e_.Text() != first_) {
            Failure = "undoing everything gives " + Hex(e_.Text()) + ", not the first text " + Hex(first_);
            return;
        }
        for (int guard = 0; guard < 100000 && e_.CanRedo(); ++guard)
            e_.Redo();
        if (e_.Text() != newest)
            Failure = "redoing everything gives " + Hex(e_.Text()) + ", not the newest text " + Hex(newest);
    }

private:
    // What the next step's effect depends on besides the text and the caret.
    std::string State() const
    {
        static const char* modes[] = {"normal", "line", "column"};
        std::string state = std::string(" ") + modes[static_cast<int>(e_.ActiveSelectionMode())];
        if (e_.SelAvail())
            state += " block " + At(e_.BlockBegin()) + "-" + At(e_.BlockEnd());
        if (!e_.InsertMode())
            state += " overwrite";
        if (e_.WordWrap())
            state += " wrap " + std::to_string(e_.CharsInWindow());
        return state;
    }

    std::string RandomChar() { return Alphabet()[static_cast<size_t>(pick_(static_cast<int>(Alphabet().size())))]; }

    void SetColumns(int columns)
    {
        e_.SetClientSize(e_.GutterWidth() + 2 + columns * 8, 160);
    }

    void PutOnClipboard(const std::string& text, int mode)
    {
        IClipboardService& clipboard = Clipboard();
        clipboard.Open();
        clipboard.Empty();
        clipboard.SetData(CF_TEXT, text + '\0');
        if (mode >= 0)
            clipboard.SetData(RegisterClipboardFormat("SynEdit Control Block Type"),
                              std::string(1, static_cast<char>(mode)) + text + '\0');
        clipboard.Close();
    }

    std::string RandomText(int maxChars, bool lineBreaks)
    {
        std::string text;
        const int n = pick_(maxChars + 1);
        for (int i = 0; i < n; ++i)
            text += lineBreaks && pick_(6) == 0 ? std::string("\r\n") : RandomChar();
        return text;
    }

    void Command(TSynEditorCommand command, char c = 0, void* data = nullptr)
    {
        e_.CommandProcessor(command, c, data);
    }

    std::string Act()
    {
        static const TSynEditorCommand moves[] = {
            ecLeft, ecRight, ecUp, ecDown, ecWordLeft, ecWordRight, ecLineStart, ecLineEnd, ecPageUp, ecPageDown,
            ecPageTop, ecPageBottom, ecEditorTop, ecEditorBottom,
        };
        static const TSynEditorCommand edits[] = {
            ecDeleteLastChar, ecDeleteChar, ecDeleteWord, ecDeleteLastWord, ecDeleteBOL, ecDeleteEOL, ecDeleteLine,
            ecLineBreak, ecInsertLine, ecTab, ecShiftTab, ecBlockIndent, ecBlockUnindent, ecUpperCase, ecToggleCase,
            ecUpperCaseBlock, ecLowerCaseBlock,
        };
        switch (pick_(20)) {
        case 0:
        case 1: {
            const TSynEditorCommand m = moves[pick_(static_cast<int>(std::size(moves)))];
            const bool select = pick_(2) == 0;
            Command(select ? m + ecSelection : m);
            return "move " + std::to_string(m) + (select ? " selecting" : "");
        }
        case 2: {
            const int x = e_.GutterWidth() + 2 + pick_(14) * 8 + pick_(8);
            const int y = pick_(8) * 16 + 3;
            const bool shift = pick_(3) == 0;
            e_.ComputeCaret(x, y);
            if (shift)
                e_.SetBlockEnd(e_.CaretXY());
            else
                e_.SetBlockBegin(e_.CaretXY());
            return std::string(shift ? "shift+" : "") + "click at pixel " + std::to_string(x) + "," + std::to_string(y) +
                   " -> " + At(e_.CaretXY());
        }
        case 3:
        case 4: {
            const std::string c = RandomChar();
            if (c == "\t") {
                Command(ecTab);
                return "Tab";
            }
            if (c.size() == 2) {
                std::string s = c;
                Command(ecImeStr, 0, s.data());
                return "type " + Hex(c);
            }
            Command(ecChar, c[0]);
            return "type '" + c + "'";
        }
        case 5: {
            std::string s;
            const int n = 1 + pick_(3);
            for (int i = 0; i < n; ++i) {
                std::string c = RandomChar();
                s += c == "\t" ? std::string("x") : c;
            }
            Command(ecImeStr, 0, s.data());
            return "input method " + Hex(s);
        }
        case 6:
        case 7: {
            const TSynEditorCommand c = edits[pick_(static_cast<int>(std::size(edits)))];
            Command(c);
            return "edit command " + std::to_string(c);
        }
        case 8: {
            static const TSynEditorCommand modes[] = {ecNormalSelect, ecColumnSelect, ecLineSelect};
            const TSynEditorCommand c = modes[pick_(3)];
            Command(c);
            return "selection mode " + std::to_string(c);
        }
        case 9: {
            const int kind = pick_(4);
            if (kind == 0) {
                Command(ecCopy);
                return "copy";
            }
            if (kind == 1) {
                Command(ecCut);
                return "cut";
            }
            const int mode = pick_(5) - 1;  // -1: plain text
            const std::string text = pick_(8) == 0 ? std::string() : RandomText(6, true);
            PutOnClipboard(text, mode > 2 ? -1 : mode);
            Command(ecPaste);
            return "paste " + Hex(text) + " mode " + std::to_string(mode);
        }
        case 10: {
            if (pick_(2) == 0) {
                Command(ecPaste);
                return "paste what is on the clipboard";
            }
            Command(ecToggleMode);
            return "Insert key";
        }
        case 11:
        case 12:
            Command(ecUndo);
            return "undo";
        case 13:
            Command(ecRedo);
            return "redo";
        case 14: {
            // A template token typed, then Ctrl+J.
            static const char* tokens[] = {"sel", "if", "\xA4\xE5", "no"};
            std::string token = tokens[pick_(4)];
            if (token.size() == 2) {
                Command(ecImeStr, 0, token.data());
                seen_.insert(e_.Text());
            } else
                for (char c : token) {
                    Command(ecChar, c);
                    seen_.insert(e_.Text());  // each key shows its text
                }
            const TCompletionInput input = CurrentInput(e_.LineText(), e_.CaretX(), CharSet("()[]. "));
            const int index = FindTemplate(templates_, input.Text);
            if (index >= 0 && !e_.ReadOnly())
                ExpandTemplate(e_, templates_, index, input.Text);
            return "template " + Hex(token);
        }
        case 15: {
            if (pick_(3) == 0) {
                e_.SetWordWrap(false);
                return "word wrap off";
            }
            const int columns = 1 + pick_(12);
            SetColumns(columns);
            e_.SetWordWrap(true);
            return "word wrap at " + std::to_string(columns);
        }
        case 16: {
            static const TSynEditorOption flipped[] = {eoTrimTrailingSpaces, eoTabsToSpaces, eoSmartTabs,
                                                       eoScrollPastEol,      eoAutoIndent,   eoGroupUndo,
                                                       eoEnhanceHomeKey,     eoKeepCaretX,   eoSmartTabDelete};
            const TSynEditorOption o = flipped[pick_(static_cast<int>(std::size(flipped)))];
            TSynEditorOptions options = e_.Options();
            if (options.Contains(o))
                options.Exclude(o);
            else
                options.Include(o);
            e_.SetOptions(options);
            return "option " + std::to_string(o) + (options.Contains(o) ? " on" : " off");
        }
        case 17: {
            static const int widths[] = {1, 2, 4, 8, 3};
            const int w = widths[pick_(5)];
            e_.SetTabWidth(w);
            return "tab width " + std::to_string(w);
        }
        case 18: {
            Command(ecSelectAll);
            return "select all";
        }
        default: {
            Command(ecLineBreak);
            return "Enter";
        }
        }
    }

    void Check(const std::string& before, const std::string& what)
    {
        const std::string now = e_.Text();
        for (int y = 0; y < e_.Lines().Count(); ++y) {
            const std::string split = SplitCharacterIn(e_.Lines().Get(y));
            if (!split.empty()) {
                Failure = what + ": line " + std::to_string(y + 1) + " holds " + split + ": " + Hex(e_.Lines().Get(y));
                return;
            }
        }
        const TBufferCoord caret = e_.CaretXY();
        if (caret.Line <= e_.Lines().Count()) {
            const std::string& line = e_.Lines().Get(caret.Line - 1);
            if (caret.Char >= 1 && caret.Char <= static_cast<int>(line.size()) &&
                ByteType(line, static_cast<size_t>(caret.Char - 1)) == mbTrailByte) {
                Failure = what + ": the caret " + At(caret) + " stands on a trail byte of " + Hex(line);
                return;
            }
        }
        if ((what == "undo" || what == "redo") && now != before && !seen_.count(now)) {
            Failure = what + " shows a text never seen: " + Hex(now) + " (before it: " + Hex(before) + ")";
            return;
        }
        seen_.insert(now);
    }

    TSynEdit& e_;
    TPick pick_;
    TStringList templates_;
    std::string first_;
    std::set<std::string> seen_;
};

}  // namespace session
