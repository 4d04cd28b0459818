/*
 * Keeps the list of players in memory and on disk: one numbered file per profile, plus a small
 * list file with the current index and the count. Awake claims the single instance, then Start
 * loads the list or makes a first player. Loading falls back on the profile files themselves when
 * the list is missing or damaged. The static `profile` points into the owned list, so whatever
 * adds, deletes or reloads players must also reset it; ProfileHooks reads it through a callback.
 */
#include "profile/profile_manager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/log.h"
#include "engine/storage.h"
#include "profile/player_name.h"
#include "profile/record_file.h"
#include "profile/records/profile_hooks.h"
#include "serial/record_codec.h"
#include "texts/text_tag.h"

namespace ks {

namespace {

// The whole trimmed text must be one number in int range: "12x" and an empty text both give
// nullopt.
std::optional<int> ParseInt(std::string_view s) {
    s = TrimWhitespace(s);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Each number is optional by itself, so a damaged count does not lose a readable index.
struct CurrentFile {
    std::optional<int> index, count;
};

// "1\n3\n" gives index 1 and count 3. Without a line break the whole text is the index and the
// count stays unset, which Load treats as damage. Lines after the second are ignored.
CurrentFile ParseCurrentFile(std::string_view text) {
    CurrentFile f;
    const size_t nl = text.find('\n');
    f.index = ParseInt(text.substr(0, nl));
    if (nl != std::string_view::npos) {
        std::string_view rest = text.substr(nl + 1);
        f.count = ParseInt(rest.substr(0, rest.find('\n')));
    }
    return f;
}

}  // namespace

// Constructing does not claim the instance; Awake does, and can report failure.
ProfileManager::ProfileManager(Storage& storage)
    : SingleInstance(this, kClaimLater), storage_(storage) {}

// An object that failed to claim the instance must leave the live one's pointer and hook alone.
ProfileManager::~ProfileManager() {
    if (!isInstance()) return;
    profile = nullptr;
    ProfileHooks::Shared().currentProfile = nullptr;
}

std::string ProfileManager::ProfileFile(int number) {
    return "/profile" + std::to_string(number) + ".dat";
}

// The hook reads the static pointer at each call, so it follows a change of player without being
// set again.
bool ProfileManager::Awake() {
    if (!ClaimInstance()) return false;
    ProfileHooks::Shared().currentProfile = [] { return ProfileManager::profile; };
    return true;
}

// baseName is set before Load, which may need it to name a new player. firstPlayer_ marks the
// profile made on a first run, whose name may still follow a change of the base name.
void ProfileManager::Start(const std::string& name) {
    baseName = name;
    Load();
    if (!profile) {
        AddNewProfile(baseName);
        firstPlayer_ = profile;
    } else {
        profile->CheckNewFields();
    }
}

// The highest number in use, not a count of files: with files 1 and 3 it gives 3, and LoadProfile
// then skips 2. A gap therefore hides no later player.
int ProfileManager::HighestProfileFile() const {
    int highest = 0;
    for (int n = 1; n <= kMaxListedProfiles; ++n)
        if (storage_.isTaken(ProfileFile(n))) highest = n;
    return highest;
}

// Returns false only when there is neither a readable list nor a profile file; the players in
// memory are then left untouched. Otherwise they are replaced, and at least one player exists
// afterwards.
bool ProfileManager::Load() {
    const int onDisk = HighestProfileFile();
    std::optional<std::string> text;
    if (storage_.Exists(kCurrentFile)) text = storage_.ReadText(kCurrentFile);
    if (!text && storage_.isTaken(kCurrentFile)) {
        // Something that is not a readable file stands in the list's place: set it aside,
        // so the next save can write the list again.
        const auto aside = storage_.KeepAside(kCurrentFile);
        Log("profiles: " + std::string(kCurrentFile) + " cannot be read; kept as " +
            aside.value_or("(could not be moved)"));
    }
    if (!text && onDisk == 0) return false;  // the first run

    CurrentFile f;
    if (!text) {
        Log("profiles: " + std::string(kCurrentFile) + " is missing; found " +
            std::to_string(onDisk) + " profile files, player 1 is current");
        f.index = 0;
        f.count = onDisk;
    } else {
        f = ParseCurrentFile(*text);
        if (!f.count || *f.count < 0 || *f.count > kMaxListedProfiles) {
            // Count the players by their files instead, so none is lost with the list.
            Log("profiles: " + std::string(kCurrentFile) + " is damaged; found " +
                std::to_string(onDisk) + " profile files");
            f.count = onDisk;
        } else if (*f.count == 0 && onDisk > 0) {
            // The game never writes an empty list next to players' files.
            Log("profiles: " + std::string(kCurrentFile) + " lists no players; found " +
                std::to_string(onDisk) + " profile files, player 1 is current");
            f.index = 0;
            f.count = onDisk;
        }
    }
    profiles.clear();
    profile = nullptr;
    firstPlayer_ = nullptr;
    // Which listed number each loaded profile came from, so a skipped file does not move
    // the current mark to another player.
    std::vector<int> loadedFrom;
    for (int n = 1; n <= *f.count; ++n)
        if (LoadProfile(n)) loadedFrom.push_back(n);

    if (!profiles.empty()) {
        const int wanted = f.index.value_or(0);
        // The saved index is 0-based, file numbers 1-based. With index 2 and file 2 skipped,
        // loadedFrom is {1, 3}; number 3 is found at position 1, so the same player stays current.
        const auto at = std::find(loadedFrom.begin(), loadedFrom.end(), wanted + 1);
        int index = 0;
        if (at != loadedFrom.end()) {
            index = static_cast<int>(at - loadedFrom.begin());
        } else if (f.index && wanted >= 0 && wanted < *f.count) {
            index = 0;  // the current player's file was skipped: the first player plays
        } else {
            // With two profiles loaded, a saved index of 7 becomes 1 and -1 becomes 0.
            index = std::clamp(wanted, 0, static_cast<int>(profiles.size()) - 1);
            Log("profiles: current player " + (f.index ? std::to_string(wanted) : "unreadable") +
                " is outside the list; player " + std::to_string(index) + " is current");
        }
        SetCurrProfile(index);
    } else {
        // A list that names no readable player still needs someone to play.
        Log("profiles: no readable player in the list; a new player is made");
        AddNewProfile(baseName);
    }
    for (auto& p : profiles) p->CheckNewFields();
    return true;
}

// The profile joins the list only once its file has been read, so a failed read leaves the list as
// it was.
bool ProfileManager::LoadProfile(int numer) {
    const std::string file = ProfileFile(numer);
    auto p = std::make_unique<Profile>();
    switch (ReadRecordFile(storage_, file, *p, "profiles", "skipped")) {
        case RecordFileRead::READ:
            break;
        case RecordFileRead::MISSING:
            Log("profiles: " + file + " is missing; skipped");
            return false;
        case RecordFileRead::SET_ASIDE:
            return false;
    }
    p->CheckNewFields();
    profiles.push_back(std::move(p));
    return true;
}

// The new player becomes current at once but reaches the disk only with Save. The raw pointer
// stays valid when the vector grows, because the vector moves the owning pointers and not the
// profiles.
void ProfileManager::AddNewProfile(const std::string& name) {
    auto p = std::make_unique<Profile>();
    p->profileName = name;
    profile = p.get();
    profiles.push_back(std::move(p));
}

// Both raw pointers are cleared around the erase so neither is left dangling. The first remaining
// player becomes current, or none if the list is now empty; an index out of range changes nothing.
void ProfileManager::DeleteProfile(int index) {
    if (index < 0 || index >= static_cast<int>(profiles.size())) return;
    if (profiles[static_cast<size_t>(index)].get() == firstPlayer_) firstPlayer_ = nullptr;
    profiles.erase(profiles.begin() + index);
    profile = nullptr;
    SetCurrProfile(0);
}

void ProfileManager::SetCurrProfile(int index) {
    if (profiles.empty()) {
        profile = nullptr;
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(profiles.size()) - 1);
    profile = profiles[static_cast<size_t>(index)].get();
}

// Gives -1 when there is no current player.
int ProfileManager::GetCurrProfileIndex() const {
    for (size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i].get() == profile) return static_cast<int>(i);
    return -1;
}

bool ProfileManager::NameExist(std::string_view t) const {
    return NameExist(t, nullptr);
}

// The exclusion goes by object, not by name, so a player being renamed does not clash with their
// own old name. An unset name compares as empty.
bool ProfileManager::NameExist(std::string_view t, const Profile* withouthThisOne) const {
    const std::string wanted = UpperCaseName(t);
    for (const auto& p : profiles) {
        if (p.get() == withouthThisOne) continue;
        if (UpperCaseName(p->profileName.value_or("")) == wanted) return true;
    }
    return false;
}

// True while the player made by Start is alone and still bears the base name. A successful Save
// clears firstPlayer_ and ends this.
bool ProfileManager::isFirstPlayerUntouched() const {
    return firstPlayer_ && profiles.size() == 1 && profiles[0].get() == firstPlayer_ &&
           firstPlayer_->profileName == baseName;
}

// The check must come before baseName changes, since it compares the player's name with the old
// value.
void ProfileManager::SetBaseName(const std::string& name) {
    if (isFirstPlayerUntouched() && name != baseName) {
        profiles[0]->profileName = name;
        firstPlayer_ = profiles[0].get();
    }
    baseName = name;
}

// Level state is rebuilt before encoding only while the main game is on, so that the current
// player's file holds the present state.
bool ProfileManager::Save() {
    const bool mainGame = isMainGameNow();
    if (mainGame) RebuildCurrProfileLevelData();
    bool ok = true;
    // Profiles first, the list last: an interrupted save then never lists a player whose
    // file was not written.
    for (size_t i = 0; i < profiles.size(); ++i) {
        Profile& p = *profiles[i];
        if (&p == profile && mainGame) {
            p.RebuildMyCurrentLevel();
            p.RebuildWildCards();
        }
        // Write stands before `&& ok`, so a failure for one player does not stop the others from
        // being written. Files are numbered by list position, so after a deletion the later
        // players move down one number.
        ok = storage_.Write(ProfileFile(static_cast<int>(i) + 1), serial::Encode(p)) && ok;
    }
    const int index = GetCurrProfileIndex();
    if (ok) firstPlayer_ = nullptr;  // from now on the first player's name is the player's
    // Without a current player there is no index to store, so the list file is left as it is.
    if (index < 0) return ok;
    if (!ok) return false;  // a list naming files that failed to write would mix saves
    return storage_.WriteText(
        kCurrentFile, std::to_string(index) + "\n" + std::to_string(profiles.size()) + "\n");
}

void ProfileManager::RebuildCurrProfileLevelData() {
    if (profile) profile->RebuildMyCurrentLevel();
}

}  // namespace ks
