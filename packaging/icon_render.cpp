// Renders the application icon's SVG to square PNGs with the game's own rasterizer:
//   ks_icon_render ICON.svg OUT_DIR SIZE...   writes OUT_DIR/<SIZE>x<SIZE>/apps/keepstone.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/sdl/svg_rasterizer.h"

// Reads the SVG into memory once, then rasterizes it afresh for each size argument and writes the
// PNG under a folder named for that size. Sizes are handled in order and the first failure ends
// the run, so PNGs of earlier sizes stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream svg;
    svg << in.rdbuf();
    // Reading through rdbuf leaves the state of in unchanged for an empty file, so the text is
    // tested as well.
    if (!in || svg.str().empty()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that does not start with a number, so the lower bound refuses that
        // too.
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "%s: bad size %s\n", argv[0], argv[i]);
            return 2;
        }
        const ks::RgbaImage image = ks::RasterizeSvg(svg.str(), size, size);
        if (image.empty()) {
            std::fprintf(stderr, "%s: %s is not a drawable SVG\n", argv[0], argv[1]);
            return 1;
        }
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / dim / "apps";
        std::filesystem::create_directories(dir);
        if (!ks::WritePng(image, (dir / "keepstone.png").string())) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / "keepstone.png").c_str());
            return 1;
        }
    }
    return 0;
}
