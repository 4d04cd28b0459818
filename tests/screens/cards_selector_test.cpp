// The card-design picker opened from the settings in a running level: a press changes every
// card on the table at once, the chosen design is the profile's, and pictures of the same
// board in each set go to <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "art/cards/card_backs.h"
#include "art/cards/card_style.h"
#include "features/cards_selector.h"
#include "game_screens.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/deck.h"
#include "maingame/main_game_ui.h"
#include "maingame/solitaire_assets.h"
#include "profile/settings_pop_up.h"
#include "ui/button.h"

namespace ks {
namespace {

std::string Shot(const std::string& name) {
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// Every board card shows the face of the current set, and every stock card its back.
void ExpectTableShowsTheCurrentDesign(const char* when) {
    SolitaireAssets& a = *SolitaireAssets::instance;
    int faces = 0;
    for (Card* c : Board::instance->boardCards) {
        if (c->isWildCard || !c->cardImage || !c->cardImage->sprite() || c->color < 0) continue;
        EXPECT_EQ(c->cardImage->sprite()->image, a.GetCardImage(c->color, c->seq)) << when;
        ++faces;
    }
    EXPECT_GT(faces, 0);
    for (Card* c : Deck::instance->deckCards) {
        if (c->cardReverse && c->cardReverse->sprite()) {
            EXPECT_EQ(c->cardReverse->sprite()->image, a.GetReverseImage()) << when;
        }
    }
}

TEST(CardsSelector, ASetPickedMidLevelChangesEveryCardAtOnce) {
    test::GameScreens run(1280, 720, "en");
    run.Load("MainGame");
    run.Frames(120);
    Profile& p = *ProfileManager::profile;
    ASSERT_EQ(p.currCardSet, 0);
    ASSERT_TRUE(run.Save(Shot("board_set0_1280x720")));
    SettingsPopUp& settings = *SettingsPopUp::instance;
    ASSERT_TRUE(run.Open(settings));
    ASSERT_TRUE(settings.cardsButton->node().isActiveSelf()) << "offered once the picker is there";
    run.Click(run.ScreenOf(settings.cardsButton->node()));
    ASSERT_NE(CardsSelector::instance, nullptr);
    CardsSelector& picker = *CardsSelector::instance;
    for (int i = 0; i < 120 && !picker.isWorking(); ++i) run.Frames(1);
    ASSERT_TRUE(picker.isWorking());
    ASSERT_EQ(picker.setTiles.size(), 3u);

    const Card* first = Board::instance->boardCards.front();
    const ImageRef before = first->cardImage->sprite()->image;
    run.Click(run.ScreenOf(*picker.setTiles[1]));
    EXPECT_EQ(p.currCardSet, 1);
    EXPECT_EQ(p.currReverseSet, 2) << "the large-index set has a third back";
    EXPECT_NE(first->cardImage->sprite()->image, before);
    ExpectTableShowsTheCurrentDesign("after the set");
    ASSERT_TRUE(run.Save(Shot("cards_selector_1280x720")));

    // A back of the new set; then the keys.
    run.Click(run.ScreenOf(*picker.backTiles[0]));
    EXPECT_EQ(p.currReverseSet, 0);
    ExpectTableShowsTheCurrentDesign("after the back");
    run.Key(Key::RIGHT);
    EXPECT_EQ(p.currCardSet, 2);
    ExpectTableShowsTheCurrentDesign("after the key");
    run.Key(Key::RIGHT);
    EXPECT_EQ(p.currCardSet, 2) << "the last set stays";
    run.Key(Key::DOWN);
    EXPECT_EQ(p.currReverseSet, 1);
    for (int i = 0; i < 3; ++i) run.Key(Key::UP);
    EXPECT_EQ(p.currReverseSet, 0) << "the first back stays";

    run.Key(Key::ESCAPE);
    for (int i = 0; i < 120 && picker.state != PopUpState::HIDDEN; ++i) run.Frames(1);
    EXPECT_EQ(picker.state, PopUpState::HIDDEN);
    EXPECT_TRUE(settings.isTakingKeys()) << "back to the settings";
    run.Close(settings);
    run.Frames(10);
    ASSERT_TRUE(run.Save(Shot("board_set2_1280x720")));
}

TEST(CardsSelector, TheSameBoardInTheLargeIndexSet) {
    test::GameScreens run(1280, 720, "en");
    ProfileManager::profile->currCardSet = 1;
    run.Load("MainGame");
    run.Frames(120);
    ExpectTableShowsTheCurrentDesign("loaded in set 1");
    ASSERT_TRUE(run.Save(Shot("board_set1_1280x720")));
}

TEST(CardsSelector, ADesignTheSetLacksFallsBackToOneItHas) {
    struct Case {
        int set, back, wantSet, wantBack;
    };
    const Case cases[] = {
        {0, 4, 0, 4},   // the classic set has five backs
        {1, 4, 1, 0},   // the large-index set three
        {2, -1, 2, 0},  // nonsense
        {7, 1, 0, 1},   // a set from a newer build
    };
    for (const Case& c : cases) {
        Profile p;
        p.currCardSet = c.set;
        p.currReverseSet = c.back;
        KeepCardDesignValid(p);
        EXPECT_EQ(p.currCardSet, c.wantSet) << c.set << "/" << c.back;
        EXPECT_EQ(p.currReverseSet, c.wantBack) << c.set << "/" << c.back;
    }
    EXPECT_EQ(art::CardBackCount(0), 5);
    EXPECT_EQ(art::CardBackCount(1), 3);
    EXPECT_EQ(art::CardBackCount(2), 3);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The four-colour set and the picker in Polish at the smallest and a large window.
class PickerSizes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PickerSizes, PolishPictures) {
    const auto [w, h] = GetParam();
    test::GameScreens run(w, h, "pl");
    ProfileManager::profile->currCardSet = 2;
    run.Load("MainGame");
    run.Frames(120);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    ASSERT_TRUE(run.Save(Shot("board_set2_" + size)));
    CardsSelector::Open(*MainGameUI::instance);
    for (int i = 0; i < 120 && !CardsSelector::instance->isWorking(); ++i) run.Frames(1);
    ASSERT_TRUE(CardsSelector::instance->isWorking());
    ASSERT_TRUE(run.Save(Shot("cards_selector_pl_" + size)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PickerSizes,
                         ::testing::Values(std::pair{800, 600}, std::pair{1920, 1080}));

}  // namespace
}  // namespace ks
