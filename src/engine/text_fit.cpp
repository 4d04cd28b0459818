#include "engine/text_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/backend.h"

namespace ks {

int TextOutlinePixels(const Text& text, int pixelSize) {
    if (text.outline <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(text.outline * static_cast<float>(pixelSize))));
}

int FitTextPixels(const Text& text, float pixelsPerUnit, Painter& painter) {
    int px = static_cast<int>(std::lround(text.size * pixelsPerUnit));
    if (text.fitWidth <= 0 || text.wrapWidth > 0 || text.text.empty()) return px;
    const float room = text.fitWidth * pixelsPerUnit;
    // Glyphs snap to whole pixels, so the width is not quite proportional to the size: guess
    // from the proportion, then step down until it fits.
    while (px > 1) {
        const float w = painter.MeasureText(text.text, text.font, static_cast<float>(px), 0).x +
                        2.f * static_cast<float>(TextOutlinePixels(text, px));
        if (w <= room) break;
        const int guess = static_cast<int>(std::floor(static_cast<float>(px) * room / w));
        px = std::clamp(guess, 1, px - 1);
    }
    return px;
}

Vec2 DrawnTextPixels(const Text& text, float pixelsPerUnit, Painter& painter) {
    const int px = FitTextPixels(text, pixelsPerUnit, painter);
    const float wrapPx = text.wrapWidth > 0 ? std::round(text.wrapWidth * pixelsPerUnit) : 0.f;
    Vec2 size = painter.MeasureText(text.text, text.font, static_cast<float>(px), wrapPx);
    const float edge = 2.f * static_cast<float>(TextOutlinePixels(text, px));
    return {size.x + edge, size.y + edge};
}

}  // namespace ks
