#include "platform/graphics/ImageList.h"

#include "platform/graphics/QtBridge.h"
#include "platform/text/Exceptions.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

TChangeLink::~TChangeLink()
{
    if (sender_)
        sender_->UnRegisterChanges(this);
}

TCustomImageList::TCustomImageList(int width, int height, TComponent* owner)
    : TComponent(owner), width_(width), height_(height) {}

TCustomImageList::~TCustomImageList()
{
    Destroying();
    for (TChangeLink* link : links_)
        link->sender_ = nullptr;
}

void TCustomImageList::SetWidth(int width)
{
    if (width == width_)
        return;
    width_ = width;
    Clear();
}

void TCustomImageList::SetHeight(int height)
{
    if (height == height_)
        return;
    height_ = height;
    Clear();
}

int TCustomImageList::AddImages(const QImage& strip)
{
    const int first = Count();
    if (width_ <= 0 || height_ <= 0)
        return -1;
    for (int x = 0; x + width_ <= strip.width() || (x == 0 && strip.width() > 0); x += width_) {
        QImage cell(width_, height_, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        QPainter p(&cell);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, strip, x, 0, width_, height_);
        p.end();
        images_.push_back(std::make_unique<QImage>(cell));
        if (strip.width() < width_)
            break;
    }
    Change();
    return first;
}

int TCustomImageList::Add(const TBitmap& image, const TBitmap* mask)
{
    QImage strip = image.Image().convertToFormat(QImage::Format_ARGB32);
    if (mask && !mask->Empty()) {
        const QImage& m = mask->Image();
        for (int y = 0; y < std::min(strip.height(), m.height()); ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            for (int x = 0; x < std::min(strip.width(), m.width()); ++x)
                if ((m.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    line[x] = 0;
        }
    }
    return AddImages(strip);
}

int TCustomImageList::AddMasked(const TBitmap& image, TColor maskColor)
{
    TBitmap mask(image);
    mask.Mask(maskColor);
    return Add(image, &mask);
}

void TCustomImageList::Replace(int index, const TBitmap& image, const TBitmap* mask)
{
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Invalid image list index");
    const int at = Add(image, mask);
    images_[index] = std::move(images_[at]);
    images_.resize(at);
    Change();
}

void TCustomImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Invalid image list index");
    images_.erase(images_.begin() + index);
    Change();
}

void TCustomImageList::Clear()
{
    if (images_.empty())
        return;
    images_.clear();
    Change();
}

const QImage& TCustomImageList::Image(int index) const { return *images_.at(static_cast<size_t>(index)); }

namespace {

// The image's shape (its opaque pixels) in one colour.
QImage Silhouette(const QImage& image, TColor color)
{
    QImage out(image.size(), QImage::Format_ARGB32);
    const QRgb c = ToQColor(color).rgb();
    for (int y = 0; y < image.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Light pixels vanish from a greyed glyph, as the classic disabled look has it.
            const bool shape = qAlpha(src[x]) != 0 && qGray(src[x]) < 192;
            dst[x] = shape ? c : 0;
        }
    }
    return out;
}

}  // namespace

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    TBitmap scratch(width_, height_);
    auto drawArgb = [&](const QImage& img, int dx, int dy) {
        // A bitmap with a key colour carries the transparency to the canvas.
        QImage rgb(img.size(), QImage::Format_RGB32);
        const QRgb key = qRgb(255, 0, 255);
        for (int yy = 0; yy < img.height(); ++yy) {
            const auto* src = reinterpret_cast<const QRgb*>(img.constScanLine(yy));
            auto* dst = reinterpret_cast<QRgb*>(rgb.scanLine(yy));
            for (int xx = 0; xx < img.width(); ++xx)
                dst[xx] = qAlpha(src[xx]) ? (src[xx] | 0xFF000000) : key;
        }
        scratch.SetImage(rgb);
        scratch.SetTransparentColor(clFuchsia);
        scratch.SetTransparent(true);
        canvas->Draw(dx, dy, scratch);
    };
    const QImage& img = *images_[static_cast<size_t>(index)];
    if (enabled) {
        drawArgb(img, x, y);
        return;
    }
    drawArgb(Silhouette(img, clBtnHighlight), x + 1, y + 1);
    drawArgb(Silhouette(img, clBtnShadow), x, y);
}

void TCustomImageList::GetBitmap(int index, TBitmap* bitmap) const
{
    if (index < 0 || index >= Count() || !bitmap)
        return;
    bitmap->SetSize(width_, height_);
    bitmap->Canvas()->Brush()->SetColor(clBtnFace);
    bitmap->Canvas()->FillRect(Rect(0, 0, width_, height_));
    Draw(bitmap->Canvas(), 0, 0, index, true);
}

void TCustomImageList::RegisterChanges(TChangeLink* link)
{
    if (!link || std::find(links_.begin(), links_.end(), link) != links_.end())
        return;
    if (link->sender_)
        link->sender_->UnRegisterChanges(link);
    link->sender_ = this;
    links_.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link)
{
    auto it = std::find(links_.begin(), links_.end(), link);
    if (it == links_.end())
        return;
    (*it)->sender_ = nullptr;
    links_.erase(it);
}

void TCustomImageList::Change()
{
    for (TChangeLink* link : std::vector<TChangeLink*>(links_))
        if (link->OnChange)
            link->OnChange(this);
    if (OnChange)
        OnChange(this);
}

bool ReplaceImageList(TCustomImageList*& field, TCustomImageList* value, TComponent* owner, TChangeLink* link)
{
    if (field == value)
        return false;
    if (field) {
        field->UnRegisterChanges(link);
        field->RemoveFreeNotification(owner);
    }
    field = value;
    if (value) {
        value->RegisterChanges(link);
        value->FreeNotification(owner);
    }
    return true;
}
