#pragma once
// Every player's profile, which one is current, and their files in the data folder:
// "/profile" + N + ".dat" for the N-th player and "/currprofile.txt" (the current index and
// the number of players, one per line). One manager lives for the whole run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/single_instance.h"
#include "profile/records/profile.h"

namespace ks {

class Storage;

class ProfileManager : public SingleInstance<ProfileManager> {
  public:
    static constexpr std::string_view kCurrentFile = "/currprofile.txt";
    // More players than this in the players file can only be damage.
    static constexpr int kMaxListedProfiles = 1000;

    // The current player's profile, or none.
    static inline Profile* profile = nullptr;
    // Whether a main game is running (its table is then written back before each save).
    static inline std::function<bool()> isMainGameRunning;

    explicit ProfileManager(Storage& storage);
    ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    static std::string ProfileFile(int number);

    // Becomes the run's manager; a second copy gets false and is to be dropped by its owner.
    bool Awake();
    // The start of the run: read the players, and make the first player (named `baseName`)
    // when there is none yet.
    void Start(const std::string& baseName);

    std::vector<std::unique_ptr<Profile>> profiles;

    // Reads the players list; false when there is none yet (the first run: no list and no
    // profile file). A list that is missing, damaged or gives no players while profile files
    // are in the folder is rebuilt from the files, so no player is ever replaced.
    bool Load();
    // Reads "/profile" + numer + ".dat"; a missing or unreadable file is skipped (an
    // unreadable one is moved aside, so it is never overwritten). True when one was added.
    bool LoadProfile(int numer);
    void AddNewProfile(const std::string& name);
    void DeleteProfile(int index);
    void SetCurrProfile(int index);
    int GetCurrProfileIndex() const;
    // Names compare upper-cased (every letter, not only A to Z), not trimmed.
    bool NameExist(std::string_view t) const;
    bool NameExist(std::string_view t, const Profile* withouthThisOne) const;
    bool isSuchName(std::string_view n) const { return NameExist(n); }
    // Writes every profile, then the current-player file. False when a write failed.
    bool Save();
    void RebuildCurrProfileLevelData();

    // The name a player gets when none exists (the text of "BaseName" once texts are read).
    std::string baseName = "Player";

    // The first player that the first run made is still untouched: the only player, still
    // under the base name, and never saved.
    bool isFirstPlayerUntouched() const;
    // The base name follows the language; an untouched first player is renamed with it.
    void SetBaseName(const std::string& name);

  private:
    bool isMainGameNow() const { return isMainGameRunning && isMainGameRunning(); }
    // The highest N for which something stands under "/profile" + N + ".dat".
    int HighestProfileFile() const;

    Storage& storage_;
    const Profile* firstPlayer_ = nullptr;
};

}  // namespace ks
