// mahjong-levels-converter: the content step that packages the mahjong layouts.
//
//   mahjong-levels-converter <source folder> <out folder> [--first N] [--last N] [--size-x W]
#include <cstdlib>
#include <iostream>
#include <string>

#include "mahjong_levels_converter.h"

int main(int argc, char** argv) {
    ks::MahjongLevelsConverter converter;
    std::string source, out;
    // An option is recognised only when a value follows, and ++i steps over that value. Anything
    // else fills the source folder first, then the out folder.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--first" && hasValue) {
            converter.firstLevel = std::atoi(argv[++i]);
        } else if (arg == "--last" && hasValue) {
            converter.lastLevel = std::atoi(argv[++i]);
        } else if (arg == "--size-x" && hasValue) {
            converter.sizeX = std::strtof(argv[++i], nullptr);
        } else if (source.empty()) {
            source = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            // A third path makes the call ambiguous. Emptying source sends it to the usage message
            // below.
            source.clear();
            break;
        }
    }
    if (source.empty() || out.empty()) {
        std::cerr << "usage: mahjong-levels-converter <source folder> <out folder> [--first N] "
                     "[--last N] [--size-x W]\n";
        return 2;
    }
    // Exit code 1 means the conversion failed, 2 that the arguments were wrong.
    return converter.Run(source, out, std::cout, std::cerr) ? 0 : 1;
}
