#include "platform/controls/Cursors.h"

#include "platform/controls/WidgetBridge.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// The size of the platform's cursors; smaller pictures are padded with transparent pixels.
constexpr int CursorSize = 32;

std::mutex registryLock;

std::map<TCursor, QCursor>& Registry()
{
    static std::map<TCursor, QCursor> cursors;
    return cursors;
}

QCursor MakeCursor(const TCursorPicture& picture)
{
    int width = CursorSize;
    for (const std::string& row : picture.rows)
        width = std::max(width, static_cast<int>(row.size()));
    const int height = std::max(CursorSize, static_cast<int>(picture.rows.size()));
    // Qt: bitmap 1 and mask 1 black, bitmap 0 and mask 1 white, mask 0 transparent.
    QImage bits(width, height, QImage::Format_MonoLSB);
    QImage mask(width, height, QImage::Format_MonoLSB);
    const QList<QRgb> mono{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    bits.setColorTable(mono);
    mask.setColorTable(mono);
    bits.fill(0);
    mask.fill(0);
    for (int y = 0; y < static_cast<int>(picture.rows.size()); ++y) {
        const std::string& row = picture.rows[static_cast<size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (row[static_cast<size_t>(x)] != 'X' && row[static_cast<size_t>(x)] != 'o')
                continue;
            mask.setPixel(x, y, 1);
            bits.setPixel(x, y, row[static_cast<size_t>(x)] == 'X' ? 1 : 0);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), picture.hotSpot.X, picture.hotSpot.Y);
}

} // namespace

void RegisterCursor(TCursor number, const TCursorPicture& picture)
{
    QCursor cursor = MakeCursor(picture);
    std::lock_guard<std::mutex> guard(registryLock);
    Registry()[number] = std::move(cursor);
}

bool IsCursorRegistered(TCursor number)
{
    std::lock_guard<std::mutex> guard(registryLock);
    return Registry().count(number) != 0;
}

bool RegisteredQtCursor(int cursor, QCursor& result)
{
    std::lock_guard<std::mutex> guard(registryLock);
    const auto found = Registry().find(cursor);
    if (found == Registry().end())
        return false;
    result = found->second;
    return true;
}
