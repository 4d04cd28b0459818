// map_levels_converter: a campaign's map texts to its packaged map level data.
//
//   map_levels_converter --levels 200 --in content/maps/standard --out
//   build/data/MapLevelsStandard.bytes map_levels_converter --ce --levels 120 --in content/maps/CE
//   --out build/data/CE/MapLevels.bytes
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "map_levels_converter.h"

int main(int argc, char** argv) {
    ks::MapLevelsConverter converter;
    bool haveIn = false;
    // Options may come in any order. There are no positional arguments, so an unknown word, or an
    // option that lacks its value at the end, leads to the usage message.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--ce") {
            converter.isCE = true;
        } else if (arg == "--quiet") {
            converter.quiet = true;
        } else if (arg == "--levels" && hasValue) {
            converter.levels = std::atoi(argv[++i]);
        } else if (arg == "--in" && hasValue) {
            converter.inputFolder = argv[++i];
            // Records that the option was given, whatever value the converter's inputFolder starts
            // with.
            haveIn = true;
        } else if (arg == "--out" && hasValue) {
            converter.outputFile = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: map_levels_converter --levels N --in DIR [--out FILE] [--ce] "
                         "[--quiet]\n");
            return 2;
        }
    }
    if (!haveIn) {
        std::fprintf(stderr, "map_levels_converter: --in is required\n");
        return 2;
    }
    // Filled in after all arguments are read, so that an --out anywhere on the line takes
    // precedence.
    if (converter.outputFile.empty()) converter.outputFile = "MapLevels.bytes";
    std::string error;
    // Run explains the fault in error. Exit code 1 stands for a failed conversion and 2 for wrong
    // arguments.
    if (!converter.Run(&error)) {
        std::fprintf(stderr, "map_levels_converter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
