// The head-up display of the main game: its labels, the undo button and its count.
#include "maingame/main_game_ui.h"
#include "main_game_fixture.h"
#include "texts_test_util.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks::test {
namespace {

class MainGameUiTest : public MainGameTest {
  protected:
    MainGameUI& ui() { return *MainGameUI::instance; }
    // A missing node or one without text gives an empty string, so a lookup that fails shows up as
    // a wrong label and not as a crash.
    static std::string Shown(const Node* n) { return n && n->text() ? n->text()->text : ""; }
    Node* UndoCount() { return ui().undoButton->node().Child("UndoCount"); }
    static Level Row(std::initializer_list<int> ranks) {
        Level l;
        float x = -6;
        for (int r : ranks) {
            l.cards.push_back(Plain(1, r, x, 2));
            x += 2.5f;
        }
        return l;
    }
};

TEST_F(MainGameUiTest, LabelsFollowALanguageChangeAtOnce) {
    TextsSandbox sandbox;
    DataFolder data;
    // Each line holds a code, the language's own name and its English name. The order matters,
    // since the test picks French by its index, 1.
    data.Write("local/Languages.bytes", "en|English|English\nfr|Français|French\n");
    data.Write("local/Texts-Desktop_en.bytes",
               "{LevelNumber} Level {0}\n{CardsCount} Cards: {0}\n");
    data.Write("local/Texts-Desktop_fr.bytes",
               "{LevelNumber} Niveau {0}\n{CardsCount} Cartes\xc2\xa0: {0}\n");
    Resources resources = data.resources();
    TextManager::resources = &resources;
    Language::Init(resources, "en", "English");
    TextManager::Init();
    // The hook is shared by the whole program, so the old one is kept and put back at the end, or
    // later tests would read their texts through this one.
    auto previous = UiHooks::Shared().text;
    UiHooks::Shared().text = [](std::string_view k) { return TextManager::GetText(k); };

    Level l = Row({5, 9});
    Stock(l, {4});
    Start(std::move(l));
    Press(BoardCard(0));
    Settle();
    // The 5 is played on the 4, which leaves one of the two cards.
    EXPECT_EQ(Shown(ui().cardsLabel), "Cards: 1");
    EXPECT_EQ(Shown(ui().levelLabel), "Level 50");
    // No frame runs between this call and the checks, so the labels have to change within the call
    // itself.
    Language::SetLanguage(Language::languages[1]);
    EXPECT_EQ(Shown(ui().cardsLabel), "Cartes\xc2\xa0: 1") << "without waiting for a reload";
    EXPECT_EQ(Shown(ui().levelLabel), "Niveau 50");
    UiHooks::Shared().text = previous;
}

TEST_F(MainGameUiTest, UndoAnswersAfterAResumedLevelWithUndosLeft) {
    Level l = Row({5, 9, 11});
    l.isLevelPlayed = true;  // a saved game: its history was not saved
    l.undos = 1;
    Stock(l, {8, 4});
    Start(std::move(l));
    h->Frames(1);
    EXPECT_EQ(Shown(UndoCount()), "1");
    ASSERT_TRUE(ui().undoButton->interactable) << "undos are left, so the button answers";
    // The button answers because undos are left, although the history is empty. This press must
    // cost nothing and explain itself.
    game().GoUndo();
    h->Frames(1);
    EXPECT_EQ(level().undos, 1) << "nothing to take back spends nothing";
    // The captions are searched by text, so the test does not depend on how many there are or on
    // their order.
    bool told = false;
    for (const auto& c : ui().captions->children())
        told = told || Shown(c.get()) == "Nothing to take back";
    EXPECT_TRUE(told) << "the press says why nothing happened";

    // A real play gives the history one step, which the next undo takes back for the one undo
    // left.
    Press(BoardCard(0));
    Settle();
    game().GoUndo();
    Settle();
    EXPECT_EQ(level().undos, 0);
    EXPECT_EQ(board().boardCards.size(), 3u);
    EXPECT_EQ(Shown(UndoCount()), "0");
    // The button is checked after one more frame, which lets it follow the count down to 0.
    h->Frames(1);
    EXPECT_FALSE(ui().undoButton->interactable);
}

TEST_F(MainGameUiTest, TheUndoCountHidesWithItsButtonWhenTheLevelEnds) {
    Level l = Row({5});
    // The 4 is turned at the opening and takes the 5, so a single press clears the board and ends
    // the level.
    Stock(l, {9, 4});
    Start(std::move(l));
    ASSERT_TRUE(UndoCount()->isActive());
    Press(BoardCard(0));
    Settle();
    Seconds(2);
    ASSERT_TRUE(game().isInWinState() || game().state == GameState::NOTHING);
    const Sprite* button = ui().undoButton->node().sprite();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->alpha, 0);
    const Node* count = UndoCount();
    // The count may be hidden by switching its node off or by fading its text; either will do.
    EXPECT_TRUE(!count->isActive() || count->text()->alpha == 0)
        << "the count stays visible without its button";
}

}  // namespace
}  // namespace ks::test
