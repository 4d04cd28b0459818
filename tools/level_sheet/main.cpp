// level_sheet: boards of chosen levels in one PNG.
//
//   level_sheet --data build/data --levels 1,2,10,25,50,100,150,200,201,260,320 --out levels.png
//   level_sheet --catalogue peaks --out peaks.png     (every 1 in N variants of a family)
//   level_sheet --data build/data --map --out maps.png  (both campaigns' roads of markers)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "art/svg.h"
#include "board_analysis.h"
#include "board_svg.h"
#include "level_converter.h"
#include "maingame/records/level.h"
#include "map_levels_converter.h"
#include "serial/record_codec.h"
#include "shape_catalogue.h"
#include "sheet/contact_sheet.h"

namespace {

using namespace ks;
using namespace ks::design;

// Items that are not numbers become 0, as does an empty item between commas: "1,,3" gives 1, 0, 3.
// An empty string gives an empty list, which main treats like a missing option.
std::vector<int> ParseList(const std::string& s) {
    std::vector<int> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::atoi(item.c_str()));
    return out;
}

// The number picks the folder as well as the file: above kCollectorsLevelOffset it is read from
// CE, and the file name keeps the full number, offset included. On failure `error` starts with the
// path, ready to print.
bool LoadLevel(const std::string& dataDir, int level, Level& out, std::string& error) {
    const std::string path =
        dataDir + (level > kCollectorsLevelOffset ? "/CE/Levels/Level-" : "/Levels/Level-") +
        std::to_string(level) + ".bytes";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function.
    const serial::Bytes bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (!serial::Decode(bytes, out, &error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Counts by kind over the layout, so the card number is that of the plain cards and not the size
// of the layout. The stock is not part of the layout and has to be passed in.
std::string Caption(int level, const BoardLayout& layout, int stock) {
    int cards = 0, emeralds = 0, coins = 0;
    for (const auto& o : layout) {
        cards += o.isPlainCard() ? 1 : 0;
        emeralds += o.kind == ObjectKind::EMERALD ? 1 : 0;
        coins += o.kind == ObjectKind::COIN ? 1 : 0;
    }
    return "Level " + std::to_string(level) + ": " + std::to_string(cards) + " cards, stock " +
           std::to_string(stock) + ", " + std::to_string(emeralds) + " emeralds, " +
           std::to_string(coins) + " coins";
}

// One campaign's road as the game reads it (y counting up), a screen's width per mark.
bool MapSvg(const std::string& dataDir, bool ce, std::string& out, std::string& error) {
    const std::string path = dataDir + (ce ? "/CE/MapLevels.bytes" : "/MapLevelsStandard.bytes");
    std::ifstream in(path, std::ios::binary);
    // The stream is not tested on its own: a file that cannot be opened yields no bytes, and the
    // check below reports that, or an empty file, as "cannot read".
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::vector<MapLevelData> levels;
    if (bytes.empty() || !ReadMapLevels(bytes, ce, levels, &error)) {
        error = path + ": " + (bytes.empty() ? "cannot read" : error);
        return false;
    }
    int width = 1920;
    // Integer division rounds up to whole screens: a mark at x = 2500 gives (1 + 1) * 1920 = 3840.
    // Starting from 1920 keeps one screen even without marks.
    for (const auto& l : levels) width = std::max(width, (l.x / 1920 + 1) * 1920);
    svg::Document doc(width, 1080);
    doc.Add(svg::Rect(0, 0, width, 1080, {{"fill", ce ? "#3b4f6b" : "#5d7a3a"}}));
    // Lines only between screens, none at the outer edges.
    for (int x = 1920; x < width; x += 1920)
        doc.Add(
            svg::Line(x, 0, x, 1080,
                      {{"stroke", "#ffffff"}, {"stroke-opacity", "0.3"}, {"stroke-width", "6"}}));
    std::string road;
    // Joins the marks in the order they were read. SVG counts y down, so heights are flipped: a
    // mark at y = 200 is drawn at 880. The marks below must use the same flip to stay on the road.
    for (const auto& l : levels)
        road += (road.empty() ? "M " : " L ") + svg::Num(l.x) + " " + svg::Num(1080 - l.y);
    doc.Add(svg::Path(road, {{"fill", "none"}, {"stroke", "#d9c58f"}, {"stroke-width", "26"}}));
    for (const auto& l : levels) {
        const double x = l.x, y = 1080 - l.y;
        doc.Add(svg::Circle(x, y, 40,
                            {{"fill", "#f6efd8"}, {"stroke", "#5a3d1c"}, {"stroke-width", "6"}}));
        doc.Add(svg::Text(x, y + 12, std::to_string(l.levelId), 32,
                          {{"text-anchor", "middle"}, {"fill", "#3a2a14"}}));
        // Dots are 18 apart and centred under the mark: three stand at x - 18, x and x + 18, two
        // at x - 9 and x + 9.
        for (int e = 0; e < l.emeralds; ++e)
            doc.Add(
                svg::Circle(x - (l.emeralds - 1) * 9 + e * 18, y + 52, 7, {{"fill", "#27c46b"}}));
    }
    out = doc.str();
    return true;
}

}  // namespace

// Has three modes, tried in order: the map roads, a shape family, then chosen levels. A family
// wins over levels when both are given. Returns 2 for missing options and 1 when a file cannot be
// read or the sheet cannot be written.
int main(int argc, char** argv) {
    std::string dataDir, out, family;
    std::vector<int> levels;
    int every = 1;
    bool map = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Handled before the test for a following value, since it takes none and may stand last.
        if (arg == "--map") {
            map = true;
            continue;
        }
        // The options from here on take a value, so a last one without it ends the parsing. An
        // unknown option is skipped together with its value.
        if (i + 1 >= argc) break;
        ++i;
        if (arg == "--data")
            dataDir = argv[i];
        else if (arg == "--levels")
            levels = ParseList(argv[i]);
        else if (arg == "--out")
            out = argv[i];
        else if (arg == "--catalogue")
            family = argv[i];
        else if (arg == "--every")
            every = std::max(1, std::atoi(argv[i]));
    }
    if (map && !dataDir.empty() && !out.empty()) {
        std::vector<SheetItem> roads;
        // The standard road comes first and so fills the upper row of the single column. If either
        // map fails, no sheet is written.
        for (bool ce : {false, true}) {
            std::string svgText, error;
            if (!MapSvg(dataDir, ce, svgText, error)) {
                std::fprintf(stderr, "level_sheet: %s\n", error.c_str());
                return 1;
            }
            roads.push_back({svgText, ce ? "Collector's map" : "Standard map"});
        }
        SheetLayout sheet;
        sheet.columns = 1;
        sheet.cellWidth = 3000;
        sheet.cellHeight = 360;
        sheet.title = "Keepstone map roads";
        return WriteContactSheet(roads, sheet, out) ? 0 : 1;
    }
    // The output path is needed in both remaining modes; beyond that a family is enough, while
    // levels need the data folder as well.
    if (out.empty() || (family.empty() && (dataDir.empty() || levels.empty()))) {
        std::fprintf(stderr,
                     "usage: level_sheet --data DIR --levels N,M,... --out PNG\n"
                     "       level_sheet --catalogue FAMILY [--every N] --out PNG\n");
        return 2;
    }
    std::vector<SheetItem> items;
    SheetLayout sheet;
    sheet.columns = 4;
    sheet.cellWidth = 576;
    sheet.cellHeight = 360;
    if (!family.empty()) {
        const auto& entries = ShapeCatalogue(family);
        // `every` was raised to at least 1 while parsing; a step of 0 would never end this loop.
        // With 5 it takes entries 0, 5, 10 and so on.
        for (size_t i = 0; i < entries.size(); i += static_cast<size_t>(every)) {
            BoardLayout layout;
            std::string error;
            // A variant that cannot be built is left out without a message and not replaced by its
            // neighbour, so the sheet can hold fewer boards than the step suggests.
            if (!BuildShape(entries[i].spec, layout, &error)) continue;
            // No faces or stock are passed, so uncovered cards show a dot and the space below the
            // board stays empty.
            items.push_back({BoardSvg(layout), entries[i].spec.variant + " (" +
                                                   std::to_string(entries[i].cards) + ")"});
        }
        sheet.title = "Shapes: " + family;
    } else {
        for (int level : levels) {
            Level record;
            std::string error;
            // Unlike a shape that fails, one unreadable level ends the run before anything is
            // written.
            if (!LoadLevel(dataDir, level, record, error)) {
                std::fprintf(stderr, "level_sheet: %s\n", error.c_str());
                return 1;
            }
            BoardLayout layout;
            std::vector<BoardFace> faces;
            for (const auto& card : record.cards) {
                // Empty entries are skipped for both lists at once. `layout` and `faces` must grow
                // together, because BoardSvg finds the value of object i at faces[i]; a push to
                // only one would shift the values onto other cards.
                if (!card) continue;
                layout.push_back(FromRecord(*card, kDefaultBoardSizeX));
                faces.push_back({card->color, card->seq});
            }
            const int stock = static_cast<int>(record.deck.size());
            items.push_back({BoardSvg(layout, faces, stock), Caption(level, layout, stock)});
        }
        sheet.title = "Keepstone levels";
    }
    if (!WriteContactSheet(items, sheet, out)) {
        std::fprintf(stderr, "level_sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    // Counts the boards on the sheet, after any skipped variants.
    std::printf("%s: %zu boards\n", out.c_str(), items.size());
    return 0;
}
