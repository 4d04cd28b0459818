// The standard map's mahjong gates: where they stand, shut or open from the profile, the
// announcement that opens one, and its levels starting "Mahjong" on their layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "art/map/map_art.h"
#include "campaign_run.h"
#include "engine/sdl/sdl_painter.h"
#include "map/map_announcement.h"
#include "map/map_mahjong_gate.h"
#include "ui/button.h"

namespace ks {
namespace {

using test::CampaignRun;

// Adds up local positions from the node to just below the ancestor named "Map", so moving that
// holder does not change the result. Rotation and scale of the nodes between are not applied, and
// without such an ancestor the sum runs up to the root.
Vec2 MapPoint(const Node& n) {
    // Positions relative to the map holder, in map units.
    Vec2 at{n.transform.localPosition.x, n.transform.localPosition.y};
    for (const Node* p = n.parent(); p && p->name != "Map"; p = p->parent())
        at = {at.x + p->transform.localPosition.x, at.y + p->transform.localPosition.y};
    return at;
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Checks the layout by geometry alone, with distances between centres in map units. It covers
// every gate against every marker, so moving one level in the map data can make a gate fail that
// was not touched.
TEST(MahjongGates, StandClearOfEveryMarkerAndOfTheBarsBesideTheirLevels) {
    CampaignRun run;
    run.Stub("Mahjong");
    run.Open("MapScreen");
    ASSERT_EQ(run.map().mahjongGates.size(), 10u);
    // Y grows upward here: the visible band runs from 195 to 1080 - 165 = 915. The gate's upper
    // edge must stay below the second value and the lower edge of its tiles above the first.
    const float bottomBar = 195, topBar = 1080 - 165;  // map units hidden by the bars
    for (const MahjongGate& g : run.map().mahjongGates) {
        const Vec2 gate = MapPoint(*g.node);
        const float half = static_cast<float>(art::kMahjongGateSize) / 2;
        EXPECT_LE(gate.y + half, topBar) << "gate " << g.gateNumber;
        // Each gate belongs to a twentieth level: gate 0 to level 20, gate 1 to level 40, and gate
        // 9, the last, to level 200.
        const Vec2 own = MapPoint(run.marker(20 * (g.gateNumber + 1)).node());
        EXPECT_LT(Distance(gate, own), 600)
            << "gate " << g.gateNumber << " is in view with its level";
        ASSERT_EQ(g.levels.size(), 5u);
        for (const MahjongMapLevel* l : g.levels) {
            const Vec2 tile = MapPoint(l->node());
            EXPECT_GE(tile.y - MahjongMapLevel::kHeight / 2, bottomBar) << l->levelNumber;
            for (const MapLevel* m : run.map().mapLevels) {
                const Vec2 marker = MapPoint(m->node());
                // The marker counts as a circle of half its size, with 30 units to spare up to the
                // centre of the tile.
                EXPECT_GE(Distance(tile, marker), MapLevel::kSize / 2 + 30)
                    << "mahjong level " << l->levelNumber << " on level " << m->levelId;
                // Both are treated as circles here, and the gate's radius is cut to 80 percent of
                // its half size, so its corners may come a little closer to a marker than its
                // sides.
                EXPECT_GE(Distance(gate, marker), MapLevel::kSize / 2 + half * 0.8f)
                    << "gate " << g.gateNumber << " on level " << m->levelId;
            }
        }
        // Layouts are numbered from 1 in blocks of five: gate 0 starts at 1, gate 1 at 6, gate 9
        // at 46.
        EXPECT_EQ(g.levels.front()->levelNumber, g.gateNumber * 5 + 1);
    }
}

TEST(MahjongGates, NoGatesWithoutTheGameOrOnTheCollectorsMap) {
    {
        // No "Mahjong" screen is stubbed in this run, and that alone must leave the map without
        // gates. The block ends this run before the next one is built.
        CampaignRun run;
        run.Open("MapScreen");
        EXPECT_TRUE(run.map().mahjongGates.empty());
    }
    // Here the screen does exist, so an empty list can only come from the map being the
    // collector's one.
    CampaignRun run(true);
    run.Stub("Mahjong");
    run.profile().GetCastle(ProfileFlow::STANDARD, 5).isBuilt = true;
    run.Open("CEMap");
    EXPECT_TRUE(run.map().mahjongGates.empty());
}

// One profile and the look expected from it. The lists hold gate numbers from 0, while the won
// layout is numbered from 1.
struct GateCase {
    const char* what;
    std::vector<int> announced;  // unlockedMahjongGates
    std::vector<int> waiting;    // mahjongGatesAwaitingToUnlock
    int played;                  // a mahjong level won (0: none)
    bool open0, open1;           // gates 0 and 1 on the map
};

// Carries no state of its own; each case builds a separate run, so no case sees the profile of
// another.
class MahjongGateLooks : public ::testing::TestWithParam<GateCase> {};

TEST_P(MahjongGateLooks, FollowTheProfile) {
    const GateCase& c = GetParam();
    CampaignRun run;
    run.Stub("Mahjong");
    Profile& p = run.profile();
    p.unlockedMahjongGates = serial::List<int>(c.announced);
    p.mahjongGatesAwaitingToUnlock = serial::List<int>(c.waiting);
    // Layout numbers start at 1 and the flags at index 0, so layout 8 sets flag 7. Zero means none
    // and has to be skipped, as it would turn into a huge index.
    if (c.played) p.mahjongLevelsPlayed[static_cast<size_t>(c.played - 1)] = true;
    run.engine->LoadScene("MapScreen");
    run.Frames(2);
    const MahjongGate& g0 = run.map().mahjongGates[0];
    const MahjongGate& g1 = run.map().mahjongGates[1];
    EXPECT_EQ(g0.isOpen(), c.open0) << c.what;
    EXPECT_EQ(g1.isOpen(), c.open1) << c.what;
    // The closed picture must be the exact opposite of the open state.
    EXPECT_EQ(g0.gateClosed->isActiveSelf(), !c.open0) << c.what;
    for (const MahjongGate* g : {&g0, &g1})
        for (const MahjongMapLevel* l : g->levels) {
            EXPECT_EQ(l->isUnlocked(), g->isOpen()) << c.what << " level " << l->levelNumber;
            EXPECT_EQ(l->lockedImage->isActiveSelf(), !g->isOpen()) << c.what;
            // A star needs both a win and an open gate: layout 8 shows one behind open gate 1,
            // while layout 3, won behind shut gate 0, shows none.
            EXPECT_EQ(l->isPlayedShown(), g->isOpen() && l->levelNumber == c.played)
                << c.what << " level " << l->levelNumber;
        }
}

// Cases are named by index because the descriptions contain spaces and commas, which are not valid
// in a test name.
INSTANTIATE_TEST_SUITE_P(
    Profiles, MahjongGateLooks,
    ::testing::Values(GateCase{"a new player", {}, {}, 0, false, false},
                      GateCase{"gate 0 announced", {0}, {}, 0, true, false},
                      GateCase{"gate 1 waiting stays shut", {0}, {1}, 0, true, false},
                      GateCase{"a won layout shows its star", {0, 1}, {}, 8, true, true},
                      GateCase{
                          "a won layout behind a shut gate is locked", {}, {}, 3, false, false}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// Follows one gate from the win that earns it to a layout started from it. The steps build on each
// other: the announcement has to be closed before the gate opens, and the gate has to be open
// before its layouts answer.
TEST(MahjongGates, WinningLevel20OpensGate0ThroughItsAnnouncement) {
    CampaignRun run;
    run.Stub("Mahjong");
    for (int level = 1; level <= 20; ++level) run.Won(level, 3, ProfileGameMode::NORMAL);
    run.Open("MapScreen");
    MapAnnouncement& a = *run.map().mahjongAnnouncement;
    ASSERT_TRUE(a.isShowed());
    MahjongGate& g0 = run.map().mahjongGates[0];
    EXPECT_FALSE(g0.isOpen()) << "shut until the player has seen it open";
    // The profile already lists the gate while the map still draws it shut, so the record runs
    // ahead of the picture until the announcement is closed.
    EXPECT_EQ(run.profile().unlockedMahjongGates, (serial::List<int>{0}));
    // Index 4 is layout 5, the last of gate 0.
    EXPECT_TRUE(run.profile().mahjongLevelsUnlocked[4]);
    // While the announcement is up, the gate's levels do not answer.
    run.Click(g0.levels[2]->node());
    EXPECT_EQ(run.screen(), "MapScreen");
    // Gives the announcement time to come up fully, so that the key is answered.
    run.Frames(60);
    run.Key(Key::ESCAPE);  // continue: the map scrolls to the gate, which opens
    EXPECT_TRUE(g0.isOpen());
    EXPECT_TRUE(g0.openGateEffect->isPlaying());
    for (const MahjongMapLevel* l : g0.levels) EXPECT_TRUE(l->isUnlocked());
    EXPECT_FALSE(run.map().mahjongGates[1].isOpen());
    // Long enough for the opening effect to end and the scroll to settle with the gate in the
    // centre, within one unit.
    run.Frames(110);
    EXPECT_FALSE(g0.openGateEffect->isPlaying());
    EXPECT_LT(std::abs(run.map().mapScroller->ViewCenterX() - MapPoint(*g0.node).x), 1);
    // Its third layout plays from the map and comes back to it.
    run.Click(g0.levels[2]->node());
    // Covers the change of scene; the profile must then name layout 3, since levels[2] counts from
    // 0.
    run.Frames(130);
    EXPECT_EQ(run.screen(), "Mahjong");
    EXPECT_EQ(run.profile().currMahjongLevel, 3);
    EXPECT_EQ(run.profile().mahjongOut, BonusScreenOut::MAP);
}

// Gate 0 is recorded beforehand, so the win on level 40 leaves gate 1 as the one to announce. Its
// first layout is 1 * 5 + 1 = 6.
TEST(MahjongGates, PlayFromTheAnnouncementStartsTheGatesFirstLayout) {
    CampaignRun run;
    run.Stub("Mahjong");
    run.profile().unlockedMahjongGates = {0};
    run.Won(40, 2, ProfileGameMode::NORMAL);
    run.Open("MapScreen");
    MapAnnouncement& a = *run.map().mahjongAnnouncement;
    ASSERT_TRUE(a.isShowed());
    run.Frames(60);
    run.Click(a.play->node());
    run.Frames(130);
    EXPECT_EQ(run.screen(), "Mahjong");
    EXPECT_EQ(run.profile().currMahjongLevel, 6);
    EXPECT_EQ(run.profile().mahjongOut, BonusScreenOut::MAP);
}

// Only gate 0 is open, and the click goes to gate 1.
TEST(MahjongGates, ALockedLevelIsNotPlayed) {
    CampaignRun run;
    run.Stub("Mahjong");
    run.profile().unlockedMahjongGates = {0};
    run.Open("MapScreen");
    // Brings the shut gate into view first; a click on a tile off the screen could miss it, and
    // the test would then prove nothing.
    run.map().mapScroller->CenterOn(MapPoint(*run.map().mahjongGates[1].node));
    run.Frames(5);
    run.Click(run.map().mahjongGates[1].levels[0]->node());
    // As long a wait as the tests that do start a layout use, so a late change of scene would
    // show.
    run.Frames(130);
    EXPECT_EQ(run.screen(), "MapScreen");
    EXPECT_EQ(run.profile().currMahjongLevel, 1);
}

// Writes a picture for a person to look at; the test itself checks only that the painter exists
// and the file was saved.
TEST(MahjongGatesScreenshot, TwoGatesOneOpen) {
    const Resources resources(KS_BUILD_DATA_DIR);
    // Declared before the run, which keeps only a raw pointer to it: locals are destroyed in
    // reverse order, so the painter outlives its user.
    auto painter = OffscreenPainter::Create(1280, 720, resources);
    ASSERT_TRUE(painter) << "no off-screen painter";
    CampaignRun run(false, 1280, 720, painter.get());
    run.Stub("Mahjong");
    Profile& p = run.profile();
    for (int level = 1; level < 30; ++level) run.Won(level, 3, ProfileGameMode::NORMAL);
    p.UnlockLevel(30, ProfileFlow::STANDARD);
    p.currStandardLevel = p.lastStandardLevel = 30;
    // Recorded as announced already, because the wins above include level 20 and would otherwise
    // bring up the announcement over the picture.
    p.unlockedMahjongGates = {0};
    p.mahjongLevelsPlayed[1] = true;
    run.Open("MapScreen");
    run.map().mapScroller->CenterOn(MapPoint(*run.map().mahjongGates[0].node));
    run.backend.SetPaintEveryFrame(false);
    run.Frames(30);
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(run.backend.SaveScreenshot((dir / "map_mahjong_gate.png").string()));
}

}  // namespace
}  // namespace ks
