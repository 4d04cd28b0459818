// The power-ups in play: the level-start boosts (more stock cards, cards shown face up), the
// three that the player uses (remove a chosen card, remove a random card, shuffle), and what
// a purchase in the shop brings to the running level.
#include <algorithm>
#include <cmath>

#include "engine/curves.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "maingame/board.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/main_game_ui.h"
#include "maingame/power_up_effects.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/undo.h"

namespace ks {

namespace {

// Cards the removals may take: free standard cards with no bush, ribbon, chain or seal.
bool isRemovable(const Card& c) {
    // GetRandomRemoveCard and isRemoveSelectedTarget share this test, so a rule changed here
    // changes both removals. The state test leaves out stock cards, which are in state DECK.
    return c.state == CardState::BOARD && c.isCardAllowedToBePowerUpped();
}

}  // namespace

// `percent` is a fraction, not a number out of a hundred: 0.1 of 28 cards is 2.8 and gives 2,
// while 0.1 of 9 cards gives 0, which PowerUp_ShowCards takes as nothing to do.
int GameLogic::ShowCardsCount(float percent) const {
    // As the catalogue states it: a share of the board, in single precision, truncated.
    const float n = percent * static_cast<float>(CardsLeftOnBoard());
    return static_cast<int>(n);
}

void GameLogic::CheckPowerUps() {
    const Profile& p = profile();
    // One unit of the profile's count is worth five stock cards, the same rate as
    // OnAddCardsBought, so 2 units bring 10.
    PowerUp_BringMoreCards(5 * p.GetAvailableMoreCards());
    PowerUp_ShowCards(ShowCardsCount(p.GetShowUpCardsPercent()));
}

void GameLogic::PowerUp_BringMoreCards(int howMany) {
    SolitaireAssets* a = SolitaireAssets::instance;
    if (!a || !deck || !board || howMany <= 0) return;
    Random& r = Random::Shared();
    const Vec3 centre = board->node().transform.localPosition;
    for (int i = 0; i < howMany; ++i) {
        // Range leaves out its upper bound, so suits run 0 to 3 and ranks 0 to 12; the joker, 13,
        // is not drawn. The draws are independent, so the same card can come up twice.
        const int color = r.Range(0, 4);
        const int seq = r.Range(0, 13);
        // The cards start 20 units above the board's centre, with z stepped by 0.01 so that no two
        // of them share a depth.
        Vec3 at{centre.x, centre.y + 20, centre.z - 0.01f * static_cast<float>(i)};
        Card& c = a->CreateCard(color, seq, at, 0,
                                Table::instance ? Table::instance->node() : deck->node());
        c.SetState(CardState::DECK);
        c.HideFrontNow();
        // Slot base + i: the stock deals from its end, so these come out first.
        c.FlyAddToDeck(0.1f * static_cast<float>(i), i + 1);
    }
}

void GameLogic::PowerUp_ShowCards(int howMany) {
    if (howMany <= 0 || !board) return;
    CardList candidates = board->GetCardsForForcedShow();
    if (candidates.empty()) return;
    Random& r = Random::Shared();
    for (int i = 0; i < howMany && !candidates.empty(); ++i) {
        const int k = r.Range(0, static_cast<int>(candidates.size()));
        // The card is marked and then taken off the candidates, so it can't be drawn twice. When
        // `howMany` exceeds the candidates, all of them are marked and the loop ends early.
        candidates[static_cast<size_t>(k)]->isForcedFront = true;
        candidates.erase(candidates.begin() + k);
    }
    // One check after all the marks are set covers the whole batch.
    board->CheckCover(true);
}

bool GameLogic::canUseRemoveSelected() const {
    if (!level || isTipShowing() || level->removeSelected <= 0 || isLocked || isScreenLocked())
        return false;
    // REMOVE_SELECTED passes so that a second press can cancel. REMOVE_SELECTED2, held while the
    // strike is in the air, does not, so a new use can't begin before that one ends.
    return state == GameState::NORMAL || state == GameState::REMOVE_SELECTED;
}

bool GameLogic::canUseRemoveRandom() const {
    return level && !isTipShowing() && state == GameState::NORMAL && level->removeRandom > 0 &&
           !isLocked && !isScreenLocked();
}

bool GameLogic::canUseShuffle() const {
    if (!level || isTipShowing() || state != GameState::NORMAL || level->shuffles <= 0 ||
        isLocked || isScreenLocked())
        return false;
    // Counts the same two piles that UsePowerUp_Shuffle gathers, board and stock, without the
    // waste. One board card and one stock card make 2 and are refused; three are enough.
    const int cards = CardsLeftOnBoard() + (deck ? deck->GetCardsCount() : 0);
    return cards > 2;
}

bool GameLogic::isRemoveSelectedTarget(const Card& c) const {
    return state == GameState::REMOVE_SELECTED && isRemovable(c);
}

// Only toggles the state and charges nothing. The use is spent in RemoveSelectedCard once a card
// is chosen, so cancelling is free.
bool GameLogic::UsePowerUp_RemoveSelected() {
    if (!canUseRemoveSelected()) return false;
    if (state == GameState::REMOVE_SELECTED)
        SetState(GameState::NORMAL);  // a second press puts the wand away
    else
        SetState(GameState::REMOVE_SELECTED);
    return true;
}

bool GameLogic::RemoveSelectedCard(Card& c) {
    if (isTipShowing() || !isRemoveSelectedTarget(c)) return false;
    MainGameSound::Play(MainGameSound::REMOVE_SELECTED);
    // Leaving REMOVE_SELECTED at once makes isRemoveSelectedTarget refuse any further card while
    // the strike travels.
    SetState(GameState::REMOVE_SELECTED2);
    // Recorded before the count moves: taking it back gives the use back.
    if (undo) undo->AddUndo_RemoveSelected(c);
    --level->removeSelected;
    UpdateLabels();
    // The strike takes about 1.33 s, and the card may be gone by then, so the callback holds a
    // NodeRef and looks the card up again on arrival.
    NodeRef target(&c.node());
    const Vec3 from = ui ? ui->PowerUpPoint(PowerUpButtonType::REMOVE_SELECTED) : Vec3{0, -4, -2};
    power_up_effects::Strike(from, c.TablePosition(), [this, target] {
        Node* n = target.get();
        Card* card = n ? n->Get<Card>() : nullptr;
        // The state is tested again because the card may have left the board since it was chosen.
        if (card && card->state == CardState::BOARD) card->FlyOutByPowerUp();
        // Ends only the state this removal set; if something else has changed the state meanwhile,
        // that one stays.
        if (state == GameState::REMOVE_SELECTED2) SetState(GameState::NORMAL);
    });
    return true;
}

Card* GameLogic::GetRandomRemoveCard() {
    CardList candidates;
    if (board)
        for (Card* c : board->boardCards)
            if (!c->isAlwaysFront() && isRemovable(*c)) candidates.push_back(c);
    // `n` counts from 1, and 0 means no candidate. With 5 candidates Range(1, 6) gives 1 to 5, and
    // n - 1 below turns that into index 0 to 4.
    const int n =
        candidates.empty() ? 0 : Random::Shared().Range(1, static_cast<int>(candidates.size()) + 1);
    // The wait begins even when no card was found. It also blocks another press, since
    // canUseRemoveRandom requires NORMAL.
    SetState(GameState::WAIT_TIME, 2);
    if (n == 0) return nullptr;
    Card* c = candidates[static_cast<size_t>(n - 1)];
    if (undo) undo->AddUndo_RemoveRandom(*c);
    // Read before the card starts to fly out, so the bolt strikes where the card lay.
    const Vec3 to = c->TablePosition();
    c->FlyOutByPowerUp();
    MainGameSound::Play(MainGameSound::CARD_PLAY);
    const Vec3 from = ui ? ui->PowerUpPoint(PowerUpButtonType::REMOVE_RANDOM) : Vec3{0, 6, -2};
    power_up_effects::Lightning(from, to);
    return c;
}

bool GameLogic::UsePowerUp_RemoveRandom() {
    if (!canUseRemoveRandom()) return false;
    MainGameSound::Play(MainGameSound::REMOVE_RANDOM);
    // The use is charged only when a card was really taken; a press that finds no candidate costs
    // nothing but the wait.
    if (GetRandomRemoveCard()) {
        --level->removeRandom;
        UpdateLabels();
    }
    return true;
}

bool GameLogic::UsePowerUp_Shuffle() {
    if (!canUseShuffle()) return false;
    --level->shuffles;
    UpdateLabels();
    SetState(GameState::SHUFFLE);
    MainGameSound::Play(MainGameSound::SHUFFLE);
    // A copy of the board's list, so adding the stock behind it leaves the board's own list alone.
    // With both in one list, values can pass between board and stock.
    CardList cards = board ? board->boardCards : CardList{};
    if (deck) cards.insert(cards.end(), deck->deckCards.begin(), deck->deckCards.end());
    const Vec3 at = board ? Vec3{board->node().transform.localPosition.x,
                                 board->node().transform.localPosition.y, -3}
                          : Vec3{0, 0, -3};
    power_up_effects::Shuffle(cards, at, Random::Shared(), [this] {
        if (state == GameState::SHUFFLE) SetState(GameState::NORMAL);
        if (board) board->CheckCover(true);
    });
    return true;
}

void GameLogic::OnPowerUpBought(int powerUpId) {
    if (!ui) return;
    switch (powerUpId) {
        case 1:
            // The counter is owned or not and has no uses to add, unlike the cases below.
            ui->OnPowerUpBought(PowerUpButtonType::DECK_COUNTER);
            break;
        case 4:
        case 16:
        case 24:
            ++level->removeRandom;
            ui->OnPowerUpBought(PowerUpButtonType::REMOVE_RANDOM);
            break;
        case 5:
        case 17:
        case 25:
            ++level->removeSelected;
            ui->OnPowerUpBought(PowerUpButtonType::REMOVE_SELECTED);
            break;
        case 7:
        case 20:
        case 21:
            ++level->shuffles;
            ui->OnPowerUpBought(PowerUpButtonType::SHUFFLE);
            break;
        case 8:
        case 22:
        case 23:
            ++level->undos;
            ui->OnPowerUpBought(PowerUpButtonType::UNDO);
            break;
        default:
            // An unknown id changes nothing, so it returns past the label refresh.
            return;
    }
    UpdateLabels();
}

void GameLogic::OnAddCardsBought(int ile) {
    if (ile > 0) PowerUp_BringMoreCards(5 * ile);
}

void GameLogic::OnShowCardsBought(int ile) {
    // Each unit bought shows a tenth of the board: 3 units with 25 cards left give 7.5, so 7
    // cards.
    if (ile > 0) PowerUp_ShowCards(ShowCardsCount(static_cast<float>(ile) * 0.1f));
}

}  // namespace ks
