/*
 * Keeps a list of the fastest times for each bonus solitaire and stores all lists in one file.
 * Load reads the container, Of picks one game's list, AddNewRecord changes that list in memory,
 * and the change lasts only after Save.
 */
#include "bonus/bonus_highscores.h"

#include <memory>

#include "engine/log.h"
#include "engine/storage.h"
#include "profile/record_file.h"
#include "serial/record_codec.h"

namespace ks {

bool BonusHighscores::AddNewRecord(BonusHighscoreData& data, const std::string& name, float time,
                                   const std::string& timeString) {
    auto record = std::make_shared<BonusHighscoreRecord>();
    record->time = timeString;
    record->profileName = name;
    record->timer = time;
    std::vector<std::shared_ptr<BonusHighscoreRecord>> rest;
    for (const auto& r : data.records)
        if (r) rest.push_back(r);
    // Placed last so that older records win ties: in a full list ending in 20, a new 20 lands
    // behind it and is cut off.
    rest.push_back(record);
    // Take out the fastest (the first of equal ones) until none is left.
    std::vector<std::shared_ptr<BonusHighscoreRecord>> sorted;
    while (!rest.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < rest.size(); ++i)
            if (rest[i]->timer < rest[best]->timer) best = i;
        sorted.push_back(rest[best]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (sorted.size() > static_cast<size_t>(kMaxRecords)) sorted.resize(kMaxRecords);
    data.records.clear();
    bool kept = false;
    for (auto& r : sorted) {
        // Compares pointers, not contents, since an older record may have the same name and time.
        kept |= r == record;
        data.records.push_back(r);
    }
    return kept;
}

// Lengthens a short container while each list keeps its index, and fills empty places; a longer
// one is not cut.
void BonusHighscores::CheckNewFields(BonusHighscoreContainer& c) {
    if (c.solitaires.size() < static_cast<size_t>(BonusHighscoreContainer::kSolitaires)) {
        auto old = c.solitaires;
        c.solitaires = serial::Array<std::shared_ptr<BonusHighscoreData>>::Sized(
            BonusHighscoreContainer::kSolitaires);
        for (size_t i = 0; i < old.size(); ++i) c.solitaires[i] = old[i];
    }
    for (auto& d : c.solitaires)
        if (!d) d = std::make_shared<BonusHighscoreData>();
}

// The index must lie within the container. The reference lasts while the container holds that
// list.
BonusHighscoreData& BonusHighscores::Of(BonusHighscoreContainer& c, int index) {
    CheckNewFields(c);
    auto& d = c.solitaires[static_cast<size_t>(index)];
    if (!d) d = std::make_shared<BonusHighscoreData>();
    return *d;
}

BonusHighscoreContainer BonusHighscores::Load(Storage& storage) {
    return LoadRecordFile<BonusHighscoreContainer>(storage, kFile, &CheckNewFields);
}

bool BonusHighscores::Save(Storage& storage, const BonusHighscoreContainer& c) {
    return storage.Write(kFile, serial::Encode(c));
}

}  // namespace ks
