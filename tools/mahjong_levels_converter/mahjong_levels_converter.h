#pragma once
// Turns the mahjong layout sources ("Level-N.txt", one tile a line as layer|baseX|baseY)
// into the packaged layouts the game reads ("MahjongLevels/Level-N").
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "mahjong/mahjong_layout.h"
#include "mahjong/records/mahjong_level.h"

namespace ks {

class MahjongLevelsConverter {
  public:
    // Table width of the layout area.
    float sizeX = MahjongLayout::kDefaultSizeX;
    int firstLevel = 1;
    int lastLevel = 50;

    // Reads one source text. Blank lines are skipped; any other line must be three decimal
    // integers separated by '|'. On a bad line returns false and names it in `error`.
    static bool ParseSource(std::string_view text, std::vector<MahjongLayoutTile>& tiles,
                            std::string* error);

    // The layout record: tiles in source order, table positions filled, kinds left at 0.
    MahjongLevel MakeLevel(const std::vector<MahjongLayoutTile>& tiles) const;

    // Converts every layout from sourceFolder into outFolder: the progress lines go to
    // `log`, faults to `errors`. Every source is read and checked before anything is
    // written, so a bad source leaves the packaged layouts as they were. A layout must hold
    // exactly the tiles a deal fills. Returns false on any fault.
    bool Run(const std::filesystem::path& sourceFolder, const std::filesystem::path& outFolder,
             std::ostream& log, std::ostream& errors) const;

    static std::string SourceName(int level) { return "Level-" + std::to_string(level) + ".txt"; }
    static std::string OutputName(int level) { return "Level-" + std::to_string(level) + ".bytes"; }
};

}  // namespace ks
