#pragma once
// The best times of every mahjong layout, in their own file ("/highscoresMJ.dat").
#include <string_view>

#include "mahjong/records/mahjong_highscore_container.h"

namespace ks {

class Storage;

struct MahjongHighscores {
    static constexpr std::string_view kFile = "/highscoresMJ.dat";

    // Replaces every missing list by an empty one (and a short array by a full one).
    static void CheckNewFields(MahjongHighscoreContainer& c);
    // The list of a layout (1-based), made first when it is missing.
    static BonusHighscoreData& Of(MahjongHighscoreContainer& c, int levelNumber);
    // Reads the file, or makes an empty container and writes it at once.
    static MahjongHighscoreContainer Load(Storage& storage);
    static bool Save(Storage& storage, const MahjongHighscoreContainer& c);
};

}  // namespace ks
