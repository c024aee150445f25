// A user's session with the editor, drawn from a source of choices: keys (as the commands
// they are bound to), clicks, input-method strings, pastes in every mode and drops of text
// with CR, LF and NUL, templates, undo and redo, insert and overwrite, word wrap on at narrow
// widths or off, tabs, lines of 100,000 characters and Big5 text whose trail bytes look like
// "\" and "|". After every step the session checks the text against what a model of the
// buffer (SynEditSessionModel.h) says the step must make of it, and what a user relies on:
// no character is split, the caret stands on a character's first byte, every Undo goes back
// to a text the steps before it made and every Redo forward to one that was undone. At the
// end, undoing everything gives the first text back and redoing everything the newest. Used
// by the seeded test and by a fuzz target.
#pragma once

#include "editor/SynAutoCompleteTemplates.h"
#include "editor/SynCompletionTokens.h"
#include "editor/SynEdit.h"
#include "editor/tests/SynEditSessionModel.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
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
        // Now and then one line of 100,000 characters: every key must keep it whole, and fast.
        const int longLine = pick_(40) == 0 ? pick_(lines) : -1;
        for (int y = 0; y < lines; ++y) {
            if (y > 0)
                text += "\r\n";
            if (y == longLine) {
                std::string chunk;
                for (int i = 0; i < 40; ++i)
                    chunk += RandomChar();
                for (int i = 0; i < 100000 / 40; ++i)
                    text += chunk;
                continue;
            }
            const int length = pick_(12);
            for (int i = 0; i < length; ++i)
                text += RandomChar();
        }
        e_.SetText(text);
        e_.ClearUndo();
        first_ = e_.Text();
        history_ = {first_};
        now_ = 0;
    }

    bool Step()
    {
        const std::string before = e_.Text();
        predicted_.reset();
        upToBlanks_ = caseOnly_ = shrinks_ = false;
        std::string what = Act();
        Log.push_back(what + "  => " + Hex(Shown(e_.Text())) + " caret " + At(e_.CaretXY()) + State());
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
    // A long text is shown by its ends.
    static std::string Shown(const std::string& text)
    {
        return text.size() <= 200 ? text : text.substr(0, 90) + "..." + text.substr(text.size() - 90);
    }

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

    // What the clipboard offers a paste: the private block's mode and text, or the plain text
    // (no mode), or nothing.
    static std::optional<std::pair<std::optional<TSynSelectionMode>, std::string>> OnClipboard()
    {
        IClipboardService& clipboard = Clipboard();
        if (!clipboard.Open())
            return std::nullopt;
        std::optional<std::pair<std::optional<TSynSelectionMode>, std::string>> offer;
        const std::optional<AnsiString> block = clipboard.GetData(RegisterClipboardFormat("SynEdit Control Block Type"));
        const std::optional<AnsiString> plain = clipboard.GetData(CF_TEXT);
        if (block && !block->empty() && static_cast<unsigned char>((*block)[0]) <= smColumn &&
            block->find('\0', 1) != std::string::npos)
            offer.emplace(static_cast<TSynSelectionMode>((*block)[0]), block->substr(1, block->find('\0', 1) - 1));
        else if (plain)
            offer.emplace(std::nullopt, plain->substr(0, plain->find('\0')));
        clipboard.Close();
        return offer;
    }

    // The model's text after a paste of what the clipboard holds.
    void PredictPaste(TModel m)
    {
        const auto offer = OnClipboard();
        if (!offer)
            return Unchanged(m);
        if (offer->second.empty() && !m.Selected())
            return Unchanged(m);
        if (!m.Selected()) {
            m.anchor = m.moving = m.caret;
            if (!offer->first)
                m.active = m.chosen;
        }
        m.Replace(offer->second, offer->first, true, true);
        predicted_ = m.lines;
    }

    void Unchanged(const TModel& m) { predicted_ = m.lines; }

    // Where a drop at pixel X, Y puts the text: the cell boundary nearest to it, its row
    // limited to the text's rows. Without word wrap the line's columns give the byte here;
    // wrapped rows are the editor's to map.
    TBufferCoord DropPoint(const TModel& m, int x, int y) const
    {
        const double cells = static_cast<double>(x - e_.GutterWidth() - 2) / e_.CharWidth();
        const int column = std::max(1, e_.LeftChar() + static_cast<int>(std::nearbyint(cells)));
        const int row = std::clamp(e_.TopLine() + y / e_.TextHeight(), 1, std::max(1, e_.DisplayLineCount()));
        if (!e_.WordWrap())
            return m.CaretAt(row, column);
        const TBufferCoord p = e_.DisplayToBufferPos({column, row});
        return m.CaretAt(p.Line, m.Column(p));
    }

    // The model's text after an editing command, where the rules fix it.
    void PredictEdit(TSynEditorCommand c, TModel m)
    {
        const bool selected = m.Selected();
        const TBufferCoord b = m.First(), e = m.Last();
        const std::string line = m.Line(m.caret.Line);
        const int length = static_cast<int>(line.size());
        const bool tabIndent = e_.Options().Contains(eoTabIndent);
        const bool selTabLine = selected && b.Char == 1 && length < e.Char;
        const bool selTabBlock = selected && b.Line != e.Line && m.active != smColumn;
        if (c == ecTab && tabIndent && (selTabLine || selTabBlock))
            c = ecBlockIndent;
        if (c == ecShiftTab && tabIndent && (selTabLine || selTabBlock))
            c = ecBlockUnindent;
        switch (c) {
        case ecDeleteLastChar:
        case ecDeleteChar:
            if (selected) {
                m.DeleteSelection(false);
                predicted_ = m.lines;
            } else if (c == ecDeleteChar) {
                if (m.caret.Char <= length) {
                    std::string& s = m.lines[static_cast<size_t>(m.caret.Line - 1)];
                    s.erase(static_cast<size_t>(m.caret.Char - 1), ModelCharLength(s, static_cast<size_t>(m.caret.Char - 1)));
                    s = m.Stored(s);
                } else if (m.caret.Line < m.Count()) {
                    std::string joined = line + std::string(static_cast<size_t>(m.caret.Char - 1 - length), ' ') + m.Line(m.caret.Line + 1);
                    m.lines.erase(m.lines.begin() + m.caret.Line);
                    m.lines[static_cast<size_t>(m.caret.Line - 1)] = m.Stored(joined);
                }
                predicted_ = m.lines;
            } else if (m.caret.Char > length + 1) {
                predicted_ = m.lines;  // in virtual space the caret only moves
            } else if (m.caret.Char == 1) {
                if (m.caret.Line > 1) {
                    m.lines[static_cast<size_t>(m.caret.Line - 2)] += m.trim ? ModelTrimmed(line) : line;
                    m.lines.erase(m.lines.begin() + (m.caret.Line - 1));
                }
                predicted_ = m.lines;
            } else if (static_cast<unsigned char>(line[static_cast<size_t>(m.caret.Char - 2)]) > 32) {
                std::string& s = m.lines[static_cast<size_t>(m.caret.Line - 1)];
                const size_t n = ModelTrailAt(s, m.caret.Char - 1) ? 2 : 1;
                s.erase(static_cast<size_t>(m.caret.Char - 1) - n, n);
                s = m.Stored(s);
                predicted_ = m.lines;
            } else {
                upToBlanks_ = true;  // the indentation shrinks by a rule of its own
                predicted_ = m.lines;
            }
            return;
        case ecDeleteWord:
        case ecDeleteLastWord:
        case ecDeleteBOL:
        case ecDeleteEOL:
            shrinks_ = true;
            predicted_ = m.lines;
            return;
        case ecDeleteLine:
            if (m.Count() > 0 && !(m.caret.Line == m.Count() && line.empty())) {
                if (m.caret.Line == m.Count())
                    m.lines.back().clear();
                else
                    m.lines.erase(m.lines.begin() + (m.caret.Line - 1));
            }
            predicted_ = m.lines;
            return;
        case ecLineBreak:
        case ecInsertLine:
            m.DeleteSelection(false);
            m.InsertNormal("\r\n");
            upToBlanks_ = true;
            predicted_ = m.lines;
            return;
        case ecTab:
            m.DeleteSelection(false);
            upToBlanks_ = true;
            predicted_ = m.lines;
            return;
        case ecShiftTab:
            upToBlanks_ = true;
            predicted_ = m.lines;
            return;
        case ecBlockIndent: {
            if (!selected)
                return Unchanged(m);
            const int last = e.Char == 1 && e.Line > b.Line ? e.Line - 1 : e.Line;
            const std::string unit =
                e_.Options().Contains(eoTabsToSpaces) ? std::string(static_cast<size_t>(m.tabWidth), ' ') : "\t";
            int column = m.active == smColumn ? std::min(m.anchor.Char, m.moving.Char) : 1;
            if (!m.pastEol)  // the caret, where the block goes in, stops at the line's end
                column = std::min(column, static_cast<int>(m.Line(b.Line).size()) + 1);
            if (ModelTrailAt(m.Line(b.Line), column))
                --column;  // the caret, where the block goes in, stands before a character
            for (int y = b.Line; y <= last; ++y) {
                std::string s = m.Line(y);
                if (y > m.Count())
                    m.lines.resize(static_cast<size_t>(y));  // an empty text gains the line it indents
                if (static_cast<int>(s.size()) < column - 1)
                    s += std::string(static_cast<size_t>(column - 1) - s.size(), ' ') + unit;
                else
                    s.insert(static_cast<size_t>(ModelTrailAt(s, column) ? column : column - 1), unit);
                m.lines[static_cast<size_t>(y - 1)] = m.Stored(s);
            }
            predicted_ = m.lines;
            return;
        }
        case ecBlockUnindent: {
            if (!selected)
                return Unchanged(m);
            const int last = e.Char == 1 && e.Line > b.Line ? e.Line - 1 : e.Line;
            const int column = m.active == smColumn ? std::min(m.anchor.Char, m.moving.Char) : 1;
            TModelLines unindented = m.lines;
            bool something = false;
            for (int y = b.Line; y <= last; ++y) {
                std::string s = m.Line(y);
                const int at = std::min(column, static_cast<int>(s.size()) + 1) - 1;
                int amount = 0;
                if (at < static_cast<int>(s.size()) && s[static_cast<size_t>(at)] == '\t')
                    amount = 1;
                else {
                    while (amount < m.tabWidth && at + amount < static_cast<int>(s.size()) && s[static_cast<size_t>(at + amount)] == ' ')
                        ++amount;
                    if (amount < m.tabWidth && at + amount < static_cast<int>(s.size()) && s[static_cast<size_t>(at + amount)] == '\t')
                        ++amount;
                }
                s.erase(static_cast<size_t>(at), static_cast<size_t>(amount));
                something = something || amount > 0;
                if (y <= m.Count())  // an empty text has no line to take from
                    unindented[static_cast<size_t>(y - 1)] = m.Stored(s);
            }
            // Lines with nothing to take away stay as they are, trailing blanks and all.
            predicted_ = something ? unindented : m.lines;
            return;
        }
        case ecUpperCase:
        case ecToggleCase:
        case ecLowerCase:
        case ecTitleCase:
            caseOnly_ = true;
            predicted_ = m.lines;
            return;
        case ecUpperCaseBlock:
        case ecLowerCaseBlock:
        case ecToggleCaseBlock:
            if (selected)
                m.ConvertCase(c, m.active);
            else if (m.caret.Char <= length && !e_.WordWrap()) {
                m.anchor = m.caret;
                m.moving = {m.caret.Char + static_cast<int>(ModelCharLength(line, static_cast<size_t>(m.caret.Char - 1))), m.caret.Line};
                m.ConvertCase(c, smNormal);
            } else if (m.caret.Char <= length) {
                caseOnly_ = true;  // with word wrap the caret may first only change its row
            }
            predicted_ = m.lines;
            return;
        default:
            return;
        }
    }

    // The model's text after an input-method string S.
    void PredictIme(TModel m, const std::string& s)
    {
        if (m.Selected()) {
            m.Replace(s, std::nullopt, true, false);
            predicted_ = m.lines;
            return;
        }
        if (m.lines.empty())
            m.lines.emplace_back();
        std::string& line = m.lines[static_cast<size_t>(m.caret.Line - 1)];
        if (!m.insert && m.caret.Char <= static_cast<int>(line.size())) {
            const size_t from = static_cast<size_t>(m.caret.Char - 1);
            size_t count = std::min(s.size(), line.size() - from);
            if (from + count < line.size() && ModelTrailAt(line, static_cast<int>(from + count) + 1))
                --count;
            line.replace(from, count, s);
            line = m.Stored(line);
        } else {
            m.active = smNormal;
            m.InsertNormal(s);
        }
        predicted_ = m.lines;
    }

    std::string Act()
    {
        static const TSynEditorCommand moves[] = {
            ecLeft, ecRight, ecUp, ecDown, ecWordLeft, ecWordRight, ecLineStart, ecLineEnd, ecPageUp, ecPageDown,
            ecPageTop, ecPageBottom, ecEditorTop, ecEditorBottom,
        };
        static const TSynEditorCommand edits[] = {
            ecDeleteLastChar, ecDeleteChar,     ecDeleteWord,     ecDeleteLastWord,  ecDeleteBOL,
            ecDeleteEOL,      ecDeleteLine,     ecLineBreak,      ecInsertLine,      ecTab,
            ecShiftTab,       ecBlockIndent,    ecBlockUnindent,  ecUpperCase,       ecToggleCase,
            ecLowerCase,      ecTitleCase,      ecUpperCaseBlock, ecLowerCaseBlock,  ecToggleCaseBlock,
        };
        const TModel m = TModel::Of(e_);
        switch (pick_(22)) {
        case 0:
        case 1: {
            const TSynEditorCommand move = moves[pick_(static_cast<int>(std::size(moves)))];
            const bool select = pick_(2) == 0;
            Command(select ? move + ecSelection : move);
            Unchanged(m);
            return "move " + std::to_string(move) + (select ? " selecting" : "");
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
            Unchanged(m);
            return std::string(shift ? "shift+" : "") + "click at pixel " + std::to_string(x) + "," + std::to_string(y) +
                   " -> " + At(e_.CaretXY());
        }
        case 3:
        case 4: {
            const std::string c = RandomChar();
            if (c == "\t") {
                PredictEdit(ecTab, m);
                Command(ecTab);
                return "Tab";
            }
            if (c.size() == 2) {
                PredictIme(m, c);
                std::string s = c;
                Command(ecImeStr, 0, s.data());
                return "type " + Hex(c);
            }
            TModel typed = m;
            typed.Replace(c, std::nullopt, true, false);
            predicted_ = typed.lines;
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
            PredictIme(m, s);
            Command(ecImeStr, 0, s.data());
            return "input method " + Hex(s);
        }
        case 6:
        case 7: {
            const TSynEditorCommand c = edits[pick_(static_cast<int>(std::size(edits)))];
            PredictEdit(c, m);
            Command(c);
            return "edit command " + std::to_string(c);
        }
        case 8: {
            static const TSynEditorCommand modes[] = {ecNormalSelect, ecColumnSelect, ecLineSelect};
            const TSynEditorCommand c = modes[pick_(3)];
            Command(c);
            Unchanged(m);
            return "selection mode " + std::to_string(c);
        }
        case 9: {
            const int kind = pick_(4);
            if (kind == 0) {
                Command(ecCopy);
                Unchanged(m);
                return "copy";
            }
            if (kind == 1) {
                TModel cut = m;
                if (cut.Selected()) {
                    cut.Replace({}, std::nullopt, true, false);
                }
                predicted_ = cut.lines;
                Command(ecCut);
                return "cut";
            }
            const int mode = pick_(5) - 1;  // -1: plain text
            const std::string text = pick_(8) == 0 ? std::string() : RandomText(6, true);
            PutOnClipboard(text, mode > 2 ? -1 : mode);
            PredictPaste(m);
            Command(ecPaste);
            return "paste " + Hex(text) + " mode " + std::to_string(mode);
        }
        case 10: {
            if (pick_(2) == 0) {
                PredictPaste(m);
                Command(ecPaste);
                return "paste what is on the clipboard";
            }
            Command(ecToggleMode);
            Unchanged(m);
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
                Saw(e_.Text());
            } else
                for (char c : token) {
                    Command(ecChar, c);
                    Saw(e_.Text());  // each key shows its text
                }
            const TCompletionInput input = CurrentInput(e_.LineText(), e_.CaretX(), CharSet("()[]. "));
            const int index = FindTemplate(templates_, input.Text);
            if (index >= 0 && !e_.ReadOnly())
                ExpandTemplate(e_, templates_, index, input.Text);
            return "template " + Hex(token);
        }
        case 15: {
            Unchanged(m);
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
                                                       eoEnhanceHomeKey,     eoKeepCaretX,   eoSmartTabDelete,
                                                       eoTabIndent};
            const TSynEditorOption o = flipped[pick_(static_cast<int>(std::size(flipped)))];
            TSynEditorOptions options = e_.Options();
            if (options.Contains(o))
                options.Exclude(o);
            else
                options.Include(o);
            e_.SetOptions(options);
            Unchanged(m);
            return "option " + std::to_string(o) + (options.Contains(o) ? " on" : " off");
        }
        case 17: {
            static const int widths[] = {1, 2, 4, 8, 3};
            const int w = widths[pick_(5)];
            e_.SetTabWidth(w);
            Unchanged(m);
            return "tab width " + std::to_string(w);
        }
        case 18: {
            Command(ecSelectAll);
            Unchanged(m);
            return "select all";
        }
        case 19: {
            // Text dragged in from another program: it goes in where it is dropped, in the
            // chosen selection mode, and ends up selected with the caret at its start.
            const std::string text = RandomText(5, true) + (pick_(6) == 0 ? std::string(1, '\0') + "lost" : "");
            const int x = e_.GutterWidth() + 2 + pick_(14) * 8 + pick_(8);
            const int y = pick_(8) * 16 + 3;
            const TBufferCoord drop = DropPoint(m, x, y);
            const bool dropped = e_.DropText(text, x, y);
            TModel d = m;
            if (dropped) {
                // Not the caret after the drop: the text's start moves left when blanks
                // before it end a line and are trimmed.
                d.anchor = d.moving = d.caret = drop;
                d.active = d.chosen;
                d.Replace(text, std::nullopt, true, false);
            }
            predicted_ = d.lines;
            return "drop " + Hex(text) + " at pixel " + std::to_string(x) + "," + std::to_string(y);
        }
        case 20: {
            // A selection copied and pasted over itself.
            const bool had = e_.SelAvail();
            const auto before = OnClipboard();
            Command(ecCopy);
            // A selection whose text is empty (the last line, empty, in line mode) puts
            // nothing on the clipboard: what was there before is pasted over it.
            const bool copied = OnClipboard() != before;
            if (had && !copied)
                PredictPaste(m);
            Command(ecPaste);
            // Stored lines lose trailing blanks they kept from before the option was on.
            if (had && copied && !m.trim)
                Unchanged(m);
            return "copy and paste over the selection";
        }
        default: {
            PredictEdit(ecLineBreak, m);
            Command(ecLineBreak);
            return "Enter";
        }
        }
    }

    // A text the user saw: after a change (not an Undo or Redo), redo ends there.
    void Saw(const std::string& text)
    {
        if (text == history_[now_])
            return;
        history_.resize(now_ + 1);
        history_.push_back(text);
        ++now_;
    }

    static std::string Joined(const TModelLines& lines, bool withoutBlanks, bool foldCase)
    {
        std::string all;
        for (const std::string& line : lines) {
            for (size_t i = 0; i < line.size(); i += ModelCharLength(line, i)) {
                const char c = line[i];
                if (withoutBlanks && (c == ' ' || c == '\t'))
                    continue;
                const bool single = ModelCharLength(line, i) == 1;
                all += foldCase && single && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
                if (!single)
                    all += line[i + 1];
            }
            all += '\n';
        }
        return all;
    }

    // Where the text differs from what the model predicted; empty when it does not.
    std::string Mismatch(const TModelLines& now) const
    {
        if (!predicted_)
            return {};
        TModelLines expected = *predicted_;
        TModelLines actual = now;
        // An empty store and one empty line hold the same text.
        if (expected.empty())
            expected.emplace_back();
        if (actual.empty())
            actual.emplace_back();
        if (upToBlanks_ || shrinks_) {
            if (expected.size() != actual.size() && !shrinks_)
                return "a line count of " + std::to_string(actual.size()) + ", not " + std::to_string(expected.size());
            const std::string want = Joined(expected, true, false), got = Joined(actual, true, false);
            if (!shrinks_) {
                if (want == got)
                    return {};
                size_t y = 0;
                while (Joined({expected[y]}, true, false) == Joined({actual[y]}, true, false))
                    ++y;
                return "line " + std::to_string(y + 1) + " is \"" + Hex(Shown(actual[y])) +
                       "\", more than blanks and tabs away from the model's \"" + Hex(Shown(expected[y])) + "\"";
            }
            size_t prefix = 0;
            while (prefix < got.size() && prefix < want.size() && got[prefix] == want[prefix])
                ++prefix;
            size_t suffix = 0;
            while (suffix < got.size() - prefix && suffix < want.size() - prefix &&
                   got[got.size() - 1 - suffix] == want[want.size() - 1 - suffix])
                ++suffix;
            return got.size() <= want.size() && prefix + suffix == got.size()
                       ? std::string()
                       : "more than one piece changed";
        }
        if (caseOnly_) {
            if (expected.size() != actual.size())
                return "a line count changed";
            for (size_t y = 0; y < expected.size(); ++y)
                if (expected[y].size() != actual[y].size())
                    return "line " + std::to_string(y + 1) + " changed its length";
            return Joined(expected, false, true) == Joined(actual, false, true) ? std::string()
                                                                                 : "more than letters changed";
        }
        if (expected == actual)
            return {};
        size_t y = 0;
        while (y < expected.size() && y < actual.size() && expected[y] == actual[y])
            ++y;
        const auto lineOf = [](const TModelLines& lines, size_t i) {
            return i < lines.size() ? "\"" + Hex(Shown(lines[i])) + "\"" : std::string("no line");
        };
        return "line " + std::to_string(y + 1) + " is " + lineOf(actual, y) + ", the model expects " +
               lineOf(expected, y) + " (" + std::to_string(actual.size()) + " lines, the model " +
               std::to_string(expected.size()) + ")";
    }

    void Check(const std::string& before, const std::string& what)
    {
        const std::string now = e_.Text();
        TModelLines lines;
        for (int y = 0; y < e_.Lines().Count(); ++y)
            lines.push_back(e_.Lines().Get(y));
        for (int y = 0; y < e_.Lines().Count(); ++y) {
            const std::string split = SplitCharacterIn(e_.Lines().Get(y));
            if (!split.empty()) {
                Failure = what + ": line " + std::to_string(y + 1) + " holds " + split + ": " + Hex(Shown(e_.Lines().Get(y)));
                return;
            }
        }
        const TBufferCoord caret = e_.CaretXY();
        if (caret.Line <= e_.Lines().Count()) {
            const std::string& line = e_.Lines().Get(caret.Line - 1);
            if (caret.Char >= 1 && caret.Char <= static_cast<int>(line.size()) &&
                ByteType(line, static_cast<size_t>(caret.Char - 1)) == mbTrailByte) {
                Failure = what + ": the caret " + At(caret) + " stands on a trail byte of " + Hex(Shown(line));
                return;
            }
        }
        const std::string mismatch = Mismatch(lines);
        if (!mismatch.empty()) {
            Failure = what + ": " + mismatch;
            return;
        }
        if (what == "undo" || what == "redo") {
            if (now != before) {
                // Undo goes back to a text made before, Redo forward to one undone.
                const bool undo = what == "undo";
                size_t k = now_;
                bool found = false;
                if (undo) {
                    while (k > 0 && !found)
                        found = history_[--k] == now;
                } else {
                    while (k + 1 < history_.size() && !found)
                        found = history_[++k] == now;
                }
                if (!found) {
                    Failure = what + " shows a text " + (undo ? "not made before: " : "never undone: ") + Hex(Shown(now)) +
                              " (before it: " + Hex(Shown(before)) + ")";
                    return;
                }
                now_ = k;
            }
            return;
        }
        Saw(now);
    }

    TSynEdit& e_;
    TPick pick_;
    TStringList templates_;
    std::string first_;
    // The texts the steps made, oldest first, and the one shown now: Undo moves back along
    // them, Redo forward, and a change drops those after the one shown.
    std::vector<std::string> history_;
    size_t now_ = 0;
    // What the model says the step makes of the text (none: not foretold), and how closely:
    // exactly, up to blanks and tabs, up to the case of letters, or one piece taken out.
    std::optional<TModelLines> predicted_;
    bool upToBlanks_ = false, caseOnly_ = false, shrinks_ = false;
};

}  // namespace session
