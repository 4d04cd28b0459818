/*
 * Loads and stores the single solvable-deals switch through the shared game options, with a
 * per-run override that wins over the stored value on load.
 */
#include "mahjong/mahjong_settings.h"

#include "profile/game_options.h"

namespace ks {

MahjongSettings MahjongSettings::Load(const Storage& storage) {
    MahjongSettings s;
    s.isSolvableOnly = dealSolvableForRun ||
                       GameOptions::Load(storage).GetBool(GameOptions::kMahjongSolvableOnly, false);
    return s;
}

bool MahjongSettings::Save(Storage& storage) const {
    return GameOptions::Store(storage, GameOptions::kMahjongSolvableOnly, isSolvableOnly);
}

}  // namespace ks
