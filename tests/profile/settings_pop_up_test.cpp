// The settings pop-up driven by pointer and keys over a headless screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/settings.h"
#include "profile/settings_pop_up.h"
#include "profile_test_util.h"
#include "texts/language_pop_up.h"
#include "texts/text_manager.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/slider.h"
#include "ui/tick_box.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {
namespace {

// Builds the same canvas for whichever scene name it is registered under, so both pop-ups exist
// after a scene change and a test needs only the scene's name to tell where it went.
void Screen(Scene& scene) {
    Node& canvas = scene.root().AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& c = canvas.Add<UIContainer>();
    SettingsPopUp::Options o;
    // Asks for the buttons of a running level, such as the map and restart ones the tests click.
    o.inGame = true;
    SettingsPopUp::Create(canvas, c, o);
    InfoPopUp::Create(canvas, c);
}

// Runs the engine without a window on a save folder of its own. Members are built in the order
// written: the folder and the backend must come before the engine that uses them, and the profile
// manager waits for the constructor body, where the global object is made first.
struct PopUpRun : ::testing::Test {
    test::TempDir saves;
    HeadlessBackend backend{1920, 1080};
    Engine engine{backend, Resources(KS_BUILD_DATA_DIR), Storage(saves.path)};
    test::LogCapture log;
    std::unique_ptr<ProfileManager> players;
    // Copied before the constructor body replaces the click hook, so the destructor can put the
    // old hooks back.
    UiHooks savedHooks = UiHooks::Shared();
    int clicks = 0;
    int tipsOff = 0;

    PopUpRun() {
        SceneRegistry::Shared().Clear();
        for (const char* name : {"TitleScreen", "MapScreen", "CEMap", "MainGame", "CEScreen"})
            SceneRegistry::Shared().Register(name, &Screen);
        GlobalObject::Create(engine.persistent());
        players = std::make_unique<ProfileManager>(engine.storage());
        players->Awake();
        players->Start("Anna");
        // This hook and the next capture the fixture itself, so both must be taken down before it
        // is destroyed.
        UiHooks::Shared().click = [this] { ++clicks; };
        SettingsPopUp::onTipsSwitchedOff = [this] { ++tipsOff; };
        engine.LoadScene("TitleScreen");
        Frames(130);  // the run starts dark and clears
    }
    // Undoes what outlives the fixture: the static tips callback, the shared hooks and the scene
    // registry. A callback left behind would count into a destroyed object.
    ~PopUpRun() override {
        SettingsPopUp::onTipsSwitchedOff = nullptr;
        UiHooks::Shared() = savedHooks;
        SceneRegistry::Shared().Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    GlobalObject& g() { return *GlobalObject::instance; }
    SettingsPopUp& pop() { return *SettingsPopUp::instance; }
    // Shows the pop-up and steps until its opening is over, since isWorking is expected only then.
    // It returns void because ASSERT_TRUE cannot be used in a function that returns a value.
    void Open() {
        pop().Show();
        Frames(70);
        ASSERT_TRUE(pop().isWorking());
    }
    // Goes through the camera as a real pointer would, then steps a few frames so that the click
    // is handled before the caller looks at the result.
    void ClickAt(Vec2 world) {
        backend.Click(engine.camera().WorldToScreen(world));
        Frames(4);
    }
    void Click(const Node& n) {
        const Vec3 w = n.WorldPosition();
        ClickAt({w.x, w.y});
    }
    // The world point at a fraction of a slider's track.
    Vec2 AlongSlider(const Slider& s, float t) {
        const Vec3 c = s.node().WorldPosition();
        // The width is in the slider's own units, so the scale of its parents has to be applied to
        // reach world units.
        const float scale = s.node().WorldMatrix().ScaleX();
        // The position is the middle of the track, so t = 0.5 gives the middle, 0 the left end and
        // 1 the right end. Values outside 0 to 1 lie beyond the track: 1.4 is 0.4 of its width
        // past the right end.
        return {c.x + (t - 0.5f) * s.width() * scale, c.y};
    }
    std::string Scene() { return engine.scene()->name(); }
    // Gives up after 200 frames without failing, so callers check the scene name themselves
    // afterwards.
    void UntilScene(const std::string& name) {
        for (int i = 0; i < 200 && Scene() != name; ++i) Frames(1);
    }
};

TEST_F(PopUpRun, OpeningShowsTheSettingsAndTheMusicSliderWritesAtOnce) {
    // Two different volumes, so sliders wired to the wrong setting would show.
    g().musicVolume = 0.25f;
    g().soundVolume = 0.75f;
    g().isTutorial = false;
    Open();
    EXPECT_FLOAT_EQ(pop().musicSlider->value, 0.25f);
    EXPECT_FLOAT_EQ(pop().soundSlider->value, 0.75f);
    EXPECT_FALSE(pop().tutorialTick->isOn);

    ClickAt(AlongSlider(*pop().musicSlider, 0.8f));
    EXPECT_NEAR(g().musicVolume, 0.8f, 0.02f);
    // A drag follows the pointer to the end of the track and no further.
    backend.MovePointer(engine.camera().WorldToScreen(AlongSlider(*pop().ambientSlider, 0.5f)));
    backend.PressButton();
    backend.MovePointer(engine.camera().WorldToScreen(AlongSlider(*pop().ambientSlider, 1.4f)));
    backend.ReleaseButton();
    Frames(5);
    EXPECT_FLOAT_EQ(g().ambientVolume, 1.f);

    SettingsSave onDisk;
    ASSERT_TRUE(serial::Decode(*Storage(saves.path).Read("/settings.dat"), onDisk));
    // Memory has held 0.25 and then about 0.8, yet the file still has 0.5, so neither the
    // assignment nor the slider wrote it.
    EXPECT_FLOAT_EQ(onDisk.musicVolume, 0.5f) << "the file changes with the next SaveAll";
    g().SaveAll();
    ASSERT_TRUE(serial::Decode(*Storage(saves.path).Read("/settings.dat"), onDisk));
    EXPECT_NEAR(onDisk.musicVolume, 0.8f, 0.02f);
}

TEST_F(PopUpRun, ASliderAtEitherEndStoresExactlyThatEnd) {
    g().musicVolume = 0.5f;
    Open();
    // The pointer lands on a pixel, a hair inside the track's ends.
    for (float t : {0.f, 0.003f, 0.0009f}) {
        // Back to the middle first, so a 0 left by the previous round cannot pass for a result of
        // this one.
        ClickAt(AlongSlider(*pop().musicSlider, 0.5f));
        ClickAt(AlongSlider(*pop().musicSlider, t));
        // Compared exactly, without a tolerance: 0.003 of the track must store 0 itself, not
        // 0.003.
        EXPECT_EQ(g().musicVolume, 0.f) << "at " << t;
    }
    ClickAt(AlongSlider(*pop().musicSlider, 0.998f));
    EXPECT_EQ(g().musicVolume, 1.f);
    // Marks how far the snapping may reach: 0.003 goes to the end, 0.03 must stay what it is.
    ClickAt(AlongSlider(*pop().musicSlider, 0.03f));
    EXPECT_NEAR(g().musicVolume, 0.03f, 0.01f) << "near the end, but not at it";
}

TEST_F(PopUpRun, SwitchesFlipTheirSettings) {
    Open();
    ASSERT_TRUE(g().isTutorial);
    Click(pop().tutorialTick->node());
    EXPECT_FALSE(g().isTutorial);
    EXPECT_FALSE(pop().tutorialTick->isOn);
    EXPECT_EQ(tipsOff, 1);
    Click(pop().tutorialTick->node());
    EXPECT_TRUE(g().isTutorial);
    EXPECT_EQ(tipsOff, 1) << "switching tips on tells nobody";
    // One click for each of the two presses on the tick box, whichever way it flips.
    EXPECT_EQ(clicks, 2);

    Click(pop().desktop->buttonFullscreen->node());
    EXPECT_TRUE(g().isFullscreen);
    EXPECT_TRUE(backend.isFullscreen());
    Click(pop().desktop->buttonCustomCursor->node());
    EXPECT_TRUE(g().isCustomCursor);
    EXPECT_TRUE(pop().desktop->buttonCustomCursor->onLook()->isActiveSelf());
    // The change does not come through the button here, so the button has to follow the window's
    // state and not just its own last press.
    backend.SetFullscreen(false);  // the window's own key
    Frames(2);
    EXPECT_FALSE(pop().desktop->buttonFullscreen->isOn);
}

TEST_F(PopUpRun, EscapeClosesIt) {
    Open();
    backend.TapKey(Key::ESCAPE);
    Frames(80);
    EXPECT_EQ(pop().state, PopUpState::HIDDEN);
    // Closing by key runs the click hook as well, and only once.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopUpRun, GoToMapAsksThenDropsTheLevelAndLeaves) {
    Profile& p = *ProfileManager::profile;
    // An empty level is enough, as the test only looks at whether the pointer is dropped.
    p.standardLevel = std::make_shared<Level>();
    Open();
    Click(pop().goToMapButton->node());
    InfoPopUp& info = *InfoPopUp::instance;
    // Compared with the text for the same key, so the test holds whatever language is active.
    EXPECT_EQ(info.text->text()->text, TextManager::GetText("SureToGoToMap"));
    // Lets the question finish opening before the lock below it is checked and OK is pressed.
    Frames(70);
    EXPECT_FALSE(pop().goToMapButton->interactable) << "the question locks the pop-up below";
    info.ClickOK();
    // No frame has run since ClickOK, so the level goes at once and not with the later scene
    // change.
    EXPECT_EQ(p.standardLevel, nullptr);
    UntilScene("MapScreen");
    EXPECT_EQ(Scene(), "MapScreen");
}

TEST_F(PopUpRun, RestartInTheCollectorsCampaignAsksItsOwnQuestion) {
    Profile& p = *ProfileManager::profile;
    p.flowType = ProfileFlow::COLLECTORS;
    p.collectorsLevel = std::make_shared<Level>();
    // Both campaigns get a level, so dropping the wrong one, or both, is noticed.
    p.standardLevel = std::make_shared<Level>();
    Open();
    Click(pop().restartButton->node());
    InfoPopUp& info = *InfoPopUp::instance;
    EXPECT_EQ(info.text->text()->text, TextManager::GetText("SureToGoExtras"));
    Frames(70);
    info.ClickOK();
    EXPECT_EQ(p.collectorsLevel, nullptr);
    EXPECT_NE(p.standardLevel, nullptr) << "the other campaign's level stays";
    // Restarting also marks the level as replayed; the cancel test checks that the mark stays off
    // there.
    EXPECT_TRUE(p.isLevelReplayed);
    UntilScene("MainGame");
    EXPECT_EQ(Scene(), "MainGame");
}

TEST_F(PopUpRun, CancelKeepsEverything) {
    Profile& p = *ProfileManager::profile;
    p.standardLevel = std::make_shared<Level>();
    Open();
    Click(pop().restartButton->node());
    InfoPopUp& info = *InfoPopUp::instance;
    EXPECT_EQ(info.text->text()->text, TextManager::GetText("SettingsSureToReplay"));
    Frames(70);
    info.ClickCancel();
    Frames(80);
    EXPECT_NE(p.standardLevel, nullptr);
    EXPECT_FALSE(p.isLevelReplayed);
    // The cancelled question must hand control back: the pop-up below is working and its buttons
    // can be pressed again.
    EXPECT_TRUE(pop().isWorking());
    EXPECT_TRUE(pop().restartButton->interactable);
}

TEST_F(PopUpRun, MainMenuOrExtrasFollowTheCampaign) {
    Open();
    EXPECT_TRUE(pop().mainMenuButton->node().isActiveSelf());
    EXPECT_FALSE(pop().extrasButton->node().isActiveSelf());
    pop().GoClose();
    Frames(80);
    // Changed while the pop-up is closed, so the second Open has to choose its buttons anew for
    // the same pop-up object.
    ProfileManager::profile->flowType = ProfileFlow::COLLECTORS;
    Open();
    EXPECT_FALSE(pop().mainMenuButton->node().isActiveSelf());
    Click(pop().extrasButton->node());
    UntilScene("CEScreen");
    EXPECT_EQ(Scene(), "CEScreen");
}

TEST_F(PopUpRun, LanguageOpensTheLanguagePopUpOverIt) {
    Open();
    Click(pop().languageButton->node());
    ASSERT_NE(LanguagePopUp::instance, nullptr);
    // The last pop-up is the one on top, so the settings stay open beneath the language choice.
    EXPECT_EQ(pop().root->GetLastPopUp(), LanguagePopUp::instance);
}

// Each button that leads elsewhere shows only once what it opens is built, and the rows
// close up around the buttons that are left.
TEST_F(PopUpRun, ButtonsWhoseScreensAreNotBuiltAreHidden) {
    // Screens, help, cards and collectors set the case up; map, mainMenu and extras are what must
    // show. Help and cards are also expected results, as each button shows exactly when its
    // callback is set.
    struct Case {
        const char* name;
        std::vector<const char*> screens;
        bool help, cards, collectors;
        bool map, mainMenu, extras;
    };
    const Case cases[] = {
        {"nothing built yet", {"TitleScreen", "MainGame"}, false, false, false, false, true, false},
        {"the map",
         {"TitleScreen", "MainGame", "MapScreen"},
         false,
         false,
         false,
         true,
         true,
         false},
        {"help and cards", {"TitleScreen", "MainGame"}, true, true, false, false, true, false},
        {"collector's, no map",
         {"MainGame", "MapScreen", "CEScreen"},
         false,
         false,
         true,
         false,
         false,
         true},
        {"collector's, all",
         {"MainGame", "CEMap", "CEScreen"},
         false,
         false,
         true,
         true,
         false,
         true},
        {"collector's, no extras", {"MainGame", "CEMap"}, false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The running scene stays as it is; only the names that can be loaded change, and the next
        // Open must take notice.
        SceneRegistry::Shared().Clear();
        for (const char* name : c.screens) SceneRegistry::Shared().Register(name, &Screen);
        // An empty lambda still makes a callable std::function, which counts as built; nullptr
        // leaves it unset.
        SettingsPopUp::openHelp = c.help ? std::function<void()>([] {}) : nullptr;
        SettingsPopUp::openCards = c.cards ? std::function<void()>([] {}) : nullptr;
        ProfileManager::profile->flowType =
            c.collectors ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
        Open();
        EXPECT_EQ(pop().helpButton->node().isActiveSelf(), c.help);
        EXPECT_EQ(pop().cardsButton->node().isActiveSelf(), c.cards);
        EXPECT_TRUE(pop().languageButton->node().isActiveSelf());
        EXPECT_TRUE(pop().restartButton->node().isActiveSelf());
        EXPECT_EQ(pop().goToMapButton->node().isActiveSelf(), c.map);
        EXPECT_EQ(pop().mainMenuButton->node().isActiveSelf(), c.mainMenu);
        EXPECT_EQ(pop().extrasButton->node().isActiveSelf(), c.extras);
        // The shown buttons of each row sit symmetrically around the middle.
        for (std::vector<Button*> row :
             {std::vector<Button*>{pop().helpButton, pop().languageButton, pop().cardsButton},
              std::vector<Button*>{pop().goToMapButton, pop().restartButton, pop().mainMenuButton,
                                   pop().extrasButton}}) {
            // Positions around the middle cancel out: buttons at -1, 0 and 1 add up to 0, and so
            // do two left at -0.5 and 0.5. A row that kept its gap at -1 would add up to 1.
            float sum = 0;
            for (Button* b : row)
                if (b->node().isActiveSelf()) sum += b->node().transform.localPosition.x;
            EXPECT_NEAR(sum, 0, 1e-4f);
        }
        // Closed again so that the next round opens it with its own screens and campaign.
        pop().GoClose();
        Frames(80);
    }
    // These are static and the fixture's destructor does not reset them, so they would reach later
    // tests.
    SettingsPopUp::openHelp = nullptr;
    SettingsPopUp::openCards = nullptr;
}

// Asked for while its screen is missing (a key, a late click), no button drops the level.
TEST_F(PopUpRun, NoButtonDropsTheLevelWhenItsScreenIsMissing) {
    SceneRegistry::Shared().Clear();
    // The registry holds a scene, but none that the buttons lead to.
    SceneRegistry::Shared().Register("Elsewhere", &Screen);
    Profile& p = *ProfileManager::profile;
    // The test keeps its own pointer, so the checks below can tell that the very same level is
    // still there, not just some level.
    const auto level = std::make_shared<Level>();
    p.standardLevel = level;
    Open();
    // The methods are called directly, because a hidden button could not be clicked.
    for (auto go : {&SettingsPopUp::GoToMap, &SettingsPopUp::GoRestartLevel,
                    &SettingsPopUp::GoMainMenu, &SettingsPopUp::GoHelp, &SettingsPopUp::GoCards}) {
        (pop().*go)();
        Frames(70);
        // Some of these may ask first. Agreeing takes the path on which a level would be dropped.
        if (InfoPopUp::instance->isWorking()) InfoPopUp::instance->ClickOK();
        Frames(140);
        EXPECT_EQ(p.standardLevel, level);
        EXPECT_FALSE(p.isLevelReplayed);
        EXPECT_EQ(Scene(), "TitleScreen");
        // A fade begun for a scene that cannot load would leave the screen dark, so none may be
        // running.
        EXPECT_FALSE(GlobalObject::isFading());
    }
}

}  // namespace
}  // namespace ks
