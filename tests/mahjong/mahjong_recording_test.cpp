// Reading and writing the recordings of mahjong deals: every action round trips, and a file
// that is not one is refused with its line and what is wrong.
#include <gtest/gtest.h>

#include "mahjong/mahjong_recording.h"

namespace ks {
namespace {

TEST(MahjongRecording, EveryActionRoundTripsThroughItsLine) {
    const MahjongAction all[] = {
        MahjongAction::ClickTile(121), MahjongAction::Of(MahjongActionKind::HINT),
        MahjongAction::Of(MahjongActionKind::SHUFFLE), MahjongAction::Of(MahjongActionKind::UNDO),
        MahjongAction::Of(MahjongActionKind::REDO)};
    std::string text = MahjongRecordingHeaderLine({7, 3, true}) + "\n";
    // The frames come out as 0, 10, 20, 30 and 40. They must not decrease, since the parser
    // refuses a recording whose frames go backwards.
    for (size_t i = 0; i < std::size(all); ++i)
        text += RecordingActionLine(10 * i, all[i].Name(), all[i].Args()) + "\n";
    EXPECT_EQ(text.substr(0, text.find('\n')),
              R"({"recording":1,"mahjong":7,"seed":3,"solvable":true})");
    ASSERT_TRUE(isMahjongRecording(text));
    std::string error;
    const auto r = ParseMahjongRecording(text, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header.layout, 7);
    EXPECT_EQ(r->header.seed, 3u);
    EXPECT_TRUE(r->header.solvable);
    ASSERT_EQ(r->actions.size(), std::size(all));
    for (size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(r->actions[i].action, all[i]) << i;
        EXPECT_EQ(r->actions[i].frame, 10 * i);
    }
    // No result line was added to the text, so the parsed result has to stay empty.
    EXPECT_TRUE(r->result.empty());
}

TEST(MahjongRecording, MalformedRecordingsAreReportedByLine) {
    const std::string head = R"({"recording": 1, "mahjong": 2, "seed": 1})";
    // The same message covers a bad layout and a bad seed. The layouts 0 and 51 used below lie
    // just outside the range 1 to 50.
    const std::string notOne =
        "not a mahjong recording (the first line names the layout, 1 to 50, and the seed)";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"  \n", "empty recording"},
        {R"({"recording": 1, "mahjong": 0, "seed": 1})", "line 1: " + notOne},
        {R"({"recording": 1, "mahjong": 51, "seed": 1})", "line 1: " + notOne},
        {R"({"recording": 1, "mahjong": 5, "seed": -2})", "line 1: " + notOne},
        {head + "\n" + R"({"frame": 9, "action": "Match"})",
         "line 2: an action needs a frame and one of ClickTile, Hint, Shuffle, Undo, Redo"},
        {head + "\n" + R"({"frame": 9, "action": "ClickTile"})",
         "line 2: ClickTile needs the tile's place"},
        {head + "\n" + R"({"frame": 9, "action": "Hint"})" + "\n" +
             R"({"frame": 3, "action": "Hint"})",
         "line 3: frames go backwards"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseMahjongRecording(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace ks
