// mahjong-layout-designer: writes the layout sources Level-1.txt .. Level-50.txt and the
// list of layout names into a folder (the authors run it on content/mahjong and commit the
// result). Seeded per layout, so a run always writes the same files.
//
//   mahjong-layout-designer <out folder> [--report]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/random.h"
#include "layout_catalogue.h"

namespace {

// A finished sketch must be buildable tile by tile: nothing floats, nothing overlaps.
bool isSound(const ks::LayoutSketch& s) {
    for (const auto& t : s.tiles()) {
        if (!s.isSupported(t.layer, t.c, t.r)) return false;
        int overlaps = 0;
        for (const auto& u : s.tiles())
            if (u.layer == t.layer && std::abs(u.c - t.c) < 2 && std::abs(u.r - t.r) < 2)
                ++overlaps;
        if (overlaps != 1) return false;
    }
    // The whole drawing, layer shift included, must fit the design.
    for (const auto& t : s.ToLayoutTiles()) {
        const int left =
            t.baseX - ks::MahjongLayout::kTileWidth / 2 + ks::MahjongLayout::kLayerShiftX * t.layer;
        const int top = t.baseY - ks::MahjongLayout::kTileHeight / 2 -
                        ks::MahjongLayout::kLayerShiftY * t.layer;
        if (left < 0 || top < 0 ||
            left + ks::MahjongLayout::kTileWidth > ks::MahjongLayout::kDesignWidth ||
            top + ks::MahjongLayout::kTileHeight > ks::MahjongLayout::kDesignHeight)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mahjong-layout-designer <out folder> [--report]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const bool report = argc > 2 && std::string(argv[2]) == "--report";
    std::filesystem::create_directories(out);
    const auto& catalogue = ks::LayoutCatalogue();
    std::ofstream names(out / "names.txt", std::ios::binary);
    bool ok = true;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const auto& design = catalogue[i];
        ks::LayoutSketch sketch;
        design.draw(sketch);
        const int drawn = sketch.size();
        ks::Random random(static_cast<uint64_t>(number));
        const bool fitted = sketch.Fit(ks::MahjongLayout::kTileCount, design.order, random);
        const bool sound = isSound(sketch);
        if (report || !fitted || !sound)
            std::printf("%2d %-20s drawn %3d fitted %3d layers %d%s\n", number, design.name.c_str(),
                        drawn, sketch.size(), sketch.layers(),
                        !fitted  ? " CANNOT FIT"
                        : !sound ? " NOT SOUND"
                                 : "");
        if (!fitted || !sound) {
            ok = false;
            continue;
        }
        std::ofstream file(out / ("Level-" + std::to_string(number) + ".txt"), std::ios::binary);
        for (const auto& t : sketch.ToLayoutTiles())
            file << t.layer << '|' << t.baseX << '|' << t.baseY << '\n';
        names << number << '|' << design.name << '\n';
    }
    return ok ? 0 : 1;
}
