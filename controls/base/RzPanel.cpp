#include "controls/base/RzPanel.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonGradients.h"

#include "platform/graphics/DrawTextLayout.h"

#include <algorithm>

namespace {

unsigned AlignmentFlag(TAlignment alignment)
{
    switch (alignment) {
    case taLeftJustify: return DT_LEFT;
    case taRightJustify: return DT_RIGHT;
    default: return DT_CENTER;
    }
}

}  // namespace

TRzCustomPanel::TRzCustomPanel(TComponent* owner) : TCustomPanel(owner)
{
    controlStyle_.Exclude(csSetCaption);
    controlStyle_.Exclude(csParentBackground);
    controlStyle_.Include(csOpaque);
    SetBevelOuter(bvNone);
    boundsWidth_ = Width();
    boundsHeight_ = Height();
}

TRzCustomPanel::~TRzCustomPanel()
{
    if (frameController_)
        frameController_->RemoveControl(this);
}

template <class V>
void TRzCustomPanel::Change(V& field, V value, bool realign)
{
    if (field == value)
        return;
    field = value;
    if (realign)
        Realign();
    Invalidate();
}

void TRzCustomPanel::SetAlignmentVertical(TAlignmentVertical v) { Change(alignmentVertical_, v); }
void TRzCustomPanel::SetBorderColor(TColor v) { Change(borderColor_, v); }
void TRzCustomPanel::SetBorderInner(TFrameStyleEx v) { Change(borderInner_, v, true); }
void TRzCustomPanel::SetBorderOuter(TFrameStyleEx v) { Change(borderOuter_, v, true); }
void TRzCustomPanel::SetBorderSides(TSides v) { Change(borderSides_, v, true); }
void TRzCustomPanel::SetBorderHighlight(TColor v) { Change(borderHighlight_, v); }
void TRzCustomPanel::SetBorderShadow(TColor v) { Change(borderShadow_, v); }
void TRzCustomPanel::SetFlatColor(TColor v) { Change(flatColor_, v); }
void TRzCustomPanel::SetFlatColorAdjustment(int v) { Change(flatColorAdjustment_, v); }
void TRzCustomPanel::SetGradientColorStyle(TRzGradientColorStyle v) { Change(gradientColorStyle_, v); }
void TRzCustomPanel::SetGridColor(TColor v) { Change(gridColor_, v); }
void TRzCustomPanel::SetGridStyle(TRzGridStyle v) { Change(gridStyle_, v); }
void TRzCustomPanel::SetGridXSize(uint16_t v) { Change(gridXSize_, v); }
void TRzCustomPanel::SetGridYSize(uint16_t v) { Change(gridYSize_, v); }
void TRzCustomPanel::SetPaintClientArea(bool v) { Change(paintClientArea_, v); }
void TRzCustomPanel::SetShowGrid(bool v) { Change(showGrid_, v); }
void TRzCustomPanel::SetTextMargin(int v) { Change(textMargin_, v); }
void TRzCustomPanel::SetTextMarginVertical(int v) { Change(textMarginVertical_, v); }
void TRzCustomPanel::SetWordWrap(bool v) { Change(wordWrap_, v); }
void TRzCustomPanel::SetVisualStyle(TRzVisualStyle v) { Change(visualStyle_, v); }

void TRzCustomPanel::SetGradientColorStart(TColor v)
{
    if (gradientColorStart_ == v)
        return;
    Change(gradientColorStart_, v);
    InvalidateTransparentChildren(this);
}

void TRzCustomPanel::SetGradientColorStop(TColor v)
{
    if (gradientColorStop_ == v)
        return;
    Change(gradientColorStop_, v);
    InvalidateTransparentChildren(this);
}

void TRzCustomPanel::SetGradientDirection(TGradientDirection v)
{
    if (gradientDirection_ == v)
        return;
    Change(gradientDirection_, v);
    InvalidateTransparentChildren(this);
}

void TRzCustomPanel::SetTransparent(bool value)
{
    if (transparent_ == value)
        return;
    transparent_ = value;
    if (value)
        controlStyle_.Exclude(csOpaque);
    else
        controlStyle_.Include(csOpaque);
    Invalidate();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Invalidate();
}

void TRzCustomPanel::SetFrameController(TRzFrameController* value)
{
    if (ReplaceFrameController(frameController_, value, this))
        Invalidate();
}

void TRzCustomPanel::Notification(TComponent* component, TOperation operation)
{
    TCustomPanel::Notification(component, operation);
    if (operation == opRemove && component == frameController_)
        frameController_ = nullptr;
}

void TRzCustomPanel::StoreBorders(TFrameStyleEx inner, TFrameStyleEx outer, TSides sides)
{
    borderInner_ = inner;
    borderOuter_ = outer;
    borderSides_ = sides;
    Invalidate();
}

void TRzCustomPanel::SetBounds(int left, int top, int width, int height)
{
    // A bottom- or right-aligned panel keeps its far edge where it was.
    if (Align() == alBottom && height != Height())
        top = Top() + Height() - height;
    else if (Align() == alRight && width != Width())
        left = Left() + Width() - width;
    TCustomPanel::SetBounds(left, top, width, height);
}

int TRzCustomPanel::FrameWidth(TFrameStyleEx style) const
{
    switch (style) {
    case fsNone: return 0;
    case fsFlat: return 1;
    case fsStatus:
    case fsPopup: return BevelWidth();
    default: return 2;
    }
}

void TRzCustomPanel::AdjustBorderRect(TRect& rect, bool shrinkByBorderWidth) const
{
    if (shrinkByBorderWidth)
        rect = InflateRect(rect, -BorderWidth(), -BorderWidth());
    const int w = FrameWidth(borderOuter_) + FrameWidth(borderInner_);
    if (HasSide(borderSides_, sdLeft))
        rect.Left += w;
    if (HasSide(borderSides_, sdTop))
        rect.Top += w;
    if (HasSide(borderSides_, sdRight))
        rect.Right -= w;
    if (HasSide(borderSides_, sdBottom))
        rect.Bottom -= w;
}

void TRzCustomPanel::AlignControls(TControl* control, TRect& rect)
{
    AdjustBorderRect(rect, false);
    TCustomPanel::AlignControls(control, rect);
}

void TRzCustomPanel::AdjustClientRect(TRect& rect) const
{
    TCustomPanel::AdjustClientRect(rect);
    if (DockSite)
        AdjustBorderRect(rect, false);
}

void TRzCustomPanel::GetGradientColors(TColor& startColor, TColor& stopColor) const
{
    if (gradientColorStyle_ == gcsCustom) {
        startColor = gradientColorStart_;
        stopColor = gradientColorStop_;
    } else {
        GetXPPanelGradientColors(gradientColorStyle_, startColor, stopColor);
    }
}

void TRzCustomPanel::GetFlatColors(TColor& flatColor, int& adjustment) const
{
    if (visualStyle_ == vsGradient && gradientColorStyle_ != gcsCustom) {
        flatColor = GetXPPanelFrameColor(gradientColorStyle_);
        adjustment = 0;
    } else {
        flatColor = flatColor_;
        adjustment = flatColorAdjustment_;
    }
}

void TRzCustomPanel::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = GetControlRect();
    TColor flat;
    int adjustment;
    GetFlatColors(flat, adjustment);
    const TColor parentColor = Parent() ? Parent()->Color() : Color();
    r = DrawBorder(c, r, borderOuter_, borderInner_, BorderWidth(), borderSides_, BevelWidth(), borderColor_,
                   borderHighlight_, borderShadow_, flat, adjustment, Color(), parentColor, transparent_, false);
    if (!transparent_ && paintClientArea_) {
        if (visualStyle_ == vsGradient && HighColorDisplay) {
            TColor start, stop;
            GetGradientColors(start, stop);
            PaintGradient(c, r, gradientDirection_, start, stop, 1);
        } else {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(Color());
            c.FillRect(r);
        }
    }
    if (showGrid_)
        DrawGrid(r);
    c.Brush()->SetStyle(bsClear);
    DrawCaption(r);
    c.Brush()->SetStyle(bsSolid);
    if (OnPaint)
        OnPaint(this);
}

void TRzCustomPanel::DrawCaption(TRect r)
{
    const AnsiString caption = Caption();
    if (caption.empty())
        return;
    TCanvas& c = *Canvas();
    c.SetFont(*Font());
    r = InflateRect(r, -textMargin_, -textMarginVertical_);
    unsigned flags = DT_EXPANDTABS | DT_VCENTER | AlignmentFlag(Alignment());
    if (wordWrap_)
        flags |= DT_WORDBREAK;
    TRect measured = r;
    const int h = c.DrawText(caption, measured, flags | DT_CALCRECT);
    switch (alignmentVertical_) {
    case avTop:
        r.Bottom = std::min(r.Bottom, r.Top + h);
        break;
    case avCenter:
        r.Top = (r.Top + r.Bottom - h) / 2;
        r.Bottom = std::min(r.Bottom, r.Top + h);
        break;
    case avBottom:
        r.Top = std::max(r.Top, r.Bottom - h - 1);
        break;
    }
    if (!Enabled())
        c.Font()->SetColor(clGrayText);
    c.DrawText(caption, r, flags);
}

void TRzCustomPanel::DrawGrid(const TRect& r)
{
    TCanvas& c = *Canvas();
    // A step of 0 draws nothing rather than dividing by it.
    const int nx = gridXSize_ ? r.Width() / gridXSize_ : 0;
    const int ny = gridYSize_ ? r.Height() / gridYSize_ : 0;
    auto x = [&](int i) { return r.Left - 1 + i * gridXSize_; };
    auto y = [&](int j) { return r.Top - 1 + j * gridYSize_; };
    if (gridStyle_ == gsDots) {
        for (int i = 1; i <= nx; ++i)
            for (int j = 1; j <= ny; ++j)
                c.SetPixel(x(i), y(j), gridColor_);
        return;
    }
    c.Pen()->SetColor(gridColor_);
    for (int i = 1; i <= nx; ++i) {
        if (gridStyle_ == gsSolidLines) {
            c.MoveTo(x(i), r.Top);
            c.LineTo(x(i), r.Bottom);
        } else {
            for (int p = r.Top + 1; p < r.Bottom; p += 2)
                c.SetPixel(x(i), p, gridColor_);
        }
    }
    for (int j = 1; j <= ny; ++j) {
        if (gridStyle_ == gsSolidLines) {
            c.MoveTo(r.Left, y(j));
            c.LineTo(r.Right, y(j));
        } else {
            for (int p = r.Left + 1; p < r.Right; p += 2)
                c.SetPixel(p, y(j), gridColor_);
        }
    }
}

void TRzCustomPanel::ApplyFrameController()
{
    TRzFrameController* fc = frameController_;
    if (!fc || !fc->FrameVisible())
        return;
    auto wants = [this](TRzFrameControllerProperty p) { return (notifications_ >> p) & 1; };
    if (wants(fcpFrameStyle))
        borderOuter_ = fc->FrameStyle();
    if (wants(fcpFrameSides))
        borderSides_ = fc->FrameSides();
    if (wants(fcpFrameColor)) {
        flatColor_ = fc->FrameColor();
        flatColorAdjustment_ = 0;
    }
    if (wants(fcpColor))
        SetColor(fc->Color());
    if (wants(fcpParentColor))
        SetParentColor(fc->ParentColor());
    if (wants(fcpColor)) {
        borderHighlight_ = LighterColor(fc->Color(), 100);
        borderShadow_ = DarkerColor(fc->Color(), 50);
    }
    Invalidate();
}

void TRzCustomPanel::EnabledChanged()
{
    Invalidate();
    if (!Enabled()) {
        enabledList_.clear();
        for (int i = 0; i < ControlCount(); ++i)
            enabledList_.emplace_back(Controls(i), Controls(i)->Enabled());
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetEnabled(false);
        return;
    }
    // A child that was disabled before the panel was stays disabled; one added since is enabled.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        auto it = std::find_if(enabledList_.begin(), enabledList_.end(),
                               [child](const auto& e) { return e.first == child; });
        if (it == enabledList_.end() || it->second)
            child->SetEnabled(true);
    }
}

void TRzCustomPanel::WindowPosChanged(int oldWidth, int oldHeight)
{
    if (FullRepaint || !Caption().empty()) {
        Invalidate();
        return;
    }
    TRect r = Rect(0, 0, oldWidth, oldHeight);
    AdjustBorderRect(r, true);
    const TPoint margins = GetRepaintMargins();
    if (Width() != oldWidth)
        InvalidateRect(Rect(r.Right - margins.X, 0, oldWidth, oldHeight));
    if (Height() != oldHeight)
        InvalidateRect(Rect(0, r.Bottom - margins.Y, oldWidth, oldHeight));
}

void TRzCustomPanel::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_ENABLEDCHANGED:
        TCustomPanel::Dispatch(m);
        EnabledChanged();
        return;
    case WM_WINDOWPOSCHANGED: {
        const int oldWidth = boundsWidth_, oldHeight = boundsHeight_;
        boundsWidth_ = Width();
        boundsHeight_ = Height();
        if (oldWidth != Width() || oldHeight != Height())
            WindowPosChanged(oldWidth, oldHeight);
        TCustomPanel::Dispatch(m);
        return;
    }
    case WM_ERASEBKGND:
        if (transparent_ && paintClientArea_) {
            if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam))
                DrawParentImage(this, *canvas, false);
            m.Result = 1;
            return;
        }
        break;
    case WM_THEMECHANGED:
        TCustomPanel::Dispatch(m);
        XPColorScheme = GetXPColorScheme();
        return;
    default: break;
    }
    TCustomPanel::Dispatch(m);
}

// Group box

TRzCustomGroupBox::TRzCustomGroupBox(TComponent* owner) : TRzCustomPanel(owner)
{
    controlStyle_.Include(csSetCaption);
    controlStyle_.Include(csDoubleClicks);
    SetBorderOuter(fsNone);
    SetBorderInner(fsNone);
    SetAlignment(taLeftJustify);
    SetAlignmentVertical(avTop);
    SetHeight(105);
}

void TRzCustomGroupBox::SetGroupStyle(TRzGroupBoxStyle value)
{
    if (groupStyle_ == value)
        return;
    groupStyle_ = value;
    Realign();
    Invalidate();
}

void TRzCustomGroupBox::AdjustClientRect(TRect& rect) const
{
    TRzCustomPanel::AdjustClientRect(rect);
    const int h = FontMetricsFor(*Font())->Height();
    switch (groupStyle_) {
    case gsStandard:
    case gsFlat: {
        const int t = h / 2 - 1;
        rect.Top += t >= BorderWidth() ? h - BorderWidth() : t;
        const int inset = groupStyle_ == gsStandard ? 2 : 1;
        rect = InflateRect(rect, -inset, -inset);
        break;
    }
    case gsCustom:
        if (!Caption().empty())
            rect.Top += h;
        rect = InflateRect(rect, -2, -2);
        break;
    case gsTopLine: rect.Top += h; break;
    case gsBanner: rect.Top += h + 8; break;
    case gsUnderline: rect.Top += h + 4; break;
    }
}

void TRzCustomGroupBox::ApplyFrameController()
{
    if (groupStyle_ == gsCustom)
        TRzCustomPanel::ApplyFrameController();
}

TRect TRzCustomGroupBox::CaptionRect()
{
    if (Caption().empty() || groupStyle_ == gsCustom)
        return {};
    Canvas()->SetFont(*Font());
    const TSize size = Canvas()->TextExtent(StripAccelerators(Caption()));
    const int cx = size.cx, cy = size.cy;
    switch (groupStyle_) {
    case gsTopLine: return Rect(0, 0, cx + 4, cy);
    case gsBanner: return Rect(0, 0, Width(), cy + 6);
    case gsUnderline: return Rect(0, 0, Width(), cy + 2);
    default: return Rect(8, 0, cx + 8, cy);
    }
}

void TRzCustomGroupBox::Paint()
{
    if (groupStyle_ == gsCustom) {
        TRzCustomPanel::Paint();
        return;
    }
    TCanvas& c = *Canvas();
    c.SetFont(*Font());
    const int hp = c.TextHeight("Pp");
    TRect cap = CaptionRect();
    if (Transparent()) {
        if (groupStyle_ != gsBanner && !IsRectEmpty(cap))
            c.ExcludeClipRect(cap);
    } else {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(Color());
        c.FillRect(Rect(0, 0, Width(), Height()));
    }
    const TRect f = Rect(0, hp / 2 - 1, Width(), Height());
    const TColor line = AdjustColor(FlatColor(), FlatColorAdjustment());
    auto seg = [&c](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    switch (groupStyle_) {
    case gsStandard:
        if (BorderOuter() == fsNone)
            DrawFrameSides(c, f, fsGroove, sdAllSides);
        else if (BorderOuter() == fsFlat)
            DrawBox(c, f, line);
        else if (BorderOuter() == fsFlatBold)
            DrawBevel(c, f, line, line, 2, sdAllSides);
        else
            DrawFrameSides(c, f, BorderOuter(), sdAllSides);
        break;
    case gsTopLine:
        if (BorderOuter() == fsNone) {
            DrawFrameSides(c, f, fsGroove, sdTopSide);
        } else if (BorderOuter() == fsFlat || BorderOuter() == fsFlatBold) {
            c.Pen()->SetColor(line);
            seg(f.Left + 2, f.Top, f.Right - 2, f.Top);
            if (BorderOuter() == fsFlatBold)
                seg(f.Left + 2, f.Top + 1, f.Right - 2, f.Top + 1);
        } else {
            DrawFrameSides(c, f, BorderOuter(), sdTopSide);
        }
        break;
    case gsFlat:
        c.Pen()->SetColor(line);
        seg(f.Left, f.Top + 2, f.Left, f.Bottom - 2);
        seg(f.Left + 2, f.Top, f.Right - 2, f.Top);
        seg(f.Right - 1, f.Top + 2, f.Right - 1, f.Bottom - 2);
        seg(f.Left + 2, f.Bottom - 1, f.Right - 2, f.Bottom - 1);
        c.SetPixel(f.Left + 1, f.Top + 1, line);
        c.SetPixel(f.Right - 2, f.Top + 1, line);
        c.SetPixel(f.Right - 2, f.Bottom - 2, line);
        c.SetPixel(f.Left + 1, f.Bottom - 2, line);
        break;
    case gsBanner: {
        TColor start, stop, frame;
        if (GradientColorStyle() == gcsCustom) {
            start = GradientColorStart();
            stop = GradientColorStop();
            frame = line;
        } else {
            TColor first, second;
            GetXPGroupBarColors(GradientColorStyle(), first, second, frame);
            start = second;
            stop = first;
        }
        c.Pen()->SetColor(frame);
        seg(cap.Left + 1, cap.Top, cap.Right - 1, cap.Top);
        seg(cap.Right - 1, cap.Top + 1, cap.Right - 1, cap.Bottom - 1);
        seg(cap.Left + 1, cap.Bottom - 1, cap.Right - 1, cap.Bottom - 1);
        seg(cap.Left, cap.Top + 1, cap.Left, cap.Bottom - 1);
        cap = InflateRect(cap, -1, -1);
        PaintGradient(c, cap, gdHorizontalEnd, start, stop, 1);
        break;
    }
    case gsUnderline:
        c.Pen()->SetColor(line);
        seg(cap.Left, cap.Bottom, cap.Right, cap.Bottom);
        break;
    case gsCustom: break;
    }
    c.SelectClipRgn(nullptr);
    if (Caption().empty())
        return;
    if (!Transparent() && groupStyle_ != gsBanner) {
        c.Brush()->SetColor(Color());
        c.FillRect(cap);
    }
    if (groupStyle_ == gsBanner)
        cap = InflateRect(cap, -4, -1);
    c.Brush()->SetStyle(bsClear);
    if (!Enabled())
        c.Font()->SetColor(clGrayText);
    c.DrawText(Caption(), cap, AlignmentFlag(Alignment()) | DT_SINGLELINE);
    c.Brush()->SetStyle(bsSolid);
    if (OnPaint)
        OnPaint(this);
}

void TRzCustomGroupBox::Dispatch(TMessage& m)
{
    if (m.Msg == CM_FONTCHANGED) {
        TRzCustomPanel::Dispatch(m);
        Invalidate();
        return;
    }
    TRzCustomPanel::Dispatch(m);
}
