/*
 * Keeps one best-times entry per layout in a single file, and fills up a container that is short
 * or has null entries before an entry is handed out.
 */
#include "mahjong/mahjong_highscores.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/storage.h"
#include "profile/record_file.h"
#include "serial/record_codec.h"

namespace ks {

void MahjongHighscores::CheckNewFields(MahjongHighscoreContainer& c) {
    constexpr auto kLayouts = static_cast<size_t>(MahjongHighscoreContainer::kLayouts);
    if (c.mahjongs.size() < kLayouts) {
        // The old entries are held while a full-length array takes their place, then go back under
        // the same indexes, so existing times stay with their layouts.
        auto old = c.mahjongs;
        c.mahjongs = serial::Array<std::shared_ptr<BonusHighscoreData>>::Sized(kLayouts);
        for (size_t i = 0; i < old.size(); ++i) c.mahjongs[i] = old[i];
    }
    for (auto& d : c.mahjongs)
        if (!d) d = std::make_shared<BonusHighscoreData>();
}

BonusHighscoreData& MahjongHighscores::Of(MahjongHighscoreContainer& c, int levelNumber) {
    CheckNewFields(c);
    // Out-of-range numbers land on the nearest end: 0 gives the first list, a number past the last
    // gives the last.
    const int i = std::clamp(levelNumber, 1, static_cast<int>(c.mahjongs.size())) - 1;
    auto& d = c.mahjongs[static_cast<size_t>(i)];
    if (!d) d = std::make_shared<BonusHighscoreData>();
    return *d;
}

MahjongHighscoreContainer MahjongHighscores::Load(Storage& storage) {
    return LoadRecordFile<MahjongHighscoreContainer>(storage, kFile, &CheckNewFields);
}

bool MahjongHighscores::Save(Storage& storage, const MahjongHighscoreContainer& c) {
    return storage.Write(kFile, serial::Encode(c));
}

}  // namespace ks
