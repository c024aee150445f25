#include "editor/view/SynTextDrawer.h"

#include "platform/graphics/FontMetrics.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* const kBaseFontMissing = "SetBaseFont: 'Value' must be specified.";

void Check(bool condition, const char* what)
{
    if (!condition)
        throw EAssertionFailed(AnsiString("Assertion failed: ") + what);
}

TheFontKey KeyOf(const TFont& font)
{
    return {font.Name(), font.Height(), font.Style().Contains(fsBold), font.Charset(), font.Pitch()};
}

}  // namespace

// ---- TheFontsInfoManager ----

TheFontsInfoManager& TheFontsInfoManager::SharedFontsManager()
{
    static TheFontsInfoManager manager;
    return manager;
}

TheSharedFontsInfo* TheFontsInfoManager::AcquireFontsInfo(const TFont& font)
{
    const TheFontKey key = KeyOf(font);
    auto found = std::find_if(records_.begin(), records_.end(), [&key](const auto& r) { return r->Key == key; });
    TheSharedFontsInfo* info = found != records_.end() ? found->get() : nullptr;
    if (!info) {
        auto record = std::make_unique<TheSharedFontsInfo>();
        record->BaseFont.Assign(font);
        record->Key = key;
        record->DoubleByteFont = font.Charset() == CHINESEBIG5_CHARSET;
        info = record.get();
        records_.push_back(std::move(record));
    }
    ++info->RefCount;
    return info;
}

void TheFontsInfoManager::ReleaseFontsInfo(TheSharedFontsInfo* info)
{
    Check(info->LockCount < info->RefCount, "Call DeactivateFontsInfo before calling this.");
    if (info->RefCount >= 2) {
        --info->RefCount;
        return;
    }
    std::erase_if(records_, [info](const auto& r) { return r.get() == info; });
}

void TheFontsInfoManager::DeactivateFontsInfo(TheSharedFontsInfo* info)
{
    Check(info->LockCount > 0, "DeactivateFontsInfo without ActivateFontsInfo");
    if (--info->LockCount == 0)
        for (TheStyleEntry& entry : info->StyleEntries)
            entry.Handle.reset();  // the measured values stay
}

// ---- TheFontStock ----

TheFontStock::TheFontStock(const TFont* baseFont) { SetBaseFont(baseFont); }

TheFontStock::~TheFontStock() { ReleaseFontsInfo(); }

void TheFontStock::ReleaseFontsInfo()
{
    if (!info_)
        return;
    UnlockHandles();
    TheFontsInfoManager::SharedFontsManager().ReleaseFontsInfo(info_);
    info_ = nullptr;
    entry_ = nullptr;
}

void TheFontStock::SetBaseFont(const TFont* font)
{
    if (!font)
        throw EheFontStockException(kBaseFontMissing);
    TheFontsInfoManager& manager = TheFontsInfoManager::SharedFontsManager();
    TheSharedFontsInfo* info = manager.AcquireFontsInfo(*font);
    if (info == info_) {
        manager.ReleaseFontsInfo(info);
        return;
    }
    ReleaseFontsInfo();
    info_ = info;
    SetStyle(static_cast<int>(font->Style().Bits()));
}

void TheFontStock::SetStyle(int style)
{
    Check(style >= 0 && style < kTextDrawerStyleCount, "style out of range");
    if (!holdsLock_) {
        TheFontsInfoManager::SharedFontsManager().ActivateFontsInfo(info_);
        holdsLock_ = true;
    }
    entry_ = &info_->StyleEntries[static_cast<size_t>(style)];
    if (!entry_->Handle)
        entry_->Handle = MakeStyleFont(style);
    if (!entry_->Measured)
        MeasureCell(*entry_);
}

std::unique_ptr<TFont> TheFontStock::MakeStyleFont(int style) const
{
    auto font = std::make_unique<TFont>(info_->BaseFont);
    font->SetStyle(TFontStyles::FromBits(static_cast<uint64_t>(style)));
    return font;
}

// The cell is the advance of "M" plus the overhang of synthesized bold or italic glyphs; in a
// face that is not fixed-pitch (the system kept a proportional one), that of its widest
// printable character, so that every character fits its cell.
// Code page 950's double-byte characters take two cells of any font: the double-cell width
// is only determined for a Shift-JIS font, which this system does not use.
void TheFontStock::MeasureCell(TheStyleEntry& entry) const
{
    const auto metrics = FontMetricsFor(*entry.Handle);
    int advance = metrics->CharWidth("M");
    if (!entry.Handle->IsFixedPitch())
        for (char c = '!'; c <= '~'; ++c)
            advance = std::max(advance, metrics->CharWidth(std::string_view(&c, 1)));
    entry.CellWidth = advance + metrics->Overhang();
    entry.CellHeight = std::abs(metrics->Height());
    entry.DoubleCellWidth = INT_MAX;
    entry.Measured = true;
}

void TheFontStock::UnlockHandles()
{
    if (!holdsLock_)
        return;
    holdsLock_ = false;
    TheFontsInfoManager::SharedFontsManager().DeactivateFontsInfo(info_);
}

// ---- TheTextDrawer ----

TheTextDrawer::TheTextDrawer(int measureStyle, const TFont& baseFont)
    : stock_(std::make_unique<TheFontStock>(&baseFont)), measureStyle_(measureStyle)
{
    SetBaseFont(&baseFont);
}

TheTextDrawer::~TheTextDrawer() = default;

void TheTextDrawer::SetBaseFont(const TFont* font)
{
    if (!font)
        throw EheTextDrawerException(kBaseFontMissing);
    advances_.clear();
    stock_->SetBaseFont(font);
    stock_->SetStyle(measureStyle_);
    baseCellWidth_ = stock_->CurrentCellWidth();
    baseCellHeight_ = stock_->CurrentCellHeight();
    SetStyle(static_cast<int>(font->Style().Bits()));
}

void TheTextDrawer::SetBaseStyle(int style)
{
    if (style == measureStyle_)
        return;
    measureStyle_ = style;
    advances_.clear();
    stock_->SetStyle(style);
    baseCellWidth_ = stock_->CurrentCellWidth();
    baseCellHeight_ = stock_->CurrentCellHeight();
}

void TheTextDrawer::SetStyle(int style)
{
    stock_->SetStyle(style);
    if (canvas_)
        SelectCurrentFont();
}

void TheTextDrawer::SelectCurrentFont()
{
    canvas_->SetFont(stock_->CurrentFont());
    canvas_->Font()->SetColor(foreColor_);
}

void TheTextDrawer::SetForeColor(TColor color)
{
    if (color == foreColor_)
        return;
    foreColor_ = color;
    if (canvas_)
        canvas_->Font()->SetColor(color);
}

void TheTextDrawer::SetBackColor(TColor color)
{
    if (color == backColor_)
        return;
    backColor_ = color;
    if (canvas_)
        canvas_->Brush()->SetColor(color);
}

void TheTextDrawer::SetCharExtra(int value)
{
    if (value == charExtra_)
        return;
    charExtra_ = value;
    advances_.clear();  // the advances are the cell width, which includes the extra
}

void TheTextDrawer::BeginDrawing(TCanvas& canvas)
{
    if (canvas_ == &canvas) {
        ++drawingCount_;
        return;
    }
    Check(canvas_ == nullptr && drawingCount_ == 0, "BeginDrawing on a second canvas");
    canvas.Save();
    canvas_ = &canvas;
    SelectCurrentFont();
    canvas.Brush()->SetColor(backColor_);
    ++drawingCount_;
}

void TheTextDrawer::EndDrawing()
{
    Check(drawingCount_ > 0, "EndDrawing without BeginDrawing");
    if (--drawingCount_ > 0)
        return;
    canvas_->Restore();
    canvas_ = nullptr;
}

void TheTextDrawer::TextOut(int x, int y, std::string_view text)
{
    Check(canvas_ != nullptr, "TextOut outside drawing");
    canvas_->Brush()->SetStyle(bsClear);
    canvas_->TextOut(x, y, text);
}

void TheTextDrawer::ExtTextOut(int x, int y, unsigned options, const TRect& rect, std::string_view text)
{
    Check(canvas_ != nullptr, "ExtTextOut outside drawing");
    if (advances_.size() < text.size())
        advances_.resize((text.size() & ~size_t(63)) + 64, GetCharWidth());
    TCanvas& canvas = *canvas_;
    if (options & ETO_OPAQUE) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(backColor_);
        canvas.FillRect(rect);
    }
    canvas.TextOutCells(x, y, text, GetCharWidth(), options & ETO_CLIPPED ? &rect : nullptr);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(backColor_);
}

void TheTextDrawer::HoldRows()
{
    Check(canvas_ != nullptr, "HoldRows outside drawing");
    canvas_->HoldFillsAndCells();
}

void TheTextDrawer::ReleaseRows()
{
    if (canvas_)
        canvas_->ReleaseHeld();
}

void TheTextDrawer::GlyphOut(int x, int y, const TRect& rect, char16_t glyph)
{
    Check(canvas_ != nullptr, "GlyphOut outside drawing");
    canvas_->Save();
    canvas_->IntersectClipRect(rect);
    canvas_->TextOutW(x, y, std::u16string_view(&glyph, 1));
    canvas_->Restore();
}
