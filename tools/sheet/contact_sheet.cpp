/*
 * Lays pictures out as one large SVG and rasterizes it once into a PNG. WriteContactSheet works
 * out the grid, then Embed wraps each picture in a nested <svg> that scales and centres it in its
 * cell. Captions and title are drawn as text in the same document.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "art/svg.h"
#include "engine/sdl/svg_rasterizer.h"

namespace ks {

namespace {

// Places a whole document, scaled to fit the box, inside the sheet's SVG.
std::string Embed(const std::string& svgDoc, double x, double y, double w, double h) {
    double iw = 0, ih = 0;
    // A picture whose size cannot be read shows as a magenta box, so it stands out and the other
    // cells are still drawn.
    if (!SvgIntrinsicSize(svgDoc, iw, ih)) return svg::Rect(x, y, w, h, {{"fill", "#ff00ff"}});
    // The smaller ratio keeps the aspect. A 100x200 picture in a 224x276 box gets min(2.24, 1.38)
    // = 1.38, so it is 138x276 with 43 pixels left free on either side.
    const double s = std::min(w / iw, h / ih);
    const double ox = x + (w - iw * s) / 2, oy = y + (h - ih * s) / 2;
    // Nested <svg> keeps each picture's own viewBox and ids working.
    std::string inner = svgDoc;
    const auto start = inner.find("<svg");
    const auto close = inner.find('>', start);
    if (start == std::string::npos || close == std::string::npos) return {};
    // A new opening tag replaces the original one and whatever stood before it, such as an XML
    // declaration; the picture's own closing tag ends it.
    return "<svg x=\"" + svg::Num(ox) + "\" y=\"" + svg::Num(oy) + "\" width=\"" +
           svg::Num(iw * s) + "\" height=\"" + svg::Num(ih * s) + "\" viewBox=\"0 0 " +
           svg::Num(iw) + " " + svg::Num(ih) + "\">" + inner.substr(close + 1);
}

}  // namespace

bool WriteContactSheet(const std::vector<SheetItem>& items, const SheetLayout& layout,
                       const std::string& pngPath) {
    // Short lists shrink the sheet to the columns they use, and an empty list still counts as one
    // column and one row, which avoids a division by zero below. Rows round up: 10 items in 8
    // columns give (10 + 7) / 8 = 2.
    const int cols = std::max(1, std::min<int>(layout.columns, static_cast<int>(items.size())));
    const int rows = std::max(1, static_cast<int>((items.size() + static_cast<size_t>(cols) - 1) /
                                                  static_cast<size_t>(cols)));
    const int top = layout.title.empty() ? 0 : 48;
    const int width = cols * layout.cellWidth, height = top + rows * layout.cellHeight;
    svg::Document doc(width, height);
    doc.Add(svg::Rect(0, 0, width, height, {{"fill", svg::Hex(layout.background)}}));
    if (!layout.title.empty())
        doc.Add(
            svg::Text(16, 34, layout.title, 26, {{"fill", "#f4efe0"}, {"font-weight", "bold"}}));
    const double pad = 8;
    for (size_t i = 0; i < items.size(); ++i) {
        const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        const double x = c * layout.cellWidth, y = top + r * layout.cellHeight;
        // The picture's box leaves out the caption strip at the cell's bottom, where the text
        // below is placed.
        doc.Add(Embed(items[i].svg, x + pad, y + pad, layout.cellWidth - 2 * pad,
                      layout.cellHeight - layout.captionHeight - 2 * pad));
        doc.Add(svg::Text(x + layout.cellWidth / 2.0, y + layout.cellHeight - 9, items[i].caption,
                          16, {{"fill", "#f4efe0"}, {"text-anchor", "middle"}}));
    }
    const RgbaImage image = RasterizeSvg(doc.str(), width, height);
    return WritePng(image, pngPath);
}

}  // namespace ks
