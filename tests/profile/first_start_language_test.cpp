// The very first start through the real title screen: the player picks a language in the
// chooser, and the first player is named in that language (not in the one that was in use
// before the choice), on the title line and in the saved profile.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/title/title_screen.h"
#include "profile_test_util.h"
#include "texts/lang_button.h"
#include "texts/lang_selector.h"
#include "texts/language.h"
#include "texts/starting_language_selector.h"
#include "texts/text_manager.h"
#include "ui/button.h"
#include "ui/scene_fader.h"

namespace ks {
namespace {

struct Case {
    const char* prefix;
    const char* baseName;
    const char* titleLine;
};

class FirstStart : public ::testing::TestWithParam<Case> {};

TEST_P(FirstStart, NamesTheFirstPlayerInTheChosenLanguage) {
    const Case c = GetParam();
    test::TempDir saves;
    HeadlessBackend backend(1920, 1080);
    {
        Engine engine(backend, Resources(KS_BUILD_DATA_DIR), Storage(saves.path));
        engine.events.systemLanguage = "English";
        SceneRegistry::Shared().Clear();
        TitleScreenManager::Register();
        // As the app starts the run: settings and texts, then the players.
        GlobalObject::Create(engine.persistent());
        ProfileManager players(engine.storage());
        players.Awake();
        players.Start(TextManager::GetText("BaseName"));
        ASSERT_EQ(ProfileManager::profile->profileName, "Player");
        engine.LoadScene("TitleScreen");
        for (int i = 0; i < 130; ++i) engine.Step();

        StartingLanguageSelector* chooser = StartingLanguageSelector::instance;
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(chooser->isShown());
        auto click = [&](const Node& n) {
            const Vec3 w = n.WorldPosition();
            backend.Click(engine.camera().WorldToScreen({w.x, w.y}));
            for (int i = 0; i < 4; ++i) engine.Step();
        };
        LangButton* wanted = nullptr;
        for (LangButton* b : chooser->selector->buttons)
            if (Language::languages.at(b->languageIndex).prefix == c.prefix) wanted = b;
        ASSERT_NE(wanted, nullptr);
        click(wanted->node());
        click(chooser->confirmButton->node());
        for (int i = 0; i < 60; ++i) engine.Step();

        EXPECT_EQ(ProfileManager::profile->profileName, c.baseName);
        const TitleScreenManager* title = TitleScreenManager::instance;
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->playerTitle->text()->text, c.titleLine);
        ASSERT_TRUE(players.Save());
        SceneRegistry::Shared().Clear();
    }
    Profile saved;
    const auto bytes = Storage(saves.path).Read("/profile1.dat");
    ASSERT_TRUE(bytes && serial::Decode(*bytes, saved));
    EXPECT_EQ(saved.profileName, c.baseName);
}

INSTANTIATE_TEST_SUITE_P(GermanAndPolish, FirstStart,
                         ::testing::Values(Case{"de", "Spieler", "Spieler: Spieler"},
                                           Case{"pl", "Gracz", "Gracz: Gracz"}),
                         [](const auto& run) { return std::string(run.param.prefix); });

}  // namespace
}  // namespace ks
