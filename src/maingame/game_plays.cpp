// The plays of the main game: presses on cards and on the stock, combos, the redeal.
#include <algorithm>

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/level_ops.h"
#include "maingame/main_game_features.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/main_game_ui.h"
#include "maingame/maingame_constants.h"
#include "maingame/solitaire_assets.h"
#include "maingame/special_card.h"
#include "maingame/undo.h"
#include "maingame/waste.h"

namespace ks {

// The waste's last card is the first argument and the candidate the second. Without a waste pile
// the candidate is tested against the empty-waste rank, so the call works before the table exists.
bool GameLogic::isSequenceOk(int seq) const {
    return ks::isSequenceOk(waste ? waste->GetLastCardSequence() : maingame::kEmptyWasteRank, seq);
}

// The wand state is handled ahead of the hover and move tests, so in that state the press goes
// straight to RemoveSelectedCard and can never turn into a normal play.
void GameLogic::OnCardPressed(Card& c) {
    if (isTipShowing() || isPickerOpen() || state == GameState::REDEAL) return;
    if (state == GameState::REMOVE_SELECTED) {  // the wand takes the card, if it may
        RemoveSelectedCard(c);
        return;
    }
    if (c.isCardAllowedToBeHover() && isAnyMoveAllowed()) CardClicked(c);
}

// The order of the tests matters: wild cards and always-playable specials are dealt with before
// the rank is looked at, so they need not fit the waste. Of the rest, a card that doesn't fit only
// shakes and leaves the counters, the combo and the undo steps alone.
void GameLogic::CardClicked(Card& c) {
    if (c.isWildCard) {
        MainGameFeatures::Get().CollectWildCard(c);
        return;
    }
    if (c.isSpecialAlwaysPlayableCard()) {
        c.OnSpecialPlay();
        return;
    }
    if (isSequenceOk(c.seq)) {
        PlayCard(c);
        return;
    }
    c.Shake();
}

// Needs the level, the board and the waste in place; only the undo may be absent. The caller has
// already found that the rank fits, as nothing here tests it again.
void GameLogic::PlayCard(Card& c) {
    Profile& p = profile();
    // The step is taken before the counters move, so taking the play back also takes back
    // its count (the summary pays gold for every card played).
    const bool iced = c.isIcedCard();
    Card* flying = &c;
    if (iced) {
        // A copy flies; the card stays on the board without its ice.
        flying = &SolitaireAssets::instance->CreateIceCopyCard(c);
        // Both cards are handed over, because this play puts a new card in flight and also changes
        // the one that stays on the board.
        if (undo) undo->AddUndo_PlayIceCard(*flying, c);
    } else if (undo) {
        undo->AddUndo_PlayCard(c);
    }
    level->playedCards.push_back(std::make_shared<SerialPlayedCard>(c.ToPlayedCard()));
    ++level->cardsPlayed;
    UpdateLabels();
    ResetTimer();
    // The card was added just above, so the fifth in a row is the first to report. PlayDeckCard
    // empties this list, which makes a run end at each turn of the stock.
    if (level->playedCards.size() > 4)
        MainGameFeatures::Get().OnAward(AwardEvent::CARDS_IN_A_ROW, p);
    if (c.seq == 11) {
        ++p.queensPlayed;
        MainGameFeatures::Get().OnAward(AwardEvent::QUEENS_PLAYED, p);
    } else if (c.seq == 12) {
        ++p.kingsPlayed;
        MainGameFeatures::Get().OnAward(AwardEvent::KINGS_PLAYED, p);
    }
    if (iced) {
        ++p.icePlayed;
        MainGameFeatures::Get().OnAward(AwardEvent::ICE_PLAYED, p);
        MainGameSound::Play(MainGameSound::BREAK_ICE);
        MainGameSound::Play(MainGameSound::CARD_PLAY);
        board->OnCardWasPlayed(c);
    } else {
        board->OnCardWasPlayed(c);
        MainGameSound::Play(MainGameSound::CARD_PLAY);
        c.RemoveScissors();
    }
    AddCombo();
    flying->Fly(WastePoint(), &waste->wasteCards, &board->boardCards, CardState::WASTE, 0, 0, 360,
                flying->GetRot() > 270 ? 720.f : 360.f);
}

// The flag is written on every call, so a turn with nothing playable also clears an earlier miss.
// Each playable card shakes to show what was passed over.
void GameLogic::CheckPlayableCardsAtDeck() {
    const CardList playable = board ? board->GetPlayableCards() : CardList{};
    tutorial.isCardMissed = !playable.empty();
    for (Card* c : playable) c->Shake();
}

// Missed cards are looked for first, while the waste still shows the card they would have gone on.
// Turning an empty or absent stock closes the running combo and then ends the level through Win,
// so that combo still raises the multiplier.
void GameLogic::PlayDeckCard() {
    ResetTimer();
    CheckPlayableCardsAtDeck();
    MainGameSound::Play(MainGameSound::DECK);
    level->playedCards.clear();
    MainGameFeatures::Get().OnStockUsed();
    if (!deck || deck->deckCards.empty()) {
        EndCombo();
        Win();
        return;
    }
    Card* top = deck->GetLastCard();
    // Taken before EndCombo, while the level still holds the running combo and the old multiplier.
    if (undo) undo->AddUndo_DeckCardPlayed(*top);
    EndCombo();
    top->FlyFromDeckToWaste(WastePoint(), &waste->wasteCards, &deck->deckCards, CardState::WASTE, 0,
                            180, 0, 0);
}

// A press is refused while a played card is still in the air. An empty stock is redealt only in
// relaxed mode with a board move left; otherwise the press goes to PlayDeckCard, which ends the
// level when no card remains.
void GameLogic::OnDeckPressed() {
    if (!isAnyMoveAllowed() || state != GameState::NORMAL) return;
    if (MainGameFeatures::Get().isTipForbiddingStock() || isPickerOpen() || isAnyCardPlayedFlying())
        return;
    if (mode() == ProfileGameMode::RELAXED && deck && deck->deckCards.empty() &&
        isAnyBoardMoveLeft())
        RedealDeck();
    else
        PlayDeckCard();
}

// A hopeful test: it asks whether some pile card could ever take an open board card, not whether
// the cards will come up in a useful order. Covered cards are skipped even if a play would free
// them. The deck and the waste must exist once there is a board.
bool GameLogic::isAnyBoardMoveLeft() const {
    if (!board) return false;
    const Card* lock = board->FindLockCard();
    for (const Card* c : board->boardCards) {
        if (c->isResource() || c->isCovered || c->state != CardState::BOARD ||
            c->isAnyCoverPreventingFromHover())
            continue;
        // A lock can't be played by itself, so it must not keep the redeal on offer.
        if (dynamic_cast<const LockCard*>(c)) continue;
        // A key is of use only with a lock it can reach.
        if (dynamic_cast<const KeyCard*>(c) && (!lock || lock->isCovered)) continue;
        // Other special cards count as a move without any rank test.
        if (!c->isStandardCard()) return true;
        // A playing card only when some card of the stock or the waste would take it.
        auto fits = [c](const CardList& pile) {
            return std::any_of(pile.begin(), pile.end(),
                               [c](const Card* p) { return ks::isSequenceOk(p->seq, c->seq); });
        };
        if (fits(deck->deckCards) || fits(waste->wasteCards)) return true;
    }
    return false;
}

void GameLogic::AddCombo() {
    // Tested before the count rises, so the caption comes as the combo goes from 4 to 5, the first
    // length that EndCombo rewards.
    if (level->currCombo == 4 && ui) ui->ShowComboCaption();
    ++level->currCombo;
}

// Only the part of a combo above 4 raises the multiplier: a combo of 7 passes 3 to AddMulti, one
// of 5 passes 1 and one of 4 passes nothing. The longest-combo record is checked for any length,
// before the count returns to zero.
void GameLogic::EndCombo() {
    Profile& p = profile();
    if (level->currCombo > 4) {
        ++level->combosMade;
        MainGameFeatures::Get().OnAward(AwardEvent::COMBOS_IN_LEVEL, p);
        const int before = level->currMulti;
        multiGained = AddMulti(*level, level->currCombo - 4);
        if (ui) ui->ShowComboEffect(level->currCombo, multiGained);
        // The earlier value is compared as well, so the effect plays for the combo that reaches
        // the cap and not for later ones closed while already there.
        if (level->currMulti == maingame::kMaxMulti && before < maingame::kMaxMulti) {
            SetState(GameState::MAX_MULTI, 2.0f);
            if (ui) ui->ShowMaxMulti();
        }
        MainGameSound::Play(MainGameSound::FINISH_A_COMBO);
        MainGameSound::Play(MainGameSound::COMBO_MULTIPLIER);
        ++p.combosOf6Made;
        MainGameFeatures::Get().OnAward(AwardEvent::COMBOS_OF_6, p);
    }
    if (level->currCombo > p.maxComboMade) {
        p.maxComboMade = level->currCombo;
        MainGameFeatures::Get().OnAward(AwardEvent::MAX_COMBO, p);
    }
    level->currCombo = 0;
    UpdateLabels();
}

void GameLogic::RedealDeck() {
    if (!waste || !deck) return;
    ++level->redeals;
    SetState(GameState::REDEAL);
    // The waste is copied in reverse before it is cleared. With cards A, B, C in the waste the
    // order is C, B, A, sent with 0, 0.05 and 0.10 and the places 1, 2 and 3.
    CardList cards(waste->wasteCards.rbegin(), waste->wasteCards.rend());
    waste->wasteCards.clear();
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* c = cards[i];
        c->FlyAddToDeck(0.05f * static_cast<float>(i), static_cast<int>(i) + 1);
        // The card lies in the stock from then on.
        c->targetState = CardState::DECK;
    }
    // Plays made before a redeal can't be taken back, since their steps refer to piles that have
    // just been rearranged.
    if (undo) undo->Clear();
}

void GameLogic::CutRibbonsFromCards() {
    if (!board) return;
    // The loop walks a copy, so it stays valid even if removing a ribbon changes the board's list.
    const CardList cards = board->boardCards;
    for (Card* c : cards)
        if (c->isRibbon()) c->RemoveRibbon();
    tutorial.isScissorsPlayed = true;
}

// Only lowers the number of undos left and refreshes the labels; the step itself is taken back
// through GoUndo.
void GameLogic::UseUndo() {
    if (isTipShowing() || state != GameState::NORMAL || isLocked) return;
    --level->undos;
    UpdateLabels();
}

void GameLogic::GoUndo() {
    if (isTipShowing() || state != GameState::NORMAL || isLocked || isScreenLocked()) return;
    if (!undo) return;
    if (undo->UndoMove()) {
        // A failed undo gets the message only when there are no steps while undos remain; other
        // failures pass silently here.
        MainGameSound::Play(MainGameSound::CLICK);
    } else if (undo->isEmpty() && level->undos > 0) {
        MainGameSound::Play(MainGameSound::BAD_MOVE);
        if (ui) ui->ShowNothingToUndo();
    }
}

void GameLogic::GoPause() {
    if (isLocked || state != GameState::NORMAL || isTipShowing()) return;
    if (ui && ui->isGoShowing()) return;
    MainGameSound::Play(MainGameSound::CLICK);
    if (ui) ui->OpenPause();
}

void GameLogic::GoShop() {
    if (isLocked || state != GameState::NORMAL || isTipShowing() || isScreenLocked()) return;
    MainGameSound::Play(MainGameSound::CLICK);
    if (ui) ui->OpenShop();
}

void GameLogic::HideEverything() {
    if (ui) ui->HideEverything();
    if (board) board->Hide();
}

void GameLogic::UpdateAllSetRelatedImages() {
    if (board) board->GetCardsImages();
    if (waste)
        for (Card* c : waste->wasteCards) c->UpdateAllImages();
    if (deck)
        for (Card* c : deck->deckCards) c->GetImage();
    if (ui) ui->UpdateSetImages();
}

}  // namespace ks
