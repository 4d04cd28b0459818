// What lies over what on the game's screens: pop-ups over the head-up display, the darkening
// right behind the top pop-up, the screen change over everything; and only the top pop-up
// answers the pointer and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/layers.h"
#include "game_screens.h"
#include "maingame/main_game_ui.h"
#include "profile/settings_pop_up.h"
#include "texts/language_pop_up.h"
#include "texts/starting_language_selector.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/scene_fader.h"
#include "ui/slider.h"

namespace ks {
namespace {

// Positions in the last frame's sorted draw list of everything drawn for a node's subtree.
std::vector<size_t> DrawnAt(const Engine& engine, const Node& subtree) {
    std::vector<size_t> at;
    const auto& items = engine.lastDrawList().items;
    auto within = [&](const Node& n, const void* part) {
        return part == n.sprite() || part == n.text();
    };
    std::vector<const Node*> nodes;
    auto walk = [&](auto&& self, const Node& n) -> void {
        nodes.push_back(&n);
        for (const auto& c : n.children()) self(self, *c);
    };
    walk(walk, subtree);
    for (size_t i = 0; i < items.size(); ++i) {
        const void* part = items[i].sprite ? static_cast<const void*>(items[i].sprite)
                                           : static_cast<const void*>(items[i].text);
        for (const Node* n : nodes)
            if (within(*n, part)) at.push_back(i);
    }
    return at;
}

size_t Last(const std::vector<size_t>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}
size_t First(const std::vector<size_t>& v) {
    return v.empty() ? SIZE_MAX : *std::min_element(v.begin(), v.end());
}

// The head-up display's parts: the plaques, the combo panel and the undo button with its count.
std::vector<const Node*> HeadUpDisplay() {
    const MainGameUI& ui = *MainGameUI::instance;
    return {ui.hud, ui.comboPanel, &ui.undoButton->node(), &ui.pauseButton->node()};
}

TEST(PopUpLayers, HeadUpDisplayLiesUnderPopUpsTheirDarkeningAndTheScreenChange) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        test::GameScreens run(w, h, "en");
        run.Load("MainGame");
        ASSERT_NE(MainGameUI::instance, nullptr);
        const Engine& e = *run.engine;
        for (PopUp* pop : std::vector<PopUp*>{SettingsPopUp::instance, InfoPopUp::instance}) {
            if (pop == InfoPopUp::instance)
                InfoPopUp::instance->SetData("SureToLeave", true, true, nullptr, nullptr);
            ASSERT_TRUE(run.Open(*pop));
            const size_t darker = First(DrawnAt(e, Darker::instance->node()));
            const size_t panel = First(DrawnAt(e, pop->node()));
            ASSERT_NE(darker, SIZE_MAX) << "the screen is darkened";
            for (const Node* part : HeadUpDisplay()) {
                SCOPED_TRACE(part->name);
                const auto at = DrawnAt(e, *part);
                // The combo panel shows only during a run of plays.
                if (part != MainGameUI::instance->comboPanel) {
                    ASSERT_FALSE(at.empty());
                }
                EXPECT_LT(Last(at), darker) << "drawn over the darkening";
                EXPECT_LT(Last(at), panel) << "drawn over the pop-up";
            }
            // The pointer over the undo button finds the pop-up or its darkening.
            run.backend->MovePointer(run.ScreenOf(MainGameUI::instance->undoButton->node()));
            run.Frames(2);
            ASSERT_NE(run.engine->pointerTarget(), nullptr);
            EXPECT_EQ(run.engine->pointerTarget()->layerIndex(), LayerIndex("PopUps"));
            run.Close(*pop);
        }
        // A screen change darkens everything, the head-up display too.
        GlobalObject::instance->ChangeScene("TitleScreen");
        run.Frames(30);
        ASSERT_TRUE(GlobalObject::isFading());
        const Node* dark = run.engine->persistent().FindDeep("darkRect");
        ASSERT_NE(dark, nullptr);
        const size_t fade = First(DrawnAt(e, *dark));
        for (const Node* part : HeadUpDisplay()) EXPECT_LT(Last(DrawnAt(e, *part)), fade);
    }
}

// The language pop-up over the settings: the settings are dimmed with the screen, and
// neither the pointer nor Escape reaches them until the language pop-up has gone.
TEST(PopUpLayers, APopUpOverAnotherDimsItAndOnlyTheTopOneAnswers) {
    test::GameScreens run(1920, 1080, "en");
    run.Load("MainGame");
    SettingsPopUp& settings = *SettingsPopUp::instance;
    ASSERT_TRUE(run.Open(settings));
    settings.GoLanguage();
    LanguagePopUp& language = *LanguagePopUp::instance;
    for (int i = 0; i < 120 && !language.isWorking(); ++i) run.Frames(1);
    ASSERT_TRUE(language.isWorking());

    const Engine& e = *run.engine;
    const auto below = DrawnAt(e, settings.node());
    const auto top = DrawnAt(e, language.node());
    const size_t darker = First(DrawnAt(e, Darker::instance->node()));
    EXPECT_LT(Last(below), darker) << "the settings are dimmed";
    EXPECT_LT(darker, First(top)) << "the language pop-up is not";
    EXPECT_FALSE(settings.closeButton->interactable);
    EXPECT_TRUE(language.closeButton->interactable);

    // The music slider's left end shows beside the language panel; a click there does nothing.
    const GlobalObject& g = *GlobalObject::instance;
    const float before = g.musicVolume;
    const Slider& music = *settings.musicSlider;
    const Vec3 c = music.node().WorldPosition();
    const float left = c.x - 0.45f * music.width() * music.node().WorldMatrix().ScaleX();
    run.Click(run.engine->camera().WorldToScreen({left, c.y}));
    EXPECT_FLOAT_EQ(g.musicVolume, before);

    run.Key(Key::ESCAPE);
    EXPECT_EQ(language.state, PopUpState::HIDING);
    EXPECT_TRUE(settings.isWorking()) << "one Escape closes only the top pop-up";
    for (int i = 0; i < 120 && language.state != PopUpState::HIDDEN; ++i) run.Frames(1);
    EXPECT_TRUE(settings.closeButton->interactable);
    const size_t darkerNow = First(DrawnAt(e, Darker::instance->node()));
    EXPECT_LT(darkerNow, First(DrawnAt(e, settings.node()))) << "bright again on top";
    run.Key(Key::ESCAPE);
    EXPECT_EQ(settings.state, PopUpState::HIDING);
}

TEST(PopUpLayers, EscapeOnTheFirstStartLanguageChooserDoesNotAskToQuit) {
    test::GameScreens run(1920, 1080, "");
    run.Load("TitleScreen");
    StartingLanguageSelector* chooser = StartingLanguageSelector::instance;
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(chooser->isShown());
    run.Key(Key::ESCAPE);
    run.Frames(70);
    EXPECT_EQ(InfoPopUp::instance->state, PopUpState::HIDDEN) << "no quit question behind it";
    EXPECT_TRUE(chooser->isShown());
    EXPECT_FALSE(run.engine->isQuitting());

    // Closing the window asks, over the chooser, and the chooser waits below.
    run.backend->AskToQuit();
    run.Frames(70);
    InfoPopUp& info = *InfoPopUp::instance;
    ASSERT_TRUE(info.isWorking());
    const Engine& e = *run.engine;
    EXPECT_LT(Last(DrawnAt(e, chooser->node())), First(DrawnAt(e, info.node())));
    EXPECT_FALSE(chooser->confirmButton->interactable);
    info.ClickCancel();
    run.Frames(70);
    EXPECT_TRUE(chooser->confirmButton->interactable);

    // Once a language is confirmed, Escape on the title screen asks to quit as before.
    chooser->Confirm();
    run.Frames(30);
    EXPECT_FALSE(chooser->isShown());
    run.Key(Key::ESCAPE);
    run.Frames(70);
    EXPECT_TRUE(InfoPopUp::instance->isWorking());
}

// At the end of a level the head-up display fades; the undo count and its badge go with the
// button.
TEST(PopUpLayers, TheUndoCountFadesWithItsButton) {
    test::GameScreens run(1920, 1080, "en");
    run.Load("MainGame");
    Node* count = MainGameUI::instance->undoButton->node().Child("UndoCount");
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(DrawnAt(*run.engine, *count).empty());
    MainGameUI::instance->HideEverything();
    run.Frames(90);
    EXPECT_TRUE(DrawnAt(*run.engine, *count).empty()) << "the count stays after its button";
}

}  // namespace
}  // namespace ks
