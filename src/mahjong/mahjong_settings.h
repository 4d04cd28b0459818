#pragma once
// The mahjong player's own choice that the settings record does not hold: whether only deals
// that can be cleared are given. It is kept with the games' other options (`GameOptions`).
#include <string_view>

namespace ks {

class Storage;

struct MahjongSettings {
    bool isSolvableOnly = false;  // off: the plain random deal
    // Set from the command line (--solvable): this run deals solvable games whatever the file says.
    static inline bool dealSolvableForRun = false;

    static MahjongSettings Load(const Storage& storage);
    bool Save(Storage& storage) const;
};

}  // namespace ks
