// The save-failure notice over the title screen, painted off screen into
// <build>/screenshots/save_failure_<lang>_<w>x<h>.png for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/sdl_painter.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/title/title_screen.h"
#include "profile_test_util.h"
#include "ui/info_pop_up.h"

namespace ks {
namespace {

using Shot = std::tuple<const char*, int, int>;
class SaveFailureScreenshot : public ::testing::TestWithParam<Shot> {};

// Gets the notice by making a save really fail: the game starts normally, then a folder is put
// where the profile file belongs and everything is saved. The order matters, because the path must
// still be free while the player is started.
TEST_P(SaveFailureScreenshot, NoticeOverTheTitleScreen) {
    const auto [lang, width, height] = GetParam();
    test::TempDir saves;
    // A deep folder, as the data folders of real systems are.
    const auto folder = saves.path / "home" / "zofia-kowalska" / ".local" / "share" / "keepstone";
    SettingsSave chosen;
    chosen.langPrefix = lang;
    // Stored before the engine and the global object exist, so the chosen language is already on
    // disk when they start.
    Storage(folder).Write("/settings.dat", serial::Encode(chosen));
    const Resources resources(KS_BUILD_DATA_DIR);
    auto painter = OffscreenPainter::Create(width, height, resources);
    ASSERT_TRUE(painter) << "no off-screen painter";
    HeadlessBackend backend(width, height, painter.get());
    {
        Engine engine(backend, resources, Storage(folder));
        // The registry is shared by the whole process, so scenes left by other tests go before the
        // title screen registers.
        SceneRegistry::Shared().Clear();
        TitleScreenManager::Register();
        GlobalObject& g = GlobalObject::Create(engine.persistent());
        ProfileManager players(engine.storage());
        players.Awake();
        players.Start("Zoë");
        engine.LoadScene("TitleScreen");
        // Gives the dark start time to clear, so the picture is not taken through a fade.
        for (int i = 0; i < 130; ++i) engine.Step();
        // This folder holds another one, so a file cannot simply replace it and the write of
        // profile1.dat fails.
        std::filesystem::create_directories(folder / "profile1.dat" / "in the way");
        g.SaveAll();
        for (int i = 0; i < 80; ++i) engine.Step();
        ASSERT_TRUE(InfoPopUp::instance && InfoPopUp::instance->isWorking());
        // The message stays inside the panel, above the buttons.
        EXPECT_LE(engine.MeasureText(*InfoPopUp::instance->text->text()).y, 3.0f);
        const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        // The second shot gives save_failure_pl_800x600.png, so the runs do not write over each
        // other's pictures.
        const auto file = dir / ("save_failure_" + std::string(lang) + "_" + std::to_string(width) +
                                 "x" + std::to_string(height) + ".png");
        ASSERT_TRUE(backend.SaveScreenshot(file.string()));
        // A one-coloured picture packs into far fewer bytes, so the size shows that something was
        // painted.
        EXPECT_GT(std::filesystem::file_size(file), 20000u) << "a full, detailed picture";
        SceneRegistry::Shared().Clear();
    }
}

// Covers a wide 16:9 picture and a narrower 4:3 one, since the layout differs with the shape of
// the window.
INSTANTIATE_TEST_SUITE_P(Languages, SaveFailureScreenshot,
                         ::testing::Values(Shot{"en", 1920, 1080}, Shot{"pl", 800, 600},
                                           Shot{"fr", 800, 600}, Shot{"de", 1920, 1080}),
                         [](const auto& run) {
                             // GoogleTest wants unique names of letters, digits and underscores
                             // here; the first becomes en_1920x1080.
                             return std::string(std::get<0>(run.param)) + "_" +
                                    std::to_string(std::get<1>(run.param)) + "x" +
                                    std::to_string(std::get<2>(run.param));
                         });

}  // namespace
}  // namespace ks
