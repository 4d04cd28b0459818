/*
 * Renders SVG text to pixels and measures regions of the result for the art tests. A region is a
 * Box in fractions of the image, which SpanOf turns into pixel bounds, and At finds the four bytes
 * of a pixel. Coordinates are not clipped, so boxes must lie within 0 to 1 and pixel positions
 * inside the image.
 */
#include "raster_probe.h"

#include <algorithm>
#include <cmath>

namespace ks::art::test {

namespace {

struct Span {
    int x0, y0, x1, y1;
};

// Rounds outward so that partly covered pixels count: an edge at 0.25 of 50 pixels is 12.5, giving
// 12 as a start and 13 as an end. x1 and y1 are exclusive.
Span SpanOf(const RgbaImage& image, Box b) {
    return {static_cast<int>(std::floor(b.x0 * image.width)),
            static_cast<int>(std::floor(b.y0 * image.height)),
            static_cast<int>(std::ceil(b.x1 * image.width)),
            static_cast<int>(std::ceil(b.y1 * image.height))};
}

const uint8_t* At(const RgbaImage& image, int x, int y) {
    return image.pixels.data() +
           (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
}

}  // namespace

RgbaImage Raster(const std::string& svg, int heightPx) {
    double w = 0, h = 0;
    // A document without a readable size gives an empty image, which callers can test for.
    if (!SvgIntrinsicSize(svg, w, h)) return {};
    // Width follows the document's proportions: 100 by 140 at height 70 gives 50. The minimum of 1
    // keeps a very narrow picture from rounding to no width.
    return RasterizeSvg(svg, std::max(1, static_cast<int>(std::lround(heightPx * w / h))),
                        heightPx);
}

bool IsUniform(const RgbaImage& image, Box box) {
    if (image.empty()) return true;
    const Span s = SpanOf(image, box);
    const uint8_t* first = At(image, s.x0, s.y0);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            const uint8_t* p = At(image, x, y);
            if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2] || p[3] != first[3])
                return false;
        }
    return true;
}

double MeanAlpha(const RgbaImage& image, Box box) {
    if (image.empty()) return 0;
    const Span s = SpanOf(image, box);
    double sum = 0;
    int n = 0;
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x, ++n) sum += At(image, x, y)[3];
    // The result runs from 0 to 1; a box without pixels gives 0 instead of dividing by zero.
    return n ? sum / n / 255.0 : 0;
}

std::string Crop(const RgbaImage& image, Box box) {
    std::string out;
    if (image.empty()) return out;
    const Span s = SpanOf(image, box);
    // Rows of a box are not adjacent in memory, so they are copied one by one. The string holds
    // raw bytes, zeros included.
    for (int y = s.y0; y < s.y1; ++y)
        out.append(reinterpret_cast<const char*>(At(image, s.x0, y)),
                   static_cast<size_t>(s.x1 - s.x0) * 4);
    return out;
}

double InkRedness(const RgbaImage& image, Box box) {
    const Span s = SpanOf(image, box);
    double sum = 0;
    int n = 0;
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            const uint8_t* p = At(image, x, y);
            // Weighted brightness from 0 to 255. Pure red gives 76 and counts as ink, while white
            // gives 255 and is skipped.
            const int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            if (p[3] < 200 || luma > 150) continue;  // card stock, not ink
            // Pure red adds 255 and any grey adds 0.
            sum += p[0] - (p[1] + p[2]) / 2.0;
            ++n;
        }
    return n ? sum / n : 0;
}

Rgba PixelAt(const RgbaImage& image, int x, int y) {
    const uint8_t* p = At(image, x, y);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace ks::art::test
