#pragma once
// The mahjong player's own choice that the shared settings file does not hold: whether only
// deals that can be cleared are given ("/mahjongSettings.txt", one "name=value" a line).
#include <string_view>

namespace ks {

class Storage;

struct MahjongSettings {
    static constexpr std::string_view kFile = "/mahjongSettings.txt";
    bool isSolvableOnly = false;  // off: the plain random deal
    // Set from the command line (--solvable): this run deals solvable games whatever the file says.
    static inline bool dealSolvableForRun = false;

    static MahjongSettings Load(const Storage& storage);
    bool Save(Storage& storage) const;
};

}  // namespace ks
