#include "engine/text_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/backend.h"

namespace ks {

namespace {

// A fitted label broken into lines only when one line would shrink below this share.
constexpr float kShrinkBeforeBreaking = 0.85f;

float Edge(const Text& text, int px) {
    return 2.f * static_cast<float>(TextOutlinePixels(text, px));
}

// The largest size up to px at which one line fits `room` pixels.
int OneLine(const Text& text, int px, float room, Painter& painter) {
    // Glyphs snap to whole pixels, so the width is not quite proportional to the size: guess
    // from the proportion, then step down until it fits.
    while (px > 1) {
        const float w =
            painter.MeasureText(text.text, text.font, static_cast<float>(px), 0).x + Edge(text, px);
        if (w <= room) break;
        const int guess = static_cast<int>(std::floor(static_cast<float>(px) * room / w));
        px = std::clamp(guess, 1, px - 1);
    }
    return px;
}

// The largest size up to px at which the text, broken at `room`, takes at most `lines` lines
// and `roomH` pixels of height (0: any); 0 when none down to a third of px does.
int Broken(const Text& text, int px, float room, float roomH, Painter& painter) {
    for (int p = px; p * 3 >= px && p > 1; --p) {
        const float wrap = std::max(1.f, std::floor(room - Edge(text, p)));
        const Vec2 block = painter.MeasureText(text.text, text.font, static_cast<float>(p), wrap);
        const float line = painter.MeasureText("Ag", text.font, static_cast<float>(p), 0).y;
        const int lines = line > 0 ? static_cast<int>(std::lround(block.y / line)) : 1;
        if (lines <= text.fitLines && block.x + Edge(text, p) <= room &&
            (roomH <= 0 || block.y + Edge(text, p) <= roomH))
            return p;
    }
    return 0;
}

}  // namespace

int TextOutlinePixels(const Text& text, int pixelSize) {
    if (text.outline <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(text.outline * static_cast<float>(pixelSize))));
}

TextFit FitText(const Text& text, float pixelsPerUnit, Painter& painter) {
    const int px = static_cast<int>(std::lround(text.size * pixelsPerUnit));
    if (text.fitWidth <= 0 || text.wrapWidth > 0 || text.text.empty()) return {px, 0};
    const float room = text.fitWidth * pixelsPerUnit;
    const int one = OneLine(text, px, room, painter);
    if (text.fitLines <= 1 || static_cast<float>(one) >= kShrinkBeforeBreaking * px ||
        text.text.find(' ') == std::string::npos)
        return {one, 0};
    const int broken = Broken(text, px, room, text.fitHeight * pixelsPerUnit, painter);
    if (broken <= one) return {one, 0};
    return {broken, static_cast<int>(std::floor(room - Edge(text, broken)))};
}

Vec2 DrawnTextPixels(const Text& text, float pixelsPerUnit, Painter& painter) {
    const TextFit fit = FitText(text, pixelsPerUnit, painter);
    const float wrapPx = text.wrapWidth > 0 ? std::round(text.wrapWidth * pixelsPerUnit)
                                            : static_cast<float>(fit.wrapPx);
    Vec2 size =
        painter.MeasureText(text.text, text.font, static_cast<float>(fit.pixelSize), wrapPx);
    const float edge = Edge(text, fit.pixelSize);
    return {size.x + edge, size.y + edge};
}

}  // namespace ks
