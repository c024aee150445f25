#include "platform/graphics/FontMetrics.h"

#include "platform/text/Cp950.h"

int TFontMetrics::TextWidth(std::string_view text) const
{
    int w = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = CharLength(text, i);
        w += CharWidth(text.substr(i, len));
        i += len;
    }
    return w;
}
