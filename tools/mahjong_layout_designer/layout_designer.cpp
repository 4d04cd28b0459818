/*
 * Turns the catalogue's drawings into finished layouts and reports those that fail. Each design
 * goes through the same steps: draw, fit to the tile count, convert to pixel positions, check.
 * Support and overlap are checked on the sketch's half-tile grid, the outer bounds on the
 * converted pixels.
 */
#include "layout_designer.h"

#include <cstdlib>
#include <iomanip>
#include <ostream>

#include "engine/random.h"
#include "layout_catalogue.h"

namespace ks {

namespace {

// Compares every tile with every tile, itself included, so a count of exactly 1 means that nothing
// else shares its space.
bool isBuildable(const LayoutSketch& s) {
    for (const auto& t : s.tiles()) {
        if (!s.isSupported(t.layer, t.c, t.r)) return false;
        int overlaps = 0;
        for (const auto& u : s.tiles())
            if (u.layer == t.layer && std::abs(u.c - t.c) < 2 && std::abs(u.r - t.r) < 2)
                ++overlaps;
        if (overlaps != 1) return false;
    }
    return true;
}

// The whole drawing, layer shift included, must fit the design.
bool isInside(const std::vector<MahjongLayoutTile>& tiles) {
    for (const auto& t : tiles) {
        // The base position is the tile's centre, so half a tile is taken off to reach the corner.
        // Each layer moves the drawing right and up.
        const int left =
            t.baseX - MahjongLayout::kTileWidth / 2 + MahjongLayout::kLayerShiftX * t.layer;
        const int top =
            t.baseY - MahjongLayout::kTileHeight / 2 - MahjongLayout::kLayerShiftY * t.layer;
        if (left < 0 || top < 0 || left + MahjongLayout::kTileWidth > MahjongLayout::kDesignWidth ||
            top + MahjongLayout::kTileHeight > MahjongLayout::kDesignHeight)
            return false;
    }
    return true;
}

}  // namespace

bool DesignLayouts(std::vector<DesignedLayout>& out, std::ostream& report, bool verbose) {
    out.clear();
    bool ok = true;
    const auto& catalogue = LayoutCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const auto& design = catalogue[i];
        LayoutSketch sketch;
        design.draw(sketch);
        const int drawn = sketch.size();
        Random random(static_cast<uint64_t>(number));
        const bool fitted = sketch.Fit(MahjongLayout::kTileCount, design.order, random);
        DesignedLayout layout{design.name, sketch.ToLayoutTiles(), sketch.layers()};
        // The first failing check names the fault, so a layout that misses the count is not tested
        // further.
        const char* fault = !fitted                   ? "cannot reach the tile count"
                            : !isBuildable(sketch)    ? "has floating or overlapping tiles"
                            : !isInside(layout.tiles) ? "does not fit the design"
                                                      : nullptr;
        if (verbose || fault)
            report << std::setw(2) << number << " " << std::left << std::setw(20) << design.name
                   << std::right << " drawn " << std::setw(3) << drawn << ", layers "
                   << layout.layers << (fault ? ": " : "") << (fault ? fault : "") << "\n";
        // A fault does not stop the loop: the layout is still stored, which keeps out[i] as number
        // i + 1.
        ok = ok && !fault;
        out.push_back(std::move(layout));
    }
    return ok;
}

// Each line ends in a newline, the last one too, and no tiles give an empty text.
std::string LayoutSourceText(const std::vector<MahjongLayoutTile>& tiles) {
    std::string text;
    for (const auto& t : tiles)
        text += std::to_string(t.layer) + "|" + std::to_string(t.baseX) + "|" +
                std::to_string(t.baseY) + "\n";
    return text;
}

}  // namespace ks
