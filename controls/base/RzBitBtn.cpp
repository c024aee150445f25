// TRzBitBtn: the glyph or image beside the caption, and the stock kinds with the glyphs we draw.
#include "controls/base/RzButton.h"

#include "controls/base/RzCommonGlyphs.h"

#include "platform/controls/ActnList.h"
#include "platform/graphics/DrawTextLayout.h"

#include <array>
#include <vector>

namespace {

struct TKindInfo {
    const char* caption;
    TModalResult modalResult;
};

// Indexed by TBitBtnKind.
constexpr std::array<TKindInfo, 11> KindTable{{
    {"", mrNone},
    {"OK", mrOk},
    {"Cancel", mrCancel},
    {"&Help", mrNone},
    {"&Yes", mrYes},
    {"&No", mrNo},
    {"&Close", mrNone},
    {"Abort", mrAbort},
    {"&Retry", mrRetry},
    {"&Ignore", mrIgnore},
    {"&All", mrAll},
}};

constexpr int GlyphCell = 16;
// The colour the stock glyphs leave out (their bottom-left pixel).
constexpr TColor GlyphBackground = clOlive;

// One glyph cell drawn in Ink (the enabled cell in its colours, the disabled one in grey).
void DrawKindPicture(TCanvas& c, TBitBtnKind kind, int x0, bool enabled)
{
    auto ink = [&](TColor color) {
        const TColor used = enabled ? color : clGray;
        c.Pen()->SetColor(used);
        c.Brush()->SetColor(used);
    };
    auto line = [&](int x1, int y1, int x2, int y2) {
        c.MoveTo(x0 + x1, y1);
        c.LineTo(x0 + x2, y2);
    };
    auto thick = [&](int x1, int y1, int x2, int y2) {
        line(x1, y1, x2, y2);
        line(x1, y1 + 1, x2, y2 + 1);
    };
    auto check = [&](int dx) {
        thick(dx + 2, 8, dx + 5, 11);
        thick(dx + 5, 11, dx + 12, 4);
    };
    auto cross = [&] {
        thick(3, 3, 12, 12);
        thick(12, 3, 3, 12);
    };
    switch (kind) {
    case bkOK:
    case bkYes:
        ink(clGreen);
        check(0);
        break;
    case bkAll:
        ink(clGreen);
        check(-2);
        check(2);
        break;
    case bkCancel:
    case bkAbort:
        ink(clRed);
        cross();
        if (kind == bkAbort)
            c.FrameRect(Rect(x0 + 1, 1, x0 + 15, 15));
        break;
    case bkNo:
        ink(clRed);
        c.Brush()->SetStyle(bsClear);
        c.Ellipse(x0 + 2, 2, x0 + 14, 14);
        c.Brush()->SetStyle(bsSolid);
        thick(4, 4, 11, 11);
        break;
    case bkHelp:
        ink(clNavy);
        thick(5, 4, 7, 2);
        thick(7, 2, 10, 3);
        thick(10, 3, 10, 6);
        thick(10, 6, 8, 8);
        line(8, 8, 8, 11);
        c.FillRect(Rect(x0 + 7, 12, x0 + 9, 14));
        break;
    case bkClose:
        ink(clNavy);
        c.FrameRect(Rect(x0 + 3, 1, x0 + 12, 15));
        c.FillRect(Rect(x0 + 9, 7, x0 + 11, 9));
        break;
    case bkRetry:
        ink(clGreen);
        c.Brush()->SetStyle(bsClear);
        c.Ellipse(x0 + 2, 3, x0 + 14, 15);
        c.Brush()->SetStyle(bsSolid);
        c.FillRect(Rect(x0 + 9, 1, x0 + 13, 5));
        break;
    case bkIgnore:
        ink(clNavy);
        thick(2, 10, 13, 10);
        thick(10, 7, 13, 10);
        thick(10, 13, 13, 10);
        break;
    case bkCustom: break;
    }
}

TBitmap DrawStockGlyph(TBitBtnKind kind)
{
    TBitmap bmp(2 * GlyphCell, GlyphCell);
    TCanvas& c = *bmp.Canvas();
    c.Brush()->SetColor(GlyphBackground);
    c.FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));
    DrawKindPicture(c, kind, 0, true);
    DrawKindPicture(c, kind, GlyphCell, false);
    return bmp;
}

}  // namespace

const TBitmap& StockGlyph(TBitBtnKind kind)
{
    static std::array<std::unique_ptr<TBitmap>, 11> cache;
    auto& slot = cache[kind];
    if (!slot)
        slot = std::make_unique<TBitmap>(kind == bkCustom ? TBitmap() : DrawStockGlyph(kind));
    return *slot;
}

AnsiString KindCaption(TBitBtnKind kind) { return KindTable[kind].caption; }
TModalResult KindModalResult(TBitBtnKind kind) { return KindTable[kind].modalResult; }

TRzBitBtn::TRzBitBtn(TComponent* owner) : TRzButton(owner)
{
    imagesLink_ = std::make_unique<TChangeLink>();
    imagesLink_->OnChange = [this](TObject*) { Invalidate(); };
}

TRzBitBtn::~TRzBitBtn()
{
    if (images_)
        images_->UnRegisterChanges(imagesLink_.get());
}

void TRzBitBtn::SetImages(TCustomImageList* value)
{
    if (ReplaceImageList(images_, value, this, imagesLink_.get()))
        Invalidate();
}

void TRzBitBtn::ActionChange(TObject* sender, bool checkDefaults)
{
    TRzButton::ActionChange(sender, checkDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(sender); action && !(checkDefaults && imageIndex_ != -1))
        SetImageIndex(action->ImageIndex());
}

void TRzBitBtn::Notification(TComponent* component, TOperation operation)
{
    TRzButton::Notification(component, operation);
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        Invalidate();
    }
}

void TRzBitBtn::SetGlyph(const TBitmap& value)
{
    glyph_.Assign(value);
    glyphModified_ = true;
    GlyphChanged();
}

void TRzBitBtn::GlyphChanged()
{
    const int h = glyph_.Height();
    if (h != 0 && glyph_.Width() % h == 0) {
        const int n = glyph_.Width() / h;
        numGlyphs_ = n >= 1 && n <= 4 ? n : 1;
    }
    Invalidate();
}

void TRzBitBtn::SetNumGlyphs(int value)
{
    Change(numGlyphs_, value < 1 ? 1 : value > 4 ? 4 : value);
}

void TRzBitBtn::SetMargin(int value)
{
    if (value >= -1)
        Change(margin_, value);
}

TBitBtnKind TRzBitBtn::Kind()
{
    if (kind_ == bkCustom)
        return kind_;
    const bool defaultOk = Default() == (kind_ == bkOK || kind_ == bkYes);
    const bool cancelOk = Cancel == (kind_ == bkCancel || kind_ == bkNo);
    if (!defaultOk || !cancelOk || ModalResult != KindModalResult(kind_) || glyphModified_)
        kind_ = bkCustom;
    return kind_;
}

void TRzBitBtn::SetKind(TBitBtnKind value)
{
    if (value != bkCustom) {
        SetDefault(value == bkOK || value == bkYes);
        Cancel = value == bkCancel || value == bkNo;
        if (!HasState(csLoading) || Text().empty())
            SetText(KindCaption(value));
        ModalResult = KindModalResult(value);
        glyph_.Assign(StockGlyph(value));
        numGlyphs_ = 2;
        glyphModified_ = false;
    }
    kind_ = value;
    Invalidate();
}

bool TRzBitBtn::HasPicture() const { return (images_ && imageIndex_ != -1) || !glyph_.Empty(); }

TSize TRzBitBtn::GetGlyphSize() const
{
    if (images_ && imageIndex_ != -1)
        return {images_->Width(), images_->Height()};
    if (glyph_.Empty())
        return {0, 0};
    // NumGlyphs is kept within 1..4, so the division is safe.
    return {glyph_.Width() / numGlyphs_, glyph_.Height()};
}

int TRzBitBtn::CaptionHeight()
{
    TCanvas& c = *Canvas();
    c.SetFont(*Font());
    TRect r;
    TRzButton::GetCaptionRect(r);
    return c.DrawText(Text(), r, DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS);
}

void TRzBitBtn::GetCaptionRect(TRect& rect)
{
    TRzButton::GetCaptionRect(rect);
    if (!HasPicture())
        return;
    const TSize g = GetGlyphSize();
    const int gw = g.cx, gh = g.cy;
    const int th = layout_ == blGlyphTop || layout_ == blGlyphBottom ? CaptionHeight() : 0;
    if (margin_ == -1) {
        const int top = (Height() - (gh + th + spacing_)) / 2;
        switch (layout_) {
        case blGlyphLeft: rect.Left += margin_ + gw + spacing_; break;
        case blGlyphRight: rect.Right -= margin_ + gw + spacing_; break;
        case blGlyphTop:
            rect.Top += top + gh;
            rect.Bottom = rect.Top + th;
            break;
        case blGlyphBottom:
            rect.Top += top;
            rect.Bottom = rect.Top + th;
            break;
        }
    } else {
        switch (layout_) {
        case blGlyphLeft: rect.Left += margin_ + gw + spacing_; break;
        case blGlyphRight: rect.Right -= margin_ + gw + spacing_; break;
        case blGlyphTop: rect.Top += margin_ + gh + spacing_; break;
        case blGlyphBottom: rect.Bottom -= margin_ + gh + spacing_; break;
        }
    }
}

void TRzBitBtn::GetGlyphRect(TRect& rect)
{
    // The caption rectangle without its pressed shift.
    rect = InflateRect(ClientRect(), -5, -5);
    const TSize g = GetGlyphSize();
    const int gw = g.cx, gh = g.cy;
    const bool vertical = layout_ == blGlyphTop || layout_ == blGlyphBottom;
    if (margin_ == -1) {
        const int th = vertical ? CaptionHeight() : 0;
        const int top = (Height() - (gh + th + spacing_)) / 2;
        switch (layout_) {
        case blGlyphLeft: break;
        case blGlyphRight: rect.Left = rect.Right - gw; break;
        case blGlyphTop: rect.Top = top; break;
        case blGlyphBottom: rect.Top += th + top; break;
        }
    } else {
        switch (layout_) {
        case blGlyphLeft: rect.Left += margin_; break;
        case blGlyphRight: rect.Left = rect.Right - margin_ - gw; break;
        case blGlyphTop: rect.Top += margin_; break;
        case blGlyphBottom: rect.Top = rect.Bottom - margin_ - gh; break;
        }
    }
    if (vertical)
        rect.Left += (rect.Right - rect.Left - gw + 1) / 2;
    else
        rect.Top += (rect.Bottom - rect.Top - gh + 1) / 2;
    rect.Right = rect.Left + gw;
    rect.Bottom = rect.Top + gh;
    if (pressed_)
        rect = Themed() ? OffsetRect(rect, 2, 0) : OffsetRect(rect, 1, 1);
}

void TRzBitBtn::DrawCaptionArea()
{
    TRzButton::DrawCaptionArea();
    TRect r;
    GetGlyphRect(r);
    if (kind_ == bkCustom && images_ && imageIndex_ != -1)
        DrawImage(r);
    else if (!glyph_.Empty())
        DrawGlyph(r);
}

void TRzBitBtn::DrawGlyph(const TRect& r)
{
    int cell = 0;
    if (numGlyphs_ == 4 && InGroup() && Down())
        cell = 3;
    else if (numGlyphs_ >= 3 && pressed_)
        cell = 2;
    else if (numGlyphs_ < 2 || Enabled())
        cell = 0;
    else
        cell = 1;
    const int w = glyph_.Width() / numGlyphs_;
    const TColor transparent = glyph_.Canvas()->Pixel(0, glyph_.Height() - 1);
    DrawBitmapTransparent(*Canvas(), glyph_, r, Rect(cell * w, 0, (cell + 1) * w, glyph_.Height()), transparent);
}

void TRzBitBtn::DrawImage(const TRect& r)
{
    if (disabledIndex_ == -1)
        images_->Draw(Canvas(), r.Left, r.Top, imageIndex_, Enabled());
    else
        images_->Draw(Canvas(), r.Left, r.Top, Enabled() ? imageIndex_ : disabledIndex_, true);
}
