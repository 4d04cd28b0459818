/*
 * Draws a layout as SVG by painting tiles from the farthest to the nearest, so that nearer ones
 * cover what lies behind. Each tile is put down as a shadow, a darker block, a face and an inner
 * frame, in that order, and the shades all come from the layer's one face colour. The paint order
 * is taken from the table positions, while the place in the picture comes from the source
 * coordinates and the layer.
 */
#include "mahjong_layout_picture.h"

#include <algorithm>

#include "art/svg.h"

namespace ks {

namespace {

// Scales each colour channel by f and drops the fraction: 0xef is 239, and at 0.45 gives 107. The
// clamp keeps a factor above 1 from spilling into the neighbouring channel.
unsigned Shade(unsigned rgb, double f) {
    const auto part = [&](int shift) {
        const double v = static_cast<double>((rgb >> shift) & 0xffu) * f;
        return static_cast<unsigned>(std::clamp(v, 0.0, 255.0));
    };
    return (part(16) << 16) | (part(8) << 8) | part(0);
}

}  // namespace

unsigned MahjongLayerColour(int layer) {
    static constexpr unsigned kColours[] = {0xefe4c8, 0x9fd3a9, 0x8db8e8, 0xe49bbd, 0xf2c652};
    constexpr int kCount = static_cast<int>(sizeof(kColours) / sizeof(kColours[0]));
    // Layers above the fifth share the last colour, and a negative layer takes the first.
    return kColours[std::clamp(layer, 0, kCount - 1)];
}

std::string MahjongLayoutPicture(const std::vector<MahjongLayoutTile>& tiles) {
    constexpr double kW = MahjongLayout::kTileWidth, kH = MahjongLayout::kTileHeight;
    constexpr double kSideX = MahjongLayout::kLayerShiftX, kSideY = MahjongLayout::kLayerShiftY;
    svg::Document doc(MahjongLayout::kDesignWidth, MahjongLayout::kDesignHeight);
    doc.Add(svg::RoundRect(0, 0, MahjongLayout::kDesignWidth, MahjongLayout::kDesignHeight, 36,
                           {{"fill", "#24513d"}}));
    // Far to near, as the game sorts by depth: lower layers first, then right to left and
    // top to bottom within a layer.
    std::vector<MahjongLayoutTile> order = tiles;
    // A larger z is farther away and is painted first. Tiles of equal z keep their source order,
    // so the same source always gives the same picture.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const auto pa =
            MahjongLayout::TablePosition(a.layer, a.baseX, a.baseY, MahjongLayout::kDefaultSizeX);
        const auto pb =
            MahjongLayout::TablePosition(b.layer, b.baseX, b.baseY, MahjongLayout::kDefaultSizeX);
        return pa.z > pb.z;
    });
    for (const auto& t : order) {
        const unsigned face = MahjongLayerColour(t.layer);
        // baseX and baseY are the centre of the tile, and x and y the top left corner of its face.
        // Each layer moves the face right by kSideX and up by kSideY, as y grows downwards in SVG.
        const double x = t.baseX - kW / 2 + kSideX * t.layer;
        const double y = t.baseY - kH / 2 - kSideY * t.layer;
        // The block below the face: its left and bottom sides, one layer deep.
        const std::string side = svg::Num(x) + "," + svg::Num(y) + " " + svg::Num(x + kW) + "," +
                                 svg::Num(y) + " " + svg::Num(x + kW) + "," + svg::Num(y + kH) +
                                 " " + svg::Num(x + kW - kSideX) + "," + svg::Num(y + kH + kSideY) +
                                 " " + svg::Num(x - kSideX) + "," + svg::Num(y + kH + kSideY) +
                                 " " + svg::Num(x - kSideX) + "," + svg::Num(y + kSideY);
        // A soft shadow on whatever lies below, then the block itself.
        doc.Add(svg::RoundRect(x - kSideX - 3, y + kSideY + 4, kW + 2, kH + 2, 10,
                               {{"fill", "#000000"}, {"opacity", "0.22"}}));
        // The outline spans the face and its copy shifted down and left. The face painted over it
        // next leaves just the left and bottom strips showing, so the order matters.
        doc.Add(svg::Polygon(side, {{"fill", svg::Hex(Shade(face, 0.45))},
                                    {"stroke", "#1b1b16"},
                                    {"stroke-width", "2"},
                                    {"stroke-linejoin", "round"}}));
        doc.Add(svg::RoundRect(
            x, y, kW, kH, 9,
            {{"fill", svg::Hex(face)}, {"stroke", "#1b1b16"}, {"stroke-width", "2"}}));
        // The frame sits 9 units inside the face on every side, hence 18 off both width and
        // height.
        doc.Add(svg::RoundRect(
            x + 9, y + 9, kW - 18, kH - 18, 6,
            {{"fill", "none"}, {"stroke", svg::Hex(Shade(face, 0.78))}, {"stroke-width", "3"}}));
    }
    return doc.str();
}

}  // namespace ks
