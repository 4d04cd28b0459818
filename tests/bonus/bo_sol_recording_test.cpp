// Reading and writing the recordings of bonus games: every action round trips, and a file
// that is not one is refused with its line and what is wrong.
#include <gtest/gtest.h>

#include "bonus/bo_sol_recording.h"

namespace ks {
namespace {

// Builds a whole recording in memory, a header, one line per action and a result, then parses it
// and compares every part with what went in.
TEST(BoSolRecording, EveryActionRoundTripsThroughItsLine) {
    // One action of each kind. Card id 0 in ClickCard is a valid id and must not be read as a
    // missing one.
    const BoSolAction all[] = {BoSolAction::MoveCard(12, 4),
                               BoSolAction::ClickCard(0),
                               BoSolAction::Of(BoSolActionKind::PRESS_STOCK),
                               BoSolAction::Of(BoSolActionKind::UNDO),
                               BoSolAction::Of(BoSolActionKind::REDO),
                               BoSolAction::Of(BoSolActionKind::HINT)};
    std::string text = BoSolRecordingHeaderLine({15, 77, true}) + "\n";
    // Frames run from 60 to 65, one per action. They have to ascend, because the parser refuses a
    // frame lower than the one before.
    uint64_t frame = 60;
    for (const BoSolAction& a : all)
        text += RecordingActionLine(frame++, a.Name(), a.Args()) + "\n";
    // The result is handed over as finished JSON and must come back character for character.
    text += RecordingResultLine("{\"index\":15,\"won\":true}") + "\n";
    // Compares the first line exactly, so the order of its keys is fixed as well.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              R"({"recording":1,"bonus":15,"seed":77,"collectorsEdition":true})");
    EXPECT_NE(text.find(R"({"frame":60,"action":"MoveCard","card":12,"pile":4})"),
              std::string::npos);
    ASSERT_TRUE(isBoSolRecording(text));
    std::string error;
    const auto r = ParseBoSolRecording(text, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header.index, 15);
    EXPECT_EQ(r->header.seed, 77u);
    EXPECT_TRUE(r->header.collectorsEdition);
    ASSERT_EQ(r->actions.size(), std::size(all));
    for (size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(r->actions[i].action, all[i]) << i;
        EXPECT_EQ(r->actions[i].frame, 60 + i);
    }
    EXPECT_EQ(r->result, "{\"index\":15,\"won\":true}");
}

// Each case is wrong in one respect, and the whole message is compared, line number included.
TEST(BoSolRecording, MalformedRecordingsAreReportedByLine) {
    // A valid header without collectorsEdition: the cases that use it are refused on a later line,
    // so that key may be absent.
    const std::string head = R"({"recording": 1, "bonus": 2, "seed": 1})";
    const std::string notBonus =
        "not a bonus game's recording (the first line names the game, 0 to 17, and the seed)";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "empty recording"},
        {R"({"recording": 1, "bonus": 18, "seed": 1})", "line 1: " + notBonus},
        {R"({"recording": 1, "bonus": -1, "seed": 1})", "line 1: " + notBonus},
        {R"({"recording": 1, "bonus": 3})", "line 1: " + notBonus},
        {R"({"recording": 2, "bonus": 3, "seed": 1})", "line 1: " + notBonus},
        {"\n\n" + head + "\n[1, 2]", "line 4: not a JSON object"},
        {head + "\n" + R"({"frame": 9, "action": "Drag"})",
         "line 2: an action needs a frame and one of MoveCard, ClickCard, PressStock, Undo, Redo, "
         "Hint"},
        {head + "\n" + R"({"action": "Undo"})",
         "line 2: an action needs a frame and one of MoveCard, ClickCard, PressStock, Undo, Redo, "
         "Hint"},
        {head + "\n" + R"({"frame": 9, "action": "MoveCard", "pile": 2})",
         "line 2: MoveCard needs the card's id"},
        {head + "\n" + R"({"frame": 9, "action": "MoveCard", "card": 2})",
         "line 2: MoveCard needs the pile's index"},
        {head + "\n" + R"({"frame": 9, "action": "ClickCard", "card": -4})",
         "line 2: ClickCard needs the card's id"},
        {head + "\n" + R"({"frame": 9, "action": "Undo"})" + "\n" +
             R"({"frame": 8, "action": "Redo"})",
         "line 3: frames go backwards"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseBoSolRecording(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // This header also has the recording number and a seed, but no bonus key, so it is not taken
    // for a bonus game.
    EXPECT_FALSE(isBoSolRecording(R"({"recording": 1, "level": 5, "mode": 0, "seed": 1})"));
}

}  // namespace
}  // namespace ks
