// Recorded games: the games under replays/ play again to the result they recorded, and a
// recording that no longer fits the game is refused at its frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/random.h"
#include "engine_test_util.h"
#include "features/awards_manager.h"
#include "maingame/game_recording.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_screen.h"
#include "profile/constants.h"

namespace fs = std::filesystem;

namespace ks::test {
namespace {

// Opened in binary so the parser gets the line ends exactly as written. A file that cannot be
// opened yields an empty string, which ParseRecording reports as "empty recording".
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays a level headless as the app's bot run does: the bot, or the replay of `recording`.
// With `record`, the run's actions are written there.
BotResult Play(const RecordingHeader& what, const Recording* recording,
               const std::string& record = "") {
    // Each call gets its own engine, so a recorded run and its replay within one test do not share
    // a scene. The state outside the engine (isCE, the shared random generator, the profile
    // override) is set by hand below.
    HeadlessEngine h;
    MainGameScreen::Register();
    AwardsManager::Install();  // awards earned in play open over the board, as in the game
    Constants::isCE = what.collectorsEdition;
    // Seeded before the profile is made and the scene is loaded, so any draw those steps take from
    // the shared generator repeats from run to run.
    Random::Shared().Seed(what.seed);
    MainGameBot::Options o;
    o.level = what.level;
    o.mode = static_cast<ProfileGameMode>(what.mode);
    o.seed = what.seed;
    o.powerUps = what.powerUps;
    o.wildCards = what.wildCards;
    o.replay = recording;
    Profile p = MainGameBot::MakeProfile(o);
    // The override gets the address of a local, so it is set before the scene loads and taken back
    // before this function returns.
    MainGameProfile::SetOverride(&p);
    std::unique_ptr<GameRecorder> recorder;
    // The recorder is made before the bot and the scene, so it exists from the first frame.
    // Without a path it stays null and the run leaves no file.
    if (!record.empty()) recorder = std::make_unique<GameRecorder>(record, what);
    MainGameBot& bot = h.engine.persistent().AddChild("Bot").Add<MainGameBot>(h.backend, o);
    h.engine.LoadScene("MainGame");
    // The ten extra steps let the bot reach its own maxFrames limit and report that itself. The
    // loop's bound is only the backstop for a bot that never becomes done.
    for (uint64_t i = 0; i < o.maxFrames + 10 && !bot.isDone(); ++i) h.engine.Step();
    BotResult r = bot.result();
    if (!bot.isDone()) r.error = "the run did not end";
    // Written after the error above is settled, so the file's result line and the returned result
    // are the same JSON.
    if (recorder) recorder->WriteResult(r.ToJson());
    MainGameProfile::SetOverride(nullptr);
    Constants::isCE = false;
    return r;
}

// A text that does not parse fails the test without stopping it. The caller then gets an empty
// Recording, and its own ASSERTs on the result or the actions end the test.
Recording Parse(const std::string& text) {
    std::string error;
    auto r = ParseRecording(text, error);
    EXPECT_TRUE(r) << error;
    return r ? *r : Recording{};
}

TEST(Replays, EveryRecordedGamePlaysToItsRecordedResult) {
    const fs::path dir = fs::path(KS_SOURCE_DIR) / "tests/maingame/replays";
    int played = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        // Other files may lie in the folder; only .jsonl files are taken as recordings.
        if (e.path().extension() != ".jsonl") continue;
        const Recording r = Parse(ReadFile(e.path()));
        // ParseRecording accepts a recording without a result line or actions, so both are
        // required here. Otherwise there would be nothing to compare or to replay.
        ASSERT_FALSE(r.result.empty()) << e.path() << " has no result line";
        ASSERT_FALSE(r.actions.empty()) << e.path();
        // The two results are compared as JSON text, so a change in the order of keys or the
        // format of numbers fails here too, and the recorded games would have to be recorded
        // again.
        EXPECT_EQ(Play(r.header, &r).ToJson(), r.result) << e.path().filename();
        ++played;
    }
    // Keeps the test from passing on an empty folder, where the loop would compare nothing.
    EXPECT_GE(played, 4);
}

TEST(Replays, ARecordingOfTheBotReplaysToTheSameLine) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // file.
    const fs::path file =
        fs::temp_directory_path() / ("ks-replay-test-" + std::to_string(::getpid()) + ".jsonl");
    // In order: level 44, mode 0, seed 12345, not the collector's edition, no power-ups and no
    // wild cards.
    const RecordingHeader what{44, 0, 12345, false, {}, {}};
    // With no recording given the bot chooses the moves itself, and the recorder writes them to
    // the file.
    const BotResult played = Play(what, nullptr, file.string());
    ASSERT_TRUE(played.error.empty()) << played.ToJson();
    const Recording r = Parse(ReadFile(file));
    EXPECT_EQ(r.result, played.ToJson());
    EXPECT_EQ(r.header.seed, 12345u);
    // Replayed from the header read back, not from `what`, so a header field lost in the file
    // would show up as a different game.
    EXPECT_EQ(Play(r.header, &r).ToJson(), played.ToJson());
    fs::remove(file);
}

TEST(Replays, AnActionThatNoLongerFitsIsRefusedWithItsFrame) {
    const fs::path dir = fs::path(KS_SOURCE_DIR) / "tests/maingame/replays";
    Recording r = Parse(ReadFile(dir / "level150-normal-seed7.jsonl"));
    // At least six actions, so the one edited at index 4 is not the last. A run that ends at its
    // frame has then stopped early and not just run out of actions.
    ASSERT_GT(r.actions.size(), 5u);
    // Hand-edited: the fifth action presses a card the board does not have.
    RecordedAction& edited = r.actions[4];
    // The expected message names PressCard and its card, so the recording must keep a card press
    // as its fifth action.
    ASSERT_EQ(edited.action.kind, PlayerActionKind::PRESS_CARD);
    edited.action.card = 99;
    const BotResult b = Play(r.header, &r);
    EXPECT_EQ(b.error, "frame " + std::to_string(edited.frame) + ": PressCard card 99 was refused");
    EXPECT_FALSE(b.finished);
    EXPECT_EQ(b.frames, edited.frame) << "the replay stops where it no longer fits";
}

TEST(Replays, MalformedRecordingsAreReportedByLine) {
    const std::string head = R"({"recording": 1, "level": 5, "mode": 0, "seed": 1})";
    struct Case {
        std::string text;
        std::string error;  // empty: it reads
    };
    // The first case must stay first: it is parsed again below and its six actions are checked one
    // by one. The bad values sit just past their limits, such as power-up 29 where 28 is the last
    // and wild card 14 where 13 is.
    const Case cases[] = {
        {head + "\n" + R"({"frame": 90, "action": "PressCard", "card": 3})" + "\n" +
             R"({"frame": 95, "action": "TurnStock"})" + "\n" +
             R"({"frame": 99, "action": "Undo"})" + "\n" +
             R"({"frame": 120, "action": "RemoveSelected"})" + "\n" +
             R"({"frame": 130, "action": "RemoveRandom"})" + "\n" +
             R"({"frame": 140, "action": "Shuffle"})",
         ""},
        {R"({"recording": 1, "level": 5, "mode": 0, "seed": 1, "powerUps": [4, 24]})", ""},
        {R"({"recording": 1, "level": 5, "mode": 0, "seed": 1, "powerUps": [4, 29]})",
         "line 1: powerUps needs catalogue ids from 1 to 28"},
        {R"({"recording": 1, "level": 5, "mode": 0, "seed": 1, "powerUps": 4})",
         "line 1: powerUps needs catalogue ids from 1 to 28"},
        {R"({"recording": 1, "level": 5, "mode": 0, "seed": 1, "wildCards": [14]})",
         "line 1: wildCards needs values from 0 to 13"},
        {"", "empty recording"},
        {R"({"level": 5})", "line 1: not a recording (the first line names level, mode and seed)"},
        {head + "\nnot json", "line 2: not a JSON object"},
        {head + "\n" + R"({"frame": 9, "action": "Fly"})",
         "line 2: an action needs a frame and one of PressCard, TurnStock, Undo, RemoveSelected, "
         "RemoveRandom, Shuffle, PlayWildCard, OpenWildCards, CloseWildCards"},
        {head + "\n" + R"({"frame": 9, "action": "PlayWildCard"})",
         "line 2: PlayWildCard needs the card's index"},
        {head + "\n" + R"({"frame": 9, "action": "PressCard"})",
         "line 2: PressCard needs the card's index"},
        {head + "\n" + R"({"frame": 9, "action": "Undo"})" + "\n" +
             R"({"frame": 8, "action": "Undo"})",
         "line 3: frames go backwards"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto r = ParseRecording(c.text, error);
        EXPECT_EQ(r.has_value(), c.error.empty()) << c.text;
        // For a text that reads, this also checks that the parser left the error empty.
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    const auto ok = ParseRecording(cases[0].text, error);
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->actions.size(), 6u);
    EXPECT_EQ(ok->actions[0].action, PlayerAction::PressCard(3));
    EXPECT_EQ(ok->actions[1].frame, 95u);
    EXPECT_EQ(ok->actions[2].action, PlayerAction::Undo());
    EXPECT_EQ(ok->actions[3].action, PlayerAction::Of(PlayerActionKind::REMOVE_SELECTED));
    EXPECT_EQ(ok->actions[4].action, PlayerAction::Of(PlayerActionKind::REMOVE_RANDOM));
    EXPECT_EQ(ok->actions[5].action, PlayerAction::Of(PlayerActionKind::SHUFFLE));
    // The shop items the player owned go with the header, and come back.
    RecordingHeader h{12, 2, 99, false, {4, 24, 5}, {13, 0, 7}};
    // A header line alone is a complete recording. The lists are deliberately unsorted, so the
    // comparison also shows that their order is kept.
    const auto back = ParseRecording(RecordingHeaderLine(h), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->header.powerUps, h.powerUps);
    EXPECT_EQ(back->header.wildCards, h.wildCards);
    // Empty lists are left out of the line altogether, not written as empty arrays.
    EXPECT_EQ(RecordingHeaderLine({12, 2, 99, false, {}, {}}).find("powerUps"), std::string::npos);
}

}  // namespace
}  // namespace ks::test
