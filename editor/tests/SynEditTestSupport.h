// What the editor model's tests share: a host that records what the model asks of its
// window, and small ways to set up and read an editor.
#pragma once

#include "editor/SynEdit.h"

#include <sstream>
#include <string>
#include <vector>

class TRecordingHost : public TSynEditHost {
public:
    bool HandleAllocated() const override { return Allocated; }
    void InvalidateRect(const TRect& rect) override { Invalidated.push_back(rect); }
    void ScrollWindow(int dx, int dy, const TRect&) override { Scrolled.push_back({dx, dy}); }
    bool HasFocus() const override { return Focused; }
    void CreateCaret(int width, int height) override
    {
        CaretSize = {width, height};
        CaretVisible = false;
    }
    void SetCaretPos(const TPoint& pixel) override
    {
        Caret = pixel;
        ++CaretUpdates;
    }
    bool SetCaretShown(bool shown) override
    {
        CaretVisible = shown;
        return true;
    }
    void RecalcCharExtent() override { ++CellMeasures; }
    int MeasureCharWidth(const TFont&) override { return GutterCharWidth; }
    void SetScrollBars(const TSynScrollBarInfo& horizontal, const TSynScrollBarInfo& vertical) override
    {
        Horizontal = horizontal;
        Vertical = vertical;
        ++ScrollBarUpdates;
    }
    void SetScrollTimer(int intervalMs) override { TimerInterval = intervalMs; }
    void UpdateWindow() override { ++WindowUpdates; }
    void ShowScrollHint(const AnsiString& text) override { ScrollHint = text; }

    void Reset()
    {
        Invalidated.clear();
        Scrolled.clear();
        CaretUpdates = ScrollBarUpdates = WindowUpdates = 0;
    }

    bool Allocated = true;
    bool Focused = true;
    TSize CaretSize;
    int CellMeasures = 0;
    int GutterCharWidth = 0;  // 0: the gutter font cannot be measured
    std::vector<TRect> Invalidated;
    std::vector<TPoint> Scrolled;
    TPoint Caret;
    bool CaretVisible = false;
    int CaretUpdates = 0;
    TSynScrollBarInfo Horizontal, Vertical;
    int ScrollBarUpdates = 0;
    int TimerInterval = 0;
    int WindowUpdates = 0;
    AnsiString ScrollHint;  // the hint shown now, empty when hidden
};

using TLines = std::vector<std::string>;

inline void SetLines(TCustomSynEdit& editor, const TLines& lines)
{
    editor.Lines().Clear();
    for (const std::string& line : lines)
        editor.Lines().Add(line);
}

inline TLines LinesOf(const TCustomSynEdit& editor)
{
    TLines lines;
    for (int i = 0; i < editor.Lines().Count(); ++i)
        lines.push_back(editor.Lines().Get(i));
    return lines;
}

inline std::string Describe(const TBufferCoord& p) { return "(" + std::to_string(p.Char) + "," + std::to_string(p.Line) + ")"; }
