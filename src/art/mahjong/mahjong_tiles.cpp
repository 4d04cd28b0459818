/*
 * Draws mahjong tiles and their overlays as standalone SVG strings. A kind number picks a Unicode
 * sign and an ink colour, and the sign is set as text on a stack of rounded rectangles that form
 * shadow, body and face. The selection, hint and focus pictures use the same box and face
 * position, so each fits over a tile drawn at the same place and size. The table and the spark
 * have their own coordinates.
 */
#include "art/mahjong/mahjong_tiles.h"

#include "art/svg.h"

namespace ks::art {

namespace {

using B = MahjongTileBox;

// Writes the four-byte form only, so cp must lie in 0x10000 to 0x10FFFF. For 0x1F007 the bytes are
// F0 9F 80 87.
std::string Utf8(unsigned cp) {
    std::string s;
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

// Kinds outside 0 to 41 become 0. Unicode puts winds and dragons before the suits, whereas kinds
// start with the suits, hence a base for each group: 18 gives 0x1F019, 27 gives 0x1F004, 30 gives
// 0x1F000 and 41 gives 0x1F029.
unsigned CodePoint(int kind) {
    if (kind < 0 || kind > 41) kind = 0;
    if (kind <= 26) return 0x1F007u + static_cast<unsigned>(kind);  // characters, bamboo, circles
    if (kind <= 29) return 0x1F004u + static_cast<unsigned>(kind - 27);  // dragons
    if (kind <= 33) return 0x1F000u + static_cast<unsigned>(kind - 30);  // winds
    return 0x1F022u + static_cast<unsigned>(kind - 34);                  // flowers, seasons
}

// The first matching test wins, so the limits must stay in ascending order: 35 falls past the
// winds' limit of 33 and takes the flowers' ink. Dragons are tested one by one because each has
// its own colour.
unsigned InkOf(int kind) {
    if (kind <= 8) return 0x9c1b1b;   // characters
    if (kind <= 17) return 0x1d6b34;  // bamboo
    if (kind <= 26) return 0x1b4f9c;  // circles
    if (kind == 27) return 0xb3161b;  // red dragon
    if (kind == 28) return 0x17733a;  // green dragon
    if (kind == 29) return 0x2c4f8f;  // white dragon
    if (kind <= 33) return 0x202020;  // winds
    if (kind <= 37) return 0xb0307a;  // flowers
    return 0xb86a0c;                  // seasons
}

// The view box is in tile units, 104 by 136, while the nominal size is twice that, 208 by 272.
// Drawing code can keep to tile units whatever the output size.
std::string Svg(const std::string& defs, const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + svg::Num(B::kBoxW) + " " +
           svg::Num(B::kBoxH) + "' width='" + svg::Num(B::kBoxW * 2) + "' height='" +
           svg::Num(B::kBoxH * 2) + "'><defs>" + defs + "</defs>" + body + "</svg>";
}

// The face's outline, slightly larger than the face by `grow` units.
std::string FaceOutline(double grow, const std::string& stroke, double width, double opacity) {
    // The corner radius grows with the outline, which keeps the gap to the face even around the
    // corners. Growing by 1.5 gives a 91 by 123 rectangle at (12.5, 0.5) with radius 10.5.
    return svg::RoundRect(B::kFaceX - grow, B::kFaceY - grow, B::kFaceW + 2 * grow,
                          B::kFaceH + 2 * grow, 9 + grow,
                          {{"fill", "none"},
                           {"stroke", stroke},
                           {"stroke-width", svg::Num(width)},
                           {"stroke-opacity", svg::Num(opacity)}});
}

}  // namespace

std::string MahjongTileGlyph(int kind) {
    return Utf8(CodePoint(kind));
}

// Paints from back to front, since later shapes cover earlier ones. The sign is live text, so its
// look depends on the renderer finding the Symbola font. The gradient ids are the same for every
// kind, which does no harm when tiles share a document because their contents are the same too.
std::string MahjongTileSvg(int kind) {
    const double fx = B::kFaceX, fy = B::kFaceY, fw = B::kFaceW, fh = B::kFaceH, e = B::kEdge;
    const std::string defs =
        svg::LinearGradient("face", 0, 0, 1, 1,
                            {{0, "#fffdf4"}, {0.55, "#f6eed8"}, {1, "#e6d8b6"}}) +
        svg::LinearGradient("body", 0, 0, 0, 1, {{0, "#d9c49a"}, {1, "#a88c5c"}}) +
        svg::LinearGradient("back", 0, 0, 1, 0, {{0, "#2f7d5a"}, {1, "#1f5f43"}});
    std::string s;
    // The shadow on the table or the tile below.
    s += svg::RoundRect(fx - e - B::kShadow + 1, fy + e + 2, fw + 2, fh + 2, 12,
                        {{"fill", "#000"}, {"fill-opacity", "0.28"}});
    // A second, fainter shadow set further in: where both overlap the darkness is about 0.41, and
    // the uncovered rim of the first stays at 0.28, giving a soft edge without a blur filter.
    s += svg::RoundRect(fx - e - B::kShadow / 2, fy + e + 1, fw, fh, 11,
                        {{"fill", "#000"}, {"fill-opacity", "0.18"}});
    // The body: a green back layer and the bone layer over it, seen from the lower left.
    s += svg::RoundRect(fx - e, fy + e, fw, fh, 10, {{"fill", "url(#back)"}});
    // Shifted by 0.55 of the edge depth, 4.95 of 9 units, so about 4 units of the green layer
    // still show beyond it.
    s += svg::RoundRect(fx - e * 0.55, fy + e * 0.55, fw, fh, 10, {{"fill", "url(#body)"}});
    // The face with a thin rim and a soft inner line.
    s += svg::RoundRect(fx, fy, fw, fh, 9,
                        {{"fill", "url(#face)"}, {"stroke", "#8f7a52"}, {"stroke-width", "1.6"}});
    s += svg::RoundRect(fx + 4, fy + 4, fw - 8, fh - 8, 6,
                        {{"fill", "none"},
                         {"stroke", "#ffffff"},
                         {"stroke-width", "1.4"},
                         {"stroke-opacity", "0.8"}});
    // The sign.
    s += "<text x='" + svg::Num(fx + fw / 2) + "' y='" + svg::Num(fy + fh * 0.80) +
         "' font-family='Symbola' font-size='" + svg::Num(fh * 0.86) +
         "' text-anchor='middle' fill='" + svg::Hex(InkOf(kind)) + "'>" + MahjongTileGlyph(kind) +
         "</text>";
    return Svg(defs, s);
}

std::string MahjongSelectionSvg() {
    std::string s = svg::RoundRect(B::kFaceX, B::kFaceY, B::kFaceW, B::kFaceH, 9,
                                   {{"fill", "#ffd23f"}, {"fill-opacity", "0.30"}});
    // The amber ring spans from 1 unit inside the face's edge to 4 outside. The dark line spans
    // 3.75 to 5.25, so it overlaps the amber slightly, leaves no gap, and must be drawn second.
    s += FaceOutline(1.5, "#ffb300", 5, 1);
    s += FaceOutline(4.5, "#5a3a00", 1.5, 0.8);
    return Svg("", s);
}

std::string MahjongHintSvg() {
    std::string s = svg::RoundRect(B::kFaceX, B::kFaceY, B::kFaceW, B::kFaceH, 9,
                                   {{"fill", "#7fe9ff"}, {"fill-opacity", "0.45"}});
    s += FaceOutline(2, "#2ad4ff", 6, 1);
    return Svg("", s);
}

std::string MahjongFocusSvg() {
    // Unfilled, so the tile's colours stay unchanged under the focus ring. White covers 1 to 5
    // units outside the face and blue 4.75 to 7.25, a light and a dark band that stand out on
    // different backgrounds.
    std::string s = FaceOutline(3, "#ffffff", 4, 1);
    s += FaceOutline(6, "#1d3b8a", 2.5, 1);
    return Svg("", s);
}

std::string MahjongTableSvg() {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1778 1000' width='1778' "
           "height='1000'><defs><radialGradient id='g' cx='50%' cy='45%' r='75%'>"
           "<stop offset='0' stop-color='#3a6f8c'/><stop offset='0.7' stop-color='#234a66'/>"
           "<stop offset='1' stop-color='#142c40'/></radialGradient></defs>"
           "<rect width='1778' height='1000' fill='url(#g)'/></svg>";
}

std::string MahjongSparkSvg() {
    std::string s;
    s += "<circle cx='50' cy='50' r='20' fill='#fff6c0' fill-opacity='0.9'/>";
    // Eight rays at 45 degree steps, each a triangle from the centre (50, 50) to a base 8 wide at
    // y = 10. They come after the disc, so they are painted over it.
    for (int i = 0; i < 8; ++i) {
        s += "<path d='M50 50 L54 10 L46 10 Z' fill='#ffd54a' transform='rotate(" +
             svg::Num(i * 45) + " 50 50)'/>";
    }
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' width='200' "
           "height='200'>" +
           s + "</svg>";
}

}  // namespace ks::art
