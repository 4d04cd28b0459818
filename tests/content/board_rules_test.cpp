// The board rules the level checks rest on, each shown to catch its fault on a small board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board_analysis.h"
#include "board_layout.h"

namespace ks::design {
namespace {

// Fields not passed here keep BoardObject's defaults, so a case sets just the cover, chains or
// seals it is about.
BoardObject Card(double x, double y, int angle = 0) {
    BoardObject o;
    o.x = x;
    o.y = y;
    o.angle = angle;
    return o;
}

// Starts from Card, so the angle is 0, and then changes the kind alone.
BoardObject Kind(ObjectKind kind, double x, double y) {
    BoardObject o = Card(x, y);
    o.kind = kind;
    return o;
}

// Matches a fragment anywhere in a problem's text, so a case quotes just the telling words. An
// empty list gives false, so a board that should be faulty fails its case when nothing is
// reported.
bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

TEST(BoardRules, CoverageFollowsStackingOrderAndIgnoresPieces) {
    // Two cards overlapping by half, a coin over the lower one, a card far away.
    BoardLayout board = {Card(600, 400), Card(600, 495), Kind(ObjectKind::COIN, 600, 330),
                         Card(1200, 400)};
    // The index in the board is the stacking order: a later object lies above an earlier one.
    // above[i] lists the indexes of the cards over object i, so card 1 stands in above[0] while
    // card 0 is absent from above[1].
    const CoverGraph g = BuildCoverGraph(board);
    EXPECT_EQ(g.above[0], std::vector<int>{1}) << "the coin above does not cover";
    EXPECT_TRUE(g.above[1].empty());
    EXPECT_TRUE(g.above[3].empty());
    // Card 0 has one card on it and gets depth 1. The other three have nothing that counts over
    // them and get 0.
    EXPECT_EQ(g.Depths(), (std::vector<int>{1, 0, 0, 0}));
    // A corner touch is enough: one collide point inside the other's outline.
    const BoardLayout corner = {Card(600, 400), Card(600 + 120, 400 + 170)};
    EXPECT_EQ(BuildCoverGraph(corner).above[0], std::vector<int>{1});
}

TEST(BoardRules, GeometryFaults) {
    struct Case {
        const char* name;
        BoardLayout board;
        const char* problem;  // nullptr: the board is fine
    };
    // The side-by-side cases bracket the limit for upright cards: 140 apart is fine, while 130 and
    // 125 are reported as unclear. A real overlap, such as the shift of 95 in "half over", is fine
    // again. In the piece cases the piece comes first in the list and so lies under the card: a
    // shift of 80 leaves enough of the emerald in view, while a coin dead centre is hidden.
    const Case cases[] = {
        {"apart", {Card(600, 400), Card(740, 400)}, nullptr},
        {"half over", {Card(600, 400), Card(600, 495)}, nullptr},
        {"off the board", {Card(60, 400)}, "leaves the board"},
        {"into the stock's band", {Card(960, 760)}, "leaves the board"},
        {"edges touching", {Card(600, 400), Card(730, 400)}, "overlap unclearly"},
        {"grazing", {Card(600, 400), Card(725, 400)}, "overlap unclearly"},
        {"hidden under one card", {Card(600, 400), Card(604, 408)}, "is hidden"},
        {"hidden under two", {Card(600, 400), Card(600, 340), Card(600, 460)}, "is hidden"},
        {"piece in the open",
         {Kind(ObjectKind::EMERALD, 300, 300), Card(600, 400)},
         "uncovered at the start"},
        {"piece under a card", {Kind(ObjectKind::EMERALD, 600, 480), Card(600, 400)}, nullptr},
        {"piece out of sight", {Kind(ObjectKind::COIN, 600, 400), Card(600, 400)}, "is hidden"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckLayoutGeometry(c.board);
        // A faulty board needs one matching problem and may report others as well. A good board
        // must report none at all.
        if (c.problem)
            EXPECT_TRUE(Mentions(problems, c.problem)) << c.name;
        else
            EXPECT_TRUE(problems.empty())
                << c.name << ": " << (problems.empty() ? "" : problems.front());
    }
}

TEST(BoardRules, ToolsNeedTheirCovers) {
    BoardObject bushed = Card(600, 400);
    bushed.cover = Cover::BUSH;
    BoardObject chained = Card(900, 400);
    // The current count and the maximum are set together, as on a card that has not been played on
    // yet. Two chains call for two hammers, which is why the case with one hammer is a fault and
    // "all paired" holds two.
    chained.chains = chained.maxChains = 2;
    BoardObject ribboned = Card(1200, 400);
    ribboned.ribbons = ribboned.maxRibbons = 1;
    // Scissors are a cover on a playing card, unlike the sickle, hammer and key, which are object
    // kinds of their own. That is why this one is built from Card and not from Kind.
    BoardObject scissors = Card(1500, 400);
    scissors.cover = Cover::SCISSORS;
    struct Case {
        const char* name;
        BoardLayout board;
        const char* problem;
    };
    // The fragments carry the counts, so a wrong count fails a case too: one hammer against a card
    // with two chains must read "1 hammers for at most 2". Tools are tested both ways, a tool with
    // nothing to work on and a cover with no tool for it.
    const Case cases[] = {
        {"sickle alone", {Kind(ObjectKind::SICKLE, 300, 400)}, "a sickle without bushes"},
        {"bush alone", {bushed}, "bushes without a sickle"},
        {"two sickles",
         {bushed, Kind(ObjectKind::SICKLE, 300, 400), Kind(ObjectKind::SICKLE, 1500, 400)},
         "2 sickles"},
        {"one hammer for two chains",
         {chained, Kind(ObjectKind::HAMMER, 300, 400)},
         "1 hammers for at most 2"},
        {"hammer alone", {Kind(ObjectKind::HAMMER, 300, 400)}, "1 hammers for at most 0"},
        {"key alone", {Kind(ObjectKind::KEY, 300, 400)}, "1 keys for 0 locks"},
        {"ribbon alone", {ribboned}, "0 scissors for at most 1"},
        {"scissors alone", {scissors}, "1 scissors for at most 0"},
        {"all paired",
         {bushed, chained, ribboned, scissors, Kind(ObjectKind::SICKLE, 300, 200),
          Kind(ObjectKind::HAMMER, 600, 200), Kind(ObjectKind::HAMMER, 900, 200),
          Kind(ObjectKind::KEY, 1200, 200), Kind(ObjectKind::LOCK, 1500, 200)},
         nullptr},
    };
    for (const Case& c : cases) {
        const auto problems = CheckPieces(c.board);
        if (c.problem)
            EXPECT_TRUE(Mentions(problems, c.problem)) << c.name;
        else
            EXPECT_TRUE(problems.empty())
                << c.name << ": " << (problems.empty() ? "" : problems.front());
    }
    // The key has its lock on this board, so the pairing rule is met and the seal is what draws
    // the complaint.
    BoardObject sealedTool = Kind(ObjectKind::KEY, 300, 400);
    sealedTool.seals[0] = 2;
    sealedTool.maxSeals = 1;
    EXPECT_TRUE(
        Mentions(CheckPieces({sealedTool, Kind(ObjectKind::LOCK, 600, 400)}), "carries a cover"));
}

TEST(BoardRules, ClearingFindsDeadlocks) {
    // The covered cards sit at y 495 and come later in the lists, so they lie over a tool at (600,
    // 400) and leave one at (300, 400) free.
    BoardObject bushed = Card(600, 495);
    bushed.cover = Cover::BUSH;
    BoardObject chained = Card(600, 495);
    chained.chains = chained.maxChains = 1;
    BoardObject ribboned = Card(600, 495);
    ribboned.ribbons = ribboned.maxRibbons = 1;
    BoardObject scissors = Card(600, 400);
    scissors.cover = Cover::SCISSORS;
    struct Case {
        const char* name;
        BoardLayout board;
        bool cleared;
    };
    // A deadlock is a tool lying under the very thing it has to remove, and moving the tool aside
    // to x 300 makes the same board clear. Key and lock block each other in either stacking order,
    // so that pair has to lie apart. In the last case the key frees the lock, which in turn frees
    // the card below it.
    const Case cases[] = {
        {"sickle under the bush", {Kind(ObjectKind::SICKLE, 600, 400), bushed}, false},
        {"sickle beside the bush", {Kind(ObjectKind::SICKLE, 300, 400), bushed}, true},
        {"hammer under the chain", {Kind(ObjectKind::HAMMER, 600, 400), chained}, false},
        {"hammer beside the chain", {Kind(ObjectKind::HAMMER, 300, 400), chained}, true},
        {"scissors under the ribbon", {scissors, ribboned}, false},
        {"key under the lock",
         {Kind(ObjectKind::KEY, 600, 400), Kind(ObjectKind::LOCK, 600, 495)},
         false},
        {"lock under the key",
         {Kind(ObjectKind::LOCK, 600, 400), Kind(ObjectKind::KEY, 600, 495)},
         false},
        {"key beside the lock",
         {Kind(ObjectKind::KEY, 300, 400), Kind(ObjectKind::LOCK, 600, 495)},
         true},
        {"card under the lock",
         {Card(900, 400), Kind(ObjectKind::LOCK, 900, 495), Kind(ObjectKind::KEY, 300, 400)},
         true},
    };
    for (const Case& c : cases) {
        const ClearResult r = SimulateClearing(c.board);
        EXPECT_EQ(r.clearedAll, c.cleared) << c.name;
    }
    // Three chains and two hammers: a hammer breaks one chain from every chained card.
    BoardObject triple = Card(900, 400);
    triple.chains = triple.maxChains = 3;
    // Two hammers bring the three chains down to one, so the card is still held at the end.
    EXPECT_FALSE(SimulateClearing({triple, Kind(ObjectKind::HAMMER, 300, 400),
                                   Kind(ObjectKind::HAMMER, 1500, 400)})
                     .clearedAll);
    // A sealed card needs other plays first; with none on the board it stays.
    BoardObject sealed = Card(900, 400);
    sealed.seals[0] = 3;
    sealed.maxSeals = 1;
    EXPECT_FALSE(SimulateClearing({sealed}).clearedAll);
    // The same sealed card clears once four open cards beside it supply the other plays.
    EXPECT_TRUE(
        SimulateClearing({sealed, Card(300, 200), Card(600, 200), Card(1200, 200), Card(1500, 200)})
            .clearedAll);
}

}  // namespace
}  // namespace ks::design
