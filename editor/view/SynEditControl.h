// The editor control as a window: a custom-painted control that owns the editor's model
// (TSynEdit, Qt-free) and is its host. The model keeps text, caret, selection, undo and
// scroll state; this class turns window events into model calls and paints the model.
#pragma once

#include "editor/SynEdit.h"
#include "editor/SynEditHost.h"
#include "editor/view/SynEditGlyphs.h"
#include "editor/view/SynTextDrawer.h"
#include "platform/controls/Controls.h"

#include <memory>
#include <vector>

class QLabel;
class QMimeData;
class QString;
class QScrollBar;
class QTimer;
class THintWindow;
class TSynEditInputFilter;
class TTimer;

class TSynEditControl : public TCustomControl, public TSynEditHost {
public:
    explicit TSynEditControl(TComponent* owner);
    ~TSynEditControl() override;

    TSynEdit& Editor() const { return *editor_; }
    // The control's text is the editor's (WM_GETTEXT, WM_SETTEXT).
    AnsiString Text() const override { return editor_->Text(); }
    void SetText(const AnsiString& text) override { editor_->SetText(text); }
    // The mark of continuation rows in the gutter while word wrap is on.
    TSynGlyph& WordWrapGlyph() const { return *wordWrapGlyph_; }

    // TSynEditHost
    bool HandleAllocated() const override { return TCustomControl::HandleAllocated(); }
    void InvalidateRect(const TRect& rect) override { TCustomControl::InvalidateRect(rect); }
    void ScrollWindow(int dx, int dy, const TRect& area) override;
    bool HasFocus() const override { return TCustomControl::Focused(); }
    void CreateCaret(int width, int height) override;
    void SetCaretPos(const TPoint& pixel) override;
    bool SetCaretShown(bool shown) override;
    // The cell: the widest and tallest the drawer measures over the font styles the text
    // uses (the highlighter's attributes, else the editor font's), ExtraLineSpacing added.
    void RecalcCharExtent() override;
    int MeasureCharWidth(const TFont& font) override;
    void SetScrollBars(const TSynScrollBarInfo& horizontal, const TSynScrollBarInfo& vertical) override;
    void SetScrollTimer(int intervalMs) override;
    void UpdateWindow() override { Update(); }
    void ShowScrollHint(const AnsiString& text) override;

    // ---- Scroll bars (SynEditControlScroll.cpp) ----
    // What a bar shows now, as the platform's GetScrollInfo reads it back: the range, page and
    // position the editor set, and where the thumb is while it is dragged (TrackPos).
    struct TScrollInfo {
        int Min = 0;
        int Max = 0;
        int Page = 0;
        int Pos = 0;
        int TrackPos = 0;
    };
    TScrollInfo GetScrollInfo(TScrollBarKind bar) const;
    // The hint window that every editor's scroll hint shares; none before the first hint.
    static THintWindow* ScrollHintWindow();
    static constexpr int kScrollHintMaxWidth = 200;

    // The caret as drawn now (empty when hidden or blinked off).
    TRect CaretRect() const;
    // The fixed-pitch stand-in that becomes the editor's font when a proportional one is set.
    const TFont& FontDummy() const { return fontDummy_; }
    // The input method's composition shown at the caret, empty when none is under way.
    QString PreeditText() const;
    // Mouse moves beyond this distance from a press on the selection start dragging it.
    static constexpr int kDragThreshold = 4;
    static constexpr int kScrollBarSize = 16;
    // Where the left button last went down (client pixels).
    int MouseDownX() const { return mouseDown_.X; }
    int MouseDownY() const { return mouseDown_.Y; }

protected:
    void CreateWnd() override;
    void Dispatch(TMessage& message) override;
    void Paint() override;
    void Resize() override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;
    void DoEndDrag(TObject* target, int x, int y) override;
    // A drag of the selection that ended without a drop.
    virtual void DragCanceled();
    // The cursor for where the mouse is: the gutter's, an arrow over a selection that can be
    // dragged, else the control's; OnMouseCursor and the mouse-cursor chain have the last word.
    virtual void UpdateMouseCursor();
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void FontChanged();
    TheTextDrawer& Drawer();
    // The drawer on the editor font with every byte advancing one cell of the grid.
    TheTextDrawer& EditorDrawer();
    void PaintGutter(TCanvas& canvas, const TRect& clip, int firstRow, int lastRow);
    std::vector<int> PaintMarks(TCanvas& canvas, int firstRow, int lastRow);
    void PaintTextLines(TCanvas& canvas, const TRect& clip, int firstRow, int lastRow);
    void PaintCaret(TCanvas& canvas);
    void WordWrapGlyphChanged(TObject*) { InvalidateRect({0, 0, editor_->GutterWidth(), ClientHeight()}); }
    void ApplyGeometry();
    void InvalidateCaret();
    void RestartBlink();
    // SynEditControlInput.cpp: what arrives from Qt without a window message of its own.
    friend class TSynEditInputFilter;
    void InstallInputFilter();
    void ShowPreedit(const QString& text);
    bool DropFromOutside(const QMimeData& data, int x, int y, bool dropping);
    // SynEditControlMouse.cpp
    bool InTextArea(int x) const { return x >= editor_->GutterWidth() + 2; }
    void ScrollTimerElapsed(TObject*);
    void ShowDragCursor(TObject* source, bool copying);
    void SetWidgetCursor(TCursor cursor);
    // SynEditControlMessages.cpp
    bool HandleEditMessage(TMessage& message);
    // SynEditControlScroll.cpp: the Qt bars send their requests as WM_HSCROLL and WM_VSCROLL.
    friend class TSynScrollBarFilter;
    void CreateScrollBars();
    bool HandleScrollMessage(TMessage& message);
    void SendScroll(QScrollBar* bar, TScrollCode code, int position);
    void BarAction(QScrollBar* bar, int action);
    void BarValueChanged(QScrollBar* bar, int value);

    std::unique_ptr<TSynEdit> editor_;
    std::unique_ptr<TSynGlyph> wordWrapGlyph_;
    std::unique_ptr<TheTextDrawer> textDrawer_;                 // made at the first measuring
    std::unique_ptr<TSynInternalImage> internalImages_;        // the bookmark strip, on first use
    static constexpr int kInternalImageCount = 10;
    QScrollBar* vertBar_ = nullptr;
    QScrollBar* horzBar_ = nullptr;
    QTimer* blinkTimer_ = nullptr;
    TTimer* scrollTimer_ = nullptr;  // scrolls while the mouse selects or drags beyond the text
    TSynScrollBarInfo horzInfo_, vertInfo_;
    bool syncingBars_ = false;
    TPoint caretPixel_;
    TSize caretSize_;  // none before the first caret is made
    bool caretShown_ = false;
    TFont fontDummy_;
    bool caretBlinkOn_ = true;
    // The mouse: the left button is held down over the control since a press on it (the
    // window's capture); a press on the selection not yet moved past the threshold; a press
    // left of the text waiting for its release there; a double click until the next release.
    bool captured_ = false;
    bool dragPending_ = false;
    bool gutterClickPending_ = false;
    bool doubleClicked_ = false;
    TPoint mouseDown_;
    TPoint mousePos_;  // the last position the mouse was seen at (client pixels)
    TSynEditInputFilter* inputFilter_ = nullptr;
    QLabel* preedit_ = nullptr;
    char pendingLead_ = 0;  // the lead byte of a double-byte character typed in two WM_CHARs
};

// Registers the class "TSynEdit" and the editor's properties with the form reader; done once
// by any program that links the control.
void RegisterSynEditFormProperties();
