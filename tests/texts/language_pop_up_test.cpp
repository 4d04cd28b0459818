// The language pop-up of the settings and the first-start chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "screen_test_util.h"
#include "texts/lang_button.h"
#include "texts/lang_selector.h"
#include "texts/language.h"
#include "texts/language_pop_up.h"
#include "texts/starting_language_selector.h"
#include "ui/button.h"
#include "ui/ui_container.h"

namespace ks {
namespace {

// Runs the two places where a player picks a language: the settings pop-up and the chooser of the
// first start. Both hold a LangSelector, whose visible titles and ticks are read by the helpers
// here, and both are driven by simulated clicks and keys over the three languages of TextScreens.
// The pop-up reports a choice as soon as a button is clicked, while the chooser switches the texts
// at once but saves only on confirmation. The fixtures record the reported prefixes in a vector,
// so the tests can check both the value and how often it came.
std::vector<std::string> ShownTitles(const LangSelector& sel) {
    std::vector<std::string> out;
    for (const LangButton* b : sel.buttons)
        if (b->node().isActiveSelf()) out.push_back(b->button->label()->text()->text);
    return out;
}

// Skips inactive buttons just as ShownTitles does, so the same index means the same language in
// both results.
std::vector<bool> Ticks(const LangSelector& sel) {
    std::vector<bool> out;
    for (const LangButton* b : sel.buttons)
        if (b->node().isActiveSelf()) out.push_back(b->isTicked());
    return out;
}

class LanguagePopUpTest : public ::testing::Test {
  protected:
    test::TextScreens s;
    LanguagePopUp* popUp = nullptr;
    std::vector<std::string> chosen;

    void SetUp() override {
        s.StartLanguage("en", "English");
        // Set before the screen loads, so a prefix reported while the pop-up is built or shown
        // would also land in the vector; the closing test relies on this when it expects the
        // vector to be empty.
        Language::onPrefixChosen = [this](const std::string& p) { chosen.push_back(p); };
        s.Load("Settings", [this](Scene& sc) {
            Node& canvas = sc.root().AddChild("Canvas");
            UIContainer& container = canvas.Add<UIContainer>();
            popUp = &LanguagePopUp::Create(canvas, container);
        });
        popUp->Show();
        s.Frames(70);  // one second to slide in
        ASSERT_TRUE(popUp->isWorking());
    }
};

TEST_F(LanguagePopUpTest, ShowsOneButtonPerLanguageWithTheCurrentTicked) {
    EXPECT_EQ(ShownTitles(*popUp->selector),
              (std::vector<std::string>{"English", "Deutsch", "Français"}));
    EXPECT_EQ(Ticks(*popUp->selector), (std::vector<bool>{true, false, false}));
    // The selector has a fixed number of button slots; those beyond the three listed languages
    // exist but are inactive, which is why the helpers filter them out.
    EXPECT_EQ(popUp->selector->buttons.size(), static_cast<size_t>(LangSelector::kSlots));
}

TEST_F(LanguagePopUpTest, ClickingALanguageSwitchesAtOnceAndMovesTheTick) {
    const int before = s.clicks;
    // Buttons follow the order of the languages file, so index 1 is Deutsch.
    s.Click(popUp->selector->buttons[1]->node());
    ASSERT_NE(Language::current, nullptr);
    EXPECT_EQ(Language::current->prefix, "de");
    EXPECT_EQ(chosen, std::vector<std::string>{"de"});
    EXPECT_EQ(s.clicks, before + 1);
    EXPECT_EQ(Ticks(*popUp->selector), (std::vector<bool>{false, true, false}));
    // The title comes from {LanguageTitle} of the German table, which shows that the open pop-up
    // itself is refreshed.
    EXPECT_EQ(popUp->node().FindDeep("title")->text()->text, "Sprache");
    EXPECT_TRUE(popUp->isWorking());  // the pop-up stays open for another choice
}

TEST_F(LanguagePopUpTest, EscapeAndTheCloseButtonClose) {
    const int before = s.clicks;
    s.backend.TapKey(Key::ESCAPE);
    // Long enough for the key to be read and the hiding to start, but not to end; the 70 frames
    // below let it finish.
    s.Frames(3);
    EXPECT_EQ(popUp->state, PopUpState::HIDING);
    EXPECT_EQ(s.clicks, before + 1);
    s.Frames(70);
    EXPECT_EQ(popUp->state, PopUpState::HIDDEN);

    // Shown a second time from HIDDEN, so the test also covers reopening the same pop-up.
    popUp->Show();
    s.Frames(70);
    s.Click(popUp->closeButton->node());
    EXPECT_EQ(popUp->state, PopUpState::HIDING);
    EXPECT_TRUE(chosen.empty());
}

TEST(StartingLanguageChoice, AskedOnlyWithoutAUsableSavedPrefixAndWithAChoice) {
    test::TextsSandbox sandbox;
    // Choose sets the shared language list, and ShouldShowAtStart then judges a saved prefix
    // against it. Both "" and "deu" fail to be two letters long, so the player is asked; "xx" has
    // the right length and counts as saved although it is not listed.
    Language::Choose(Language::ParseList("en|English|English\nde|Deutsch|German\n"), "", "");
    EXPECT_TRUE(StartingLanguageSelector::ShouldShowAtStart(""));
    EXPECT_TRUE(StartingLanguageSelector::ShouldShowAtStart("deu"));
    EXPECT_FALSE(StartingLanguageSelector::ShouldShowAtStart("de"));
    EXPECT_FALSE(StartingLanguageSelector::ShouldShowAtStart("xx"));  // falls back, still saved
    // With a single language there is nothing to choose, so even an empty prefix does not bring up
    // the chooser.
    Language::Choose(Language::ParseList("en|English|English\n"), "", "");
    EXPECT_FALSE(StartingLanguageSelector::ShouldShowAtStart(""));
}

class StartingSelectorTest : public ::testing::Test {
  protected:
    test::TextScreens s;
    StartingLanguageSelector* chooser = nullptr;
    Node* menu = nullptr;
    std::vector<std::string> saved;

    void SetUp() override {
        // No saved prefix and a German device: the run starts in German, so the second button is
        // the one ticked.
        s.StartLanguage("", "German");
        s.Load("Title", [this](Scene& sc) {
            menu = &sc.root().AddChild("menu");
            chooser = &StartingLanguageSelector::Create(sc.root());
            // The menu is hidden while the chooser is up and comes back on confirmation, before
            // the fade has ended.
            chooser->objectsToDisable.emplace_back(menu);
            chooser->onConfirm = [this](const std::string& p) { saved.push_back(p); };
        });
    }
};

TEST_F(StartingSelectorTest, PickThenConfirmSavesOnceAndFadesOutInAThirdOfASecond) {
    EXPECT_FALSE(chooser->node().isActiveSelf());
    chooser->Show();
    s.Frames(2);
    EXPECT_FALSE(menu->isActiveSelf());
    EXPECT_EQ(Ticks(*chooser->selector), (std::vector<bool>{false, true, false}));  // the device's
    EXPECT_EQ(chooser->node().FindDeep("title")->text()->text, "Wähle");

    s.Click(chooser->selector->buttons[2]->node());
    EXPECT_EQ(Language::current->prefix, "fr");
    EXPECT_EQ(chooser->node().FindDeep("title")->text()->text, "Choisis");
    EXPECT_TRUE(saved.empty());  // nothing is saved before the confirmation

    s.Click(chooser->confirmButton->node());
    EXPECT_EQ(saved, std::vector<std::string>{"fr"});
    EXPECT_TRUE(menu->isActiveSelf());
    EXPECT_TRUE(chooser->isFading());

    // The buttons are off while it fades: a late click changes nothing.
    chooser->selector->buttons[0]->OnClick();
    EXPECT_EQ(Language::current->prefix, "fr");
    // Called directly, past the input handling, to show that a second confirmation during the fade
    // does not save again.
    chooser->Confirm();
    EXPECT_EQ(saved.size(), 1u);

    // Click has already run 4 frames, so this check falls 16 frames after the confirmation and the
    // next one 28 frames after it; the fade has to end between the two.
    s.Frames(12);
    EXPECT_TRUE(chooser->node().isActiveSelf());
    s.Frames(12);
    EXPECT_FALSE(chooser->node().isActiveSelf());
    EXPECT_FALSE(chooser->isShown());
}

}  // namespace
}  // namespace ks
