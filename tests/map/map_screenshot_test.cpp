// Both campaign maps at the start and at the far end of the road, and a three-star level
// summary over the main game, painted off screen into <build>/screenshots/ for a person to
// look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign_run.h"
#include "engine/sdl/sdl_painter.h"
#include "features/summary.h"
#include "maingame/main_game_screen.h"
#include "maingame/records/level.h"

namespace ks {
namespace {

using test::CampaignRun;

// Makes the folder on first use; one that already exists is no error, while one that cannot be
// made throws and so fails the test.
std::filesystem::path Shot(const std::string& name) {
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir / name;
}

struct ShotCase {
    const char* file;
    // Chooses the campaign: levels from 201 on the CEMap scene when true, levels from 1 on
    // MapScreen when false. The level below has to lie in the same range.
    bool collectors;
    int last;  // the current level
    int width, height;
};

class MapScreenshot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(MapScreenshot, Painted) {
    const ShotCase& c = GetParam();
    const Resources resources(KS_BUILD_DATA_DIR);
    // The run holds a bare pointer to this painter, so the painter is declared first and destroyed
    // after it.
    auto painter = OffscreenPainter::Create(c.width, c.height, resources);
    ASSERT_TRUE(painter) << "no off-screen painter";
    CampaignRun run(c.collectors, c.width, c.height, painter.get());
    Profile& p = run.profile();
    const ProfileFlow flow = c.collectors ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
    const int first = c.collectors ? 201 : 1;
    const int last = c.last;
    // The condition also tests the campaign, so the loop does nothing for the standard maps.
    for (int c2 = 1; c2 <= 5 && c.collectors; ++c2)
        p.GetCastle(ProfileFlow::STANDARD, c2).isBuilt = true;
    if (c.collectors) run.Won(200, 3, ProfileGameMode::NORMAL);
    // A road of won levels, with every mode and some emeralds left behind.
    for (int level = first; level < last; ++level)
        run.Won(level, 1 + level % 3, static_cast<ProfileGameMode>(level % 4),
                level % 5 == 0 ? 1 : 0, flow);
    // Unlocked but not won. The conditional expressions below are assigned to, so only the chosen
    // campaign's fields change.
    p.UnlockLevel(last, flow);
    (c.collectors ? p.currCollectorsLevel : p.currStandardLevel) = last;
    (c.collectors ? p.lastCollectorsLevel : p.lastStandardLevel) = last - 1;
    p.cash = 1234;
    run.Open(c.collectors ? "CEMap" : "MapScreen");
    run.backend.SetPaintEveryFrame(false);
    run.Frames(100);
    const auto file = Shot(c.file);
    ASSERT_TRUE(run.backend.SaveScreenshot(file.string()));
    // No pixels are compared: a blank or flat picture compresses to far less than this, even at
    // 1920x1080.
    EXPECT_GT(std::filesystem::file_size(file), 100000u) << "a full, detailed picture";
}

// Test names may hold only letters, digits and underscores, so the cases are named by index and
// not by file: Shot5 is the 800x600 one.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapScreenshot,
    ::testing::Values(ShotCase{"map_standard_start.png", false, 5, 1920, 1080},
                      ShotCase{"map_standard_castle.png", false, 60, 1920, 1080},
                      ShotCase{"map_standard_end.png", false, 197, 1920, 1080},
                      ShotCase{"map_collectors_start.png", true, 205, 1920, 1080},
                      ShotCase{"map_collectors_end.png", true, 318, 1920, 1080},
                      ShotCase{"map_standard_800x600.png", false, 197, 800, 600}),
    [](const auto& param) { return "Shot" + std::to_string(param.index); });

TEST(SummaryScreenshot, ThreeStarsOverTheMainGame) {
    const Resources resources(KS_BUILD_DATA_DIR);
    auto painter = OffscreenPainter::Create(1920, 1080, resources);
    ASSERT_TRUE(painter) << "no off-screen painter";
    CampaignRun run(false, 1920, 1080, painter.get());
    // The scene is opened by name below, so it is registered first.
    MainGameScreen::Register();
    run.profile().currStandardLevel = 10;
    run.profile().AddEmerald(1001);
    run.Open("MainGame");
    // Stops the test here if opening the scene made no summary, before the pointer is used.
    ASSERT_NE(Summary::instance, nullptr);
    // The result is filled in by hand; no level is played to reach it.
    Summary::Result r;
    r.level = std::make_shared<Level>();
    r.level->cardsPlayed = 31;
    r.level->currMulti = 6;
    r.stars = 3;
    r.isVictory = true;
    Summary::instance->Show(run.profile(), r);
    run.Frames(300);
    // The file size could not tell a main game without its summary, so the summary's state is
    // checked before saving.
    ASSERT_TRUE(Summary::instance->isWorking());
    const auto file = Shot("summary_three_stars.png");
    ASSERT_TRUE(run.backend.SaveScreenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 100000u);
}

}  // namespace
}  // namespace ks
