#pragma once
// The best times of the bonus games: adding a record to a list of five, and the file that
// holds every solitaire's list ("/highscores.dat").
#include <string>
#include <string_view>

#include "bonus/records/bonus_highscore_container.h"

namespace ks {

class Storage;

struct BonusHighscores {
    static constexpr std::string_view kFile = "/highscores.dat";
    static constexpr int kMaxRecords = 5;

    // Adds a record and keeps the five fastest, equal times after the older ones; true when
    // the new record is still in the list.
    static bool AddNewRecord(BonusHighscoreData& data, const std::string& name, float time,
                             const std::string& timeString);
    static void Reset(BonusHighscoreData& data) { data.records.clear(); }
    // Replaces every missing list by an empty one.
    static void CheckNewFields(BonusHighscoreContainer& c);
    // The list of a game, made first when it is missing.
    static BonusHighscoreData& Of(BonusHighscoreContainer& c, int index);

    // Reads the file, or makes an empty container and writes it at once.
    static BonusHighscoreContainer Load(Storage& storage);
    static bool Save(Storage& storage, const BonusHighscoreContainer& c);
};

}  // namespace ks
