// mahjong-sheet: a contact sheet of mahjong layouts, for authors judging the content.
//
//   mahjong-sheet <source folder> <out.png> [layout numbers...]
// Without numbers it shows ten layouts across the kinds of shape.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "mahjong_layout_picture.h"
#include "mahjong_levels_converter.h"

namespace {

// An unreadable file gives an empty string, the same as an empty one. Callers that must tell them
// apart check for the file first.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "N|Name" lines written by the layout designer.
std::map<int, std::string> ReadNames(const std::filesystem::path& path) {
    std::map<int, std::string> names;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        const auto bar = line.find('|');
        // Lines without a bar are skipped. The name is everything after the first bar, and a
        // repeated number keeps its last name.
        if (bar == std::string::npos) continue;
        names[std::atoi(line.substr(0, bar).c_str())] = line.substr(bar + 1);
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: mahjong-sheet <source folder> <out.png> [layout numbers...]\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    std::vector<int> numbers;
    // atoi turns an argument that is not a number into 0, which is then looked up like any other
    // layout number.
    for (int i = 3; i < argc; ++i) numbers.push_back(std::atoi(argv[i]));
    if (numbers.empty()) numbers = {1, 6, 9, 14, 16, 24, 30, 34, 42, 50};
    // The names are optional: without names.txt the map is empty and captions fall back to
    // "Layout".
    const auto names = ReadNames(source / "names.txt");
    std::vector<ks::SheetItem> items;
    for (const int n : numbers) {
        std::vector<ks::MahjongLayoutTile> tiles;
        std::string error;
        const std::string file = ks::MahjongLevelsConverter::SourceName(n);
        // Has to come before parsing: a missing file would read as empty text, which ParseSource
        // accepts as a layout with no tiles.
        if (!std::filesystem::exists(source / file)) {
            std::cerr << file << ": no such layout in " << source.string() << "\n";
            return 1;
        }
        if (!ks::MahjongLevelsConverter::ParseSource(ReadFile(source / file), tiles, &error)) {
            std::cerr << file << ": " << error << "\n";
            return 1;
        }
        // Layers count from 0, so the highest one plus 1 is the height. Tiles on layers 0 and 2
        // alone give 3, and no tiles give 0.
        int layers = 0;
        for (const auto& t : tiles) layers = std::max(layers, t.layer + 1);
        const auto name = names.find(n);
        // The tile count is shown and not checked, so an unfinished layout can still be looked at.
        std::string caption = std::to_string(n) + "  " +
                              (name != names.end() ? name->second : std::string("Layout")) + "  (" +
                              std::to_string(tiles.size()) + " tiles, " + std::to_string(layers) +
                              (layers == 1 ? " layer)" : " layers)");
        items.push_back({ks::MahjongLayoutPicture(tiles), caption});
    }
    ks::SheetLayout layout;
    // Five columns set the ten default layouts in two rows.
    layout.columns = 5;
    layout.cellWidth = 720;
    layout.cellHeight = 450;
    layout.captionHeight = 34;
    // The colour words follow the table in MahjongLayerColour, where 1 stands for layer 0. Change
    // the two together.
    layout.title =
        "Mahjong layouts - face colour by layer: 1 ivory, 2 green, 3 blue, 4 rose, 5 gold";
    if (!ks::WriteContactSheet(items, layout, argv[2])) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
