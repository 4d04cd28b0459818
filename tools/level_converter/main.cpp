// level_converter: level source texts to packaged level records.
//
//   level_converter --in content/levels/standard --out build/data/Levels --start 1 --end 200
//   level_converter --ce --in content/levels/CE --out build/data/CE/Levels --start 1 --end 120
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level_converter.h"

namespace {

// Prints the options and returns 2, which main passes on as the exit code, so bad arguments can be
// told from a failed conversion (1).
int Usage() {
    std::fprintf(stderr,
                 "usage: level_converter --in DIR --out DIR --start N --end M [--ce] "
                 "[--size-x F] [--seed S] [--quiet]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ks::LevelConverter converter;
    bool haveIn = false, haveOut = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value matches only when another argument follows. As the last
        // argument it falls through to the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--ce") {
            converter.isCE = true;
        } else if (arg == "--quiet") {
            converter.quiet = true;
        } else if (arg == "--in" && hasValue) {
            // The increment consumes the value, so the loop doesn't take it for an option.
            converter.inputFolder = argv[++i];
            haveIn = true;
        } else if (arg == "--out" && hasValue) {
            converter.outputFolder = argv[++i];
            haveOut = true;
        } else if (arg == "--start" && hasValue) {
            converter.startLevel = std::atoi(argv[++i]);
        } else if (arg == "--end" && hasValue) {
            converter.endLevel = std::atoi(argv[++i]);
        } else if (arg == "--size-x" && hasValue) {
            converter.sizeX = std::strtof(argv[++i], nullptr);
        } else if (arg == "--seed" && hasValue) {
            // Base 0 lets the prefix choose the base: 0x10 is 16, 010 is 8 and 10 is ten.
            converter.seed = std::strtoull(argv[++i], nullptr, 0);
        } else {
            return Usage();
        }
    }
    // Both folders are required. Start and end default to 1, so "--start 5" without an end is
    // refused, while leaving out both converts level 1.
    if (!haveIn || !haveOut || converter.endLevel < converter.startLevel) return Usage();
    std::string error;
    if (!converter.Run(&error)) {
        std::fprintf(stderr, "level_converter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
