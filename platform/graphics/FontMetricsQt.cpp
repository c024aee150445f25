// The real fonts' metrics, through QFontMetrics of the font that painting uses.
#include "platform/graphics/FontMetrics.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/QtBridge.h"
#include "platform/text/Cp950.h"

#include <QFontMetrics>

#include <array>
#include <atomic>
#include <map>
#include <mutex>

namespace {

class TQtFontMetrics : public TFontMetrics {
public:
    explicit TQtFontMetrics(const TFont& font) : qfont_(ToQFont(font)), m_(qfont_) {}
    int Ascent() const override { return m_.ascent(); }
    int Descent() const override { return m_.descent(); }
    int InternalLeading() const override { return std::max(0, m_.height() - qfont_.pixelSize()); }
    int ExternalLeading() const override { return std::max(0, m_.leading()); }
    int AveCharWidth() const override { return m_.averageCharWidth(); }
    int MaxCharWidth() const override { return m_.maxWidth(); }
    int CharWidth(std::string_view ch) const override
    {
        unsigned char b = static_cast<unsigned char>(ch.empty() ? 0 : ch[0]);
        if (ch.size() == 1 && b < 128) {
            int& cached = ascii_[b];
            if (cached < 0)
                cached = m_.horizontalAdvance(QChar(b));
            return cached;
        }
        return m_.horizontalAdvance(ToQString(ch));
    }
    int TextWidth(std::string_view text) const override { return m_.horizontalAdvance(ToQString(text)); }

private:
    QFont qfont_;
    QFontMetrics m_;
    mutable std::array<int, 128> ascii_ = MakeUnmeasured();

    static std::array<int, 128> MakeUnmeasured()
    {
        std::array<int, 128> a;
        a.fill(-1);
        return a;
    }
};

std::mutex gMutex;
TFontMetricsFactory gFactory;
std::atomic<unsigned> gGeneration{0};

std::shared_ptr<const TFontMetrics> QtMetricsFor(const TFont& font)
{
    // Metrics are asked for at every paint: keep one per distinct font.
    static std::map<std::tuple<AnsiString, int, uint64_t, int>, std::shared_ptr<const TFontMetrics>> cache;
    auto key = std::make_tuple(font.Name(), font.Height(), font.Style().Bits(), static_cast<int>(font.Pitch()));
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    auto metrics = std::make_shared<TQtFontMetrics>(font);
    cache.emplace(key, metrics);
    return metrics;
}

}  // namespace

std::shared_ptr<const TFontMetrics> FontMetricsFor(const TFont& font)
{
    std::lock_guard lock(gMutex);
    return gFactory ? gFactory(font) : QtMetricsFor(font);
}

void SetFontMetricsFactory(TFontMetricsFactory factory)
{
    std::lock_guard lock(gMutex);
    gFactory = std::move(factory);
    ++gGeneration;
}

unsigned FontMetricsGeneration() { return gGeneration; }
