// mahjong-layout-designer: writes the layout sources Level-1.txt .. Level-50.txt and their
// names (names.txt) into a folder. Authors run it on content/mahjong and commit the result.
//
//   mahjong-layout-designer <out folder> [--report]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "layout_designer.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: mahjong-layout-designer <out folder> [--report]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const bool report = argc > 2 && std::string(argv[2]) == "--report";
    std::vector<ks::DesignedLayout> layouts;
    if (!ks::DesignLayouts(layouts, std::cout, report)) return 1;
    std::filesystem::create_directories(out);
    std::ofstream names(out / "names.txt", std::ios::binary);
    for (size_t i = 0; i < layouts.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        std::ofstream file(out / ("Level-" + number + ".txt"), std::ios::binary);
        file << ks::LayoutSourceText(layouts[i].tiles);
        names << number << '|' << layouts[i].name << '\n';
        if (!file) {
            std::cerr << "cannot write Level-" << number << ".txt\n";
            return 1;
        }
    }
    return 0;
}
