// level_sheet: boards of chosen levels in one PNG.
//
//   level_sheet --data build/data --levels 1,2,10,25,50,100,150,200,201,260,320 --out levels.png
//   level_sheet --catalogue peaks --out peaks.png     (every 1 in N variants of a family)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board_analysis.h"
#include "board_svg.h"
#include "level_converter.h"
#include "maingame/records/level.h"
#include "serial/record_codec.h"
#include "shape_catalogue.h"
#include "sheet/contact_sheet.h"

namespace {

using namespace ks;
using namespace ks::design;

std::vector<int> ParseList(const std::string& s) {
    std::vector<int> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::atoi(item.c_str()));
    return out;
}

bool LoadLevel(const std::string& dataDir, int level, Level& out, std::string& error) {
    const std::string path =
        dataDir + (level > kCollectorsLevelOffset ? "/CE/Levels/Level-" : "/Levels/Level-") +
        std::to_string(level) + ".bytes";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    const serial::Bytes bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (!serial::Decode(bytes, out, &error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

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

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir, out, family;
    std::vector<int> levels;
    int every = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--data")
            dataDir = argv[i + 1];
        else if (arg == "--levels")
            levels = ParseList(argv[i + 1]);
        else if (arg == "--out")
            out = argv[i + 1];
        else if (arg == "--catalogue")
            family = argv[i + 1];
        else if (arg == "--every")
            every = std::max(1, std::atoi(argv[i + 1]));
    }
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
        for (size_t i = 0; i < entries.size(); i += static_cast<size_t>(every)) {
            BoardLayout layout;
            std::string error;
            if (!BuildShape(entries[i].spec, layout, &error)) continue;
            items.push_back({BoardSvg(layout), entries[i].spec.variant + " (" +
                                                   std::to_string(entries[i].cards) + ")"});
        }
        sheet.title = "Shapes: " + family;
    } else {
        for (int level : levels) {
            Level record;
            std::string error;
            if (!LoadLevel(dataDir, level, record, error)) {
                std::fprintf(stderr, "level_sheet: %s\n", error.c_str());
                return 1;
            }
            BoardLayout layout;
            std::vector<BoardFace> faces;
            for (const auto& card : record.cards) {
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
    std::printf("%s: %zu boards\n", out.c_str(), items.size());
    return 0;
}
