// The global object in a headless run: settings on disk, screen changes behind the fade,
// play time, saving on the way out, the quit question, full screen and the cursor.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "map/records/map_levels_data_container.h"
#include "profile/constants.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile_test_util.h"
#include "sound/sound_manager.h"
#include "texts/text_manager.h"
#include "ui/info_pop_up.h"
#include "ui/scene_fader.h"
#include "ui/ui_container.h"

namespace ks {
namespace {

// Runs the global object in an engine over a headless backend and a temporary save folder, then
// checks its fields, the files and the screen. The Run fixture builds the engine only when a test
// calls Start(), so a test can first put settings or map data on disk and call Start() again for a
// second run over the same folder. The scene registry, the Constants flags and dontSaveThisTime
// are shared by the whole process, so the fixture puts them back when a test ends. Backend events
// and screen changes take effect in later frames, so tests step the engine before they look.
class RecordingBackend : public HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    // The count shows whether an unchanged cursor is set again, which the stored image alone could
    // not tell.
    int cursorCalls = 0;
    ImageRef cursor;
    Vec2 hotSpot;
    // Keeps the last call's values and does not pass them to the base class. An empty image means
    // that the platform's own cursor is back.
    void SetCursorImage(const ImageRef& image, Vec2 spot) override {
        ++cursorCalls;
        cursor = image;
        hotSpot = spot;
    }
};

// A screen with a container and the shared confirmation pop-up, like every real screen.
void PlainScreen(Scene& scene) {
    // The save failure message and the quit question are read from InfoPopUp::instance, so the
    // screen has to bring its own pop-up.
    Node& canvas = scene.root().AddChild("Canvas");
    UIContainer& c = canvas.Add<UIContainer>();
    InfoPopUp::Create(canvas, c);
}

struct Run : ::testing::Test {
    test::TempDir saves;
    // Start() reads this folder, so a test can point it elsewhere beforehand, as the map data test
    // does.
    std::filesystem::path data = KS_BUILD_DATA_DIR;
    // Declared before the engine, which is built on it, so that it is destroyed after the engine.
    RecordingBackend backend{1920, 1080};
    // Empty until Start() runs; storage(), Frames() and UntilClear() need it to be set.
    std::unique_ptr<Engine> engine;
    test::LogCapture log;

    Run() {
        // Scenes left by an earlier test in this process would otherwise still be registered.
        SceneRegistry::Shared().Clear();
        // The three names share one plain screen, since the tests tell screens apart by name.
        for (const char* name : {"TitleScreen", "MapScreen", "CastleScreen"})
            SceneRegistry::Shared().Register(name, &PlainScreen);
    }
    ~Run() override {
        // The engine goes first, while the registry and the shared flags still hold the values it
        // ran with.
        engine.reset();
        SceneRegistry::Shared().Clear();
        GlobalObject::dontSaveThisTime = false;
        Constants::isCE = false;
        Constants::isCheatsOn = false;
    }
    Storage& storage() { return engine->storage(); }
    // The new engine is built before the assignment destroys the old one, so a test that starts
    // twice calls engine.reset() in between to keep the two runs from overlapping.
    GlobalObject& Start(GlobalObject::StartOptions options = {}) {
        engine = std::make_unique<Engine>(backend, Resources(data), Storage(saves.path));
        return GlobalObject::Create(engine->persistent(), options);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Runs until the dark layer has cleared.
    void UntilClear() {
        // The limit of 400 frames turns a fade that never ends into a failure instead of a hang.
        // The assertion leaves this helper but not the calling test.
        for (int i = 0; i < 400 && SceneFader::isFading(); ++i) engine->Step();
        ASSERT_FALSE(SceneFader::isFading());
    }
    // Reads through a fresh Storage, so the result is what is on disk and not what the running
    // game holds. A missing file and one that does not decode both give nullopt.
    std::optional<SettingsSave> SavedSettings() {
        auto bytes = Storage(saves.path).Read("/settings.dat");
        SettingsSave s;
        if (!bytes || !serial::Decode(*bytes, s)) return std::nullopt;
        return s;
    }
    // Has an effect on a run only when called before Start(), which reads the settings.
    void WriteSettings(const SettingsSave& s) {
        Storage(saves.path).Write("/settings.dat", serial::Encode(s));
    }
};

TEST_F(Run, TheFirstStartWritesNewSettingsAndLogsTheMusicVolume) {
    GlobalObject& g = Start();
    // No SaveAll() has run yet, so creating the global object must have written this file itself.
    const auto saved = SavedSettings();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(serial::DeepEqual(*saved, SettingsSave{}));
    EXPECT_EQ(log.Count("settings: 0.5"), 1);
    EXPECT_FLOAT_EQ(g.musicVolume, 0.5f);
    EXPECT_TRUE(g.isTutorial);
    EXPECT_EQ(GlobalObject::instance, &g);
    EXPECT_EQ(&GlobalObject::Create(engine->persistent()), &g) << "a second one is the first";
}

TEST_F(Run, SavedSettingsAreReadAtStart) {
    SettingsSave s;
    // The default volume is 0.5 and isTutorial is true by default, so 0.2 and false can only come
    // from the file.
    s.musicVolume = 0.2f;
    s.soundVolume = 0.9f;
    s.isTutorial = false;
    s.isBonusSolitaireTimerOn = false;
    s.isCustomCursor = true;
    s.langPrefix = "de";
    WriteSettings(s);
    GlobalObject& g = Start();
    EXPECT_FLOAT_EQ(g.musicVolume, 0.2f);
    EXPECT_FLOAT_EQ(g.soundVolume, 0.9f);
    EXPECT_FALSE(g.isTutorial);
    EXPECT_FALSE(g.isBonusSolitaireTimer);
    EXPECT_EQ(g.langPrefix, "de");
    EXPECT_EQ(TextManager::GetText("Cancel"), "Abbrechen") << "the saved language's texts";
    EXPECT_FLOAT_EQ(g.volumes().soundVolume(), 0.9f);
    // The saved switch is on, so the cursor is set once during the start, without a call to
    // SetCustomCursor().
    EXPECT_EQ(backend.cursorCalls, 1);
    EXPECT_TRUE(backend.cursor);
    EXPECT_EQ(backend.hotSpot.x, 2.f);
}

TEST_F(Run, UnreadableSettingsGiveNewOnesAndTheFileIsKeptAside) {
    Storage(saves.path).WriteText("/settings.dat", "garbage");
    GlobalObject& g = Start();
    EXPECT_FLOAT_EQ(g.musicVolume, 0.5f);
    EXPECT_EQ(log.Count("is unreadable"), 1);
    // The old bytes move to a numbered side file, so writing new settings under the old name does
    // not destroy them.
    EXPECT_EQ(Storage(saves.path).ReadText("/settings.dat.damaged-1"), "garbage");
    EXPECT_TRUE(SavedSettings()) << "a readable file replaces it";
}

// A folder in the settings file's place is a damaged file: no abort, new settings, the folder
// set aside and a readable file written.
TEST_F(Run, AFolderInTheSettingsPlaceGivesNewSettings) {
    // The inner folder makes the outer one non-empty. Finding it under the new name below proves
    // that the whole tree was moved and nothing in it deleted.
    std::filesystem::create_directories(saves.path / "settings.dat" / "inside");
    GlobalObject& g = Start();
    EXPECT_FLOAT_EQ(g.musicVolume, 0.5f);
    EXPECT_EQ(log.Count("is unreadable"), 1) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(std::filesystem::is_directory(saves.path / "settings.dat.damaged-1" / "inside"));
    EXPECT_TRUE(SavedSettings());
    // Setting the folder aside frees the path, so the write succeeds and there is no save failure
    // to tell.
    EXPECT_FALSE(g.isSaveFailureTold());
}

// A save that fails is told once per run, with the reason and the folder, as soon as the
// screen can show it; the game goes on, and the next save tries again.
TEST_F(Run, AFailedSaveIsToldOnceWithItsReasonAndFolder) {
    // The language is fixed because the words looked for in the pop-up below are English.
    SettingsSave english;
    english.langPrefix = "en";
    WriteSettings(english);
    GlobalObject& g = Start();
    ProfileManager players(storage());
    players.Awake();
    players.Start("Anna");
    engine->LoadScene("TitleScreen");
    UntilClear();
    const auto blocker = saves.path / "profile1.dat" / "in the way";
    // A file cannot be renamed onto a folder, so the write of the first player's profile fails
    // until this is removed.
    std::filesystem::create_directories(blocker);

    g.SaveAll();
    // SaveAll() itself does not wait for the pop-up; the message is looked for after the next
    // frames.
    Frames(2);
    InfoPopUp* pop = InfoPopUp::instance;
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(pop->isShowed());
    const std::string text = pop->text->text()->text;
    EXPECT_NE(text.find("Your progress could not be saved"), std::string::npos) << text;
    EXPECT_NE(text.find("a folder stands where a save file should be"), std::string::npos) << text;
    EXPECT_NE(text.find(saves.path.string()), std::string::npos) << text;
    EXPECT_TRUE(g.isSaveFailureTold());
    // These frames let the pop-up finish opening before OK is clicked, and the next 70 let it
    // close.
    Frames(70);
    pop->ClickOK();
    Frames(70);
    EXPECT_FALSE(pop->isShowed());

    // Once per run: the next failure is only logged.
    log.lines.clear();
    g.SaveAll();
    Frames(3);
    EXPECT_FALSE(pop->isShowed());
    EXPECT_EQ(log.Count("cannot write"), 1) << ::testing::PrintToString(log.lines);
    // Two saves have failed by now, and neither may leave its temporary file in the folder.
    for (const auto& e : std::filesystem::directory_iterator(saves.path))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // Out of the way again, the next save lands.
    std::filesystem::remove_all(saves.path / "profile1.dat");
    // A changed value shows that the retry writes the player's present state and not what the
    // failed saves tried to write.
    ProfileManager::profile->cash = 44;
    g.SaveAll();
    Profile saved;
    ASSERT_TRUE(serial::Decode(*Storage(saves.path).Read("/profile1.dat"), saved));
    EXPECT_EQ(saved.cash, 44);
}

// Each reason of a failed write has its own words, in the current language.
TEST_F(Run, EachReasonOfAFailedSaveIsNamed) {
    // Polish makes sure that the reasons come from the text table of the chosen language and are
    // not fixed English words.
    SettingsSave polish;
    polish.langPrefix = "pl";
    WriteSettings(polish);
    Start();
    // A read-only folder and a read-only file system share one text. An error of 0 means that the
    // system gave no reason, which is told as an interrupted save.
    const std::pair<int, const char*> cases[] = {
        {EACCES, "SaveFailedReadOnly"},  {EROFS, "SaveFailedReadOnly"},
        {ENOSPC, "SaveFailedDiskFull"},  {EISDIR, "SaveFailedFolderInTheWay"},
        {ENOTDIR, "SaveFailedNoFolder"}, {0, "SaveFailedInterrupted"},
    };
    for (const auto& [error, key] : cases) {
        const std::string text = GlobalObject::SaveFailureText({"/profile1.dat", error}, "/data");
        EXPECT_NE(text.find(TextManager::GetText(key)), std::string::npos) << key << ": " << text;
        EXPECT_NE(text.find("/data"), std::string::npos) << text;
        // A brace left in the text would be a placeholder that was not filled in.
        EXPECT_EQ(text.find("{"), std::string::npos) << text;
        EXPECT_EQ(text.find(TextManager::kNoTag), std::string::npos) << text;
    }
    // EIO has no text of its own, so the system's description of the error is shown instead.
    const std::string other = GlobalObject::SaveFailureText({"/profile1.dat", EIO}, "/data");
    EXPECT_NE(other.find(std::strerror(EIO)), std::string::npos) << other;
}

TEST_F(Run, SlidersChangeTheSettingsAtOnceAndTheFileWithTheNextSaveAll) {
    GlobalObject& g = Start();
    g.SetMusicVolume(0.8f);
    // The setter changes the running game only; the file still holds the 0.5 written at the start.
    EXPECT_FLOAT_EQ(SavedSettings()->musicVolume, 0.5f);
    // With the flag set, SaveAll() leaves the file alone but the volume stays changed in memory,
    // so the next permitted save still writes 0.8.
    GlobalObject::dontSaveThisTime = true;
    g.SaveAll();
    EXPECT_FLOAT_EQ(SavedSettings()->musicVolume, 0.5f) << "saving is switched off";
    GlobalObject::dontSaveThisTime = false;
    g.SaveAll();
    EXPECT_FLOAT_EQ(SavedSettings()->musicVolume, 0.8f);
}

TEST_F(Run, TheLaterOfTwoRequestsInOneFrameWinsAndRequestsDuringAFadeAreDropped) {
    GlobalObject& g = Start();
    engine->LoadScene("TitleScreen");
    UntilClear();
    // Both requests come before a frame has run. Requests are refused once the fade has begun, so
    // the second can still replace the first.
    g.ChangeScene("MapScreen");
    g.ChangeScene("CastleScreen");  // the opacity has not moved yet
    Frames(1);
    EXPECT_TRUE(GlobalObject::isFading());
    g.ChangeScene("MapScreen");  // dropped
    // The change happens when the screen is dark. The limit of 120 frames keeps a change that does
    // not come from hanging the test.
    for (int i = 0; i < 120 && engine->scene()->name() == "TitleScreen"; ++i) Frames(1);
    EXPECT_EQ(engine->scene()->name(), "CastleScreen");
    EXPECT_TRUE(GlobalObject::isFading()) << "the new screen clears in its own second";
    g.ChangeScene("MapScreen");  // still dropped while clearing
    UntilClear();
    // A request that was queued instead of dropped would start a new fade after the first one
    // cleared, and these frames give it time to show.
    Frames(90);
    EXPECT_EQ(engine->scene()->name(), "CastleScreen");
}

TEST_F(Run, AnUnknownScreenIsRefusedWithOneLine) {
    GlobalObject& g = Start();
    engine->LoadScene("TitleScreen");
    UntilClear();
    // Lines from the start and the first screen are cleared, so the count below covers the refusal
    // alone.
    log.lines.clear();
    g.ChangeScene("Nowhere");
    // Long enough for a fade and a screen change to show if the request had been accepted by
    // mistake.
    Frames(90);
    EXPECT_EQ(engine->scene()->name(), "TitleScreen");
    EXPECT_FALSE(GlobalObject::isFading());
    EXPECT_EQ(log.Count("Nowhere"), 1);
}

TEST_F(Run, PlayTimeCountsWholeMinutesOfTheCurrentPlayer) {
    Start();
    ProfileManager players(storage());
    players.Awake();
    players.Start("Anna");
    ProfileManager::profile->timePlayedSec = 59.9f;
    // The frame takes 59.9 s to 60.1 s, past the minute. The minute count goes up by one and the
    // seconds restart at 0, so the extra 0.1 s is not carried over; the next frame then gives 0.2.
    backend.SetFrameTime(0.2f);
    Frames(1);
    EXPECT_EQ(ProfileManager::profile->timePlayedMin, 1.f);
    EXPECT_EQ(ProfileManager::profile->timePlayedSec, 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(ProfileManager::profile->timePlayedSec, 0.2f);
}

TEST_F(Run, GoingToTheBackgroundAndQuittingSaveEverything) {
    GlobalObject& g = Start();
    ProfileManager players(storage());
    players.Awake();
    players.Start("Anna");
    Storage files(saves.path);
    // Starting the players writes nothing, so the file found after the background event comes from
    // that event.
    EXPECT_FALSE(files.Exists("/profile1.dat"));
    g.SetSoundVolume(0.3f);
    backend.SendBackground(true);
    // The event is handled in the next frame and saves both the settings and the players.
    Frames(1);
    EXPECT_TRUE(files.Exists("/profile1.dat"));
    EXPECT_FLOAT_EQ(SavedSettings()->soundVolume, 0.3f);

    // Changed after the background save, so 12 can reach the file only through the save on
    // quitting.
    ProfileManager::profile->cash = 12;
    engine->Quit();
    Frames(1);
    Profile p;
    ASSERT_TRUE(serial::Decode(*files.Read("/profile1.dat"), p));
    EXPECT_EQ(p.cash, 12);
    // The first line is the index of the current player, counted from 0, and the second is the
    // number of players.
    EXPECT_EQ(files.ReadText("/currprofile.txt"), "0\n1\n");
}

TEST_F(Run, QuittingAsksOnceAndOKQuits) {
    Start();
    engine->LoadScene("TitleScreen");
    UntilClear();
    // The request does not end the run: it is answered with the question, and the engine goes on
    // until OK is clicked.
    backend.AskToQuit();
    Frames(1);
    EXPECT_FALSE(engine->isQuitting());
    InfoPopUp* info = InfoPopUp::instance;
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isShowed());
    EXPECT_EQ(info->text->text()->text, TextManager::GetText("SureToLeave"));
    // The pop-up takes clicks only once it is fully open, which isWorking() confirms.
    Frames(80);
    ASSERT_TRUE(info->isWorking());
    info->ClickOK();
    EXPECT_TRUE(QuitPreventer::isQuitAllowed);
    EXPECT_TRUE(engine->isQuitting());
    EXPECT_TRUE(QuitPreventer::WantsToQuit()) << "no second question";
}

TEST_F(Run, FullScreenFollowsTheSettingTheCommandLineAndTheWindowKey) {
    SettingsSave s;
    s.isFullscreen = true;
    WriteSettings(s);
    {
        GlobalObject& g = Start();
        EXPECT_TRUE(backend.isFullscreen());
        // This goes past the global object, which learns of it by comparing with the backend in
        // the next frame and takes over the new state.
        backend.SetFullscreen(false);  // as the window's own key does
        Frames(1);
        EXPECT_FALSE(g.isFullscreen);
        g.SetFullscreen(true);
        EXPECT_TRUE(backend.isFullscreen());
        // The setter reached the backend at once; this frame checks that following the window does
        // not undo it.
        Frames(1);
        EXPECT_TRUE(g.isFullscreen);
    }
    engine.reset();
    // The settings file was written with full screen on, and the first run ended that way, so only
    // this option can make the second run start in a window.
    GlobalObject::StartOptions windowed;
    windowed.fullscreen = false;
    GlobalObject& g = Start(windowed);
    EXPECT_FALSE(backend.isFullscreen());
    EXPECT_FALSE(g.isFullscreen);
}

TEST_F(Run, TheCursorFollowsItsSwitch) {
    GlobalObject& g = Start();
    EXPECT_EQ(backend.cursorCalls, 0) << "the platform cursor is already showing";
    g.SetCustomCursor(true);
    EXPECT_EQ(backend.cursorCalls, 1);
    EXPECT_TRUE(backend.cursor);
    // The cursor is set when the switch changes, not once per frame, so the count must stay at 1.
    Frames(3);
    EXPECT_EQ(backend.cursorCalls, 1);
    g.SetCustomCursor(false);
    EXPECT_EQ(backend.cursorCalls, 2);
    EXPECT_FALSE(backend.cursor);
}

TEST_F(Run, FocusLossPausesTheMusic) {
    Start();
    SoundManager sound(engine->audio());
    sound.SetVolumes(&GlobalObject::instance->volumes());
    sound.PlayMusic(sound.titleMusic);
    Frames(2);
    // The manager has several channels, and actMusicChannel is the index of the one now playing.
    MusicChannel& channel = sound.musicChannels[static_cast<size_t>(sound.actMusicChannel)];
    ASSERT_TRUE(channel.source->isPlaying());
    backend.SendFocus(false);
    Frames(1);
    // Paused and not stopped, so the same source can play on when the focus returns.
    EXPECT_TRUE(channel.source->isPaused());
    backend.SendFocus(true);
    Frames(1);
    EXPECT_TRUE(channel.source->isPlaying());
}

TEST_F(Run, MapDataIsTurnedAndRenumberedAndMissingDataReadsAsNoEmeralds) {
    test::TempDir own;
    // Encodes the levels as a map data file holds them. In each entry the second number is y, the
    // third the level's id and the fourth its emeralds.
    auto container = [](std::vector<MapLevelData> levels) {
        MapLevelsDataContainer c;
        for (auto& l : levels) c.levels.push_back(std::make_shared<MapLevelData>(l));
        return serial::Encode(c);
    };
    std::filesystem::create_directories(own.path / "CE");
    Storage files(own.path);
    files.Write("/MapLevelsStandard.bytes", container({{10, 80, 1, 2}, {20, 1000, 2, 5}}));
    // Both entries carry the id 7 on purpose: the loaded ids follow the position in the list, 201
    // and 202, whatever the file says.
    files.Write("/CE/MapLevels.bytes", container({{0, 0, 7, 3}, {0, 0, 7, 4}}));
    data = own.path;
    // Has to be set before Start(), which loads the map data, or the second list would not be
    // expected.
    Constants::isCE = true;
    GlobalObject& g = Start();
    ASSERT_EQ(g.levelData_Standard.size(), 2u);
    // Each y is measured from the other edge of a height of 1080: 80 becomes 1000, and 1000
    // becomes 80.
    EXPECT_EQ(g.levelData_Standard[0].y, 1000);
    EXPECT_EQ(g.levelData_Standard[1].y, 80);
    ASSERT_EQ(g.levelData_Collectors.size(), 2u);
    EXPECT_EQ(g.levelData_Collectors[0].levelId, 201);
    EXPECT_EQ(g.levelData_Collectors[1].levelId, 202);
    struct Case {
        ProfileFlow flow;
        int level, emeralds;
    };
    // Levels 0 and 3 lie outside the two standard ones and give 0. Collectors levels are looked up
    // by their new ids, so 202 gives 4 while 2 gives 0. A flow value outside the known ones also
    // gives 0.
    const Case cases[] = {{ProfileFlow::STANDARD, 1, 2},      {ProfileFlow::STANDARD, 2, 5},
                          {ProfileFlow::STANDARD, 3, 0},      {ProfileFlow::STANDARD, 0, 0},
                          {ProfileFlow::COLLECTORS, 202, 4},  {ProfileFlow::COLLECTORS, 2, 0},
                          {static_cast<ProfileFlow>(5), 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(g.GetLevelEmeralds(c.flow, c.level), c.emeralds) << c.level;
    ProfileLevel won;
    won.level = 2;
    won.emeraldsLeft.push_back(std::make_shared<ProfileRes>());
    // The map gives level 2 five emeralds and one is still left on it, so 5 - 1 = 4 were
    // collected.
    EXPECT_EQ(Profile::EmeraldsCollected(won), 4);

    engine.reset();
    Constants::isCE = false;
    // The save folder holds no map files, so the lists stay empty, lookups give 0 and the start
    // goes on with one log line.
    data = saves.path;  // no map data at all
    log.lines.clear();
    GlobalObject& bare = Start();
    EXPECT_TRUE(bare.levelData_Standard.empty());
    EXPECT_EQ(bare.GetLevelEmeralds(ProfileFlow::STANDARD, 1), 0);
    EXPECT_EQ(log.Count("map data: MapLevelsStandard is missing"), 1);
}

TEST(DebugCode, MatchesTrimmedAndInAnyCase) {
    struct Case {
        const char* name;
        bool matches;
    };
    // Blanks and tabs around the code are dropped and case is ignored. A blank inside, a letter
    // too few or one too many does not match.
    const Case cases[] = {{"W5T2N9MB", true}, {" w5t2n9mb", true},  {"w5T2n9Mb \t", true},
                          {"W5T2N9M", false}, {"W5T2N9MBX", false}, {"W5T 2N9MB", false},
                          {"", false}};
    for (const Case& c : cases) EXPECT_EQ(GlobalObject::isDebugCode(c.name), c.matches) << c.name;
    // The flag belongs to the whole process and this test has no fixture, so it is cleared before
    // and after.
    Constants::isCheatsOn = false;
    GlobalObject::SwitchOnDebugMode();
    EXPECT_TRUE(Constants::isCheatsOn);
    Constants::isCheatsOn = false;
}

}  // namespace
}  // namespace ks
