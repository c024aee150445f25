#include "controls/containers/RzGridFrame.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonWindows.h"

#include "platform/classes/ChangeValue.h"
#include "platform/controls/DBGrids.h"
#include "platform/system/ThemeServices.h"

namespace {

// Cells of one axis in one area: the fixed ones, or the scrolling ones shown.
struct TCellSpan {
    int First;
    int Last;
};
TCellSpan FixedSpan(const TGridAxisDrawInfo& a) { return {0, a.FixedCellCount - 1}; }
TCellSpan ScrollSpan(const TGridAxisDrawInfo& a) { return {a.FirstGridCell, a.LastVisibleCell}; }

// The data-area lines stay visible on a background of their own colour in this shade.
constexpr uint8_t kLineOnSameColorDarkening = 50;

}  // namespace

void DrawGridFrame(TCanvas& canvas, int width, int height, TFrameStyleEx style, TSides sides, TColor color,
                   TColor fixedColor, TColor backColor)
{
    const TRect whole = Rect(0, 0, width, height);
    DrawBevel(canvas, whole, fixedColor, backColor, 2, sdAllSides);
    switch (style) {
    case fsFlat: DrawSides(canvas, whole, color, color, sides); break;
    case fsFlatBold: DrawBevel(canvas, whole, color, color, 2, sides); break;
    default: DrawFrameSides(canvas, whole, style, sides); break;
    }
}

template <class TBase>
TRzGridFrame<TBase>::TRzGridFrame(TComponent* owner) : TBase(owner)
{
    this->SetBounds(this->Left(), this->Top(), 325, 125);
}

template <class TBase>
TRzGridFrame<TBase>::~TRzGridFrame()
{
    if (frameController_)
        frameController_->RemoveControl(this);
}

template <class TBase>
void TRzGridFrame<TBase>::SetLineColor(TColor value)
{
    if (lineColor_ == value)
        return;
    lineColor_ = value;
    this->Invalidate();
}

template <class TBase>
void TRzGridFrame<TBase>::SetFixedLineColor(TColor value)
{
    if (fixedLineColor_ == value)
        return;
    fixedLineColor_ = value;
    this->Invalidate();
}

template <class TBase>
void TRzGridFrame<TBase>::SetDisabledColor(TColor value)
{
    disabledColor_ = value;
    if (!this->Enabled())
        UpdateColors();
}

template <class TBase>
void TRzGridFrame<TBase>::SetFocusColor(TColor value)
{
    focusColor_ = value;
    if (entered_)
        UpdateColors();
}

// The setters that only change how the frame looks.
template <class TBase>
VESK_CHANGE_SETTER(TRzGridFrame<TBase>, FrameColor, TColor, frameColor_, RepaintFrame())
template <class TBase>
VESK_CHANGE_SETTER(TRzGridFrame<TBase>, FrameHotColor, TColor, frameHotColor_, RepaintFrame())
template <class TBase>
VESK_CHANGE_SETTER(TRzGridFrame<TBase>, FrameHotStyle, TFrameStyleEx, frameHotStyle_, RepaintFrame())
template <class TBase>
VESK_CHANGE_SETTER(TRzGridFrame<TBase>, FrameSides, TSides, frameSides_, RepaintFrame())
template <class TBase>
VESK_CHANGE_SETTER(TRzGridFrame<TBase>, FrameStyle, TFrameStyleEx, frameStyle_, RepaintFrame())

template <class TBase>
void TRzGridFrame<TBase>::SetFrameController(TRzFrameController* value)
{
    ReplaceFrameController(frameController_, value, this);
}

template <class TBase>
void TRzGridFrame<TBase>::SetFrameHotTrack(bool value)
{
    if (frameHotTrack_ == value)
        return;
    frameHotTrack_ = value;
    if (value) {
        SetFrameVisible(true);
        if (!this->HasState(csLoading))
            SetFrameSides(sdAllSides);
    }
    RepaintFrame();
    this->Invalidate();
}

template <class TBase>
void TRzGridFrame<TBase>::SetFrameVisible(bool value)
{
    if (frameVisible_ == value)
        return;
    frameVisible_ = value;
    // The window's frame is painted with the window here; no window needs making again.
    RepaintFrame();
}

template <class TBase>
void TRzGridFrame<TBase>::SetFramingPreference(TFramingPreference value)
{
    if (framingPreference_ == value)
        return;
    framingPreference_ = value;
    if (value == fpCustomFraming)
        RepaintFrame();
}

template <class TBase>
void TRzGridFrame<TBase>::UpdateColors()
{
    if (this->HasState(csLoading))
        return;
    updatingColors_ = true;
    if (!this->Enabled())
        this->SetColor(disabledColor_);
    else if (entered_)
        this->SetColor(focusColor_);
    else
        this->SetColor(normalColor_);
    updatingColors_ = false;
}

template <class TBase>
void TRzGridFrame<TBase>::UpdateFrame(bool viaMouse, bool inFrame)
{
    if (viaMouse)
        mouseOver_ = inFrame;
    if (frameHotTrack_)
        RepaintFrame();
    UpdateColors();
}

template <class TBase>
void TRzGridFrame<TBase>::RepaintFrame()
{
    InvalidateWindowFrame(this, this->ClientRect());
}

template <class TBase>
bool TRzGridFrame<TBase>::UseThemes() const
{
    return framingPreference_ == fpXPThemes && ThemeServices().ThemesEnabled();
}

template <class TBase>
void TRzGridFrame<TBase>::Loaded()
{
    TBase::Loaded();
    UpdateColors();
    UpdateFrame(false, false);
}

template <class TBase>
void TRzGridFrame<TBase>::Notification(TComponent* component, TOperation operation)
{
    TBase::Notification(component, operation);
    if (operation == opRemove && component == frameController_)
        frameController_ = nullptr;
}

template <class TBase>
TInplaceEdit* TRzGridFrame<TBase>::CreateEditor()
{
    TInplaceEdit* editor = TBase::CreateEditor();
    editor->SetColor(this->Color());
    return editor;
}

template <class TBase>
void TRzGridFrame<TBase>::TakeOutsideColor()
{
    // A colour set from outside becomes the one to return to, and carries FocusColor along
    // while the two were the same.
    if (updatingColors_)
        return;
    if (focusColor_ == normalColor_)
        focusColor_ = this->Color();
    normalColor_ = this->Color();
}

template <class TBase>
void TRzGridFrame<TBase>::Dispatch(TMessage& m)
{
    TInplaceEdit* editor = this->InplaceEditor();
    switch (m.Msg) {
    case CM_COLORCHANGED:
        if (editor)
            editor->SetColor(this->Color());
        TBase::Dispatch(m);
        TakeOutsideColor();
        if (frameVisible_ && !UseThemes())
            RepaintFrame();
        return;
    case CM_PARENTCOLORCHANGED:
        TBase::Dispatch(m);
        if (this->ParentColor())
            TakeOutsideColor();
        if (frameVisible_ && !UseThemes())
            RepaintFrame();
        return;
    case CM_ENABLEDCHANGED:
        TBase::Dispatch(m);
        UpdateColors();
        return;
    case CM_ENTER:
        entered_ = true;
        UpdateFrame(false, true);
        TBase::Dispatch(m);
        return;
    case CM_EXIT:
        TBase::Dispatch(m);
        entered_ = false;
        UpdateFrame(false, false);
        return;
    case CM_MOUSEENTER:
        TBase::Dispatch(m);
        if (!this->HasState(csDesigning) && !(editor && editor->Focused()))
            UpdateFrame(true, true);
        return;
    case CM_MOUSELEAVE:
        TBase::Dispatch(m);
        if (!(editor && editor->Focused()))
            UpdateFrame(true, false);
        return;
    case WM_SIZE:
        TBase::Dispatch(m);
        if (frameVisible_ && !UseThemes())
            RepaintFrame();
        return;
    default: TBase::Dispatch(m); return;
    }
}

template <class TBase>
void TRzGridFrame<TBase>::PaintNonClient(TCanvas* canvas)
{
    TBase::PaintNonClient(canvas);
    if (this->BorderStyle() == bsNone && !FrameWithoutBorder())
        return;
    const int w = this->Width(), h = this->Height();
    if (frameVisible_ && !UseThemes()) {
        const bool hot = frameHotTrack_ && (entered_ || mouseOver_);
        DrawGridFrame(*canvas, w, h, hot ? frameHotStyle_ : frameStyle_, frameSides_,
                      hot ? frameHotColor_ : frameColor_, this->FixedColor(), this->Color());
    } else if (ThemeServices().ThemesEnabled()) {
        DrawGridFrame(*canvas, w, h, fsFlat, sdAllSides, GetXPThemeColor(0), this->FixedColor(), this->Color());
    }
}

template <class TBase>
void TRzGridFrame<TBase>::Paint()
{
    TGridDrawInfo info;
    this->CalcDrawInfo(info);
    TCanvas* c = this->Canvas();
    const TColor dataLineColor = ColorToRGB(lineColor_) == ColorToRGB(this->Color())
                                     ? DarkerColor(lineColor_, kLineOnSameColorDarkening)
                                     : lineColor_;
    this->PaintLines(info, fixedLineColor_, dataLineColor);
    const bool defaultDrawing = CellDefaultDrawing() || this->HasState(csDesigning);
    PaintGridCells(info, defaultDrawing);

    const TGridOptions options = this->TCustomGrid::Options();
    if (options.Contains(goRowSelect) && defaultDrawing && this->IsActiveControl() && !this->HasState(csDesigning)) {
        const TGridRect sel = this->Selection();
        const TRect top = this->CellRect(this->LeftCol(), sel.Top);
        const TRect bottom = this->CellRect(this->LeftCol(), sel.Bottom);
        if (!IsRectEmpty(top) && !IsRectEmpty(bottom))
            c->DrawFocusRect(Rect(info.Horz.FixedBoundary, top.Top, info.Horz.GridBoundary, bottom.Bottom));
    }
    // What lies right of the last column and below the last row.
    const TRect client = this->ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(this->Color());
    if (info.Horz.GridBoundary < client.Right)
        c->FillRect(Rect(info.Horz.GridBoundary, 0, client.Right, client.Bottom));
    if (info.Vert.GridBoundary < client.Bottom)
        c->FillRect(Rect(0, info.Vert.GridBoundary, info.Horz.GridBoundary, client.Bottom));
}

template <class TBase>
void TRzGridFrame<TBase>::PaintGridCells(const TGridDrawInfo& info, bool defaultDrawing)
{
    TCanvas* c = this->Canvas();
    const int lw = this->GridLineWidth();
    const TGridOptions options = this->TCustomGrid::Options();
    TInplaceEdit* editor = this->InplaceEditor();
    const bool editorShown = this->EditorMode() && editor && editor->Visible() && !this->HasState(csDesigning);
    const bool outline = OutlineFixedCells();
    auto area = [&](TCellSpan cols, TCellSpan rows, int left, int top, TColor areaColor) {
        for (int row = rows.First, y = top; row <= rows.Last; ++row) {
            const int rowH = this->RowHeights(row);
            for (int col = cols.First, x = left; col <= cols.Last; ++col) {
                const int colW = this->ColWidths(col);
                const TRect rect = Rect(x, y, x + colW, y + rowH);
                x += colW + lw;
                if (colW <= 0 || rowH <= 0 || !c->RectVisible(rect))
                    continue;
                const TGridDrawState state = this->CellState(col, row);
                const bool focused = state.Contains(gdFocused);
                if (focused && editorShown)
                    continue;
                if (defaultDrawing) {
                    c->SetFont(*this->Font());
                    c->Brush()->SetStyle(bsSolid);
                    if (state.Contains(gdSelected) &&
                        (!focused || options.Contains(goDrawFocusSelected) || options.Contains(goRowSelect))) {
                        c->Brush()->SetColor(clHighlight);
                        c->Font()->SetColor(clHighlightText);
                    } else {
                        c->Brush()->SetColor(areaColor);
                    }
                    c->FillRect(rect);
                }
                this->DrawCell(col, row, rect, state);
                if (outline && state.Contains(gdFixed)) {
                    c->Brush()->SetStyle(bsClear);
                    c->Pen()->SetColor(this->FixedColor());
                    c->Pen()->SetWidth(1);
                    c->Rectangle(rect);
                    c->Brush()->SetStyle(bsSolid);
                }
                if (defaultDrawing && focused && !this->HasState(csDesigning) && !options.Contains(goRowSelect) &&
                    !(options.Contains(goEditing) && options.Contains(goAlwaysShowEditor)))
                    c->DrawFocusRect(rect);
            }
            y += rowH + lw;
        }
    };
    const TGridAxisDrawInfo& h = info.Horz;
    const TGridAxisDrawInfo& v = info.Vert;
    const TColor fixed = this->FixedColor();
    area(FixedSpan(h), FixedSpan(v), 0, 0, fixed);
    area(ScrollSpan(h), FixedSpan(v), h.FixedBoundary, 0, fixed);
    area(FixedSpan(h), ScrollSpan(v), 0, v.FixedBoundary, fixed);
    area(ScrollSpan(h), ScrollSpan(v), h.FixedBoundary, v.FixedBoundary, this->Color());
}

template class TRzGridFrame<TDBGrid>;
template class TRzGridFrame<TStringGrid>;
