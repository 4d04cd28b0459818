#pragma once
// The games' own small options that are not part of the settings record (whose binary
// layout other tools read and must not change): one text file in the data folder,
// "/options.txt", one "key=value" line each. Reading never fails: a missing or damaged file,
// an unknown key or a value that does not read gives the caller's fallback. Lines this
// version does not know are kept as they are when the file is written again.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ks {

class Storage;

class GameOptions {
  public:
    static constexpr std::string_view kFile = "/options.txt";

    // The options the games know (a new one is a new key here).
    static constexpr std::string_view kBonusWinnableDealsOnly = "bonus.winnable_deals_only";
    static constexpr std::string_view kMahjongSolvableOnly = "mahjong.solvable_deals_only";

    static GameOptions Load(const Storage& storage);
    // Reads "key=value" lines; anything else is kept aside and ignored.
    static GameOptions Parse(std::string_view text);
    std::string Text() const;
    bool Save(Storage& storage) const;

    bool GetBool(std::string_view key, bool fallback) const;
    void SetBool(std::string_view key, bool value);

    // Reads, changes and writes one option at once.
    static bool Store(Storage& storage, std::string_view key, bool value);

  private:
    const std::string* Find(std::string_view key) const;
    std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace ks
