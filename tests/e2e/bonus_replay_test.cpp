// Recorded bonus games and mahjong deals, played again by the program: the recordings under
// tests/bonus/replays and tests/mahjong/replays end on the result they recorded, a fresh
// recording of the bot replays to the same line, and an edited one stops where it no longer
// fits the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "run_game.h"

namespace ks::e2e {
namespace {

const std::string kGame = KS_GAME_BINARY;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The result object of a recording's last line, or of a run's output.
std::string RecordedResult(const std::string& text) {
    const size_t at = text.rfind("{\"result\": ");
    if (at == std::string::npos) return "";
    const size_t open = at + std::string("{\"result\": ").size();
    return text.substr(open, text.find('\n', open) - open - 1);
}

std::string LastLine(const std::string& output) {
    const size_t start = output.rfind("\n{");
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return output.substr(from, output.find('\n', from) - from);
}

TEST(HeadlessBonusReplay, TheRecordedDealsPlayToTheirRecordedResult) {
    int played = 0;
    for (const char* dir : {"tests/bonus/replays", "tests/mahjong/replays"}) {
        for (const auto& e : fs::directory_iterator(fs::path(KS_SOURCE_DIR) / dir)) {
            if (e.path().extension() != ".jsonl") continue;
            const std::string recorded = RecordedResult(ReadText(e.path()));
            ASSERT_FALSE(recorded.empty()) << e.path() << " has no result line";
            // The cards' flights are timed in card widths, so the window's size does not
            // change the frames.
            for (const char* size : {"1920x1080", "800x600"}) {
                const RunResult r = RunGame(
                    {kGame, "--headless", "--size", size, "--replay", e.path().string()}, {}, 60);
                EXPECT_EQ(r.status, 0) << e.path().filename() << " " << size << "\n" << r.output;
                EXPECT_EQ(LastLine(r.output), recorded) << e.path().filename() << " " << size;
            }
            ++played;
        }
    }
    EXPECT_GE(played, 3);
}

// Records the bot's deal, replays it, then replays it with the action at `editAt` changed by
// `edit`, which the game must refuse at that action's frame.
struct Case {
    std::vector<std::string> bot;  // what the bot plays
    int editAt;                    // the action line to edit (1 is the first action)
    std::string field, value;      // the argument set to a value the game does not have
};

TEST(HeadlessBonusReplay, ABotsRecordingReplaysAndAnEditedOneIsRefusedAtItsFrame) {
    const Case cases[] = {
        {{"--bonus", "6", "--seed", "1"}, 3, "card", "999"},
        {{"--mahjong", "2", "--seed", "5"}, 4, "tile", "9999"},
    };
    const fs::path dir = TempFolder("bonus-replay");
    for (const Case& c : cases) {
        const std::string file = (dir / "run.jsonl").string();
        std::vector<std::string> argv = {kGame, "--headless", "--bot"};
        argv.insert(argv.end(), c.bot.begin(), c.bot.end());
        argv.insert(argv.end(), {"--record", file});
        const RunResult recorded = RunGame(argv, {}, 120);
        ASSERT_EQ(recorded.status, 0) << recorded.output;
        const std::string text = ReadText(file);
        EXPECT_EQ(RecordedResult(text), LastLine(recorded.output));
        const RunResult replayed = RunGame({kGame, "--headless", "--replay", file}, {}, 60);
        EXPECT_EQ(replayed.status, 0) << replayed.output;
        EXPECT_EQ(LastLine(replayed.output), LastLine(recorded.output));

        size_t at = 0;
        for (int i = 0; i < c.editAt; ++i) at = text.find("{\"frame\"", at + 1);
        ASSERT_NE(at, std::string::npos);
        const size_t end = text.find('\n', at);
        nlohmann::ordered_json action = nlohmann::ordered_json::parse(text.substr(at, end - at));
        ASSERT_TRUE(action.contains(c.field)) << action.dump();
        action[c.field] = std::stoi(c.value);
        std::string edited = text;
        edited.replace(at, end - at, action.dump());
        const std::string editedFile = (dir / "edited.jsonl").string();
        std::ofstream(editedFile, std::ios::binary) << edited;
        const RunResult refused = RunGame({kGame, "--headless", "--replay", editedFile}, {}, 60);
        EXPECT_EQ(refused.status, 3) << refused.output;
        const std::string why = "frame " + std::to_string(action["frame"].get<int>()) + ": " +
                                action["action"].get<std::string>() + " " + c.field + " " + c.value;
        EXPECT_NE(refused.output.find(why), std::string::npos) << why << "\n" << refused.output;
        EXPECT_NE(refused.output.find("was refused"), std::string::npos) << refused.output;
    }
    fs::remove_all(dir);
}

TEST(HeadlessBonusReplay, AMalformedRecordingIsReportedByLine) {
    const fs::path dir = TempFolder("bonus-replay-bad");
    const std::string file = (dir / "bad.jsonl").string();
    std::ofstream(file, std::ios::binary)
        << "{\"recording\": 1, \"bonus\": 2, \"seed\": 1}\n{\"frame\": 5, \"action\": \"Fly\"}\n";
    const RunResult r = RunGame({kGame, "--headless", "--replay", file}, {}, 30);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("line 2: an action needs a frame"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ks::e2e
