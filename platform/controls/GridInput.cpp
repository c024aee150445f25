// TCustomGrid's input: the mouse (selecting, sizing and moving columns and rows), the wheel,
// the keys that move between cells or open the editor, and the in-place editor's keys.
#include "platform/controls/Grids.h"

#include "platform/controls/WidgetBridge.h"

#include <QCursor>
#include <QWidget>

#include <cstdlib>

namespace {

// How near a line the mouse must be to size the cell before it.
constexpr int kSizingSlack = 2;

bool IsLeadByte(char ch)
{
    const auto b = static_cast<unsigned char>(ch);
    return b >= 0x81 && b <= 0xFE;
}

}  // namespace

void TCustomGrid::WndProc(TMessage& m)
{
    // The window's mouse positions count from its corner; the grid's from inside its border.
    const int b = BorderWidth();
    if (b && m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL)
        m.LParam = MakeLParam(m.XPos() - b, m.YPos() - b);
    TCustomControl::WndProc(m);
}

void TCustomGrid::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_NCPAINT:
        if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam))
            PaintNonClient(canvas);
        return;
    case CM_FONTCHANGED:
        if (editor_)
            editor_->SetFont(*Font());
        TCustomControl::Dispatch(m);
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}

bool TCustomGrid::SizingLine(int x, int y, int& index) const
{
    TGridDrawInfo info;
    CalcDrawInfo(info);
    if (!options_.Contains(goColSizing) || y < 0 || y >= info.Vert.FixedBoundary)
        return false;
    auto near = [&](int col) {
        const int start = CellStart(info.Horz, cols_, col);
        return start >= 0 && std::abs(x - (start + cols_.Extent(col))) <= kSizingSlack;
    };
    for (int col = 0; col < fixedCols_; ++col)
        if (near(col)) {
            index = col;
            return true;
        }
    for (int col = info.Horz.FirstGridCell; col <= info.Horz.LastVisibleCell; ++col)
        if (near(col)) {
            index = col;
            return true;
        }
    return false;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!IsActiveControl() && CanFocus() && HandleAllocated())
        SetFocus();
    if (button == mbLeft) {
        int index = -1;
        const TGridCoord cell = MouseCoord(x, y);
        if (SizingLine(x, y, index)) {
            state_ = gsColSizing;
            sizingIndex_ = index;
            sizingStart_ = x;
            sizingExtent_ = cols_.Extent(index);
        } else if (cell.X < 0) {
        } else if (cell.Y < fixedRows_ && cell.X >= fixedCols_) {
            if (options_.Contains(goColMoving)) {
                state_ = gsColMoving;
                movingIndex_ = cell.X;
            }
        } else if (cell.X < fixedCols_ && cell.Y >= fixedRows_) {
            if (options_.Contains(goRowMoving)) {
                state_ = gsRowMoving;
                movingIndex_ = cell.Y;
            }
        } else if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
            if (TGridCoord{cell.X, cell.Y} == current_ && options_.Contains(goEditing) && !shift.Contains(ssDouble)) {
                ShowEditor();
            } else {
                const bool extend = shift.Contains(ssShift) && options_.Contains(goRangeSelect);
                MoveColRow(cell.X, cell.Y, !extend, true);
                if (options_.Contains(goRangeSelect))
                    state_ = gsSelecting;
            }
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y)
{
    switch (state_) {
    case gsColSizing: SetColWidths(sizingIndex_, std::max(1, sizingExtent_ + x - sizingStart_)); break;
    case gsSelecting: {
        const TGridCoord cell = MouseCoord(x, y);
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_)
            MoveColRow(cell.X, cell.Y, false, true);
        break;
    }
    case gsNormal:
        if (HandleAllocated()) {
            int index = -1;
            const int shape = SizingLine(x, y, index) ? crHSplit : Cursor();
            Handle()->setCursor(ToQtCursor(shape));
        }
        break;
    default: break;
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const TGridState ended = state_;
    state_ = gsNormal;
    if (ended == gsColSizing)
        ColWidthsChanged();
    else if (ended == gsColMoving || ended == gsRowMoving)
        EndMoving(ended, x, y);
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomGrid::EndMoving(TGridState moving, int x, int y)
{
    const TGridCoord target = MouseCoord(x, y);
    if (moving == gsColMoving && target.X >= fixedCols_)
        MoveColumn(movingIndex_, target.X);
    else if (moving == gsRowMoving && target.Y >= fixedRows_)
        MoveRow(movingIndex_, target.Y);
    movingIndex_ = -1;
}

bool TCustomGrid::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos))
        return true;
    MoveColRow(current_.X, current_.Y + (wheelDelta > 0 ? -1 : 1), true, true);
    return true;
}

void TCustomGrid::KeyDown(uint16_t& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    if (key)
        NavigateKey(key, shift);
}

void TCustomGrid::NavigateKey(uint16_t& key, TShiftState shift)
{
    const bool ctrl = shift.Contains(ssCtrl);
    const int page = std::max(1, VisibleRowCount());
    TGridCoord to = current_;
    bool move = true;
    switch (key) {
    case VK_UP: --to.Y; break;
    case VK_DOWN: ++to.Y; break;
    case VK_LEFT:
        if (options_.Contains(goRowSelect)) {
            MoveTopLeft(topLeft_.X - 1, topLeft_.Y);
            move = false;
        } else {
            --to.X;
        }
        break;
    case VK_RIGHT:
        if (options_.Contains(goRowSelect)) {
            MoveTopLeft(topLeft_.X + 1, topLeft_.Y);
            move = false;
        } else {
            ++to.X;
        }
        break;
    case VK_PRIOR:
        // A page keeps the cell where it was on the screen: the rows above scroll in with it.
        MoveTopLeft(topLeft_.X, topLeft_.Y - page);
        to.Y -= page;
        break;
    case VK_NEXT:
        MoveTopLeft(topLeft_.X, topLeft_.Y + page);
        to.Y += page;
        break;
    case VK_HOME:
        if (ctrl)
            to.Y = fixedRows_;
        to.X = fixedCols_;
        break;
    case VK_END:
        if (ctrl)
            to.Y = RowCount() - 1;
        to.X = ColCount() - 1;
        break;
    case VK_TAB:
        if (!options_.Contains(goTabs) || shift.Contains(ssAlt)) {
            move = false;
            break;
        }
        if (shift.Contains(ssShift)) {
            if (--to.X < fixedCols_) {
                to.X = ColCount() - 1;
                --to.Y;
            }
        } else if (++to.X >= ColCount()) {
            to.X = fixedCols_;
            ++to.Y;
        }
        break;
    case VK_F1 + 1:  // F2
        ShowEditor();
        key = 0;
        return;
    case VK_RETURN:
        if (editorMode_ && !options_.Contains(goAlwaysShowEditor)) {
            HideEditor();
            key = 0;
        } else if (options_.Contains(goEditing) && !editorMode_) {
            ShowEditor();
            key = 0;
        }
        return;
    case VK_ESCAPE:
        if (editorMode_) {
            RevertEditor();
            if (!options_.Contains(goAlwaysShowEditor))
                HideEditor();
            key = 0;
        }
        return;
    default: return;
    }
    if (move)
        MoveColRow(to.X, to.Y, !(shift.Contains(ssShift) && options_.Contains(goRangeSelect)), true);
    key = 0;
}

void TCustomGrid::KeyPress(char& key)
{
    TCustomControl::KeyPress(key);
    const auto b = static_cast<unsigned char>(key);
    if (!key || b < 0x20 || !options_.Contains(goEditing) || editorMode_)
        return;
    // A double-byte character arrives as two bytes: the editor opens with both.
    if (pendingLead_.empty() && IsLeadByte(key)) {
        pendingLead_ = AnsiString(1, key);
        key = 0;
        return;
    }
    const AnsiString typed = pendingLead_ + AnsiString(1, key);
    pendingLead_.clear();
    if (!CanEditAcceptKey(typed[0]) || !CanEditModify())
        return;
    ShowEditor();
    if (editorMode_ && editor_) {
        editor_->SetText(typed);
        editor_->SetSelStart(int(typed.size()));
    }
    key = 0;
}

void TCustomGrid::DoExit()
{
    TCustomControl::DoExit();
    InvalidateCell(current_.X, current_.Y);
}

TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : TEdit(grid), grid_(grid)
{
    SetVisible(false);
}

void TInplaceEdit::SetCellText(const AnsiString& text)
{
    loading_ = true;
    SetText(text);
    SelectAll();
    loading_ = false;
}

void TInplaceEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    TEdit::KeyDown(key, shift);
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
    case VK_RETURN:
        grid_->KeyDown(key, shift);
        key = 0;
        break;
    case VK_TAB:
        if (grid_->Options().Contains(goTabs)) {
            grid_->KeyDown(key, shift);
            key = 0;
        }
        break;
    case VK_DELETE:
    case VK_BACK:
        if (!grid_->CanEditModify())
            key = 0;
        break;
    default: break;
    }
}

void TInplaceEdit::KeyPress(char& key)
{
    TEdit::KeyPress(key);
    if (key && (!grid_->CanEditAcceptKey(key) || !grid_->CanEditModify()))
        key = 0;
}

void TInplaceEdit::Change()
{
    if (!loading_)
        grid_->SetEditText(grid_->Col(), grid_->Row(), Text());
    TEdit::Change();
}
