#include "platform/graphics/Bitmap.h"

#include "platform/graphics/QtBridge.h"
#include "platform/text/FileBytes.h"

#include <QFile>
#include <QImage>
#include <QPainter>

// The canvas of a bitmap: a painter over the image, begun at the first drawing and ended
// whenever the pixels are read or the image is replaced.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* owner) : owner_(owner) {}
    ~TBitmapCanvas() override { End(); }
    void End()
    {
        if (!painter_)
            return;
        PainterEnded();
        painter_.reset();
    }

protected:
    QPainter* AcquirePainter() override
    {
        if (painter_)
            return painter_.get();
        if (owner_->image_->isNull())
            return nullptr;
        painter_ = std::make_unique<QPainter>(owner_->image_.get());
        ConfigurePainter(painter_.get());
        return painter_.get();
    }
    TRect DeviceRect() const override { return Rect(0, 0, owner_->Width(), owner_->Height()); }
    QImage* DeviceImage() override { return owner_->image_.get(); }

private:
    TBitmap* owner_;
    std::unique_ptr<QPainter> painter_;
};

TBitmap::TBitmap() : image_(std::make_unique<QImage>()) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::TBitmap(const TBitmap& other) : TGraphicsObject(), image_(std::make_unique<QImage>()) { Assign(other); }

TBitmap::~TBitmap() { canvas_.reset(); }

void TBitmap::Assign(const TBitmap& other)
{
    if (&other == this)
        return;
    transparent_ = other.transparent_;
    transparentMode_ = other.transparentMode_;
    transparentColor_ = other.transparentColor_;
    monochrome_ = other.monochrome_;
    ReplaceImage(other.Image().copy());
}

void TBitmap::Assign(const TPersistent* source)
{
    if (auto bitmap = dynamic_cast<const TBitmap*>(source))
        Assign(*bitmap);
    else
        TPersistent::Assign(source);
}

int TBitmap::Width() const { return image_->width(); }
int TBitmap::Height() const { return image_->height(); }

void TBitmap::EndPainting() const
{
    if (canvas_)
        canvas_->End();
}

void TBitmap::ReplaceImage(const QImage& image)
{
    EndPainting();
    *image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    Changed();
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    if (width == 0 || height == 0) {
        ReplaceImage(QImage());
        return;
    }
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!image_->isNull()) {
        EndPainting();
        QPainter p(&next);
        p.drawImage(0, 0, *image_);
    }
    ReplaceImage(next);
}

TCanvas* TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TBitmapCanvas>(this);
    return canvas_.get();
}

void TBitmap::SetTransparent(bool value)
{
    if (transparent_ == value)
        return;
    transparent_ = value;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode)
{
    if (transparentMode_ == mode)
        return;
    transparentMode_ = mode;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault)
        return transparentColor_;
    if (Empty())
        return clDefault;
    return FromQColor(QColor(Image().pixel(0, Height() - 1)));
}

void TBitmap::SetTransparentColor(TColor color)
{
    transparentColor_ = color;
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetMonochrome(bool value)
{
    if (monochrome_ == value)
        return;
    monochrome_ = value;
    if (value && !Empty()) {
        QImage img = Image().copy();
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFFFF : 0xFF000000;
        }
        ReplaceImage(img);
    } else {
        Changed();
    }
}

void TBitmap::Mask(TColor color)
{
    QImage img = Image().copy();
    const QRgb key = ToQColor(color).rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == key ? 0xFFFFFFFF : 0xFF000000;
    }
    monochrome_ = true;
    ReplaceImage(img);
}

void TBitmap::LoadFromFile(const AnsiString& fileName)
{
    QImage img;
    if (!img.load(QString::fromStdString(OsPath(fileName))))
        throw EFOpenError("Cannot open file \"" + fileName + "\". Not a bitmap or unreadable");
    ReplaceImage(img);
}

void TBitmap::SaveToFile(const AnsiString& fileName) const
{
    if (!Image().save(QString::fromStdString(OsPath(fileName))))
        throw EFCreateError("Cannot create file \"" + fileName + "\".");
}

void TBitmap::LoadFromResourceName(const AnsiString& name)
{
    for (const char* ext : {".bmp", ".png"}) {
        QString path = ":/" + ToQString(name) + ext;
        if (QFile::exists(path)) {
            QImage img(path);
            if (!img.isNull()) {
                ReplaceImage(img);
                return;
            }
        }
    }
    throw EResNotFound("Resource " + name + " not found");
}

const QImage& TBitmap::Image() const
{
    EndPainting();
    return *image_;
}

void TBitmap::SetImage(const QImage& image) { ReplaceImage(image); }
