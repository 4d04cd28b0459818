// The settings pop-up over a level in Polish, painted off screen into
// <build>/screenshots/settings_over_level_pl_<W>x<H>.png for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_screens.h"
#include "profile/settings_pop_up.h"

namespace ks {
namespace {

class SettingsOverLevel : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SettingsOverLevel, PolishPicture) {
    const auto [w, h] = GetParam();
    test::GameScreens run(w, h, "pl");
    run.Load("MainGame");
    ASSERT_TRUE(run.Open(*SettingsPopUp::instance));
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const auto file =
        dir / ("settings_over_level_pl_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    ASSERT_TRUE(run.Save(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 50000u) << "a full, detailed picture";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsOverLevel,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{800, 600}));

}  // namespace
}  // namespace ks
