// The settings pop-up open over the title screen, painted off screen into
// <build>/screenshots/settings_pop_up*.png for a person to look at: as the title screen
// offers it, and with the buttons of a running level.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/sdl_painter.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/settings_pop_up.h"
#include "profile/title/title_screen.h"
#include "profile_test_util.h"
#include "ui/ui_container.h"

namespace ks {
namespace {

class SettingsScreenshot : public ::testing::TestWithParam<bool> {};

TEST_P(SettingsScreenshot, PopUpOverTheTitleScreen) {
    const bool inGame = GetParam();
    test::TempDir saves;
    SettingsSave chosen;
    chosen.langPrefix = "en";  // a language is chosen, so the first-start chooser stays away
    Storage(saves.path).Write("/settings.dat", serial::Encode(chosen));
    const Resources resources(KS_BUILD_DATA_DIR);
    auto painter = OffscreenPainter::Create(1920, 1080, resources);
    ASSERT_TRUE(painter) << "no off-screen painter";
    HeadlessBackend backend(1920, 1080, painter.get());
    {
        Engine engine(backend, resources, Storage(saves.path));
        SceneRegistry::Shared().Clear();
        TitleScreenManager::Register();
        GlobalObject::Create(engine.persistent());
        ProfileManager players(engine.storage());
        players.Awake();
        players.Start("Player");
        engine.LoadScene("TitleScreen");
        for (int i = 0; i < 130; ++i) engine.Step();
        Node* canvas = engine.scene()->root().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        SettingsPopUp::Options options;
        options.inGame = inGame;
        SettingsPopUp& pop = SettingsPopUp::Create(*canvas, *canvas->Get<UIContainer>(), options);
        pop.Show();
        for (int i = 0; i < 80; ++i) engine.Step();
        ASSERT_TRUE(pop.isWorking());
        const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const auto file = dir / (inGame ? "settings_pop_up_in_game.png" : "settings_pop_up.png");
        ASSERT_TRUE(backend.SaveScreenshot(file.string()));
        EXPECT_GT(std::filesystem::file_size(file), 100000u) << "a full, detailed picture";
        SceneRegistry::Shared().Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Both, SettingsScreenshot, ::testing::Bool());

}  // namespace
}  // namespace ks
