// The players' files: what a save writes, how a start reads it back, and what a start does
// with files that are missing or damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "profile/profile_manager.h"
#include "profile/records/profile_hooks.h"
#include "profile_test_util.h"

namespace ks {
namespace {

using test::LogCapture;
using test::Named;
using test::SaveFolder;

// Checks the player list against files in a temporary folder. A restart destroys the manager,
// builds a new one and calls Awake() and then Start(), so what a test sees afterwards was read
// from disk. The list file holds the index of the current player, counted from 0, and then the
// number of players, while the profile files are numbered from 1 in list order. The manager
// instance and the current player are static, so an old manager has to go before a new one takes
// over.
struct Players : ::testing::Test {
    SaveFolder folder;
    LogCapture log;
    // Has to stay below the folder and the log: members are initialised in order, and Fresh() uses
    // the folder.
    std::unique_ptr<ProfileManager> manager = Fresh();

    // Stops after Awake(), so that each test can choose the base name it passes to Start() or
    // prepare files first.
    std::unique_ptr<ProfileManager> Fresh() {
        auto m = std::make_unique<ProfileManager>(folder.storage);
        m->Awake();
        return m;
    }
    // A new run over the same folder.
    void Restart() {
        // Must come before Fresh(): while one manager lives, Awake() of another is refused.
        manager.reset();
        manager = Fresh();
        manager->Start("Player");
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        // A profile may have no name at all; the marker keeps that apart from an empty name.
        for (auto& p : manager->profiles) out.push_back(p->profileName.value_or("<null>"));
        return out;
    }
    std::string CurrentName() const {
        return ProfileManager::profile ? ProfileManager::profile->profileName.value_or("<null>")
                                       : "<none>";
    }
};

TEST_F(Players, FirstRunHasOneBasePlayerAndWritesNothingUntilSaved) {
    manager->Start("Spieler");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Spieler"}));
    EXPECT_EQ(manager->GetCurrProfileIndex(), 0);
    EXPECT_FALSE(folder.Has("/currprofile.txt"));
    EXPECT_FALSE(folder.Has("/profile1.dat"));
    ASSERT_TRUE(manager->Save());
    // Index 0 and one player. The save writes the list together with the profile file.
    EXPECT_EQ(folder.Text("/currprofile.txt"), "0\n1\n");
    EXPECT_TRUE(folder.ProfileIn("/profile1.dat").has_value());
}

TEST_F(Players, ThreePlayersTheSecondCurrent) {
    manager->Start("Anna");
    manager->AddNewProfile("Ben");
    manager->AddNewProfile("Cleo");
    // Index 1 is the second player, whose file is profile2.dat. Adding Cleo had made her current,
    // so the choice has to be made after both calls.
    manager->SetCurrProfile(1);
    ProfileManager::profile->cash = 77;
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(folder.Text("/currprofile.txt"), "1\n3\n");

    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Ben", "Cleo"}));
    EXPECT_EQ(CurrentName(), "Ben");
    EXPECT_EQ(ProfileManager::profile->cash, 77);
}

TEST_F(Players, DeletingTheCurrentOneRenumbersTheFiles) {
    manager->Start("Anna");
    manager->AddNewProfile("Ben");
    manager->AddNewProfile("Cleo");
    manager->SetCurrProfile(1);
    ASSERT_TRUE(manager->Save());

    // Ben's place closes up: Cleo moves from the third place to the second, and the next save
    // writes her to profile2.dat.
    manager->DeleteProfile(manager->GetCurrProfileIndex());
    EXPECT_EQ(CurrentName(), "Anna") << "the first player becomes current";
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(folder.Text("/currprofile.txt"), "0\n2\n");
    EXPECT_EQ(folder.ProfileIn("/profile1.dat")->profileName, "Anna");
    EXPECT_EQ(folder.ProfileIn("/profile2.dat")->profileName, "Cleo");
    // The old last file stays, unread.
    EXPECT_EQ(folder.ProfileIn("/profile3.dat")->profileName, "Cleo");
    // The count of 2 in the list is what keeps the third file out. Without it Cleo would show up
    // twice.
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Cleo"}));
}

TEST_F(Players, CurrentSelectionAndIndex) {
    manager->Start("Anna");
    manager->AddNewProfile("Ben");
    EXPECT_EQ(CurrentName(), "Ben") << "a new player becomes current";
    // Indexes are clamped to the list instead of refused: with two players, -4 selects 0 and 9
    // selects 1.
    manager->SetCurrProfile(-4);
    EXPECT_EQ(manager->GetCurrProfileIndex(), 0);
    manager->SetCurrProfile(9);
    EXPECT_EQ(manager->GetCurrProfileIndex(), 1) << "an index past the list is clamped";
    Profile stranger;
    // A current player that is not in the list has no index, so GetCurrProfileIndex() gives -1.
    // Save() still succeeds but leaves the list file out, as -1 must not be written there.
    ProfileManager::profile = &stranger;
    EXPECT_EQ(manager->GetCurrProfileIndex(), -1);
    EXPECT_TRUE(manager->Save());
    EXPECT_FALSE(folder.Has("/currprofile.txt")) << "no list is written without a current player";
}

TEST_F(Players, NamesCompareIgnoringCaseButNotBlanks) {
    manager->Start("Anna");
    manager->AddNewProfile("Ben");
    manager->AddNewProfile("zoë");
    manager->AddNewProfile("Łucja");
    manager->AddNewProfile("Ørjan");
    manager->AddNewProfile("Σοφία");
    struct Case {
        const char* name;
        bool exists;
    };
    // Every letter counts upper-cased, not only A to Z.
    const Case cases[] = {{"Anna", true},   {"ANNA", true},    {"anna", true},  {"Anna ", false},
                          {" Ben", false},  {"Cleo", false},   {"", false},     {"ZOË", true},
                          {"Zoë", true},    {"Zoe", false},    {"ŁUCJA", true}, {"łucja", true},
                          {"Lucja", false}, {"ØRJAN", true},   {"ΣΟΦΊΑ", true}, {"ørjan", true},
                          {"zoë ", false},  {"ZOË\xff", false}};
    for (const Case& c : cases) {
        // Both calls must give the same answer when no player is left out of the search.
        EXPECT_EQ(manager->NameExist(c.name), c.exists) << "'" << c.name << "'";
        EXPECT_EQ(manager->isSuchName(c.name), c.exists) << "'" << c.name << "'";
    }
    // Renaming a player to its own name in other letters is not a clash.
    Profile* anna = manager->profiles[0].get();
    // The second argument is left out of the search, so Anna does not clash with herself but still
    // does with Ben.
    EXPECT_FALSE(manager->NameExist("aNNa", anna));
    EXPECT_TRUE(manager->NameExist("BEN", anna));
}

TEST_F(Players, AProfileFileWithoutTipsLoadsWithAnEmptyTipList) {
    Profile p = Named("Old");
    // Stored with two tips, so an empty list after loading cannot be what the file said.
    p.tipsShowed = {1, 2};
    p.cash = 5;
    serial::Bytes bytes = serial::Encode(p);
    // The member's name is renamed in the stream, as an older version of the file lacks it.
    const std::string name = "tipsShowed";
    // Changing the last letter turns the name into "tipsShoweX". It keeps its ten letters, so the
    // rest of the stream still lines up, but the decoder no longer finds a member called
    // tipsShowed.
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    *(at + static_cast<long>(name.size()) - 1) = 'X';
    folder.storage.Write("/profile1.dat", bytes);
    folder.WriteRaw("/currprofile.txt", "0\n1\n");
    Restart();
    ASSERT_EQ(Names(), (std::vector<std::string>{"Old"}));
    // The list must be empty but not null, and the members around it, such as cash, must still be
    // read.
    EXPECT_FALSE(ProfileManager::profile->tipsShowed.isNull());
    EXPECT_TRUE(ProfileManager::profile->tipsShowed.empty());
    EXPECT_EQ(ProfileManager::profile->cash, 5);
}

// What a start makes of damaged files: each case leaves a playable list, keeps every
// unreadable file on disk, and says so in one log line.
TEST_F(Players, FallbacksForDamagedFiles) {
    struct Case {
        const char* what;
        const char* list;
        std::vector<const char*> files;  // profile N's content: a name, "" missing, "!" garbage
        std::vector<std::string> expectNames;
        std::string expectCurrent;
        const char* expectLog;
    };
    // The index refers to the file numbers, not to the list left after skipping: "2, 3" with
    // profile2.dat missing still selects Cleo from profile3.dat, though she is now second. With
    // two players an index of 7 becomes 1 and -3 becomes 0. When the list does not read, or its
    // count is absurd, the files themselves are counted and the first player is current. A base
    // player is made when no file gives a player.
    const Case cases[] = {
        {"a missing file is skipped",
         "2\n3\n",
         {"Anna", "", "Cleo"},
         {"Anna", "Cleo"},
         "Cleo",
         "/profile2.dat is missing"},
        {"an unreadable file is skipped",
         "0\n3\n",
         {"Anna", "!", "Cleo"},
         {"Anna", "Cleo"},
         "Anna",
         "/profile2.dat is unreadable"},
        {"the current file unreadable: the first",
         "1\n2\n",
         {"Anna", "!"},
         {"Anna"},
         "Anna",
         "is unreadable"},
        {"an index past the list is clamped",
         "7\n2\n",
         {"Anna", "Ben"},
         {"Anna", "Ben"},
         "Ben",
         "outside the list"},
        {"a negative index is clamped",
         "-3\n2\n",
         {"Anna", "Ben"},
         {"Anna", "Ben"},
         "Anna",
         "outside the list"},
        {"a damaged list counts the files",
         "x\ny\n",
         {"Anna", "Ben"},
         {"Anna", "Ben"},
         "Anna",
         "is damaged"},
        {"an empty list file", "", {"Anna"}, {"Anna"}, "Anna", "is damaged"},
        {"a count of 0 gives a base player",
         "0\n0\n",
         {},
         {"Player"},
         "Player",
         "no readable player"},
        {"every file unreadable gives a base player",
         "0\n1\n",
         {"!"},
         {"Player"},
         "Player",
         "no readable player"},
        {"a huge count is damage", "0\n2147483647\n", {"Anna"}, {"Anna"}, "Anna", "is damaged"},
        {"carriage returns are fine", "1\r\n2\r\n", {"Anna", "Ben"}, {"Anna", "Ben"}, "Ben", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, so that files set aside in one case are not found in
        // the next.
        test::TempDir dir;
        Storage storage(dir.path);
        // Written even when the text is empty: an empty list counts as damaged, which is not the
        // same case as a missing one.
        storage.WriteText("/currprofile.txt", c.list);
        for (size_t i = 0; i < c.files.size(); ++i) {
            // File numbers start at 1, while the position in the table starts at 0.
            const std::string file = ProfileManager::ProfileFile(static_cast<int>(i) + 1);
            if (std::string(c.files[i]) == "!")
                storage.WriteText(file, "not a profile at all");
            else if (*c.files[i])
                storage.Write(file, serial::Encode(Named(c.files[i])));
        }
        log.lines.clear();
        // The fixture's manager has to go, or Awake() of the local one would be refused.
        manager.reset();
        ProfileManager m(storage);
        m.Awake();
        m.Start("Player");
        std::vector<std::string> names;
        for (auto& p : m.profiles) names.push_back(p->profileName.value_or("<null>"));
        EXPECT_EQ(names, c.expectNames);
        // Stops the test here, as the next line reads through the pointer.
        ASSERT_NE(ProfileManager::profile, nullptr);
        EXPECT_EQ(ProfileManager::profile->profileName, c.expectCurrent);
        // No expected text means that the start must log nothing at all, not just nothing about
        // damage.
        if (*c.expectLog) {
            EXPECT_EQ(log.Count(c.expectLog), 1) << ::testing::PrintToString(log.lines);
        } else {
            EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
        }
        // Damaged files are moved aside, never left where a save would overwrite them.
        for (size_t i = 0; i < c.files.size(); ++i) {
            if (std::string(c.files[i]) != "!") continue;
            const std::string file = ProfileManager::ProfileFile(static_cast<int>(i) + 1);
            // The old path must be free, because the next save may give that number to another
            // player.
            EXPECT_FALSE(storage.Exists(file));
            EXPECT_EQ(storage.ReadText(file + ".damaged-1"), "not a profile at all");
        }
        // The save renumbers the players: in the second case Cleo now goes to profile2.dat, where
        // the unreadable file was. The copies set aside must come through this unchanged.
        m.Save();
        for (size_t i = 0; i < c.files.size(); ++i) {
            if (std::string(c.files[i]) != "!") continue;
            EXPECT_EQ(storage.ReadText(ProfileManager::ProfileFile(static_cast<int>(i) + 1) +
                                       ".damaged-1"),
                      "not a profile at all");
        }
    }
}

// A player is never replaced by a new one while its file exists: a list that is missing,
// unreadable or gives no players is rebuilt from the profile files, player 1 current, with
// one log line; the next save writes the list again and leaves every player as it was.
TEST_F(Players, PlayersAreKeptWhenTheirListIsLost) {
    struct Case {
        const char* what;
        const char* list;  // nullptr: no list; "/": a folder in its place
        std::vector<const char*> files;
        const char* expectLog;
        std::vector<std::string> expectNames;
    };
    // In "1, 0" the index is dropped along with the count, so Anna is current and not Ben. The
    // last case shows that the search does not stop at a gap: profile2.dat is missing and Cleo is
    // still found in profile3.dat.
    const Case cases[] = {
        {"the list is missing",
         nullptr,
         {"Anna", "Ben"},
         "currprofile.txt is missing",
         {"Anna", "Ben"}},
        {"the list gives no players",
         "1\n0\n",
         {"Anna", "Ben"},
         "lists no players",
         {"Anna", "Ben"}},
        {"the list gives no players, one file", "0\n0\n", {"Anna"}, "lists no players", {"Anna"}},
        {"a folder stands in the list's place",
         "/",
         {"Anna", "Ben"},
         "cannot be read",
         {"Anna", "Ben"}},
        {"the list is missing and a file is missing",
         nullptr,
         {"Anna", "", "Cleo"},
         "currprofile.txt is missing",
         {"Anna", "Cleo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        Storage storage(dir.path);
        // A folder exists at the path but cannot be read as a file, so it gives a different log
        // line from a missing list.
        if (c.list && std::string(c.list) == "/")
            std::filesystem::create_directories(dir.path / "currprofile.txt");
        else if (c.list)
            storage.WriteText("/currprofile.txt", c.list);
        for (size_t i = 0; i < c.files.size(); ++i) {
            if (!*c.files[i]) continue;
            Profile p = Named(c.files[i]);
            // The amount marks the stored players. A new player put in their place under the same
            // name would not have it, which the check at the end would show.
            p.cash = 100 + static_cast<int>(i);
            storage.Write(ProfileManager::ProfileFile(static_cast<int>(i) + 1), serial::Encode(p));
        }
        manager.reset();
        log.lines.clear();
        {
            // This manager lives in a block of its own, so it is gone before the files are read
            // back.
            ProfileManager m(storage);
            m.Awake();
            m.Start("Player");
            std::vector<std::string> names;
            for (auto& p : m.profiles) names.push_back(p->profileName.value_or("<null>"));
            EXPECT_EQ(names, c.expectNames);
            EXPECT_EQ(m.GetCurrProfileIndex(), 0);
            EXPECT_EQ(log.Count(c.expectLog), 1) << ::testing::PrintToString(log.lines);
            // Players read from files must not count as the untouched first one, or choosing a
            // language would rename Anna.
            EXPECT_FALSE(m.isFirstPlayerUntouched());
            // Also succeeds where a folder stood in the list's place, so the folder must be out of
            // the way by now.
            ASSERT_TRUE(m.Save());
        }
        // The new count is the number of players found, not the highest file number: Anna and Cleo
        // from files 1 and 3 give 2.
        EXPECT_EQ(storage.ReadText("/currprofile.txt"),
                  "0\n" + std::to_string(c.expectNames.size()) + "\n");
        for (size_t i = 0; i < c.expectNames.size(); ++i) {
            Profile p;
            // The players are renumbered without gaps, so Cleo is now read from profile2.dat.
            ASSERT_TRUE(serial::Decode(
                *storage.Read(ProfileManager::ProfileFile(static_cast<int>(i) + 1)), p));
            EXPECT_EQ(p.profileName, c.expectNames[i]);
            EXPECT_GE(p.cash, 100);
        }
    }
}

// A first run killed between the rename of the profile and that of the list: the next run
// plays on with that player, and its progress.
TEST_F(Players, AKillBetweenTheTwoRenamesOfTheFirstSaveKeepsThePlayer) {
    manager->Start("Anna");
    ProfileManager::profile->cash = 321;
    // The hook returns false to make a step fail. Only the rename of the list fails, so the
    // profile is already in place, just as after a kill at that moment.
    folder.storage.SetFaultHook([](Storage::WriteStep step, const std::string& file) {
        return !(file == "/currprofile.txt" && step == Storage::WriteStep::RENAME);
    });
    // The save as a whole counts as failed although the profile was written, because the list did
    // not follow.
    EXPECT_FALSE(manager->Save());
    // Taken away before the restart, so that the save at the end can write the list.
    folder.storage.SetFaultHook(nullptr);
    EXPECT_TRUE(folder.Has("/profile1.dat"));
    EXPECT_FALSE(folder.Has("/currprofile.txt"));
    // Restart() passes "Player" as the base name. Anna coming back shows that her file was used
    // and no new player was made over it.
    Restart();
    EXPECT_EQ(Names(), std::vector<std::string>{"Anna"});
    EXPECT_EQ(ProfileManager::profile->cash, 321);
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(folder.ProfileIn("/profile1.dat")->cash, 321);
}

// A folder where a profile file should be is a damaged file: set aside, the others play.
TEST_F(Players, AFolderInAProfilesPlaceIsSetAside) {
    std::filesystem::create_directories(folder.dir.path / "profile1.dat");
    folder.WriteProfile(2, Named("Ben"));
    // Two players with the second current, so the current one is still readable when the first is
    // set aside.
    folder.WriteRaw("/currprofile.txt", "1\n2\n");
    Restart();
    EXPECT_EQ(Names(), std::vector<std::string>{"Ben"});
    EXPECT_EQ(log.Count("/profile1.dat is unreadable"), 1) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(std::filesystem::is_directory(folder.dir.path / "profile1.dat.damaged-1"));
    ASSERT_TRUE(manager->Save());
    // Ben is the only player now and moves to number 1. That write works because the folder no
    // longer stands there.
    EXPECT_EQ(folder.ProfileIn("/profile1.dat")->profileName, "Ben");
}

// The first player, made before anyone chose a language, follows the language until it is
// saved or renamed; a player who already exists never does.
TEST_F(Players, TheUntouchedFirstPlayerFollowsTheBaseName) {
    manager->Start("Player");
    // Untouched means made by Start(), not yet saved and still carrying the base name.
    EXPECT_TRUE(manager->isFirstPlayerUntouched());
    manager->SetBaseName("Spieler");
    EXPECT_EQ(CurrentName(), "Spieler");
    manager->SetBaseName("Gracz");
    EXPECT_EQ(CurrentName(), "Gracz");
    // Renamed by the player: it keeps the name.
    ProfileManager::profile->profileName = "Ola";
    // The name was changed straight in the profile, without telling the manager, so SetBaseName()
    // has to see that it differs from the base name and leave it alone.
    manager->SetBaseName("Joueur");
    EXPECT_EQ(CurrentName(), "Ola");
    // Saved under the base name: it keeps that one too.
    ProfileManager::profile->profileName = "Joueur";
    // The name equals the base name again, so the name alone could not tell this player from an
    // untouched one. The save is what ends the following.
    ASSERT_TRUE(manager->Save());
    EXPECT_FALSE(manager->isFirstPlayerUntouched());
    manager->SetBaseName("Jugador");
    EXPECT_EQ(CurrentName(), "Joueur");
    // A player read from its file is never renamed.
    Restart();
    // The player now comes from a file, and the new manager must treat it as chosen, even though
    // its name was once a base name.
    manager->SetBaseName("Spieler");
    EXPECT_EQ(CurrentName(), "Joueur");
}

TEST_F(Players, SaveDuringAMainGameWritesTheTableBackFirst) {
    manager->Start("Anna");
    manager->AddNewProfile("Ben");
    Profile& ben = *ProfileManager::profile;
    // The level and the wild card are old values that the hooks below must replace before the
    // profile is written.
    ben.standardLevel = std::make_shared<Level>();
    ben.wildCards = {1};
    // The count goes into the level at each rebuild, so the number in the file tells which rebuild
    // it was written after.
    int rebuilds = 0;
    // The hooks are shared by the whole process, so the earlier ones are kept and put back after
    // the save.
    ProfileHooks saved = ProfileHooks::Shared();
    ProfileHooks::Shared().rebuildLevel = [&](Level& l) { l.cardsPlayed = ++rebuilds; };
    ProfileHooks::Shared().heldWildCards = [] { return std::optional<std::vector<int>>({9, 13}); };
    // Switches the save to writing the running game back. It is cleared right after the save, or
    // later tests would seem to have a game running.
    ProfileManager::isMainGameRunning = [] { return true; };
    ASSERT_TRUE(manager->Save());
    ProfileManager::isMainGameRunning = nullptr;
    ProfileHooks::Shared() = saved;
    // The number of rebuilds in a save is left open; at least one has to happen.
    EXPECT_GE(rebuilds, 1);
    const auto written = folder.ProfileIn("/profile2.dat");
    ASSERT_TRUE(written && written->standardLevel);
    // Equal to the final count, so no rebuild came after the profile was written.
    EXPECT_EQ(written->standardLevel->cardsPlayed, rebuilds);
    // The cards held in the game, 9 and 13, replace the profile's old 1.
    EXPECT_EQ(written->wildCards.items(), (std::vector<int>{9, 13}));
    // Anna is not playing, so the write-back must not give her a level.
    EXPECT_TRUE(folder.ProfileIn("/profile1.dat")->standardLevel == nullptr);
}

TEST_F(Players, ASecondManagerStaysOutOfTheWay) {
    manager->Start("Anna");
    ProfileManager second(folder.storage);
    // The fixture's manager has already run Awake() and holds the instance. The second one is told
    // so by the false result and changes nothing, and the instance still points to the first.
    EXPECT_FALSE(second.Awake());
    EXPECT_EQ(ProfileManager::instance, manager.get());
}

}  // namespace
}  // namespace ks
