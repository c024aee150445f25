// A model of what the editor's text must become, kept apart from the editor's own code: lines
// of cp950 bytes, the caret, the selection's two ends and its mode (a stream, whole lines or
// a rectangle of screen columns), insert or overwrite. Given the state before a command, it
// predicts the text after it: exactly where the rules fix every byte, or up to blanks and
// tabs where the editor chooses indentation (Tab, Enter, smart Backspace).
#pragma once

#include "editor/SynEdit.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace session {

using TModelLines = std::vector<std::string>;

// A cp950 lead byte starts a two-byte character when a byte follows it.
inline bool ModelLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

inline size_t ModelCharLength(const std::string& s, size_t i) { return ModelLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1; }

// Whether the 1-based index X of S is the second byte of a character.
inline bool ModelTrailAt(const std::string& s, int x)
{
    if (x < 2 || x > static_cast<int>(s.size()))
        return false;
    size_t i = 0;
    while (static_cast<int>(i) + 1 < x)
        i += ModelCharLength(s, i);
    return static_cast<int>(i) + 1 > x;
}

// The pieces a text splits into at CR, LF and CR LF, up to a NUL.
inline TModelLines ModelPieces(std::string text)
{
    text = text.substr(0, text.find('\0'));
    TModelLines pieces(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            pieces.emplace_back();
        } else
            pieces.back() += text[i];
    }
    return pieces;
}

inline std::string ModelTrimmed(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

// What a command starts from: the editor's state before it.
struct TModel {
    TModelLines lines;
    TBufferCoord caret, anchor, moving;
    TSynSelectionMode active = smNormal, chosen = smNormal;
    bool insert = true;
    int tabWidth = 8;
    bool trim = false, pastEol = false;
    int maxChar = INT_MAX;  // how far past a line's end the caret may stand, with room there

    static TModel Of(const TSynEdit& e)
    {
        TModel m;
        for (int y = 0; y < e.Lines().Count(); ++y)
            m.lines.push_back(e.Lines().Get(y));
        m.caret = e.CaretXY();
        m.anchor = e.SelectionAnchor();
        m.moving = e.SelectionMovingEnd();
        m.active = e.ActiveSelectionMode();
        m.chosen = e.SelectionMode();
        m.insert = e.InsertMode();
        m.tabWidth = e.TabWidth();
        m.trim = e.Options().Contains(eoTrimTrailingSpaces);
        m.pastEol = e.Options().Contains(eoScrollPastEol);
        if (!e.WordWrap())
            m.maxChar = e.MaxScrollWidth() + 1;
        return m;
    }

    int Count() const { return static_cast<int>(lines.size()); }
    std::string Line(int y) const { return y >= 1 && y <= Count() ? lines[static_cast<size_t>(y - 1)] : std::string(); }
    std::string Stored(const std::string& s) const { return trim ? ModelTrimmed(s) : s; }

    bool Selected() const
    {
        return anchor.Char != moving.Char || (anchor.Line != moving.Line && active != smColumn);
    }
    static bool Before(const TBufferCoord& a, const TBufferCoord& b)
    {
        return a.Line < b.Line || (a.Line == b.Line && a.Char < b.Char);
    }
    TBufferCoord First() const { return Before(moving, anchor) ? moving : anchor; }
    TBufferCoord Last() const { return Before(moving, anchor) ? anchor : moving; }

    // The screen column of a byte index of a line: tabs to the next stop, bytes past the end
    // one column each.
    int Column(const TBufferCoord& p) const
    {
        const std::string s = Line(p.Line);
        if (p.Line > Count())
            return p.Char;
        int x = 0;
        for (int i = 1; i < p.Char; ++i)
            x = i <= static_cast<int>(s.size()) && s[static_cast<size_t>(i - 1)] == '\t' && tabWidth > 0
                    ? x + tabWidth - x % tabWidth
                    : x + 1;
        return x + 1;
    }

    // The byte index of a screen column of a line, moved past a character's second byte; a
    // column inside a tab's run gives the tab.
    int CharAt(int y, int column) const
    {
        if (y > Count())
            return column;
        const std::string s = Line(y);
        int i = 0, x = 0;
        while (x < column) {
            ++i;
            x = i <= static_cast<int>(s.size()) && s[static_cast<size_t>(i - 1)] == '\t' && tabWidth > 0
                    ? x + tabWidth - x % tabWidth
                    : x + 1;
        }
        return ModelTrailAt(s, i) ? i + 1 : i;
    }

    // Where the caret goes for byte index I of line Y: with no room past the line's end at
    // that end, and never further than the widest scroll or the line's end; before the
    // character whose second byte it falls on.
    TBufferCoord CaretOn(int y, int i) const
    {
        const int end = static_cast<int>(Line(y).size()) + 1;
        i = std::min(i, pastEol ? std::max(maxChar, end) : end);
        if (ModelTrailAt(Line(y), i))
            --i;
        return {i, y};
    }

    // Where the caret goes for a screen column of a line.
    TBufferCoord CaretAt(int y, int column) const { return CaretOn(y, CharAt(y, column)); }

    // The selected bytes of line Y as [l, r), 1-based, for a mode.
    std::pair<int, int> Span(int y, TSynSelectionMode mode) const
    {
        const TBufferCoord b = First(), e = Last();
        const int length = static_cast<int>(Line(y).size());
        if (mode == smLine)
            return {1, length + 1};
        if (mode == smNormal)
            return {y == b.Line ? b.Char : 1, y == e.Line ? e.Char : length + 1};
        int from = Column(b), to = Column(e);
        if (from > to)
            std::swap(from, to);
        return {CharAt(y, from), CharAt(y, to)};
    }

    // Deletes the selection in its mode and puts the caret where the editor inserts. Ordered:
    // the moving end is the later end (the text write orders the ends first).
    // TextFollows: a text goes in where the selection was.
    void DeleteSelection(bool ordered, bool textFollows = false)
    {
        if (!Selected())
            return;
        const TBufferCoord b = First(), e = Last();
        const TBufferCoord movingEnd = ordered ? e : moving;
        if (lines.empty()) {
            // A selection in an empty text holds nothing: only the caret moves to where the
            // text goes in, stopping at the (empty) line's end without room past it.
            caret = active == smColumn ? TBufferCoord{std::min(Column(b), Column(e)), movingEnd.Line} : b;
            if (!pastEol)
                caret.Char = 1;
            return;
        }
        if (active == smNormal) {
            const std::string first = Line(b.Line), last = Line(e.Line);
            std::string joined = first.substr(0, std::min(first.size(), static_cast<size_t>(b.Char - 1)));
            if (e.Char - 1 < static_cast<int>(last.size()))
                joined += last.substr(static_cast<size_t>(e.Char - 1));
            if (pastEol && trim && !textFollows)
                joined = ModelTrimmed(joined);
            lines.erase(lines.begin() + b.Line, lines.begin() + e.Line);
            lines[static_cast<size_t>(b.Line - 1)] = joined;
            // Without room past the line's end the caret stops at it: an end left past it
            // from before the option went off brings no blanks. An end past a short first
            // line may fall inside a character of the line joined to it: the caret stands
            // before that character.
            caret = CaretOn(b.Line, b.Char);
        } else if (active == smLine) {
            if (e.Line >= Count()) {
                lines[static_cast<size_t>(e.Line - 1)].clear();
                lines.erase(lines.begin() + (b.Line - 1), lines.begin() + (e.Line - 1));
            } else
                lines.erase(lines.begin() + (b.Line - 1), lines.begin() + e.Line);
            // The caret goes to the first end, stopping at the line's end without room past it.
            caret = CaretOn(b.Line, b.Char);
        } else {
            int from = Column(b), to = Column(e);
            if (from > to)
                std::swap(from, to);
            for (int y = b.Line; y <= e.Line && y <= Count(); ++y) {
                std::string& s = lines[static_cast<size_t>(y - 1)];
                const int l = CharAt(y, from), r = CharAt(y, to);
                if (l <= static_cast<int>(s.size()))
                    s.erase(static_cast<size_t>(l - 1), static_cast<size_t>(r - l));
                s = Stored(s);
            }
            caret = CaretAt(movingEnd.Line, from);
        }
        anchor = moving = caret;
    }

    void InsertNormal(const std::string& text)
    {
        if (lines.empty())
            lines.emplace_back();
        const std::string s = Line(caret.Line);
        std::string left = s.substr(0, std::min(s.size(), static_cast<size_t>(caret.Char - 1)));
        left.append(static_cast<size_t>(std::max(0, caret.Char - 1 - static_cast<int>(left.size()))), ' ');
        const std::string right = caret.Char - 1 < static_cast<int>(s.size()) ? s.substr(static_cast<size_t>(caret.Char - 1)) : "";
        TModelLines pieces = ModelPieces(text);
        pieces.front() = left + pieces.front();
        pieces.back() += right;
        for (std::string& p : pieces)
            p = Stored(p);
        lines[static_cast<size_t>(caret.Line - 1)] = pieces.front();
        lines.insert(lines.begin() + caret.Line, pieces.begin() + 1, pieces.end());
    }

    // Rows: where the rows of a rectangle that the text replaces began and how many bytes
    // they held; those rows go back there, and one that ends its line brings no more trailing
    // blanks than that (the rest is the padding of a copied rectangle).
    void InsertColumn(const std::string& text, const std::vector<std::pair<int, int>>& rows)
    {
        int y = caret.Line;
        const TModelLines pieces = ModelPieces(text);
        for (size_t k = 0; k < pieces.size(); ++k, ++y) {
            const std::string& piece = pieces[k];
            const size_t row = static_cast<size_t>(y - caret.Line);
            const bool overRectangle = row < rows.size();
            const int column = overRectangle ? rows[row].first : caret.Char;
            if (piece.empty())
                continue;
            // A row past the last line is an empty line; so is the row of an empty store, which
            // a rectangle may cover.
            if (y > Count())
                lines.resize(static_cast<size_t>(y));
            std::string s = Line(y);
            if (static_cast<int>(s.size()) <= column - 1) {
                size_t kept = piece.size();
                if (overRectangle) {
                    kept = piece.find_last_not_of(' ') + 1;  // 0 for blanks only
                    kept = std::min(piece.size(), std::max(kept, static_cast<size_t>(rows[row].second)));
                }
                if (kept > 0)
                    s += std::string(static_cast<size_t>(column - 1) - s.size(), ' ') + piece.substr(0, kept);
            } else
                s.insert(static_cast<size_t>(ModelTrailAt(s, column) ? column : column - 1), piece);
            lines[static_cast<size_t>(y - 1)] = Stored(s);
        }
    }

    // On an empty store the first line is inserted like any other: no empty line is left
    // after a text that ends with a line break.
    void InsertLines(const std::string& text, bool overwrite)
    {
        std::string all = text.substr(0, text.find('\0'));
        TModelLines pieces = ModelPieces(all);
        if (pieces.size() > 1 && pieces.back().empty())
            pieces.pop_back();
        const bool endsWithBreak = !all.empty() && (all.back() == '\n' || all.back() == '\r');
        int y = caret.Line;
        const bool fillsLastLine = !endsWithBreak && y == Count() && Line(y).empty();
        for (size_t k = 0; k < pieces.size(); ++k) {
            const bool fill = fillsLastLine && k + 1 == pieces.size();
            if (!fill && (y >= Count() || !overwrite))
                lines.insert(lines.begin() + std::min(y - 1, Count()), std::string());
            lines[static_cast<size_t>(y - 1)] = Stored(pieces[k]);
            ++y;
        }
    }

    // The selection (if any) replaced by Text inserted in Mode; without a selection the text
    // goes in at the caret. Overwrite: lines pasted without a selection replace lines.
    void Replace(const std::string& text, std::optional<TSynSelectionMode> mode, bool ordered, bool overwriteLines)
    {
        const bool selected = Selected();
        if (!selected) {
            anchor = moving = caret;
            active = chosen;
        }
        const TBufferCoord top = First(), bottom = Last();
        const int left = std::min(Column(top), Column(bottom));
        const TSynSelectionMode m = mode.value_or(active);
        std::vector<std::pair<int, int>> rows;
        if (selected && active == smColumn && m == smColumn && (ModelPieces(text).size() > 1 || top.Line == bottom.Line))
            for (int y = top.Line; y <= bottom.Line; ++y) {
                const int l = CharAt(y, left);
                const int r = std::min(CharAt(y, std::max(Column(top), Column(bottom))), static_cast<int>(Line(y).size()) + 1);
                rows.emplace_back(l, std::max(0, r - l));
            }
        const bool textFollows = !text.empty() && text.front() != '\0';
        DeleteSelection(ordered, textFollows);
        if (!textFollows)
            return;
        if (!rows.empty())
            caret = {rows.front().first, top.Line};
        if (m == smNormal)
            InsertNormal(text);
        else if (m == smColumn)
            InsertColumn(text, rows);
        else
            InsertLines(text, overwriteLines && !selected && !insert);
    }

    // The letters of the selection (or one character, or a span) converted in place.
    void ConvertCase(TSynEditorCommand command, TSynSelectionMode mode)
    {
        const TBufferCoord b = First(), e = Last();
        bool first = true;
        std::vector<std::pair<int, int>> spans;
        for (int y = b.Line; y <= std::min(e.Line, Count()); ++y)
            spans.push_back(Span(y, mode));
        for (int y = b.Line; y <= std::min(e.Line, Count()); ++y) {
            std::string& s = lines[static_cast<size_t>(y - 1)];
            const auto [l, r] = spans[static_cast<size_t>(y - b.Line)];
            for (size_t i = 0; i < s.size() && static_cast<int>(i) + 1 < r; i += ModelCharLength(s, i)) {
                if (static_cast<int>(i) + 1 < l)
                    continue;
                if (ModelCharLength(s, i) == 1) {
                    const char c = s[i];
                    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
                    const bool toUpper = command == ecUpperCaseBlock || command == ecUpperCase ||
                                         ((command == ecToggleCaseBlock || command == ecToggleCase) && lower) ||
                                         (command == ecTitleCase && first);
                    if (toUpper && lower)
                        s[i] = static_cast<char>(c - 32);
                    else if (!toUpper && upper)
                        s[i] = static_cast<char>(c + 32);
                }
                first = false;
            }
        }
    }
};

}  // namespace session
