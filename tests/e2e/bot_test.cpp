// The player bot run as a player would start it: one level headless, one JSON line out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "run_game.h"

namespace ks::e2e {
namespace {

// Runs the game binary headless and judges each run by its exit status and the JSON result line it
// prints. That line is parsed where single fields matter and compared as raw text where a replay
// must match its recording. The recording tests pass a file in a temporary folder from one run to
// the next, so the recording run has to succeed before the replay means anything. A finished game
// exits with 0, a refused command line with 2 and a replay that no longer fits the game with 3.
const std::string kGame = KS_GAME_BINARY;

// Takes the last match, so earlier output is passed over. With exceptions switched off, broken
// JSON comes back as a discarded value and a missing line as null; neither is an object, so the
// is_object check reports them together with the output.
nlohmann::json LastJsonLine(const std::string& output) {
    size_t start = output.rfind("{\"level\"");
    if (start == std::string::npos) return {};
    const size_t end = output.find('\n', start);
    return nlohmann::json::parse(
        output.substr(start, end == std::string::npos ? std::string::npos : end - start), nullptr,
        false);
}

TEST(HeadlessBot, PlaysALevelInEachModeAndReportsIt) {
    for (int mode = 0; mode < 4; ++mode) {
        RunResult r = RunGame({kGame, "--headless", "--bot", "--level", "12", "--mode",
                               std::to_string(mode), "--seed", "5"},
                              {}, 60);
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json j = LastJsonLine(r.output);
        ASSERT_TRUE(j.is_object()) << r.output;
        for (const char* key : {"level", "mode", "seed", "stars", "cardsLeft", "cardsPlayed",
                                "combos", "multiplier", "gold", "emeralds", "frames"})
            EXPECT_TRUE(j.contains(key)) << key << " in " << r.output;
        EXPECT_EQ(j["level"], 12);
        EXPECT_EQ(j["mode"], mode);
        EXPECT_EQ(j["seed"], 5);
        EXPECT_GE(j["cardsPlayed"].get<int>(), 1);
        EXPECT_GE(j["multiplier"].get<double>(), 1.0);
        EXPECT_GT(j["frames"].get<int>(), 60);
    }
}

// Level 250 is refused at the command line without the switch. With it, the result keeps the
// number 250 as given.
TEST(HeadlessBot, TheCollectorsCampaignNeedsTheEditionSwitch) {
    RunResult off = RunGame({kGame, "--headless", "--bot", "--level", "250"}, {}, 30);
    EXPECT_EQ(off.status, 2) << off.output;
    RunResult on = RunGame(
        {kGame, "--headless", "--bot", "--level", "250", "--collectors-edition", "--seed", "3"}, {},
        60);
    ASSERT_EQ(on.status, 0) << on.output;
    EXPECT_EQ(LastJsonLine(on.output)["level"], 250);
}

// The JSON result line as printed, character for character.
std::string ResultLine(const std::string& output) {
    const size_t start = output.rfind("{\"level\"");
    if (start == std::string::npos) return "";
    // If no newline follows, the count becomes very large and substr stops at the end of the text.
    return output.substr(start, output.find('\n', start) - start);
}

// Binary mode keeps the bytes as they are, so the edited copy differs from the recording only in
// the replaced action.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HeadlessBot, ARecordedGameReplaysToTheSameLineAndAnEditedOneIsRefusedAtItsFrame) {
    const std::filesystem::path dir = TempFolder("replay");
    const std::string file = (dir / "level150.jsonl").string();
    const RunResult recorded = RunGame(
        {kGame, "--headless", "--bot", "--level", "150", "--seed", "7", "--record", file}, {}, 60);
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    // No level or seed is passed here, so both have to come from the recording.
    const RunResult replayed = RunGame({kGame, "--headless", "--replay", file}, {}, 60);
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    // ResultLine gives an empty string when it finds nothing, and two empty strings would pass the
    // comparison below.
    EXPECT_FALSE(ResultLine(recorded.output).empty());
    EXPECT_EQ(ResultLine(replayed.output), ResultLine(recorded.output));

    // By hand: the third action now presses a card the board does not have.
    std::string text = ReadText(file);
    size_t at = 0;
    // Searching from `at + 1` steps past the match just found, so three rounds end on the third
    // action.
    for (int i = 0; i < 3; ++i) at = text.find("{\"frame\"", at + 1);
    const size_t end = text.find('\n', at);
    const nlohmann::json action = nlohmann::json::parse(text.substr(at, end - at));
    // The replacement is a PressCard too, so the card is what changes, not the kind of action.
    ASSERT_EQ(action["action"], "PressCard");
    const std::string frame = std::to_string(action["frame"].get<int>());
    // The frame stays the recorded one, since the error text is expected to name it.
    text.replace(at, end - at,
                 "{\"frame\": " + frame + ", \"action\": \"PressCard\", \"card\": 99}");
    const std::string edited = (dir / "edited.jsonl").string();
    std::ofstream(edited, std::ios::binary) << text;
    const RunResult refused = RunGame({kGame, "--headless", "--replay", edited}, {}, 60);
    EXPECT_EQ(refused.status, 3) << refused.output;
    EXPECT_NE(
        refused.output.find("\"error\": \"frame " + frame + ": PressCard card 99 was refused\""),
        std::string::npos)
        << refused.output;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessBot, ARunWithoutASeedNamesTheSeedItUsedAndReplays) {
    const std::filesystem::path dir = TempFolder("replay-noseed");
    const std::string file = (dir / "level12.jsonl").string();
    const RunResult recorded =
        RunGame({kGame, "--headless", "--bot", "--level", "12", "--record", file}, {}, 60);
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    // The seed drawn for the run has to appear in the result, not a 0 standing for none given.
    EXPECT_NE(LastJsonLine(recorded.output)["seed"], 0);
    // The replay gets no seed either, so it can match only if the recording carries the one that
    // was used.
    const RunResult replayed = RunGame({kGame, "--headless", "--replay", file}, {}, 60);
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(ResultLine(replayed.output), ResultLine(recorded.output));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessBot, RepeatsARunFromItsSeed) {
    auto run = [] {
        return RunGame({kGame, "--headless", "--bot", "--level", "77", "--seed", "9"}, {}, 60);
    };
    // Two separate processes, so nothing kept in memory by the first can help the second to the
    // same result.
    const RunResult a = run(), b = run();
    ASSERT_EQ(a.status, 0) << a.output;
    // The whole objects are compared, so the frame count has to agree as well as the score fields.
    EXPECT_EQ(LastJsonLine(a.output), LastJsonLine(b.output));
}

}  // namespace
}  // namespace ks::e2e
