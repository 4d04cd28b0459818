#include "mahjong/mahjong_settings.h"

#include <sstream>
#include <string>

#include "engine/storage.h"

namespace ks {

MahjongSettings MahjongSettings::Load(const Storage& storage) {
    MahjongSettings s;
    s.isSolvableOnly = dealSolvableForRun;
    const auto text = storage.ReadText(kFile);
    if (!text) return s;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "solvableOnly=1") s.isSolvableOnly = true;
        if (line == "solvableOnly=0") s.isSolvableOnly = false;
    }
    if (dealSolvableForRun) s.isSolvableOnly = true;
    return s;
}

bool MahjongSettings::Save(Storage& storage) const {
    return storage.WriteText(kFile,
                             std::string("solvableOnly=") + (isSolvableOnly ? "1" : "0") + "\n");
}

}  // namespace ks
