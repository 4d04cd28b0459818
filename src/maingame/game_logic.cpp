/*
 * Runs one level on the table as a state machine. StartScreen resumes or deals the level and hands
 * its record to the board, stock and waste; Update then steps the current state each frame, from
 * the opening deal through play to the win. Many steps wait for cards in the air, which are
 * tracked in two lists, one for plays and one for undo. RebuildLevelData goes the other way and
 * writes the piles back into the level record, even in mid-flight.
 */
#include "maingame/game_logic.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "maingame/board.h"
#include "maingame/card_cover.h"
#include "maingame/deck.h"
#include "maingame/level_ops.h"
#include "maingame/main_game_features.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/main_game_ui.h"
#include "maingame/maingame_constants.h"
#include "maingame/player_actions.h"
#include "maingame/resource.h"
#include "maingame/solitaire_assets.h"
#include "maingame/special_card.h"
#include "maingame/table.h"
#include "maingame/table_effects.h"
#include "maingame/undo.h"
#include "maingame/waste.h"

namespace ks {

GameLogic::GameLogic()
    : SingleInstance(this),
      MaxCardsFor3Stars(maingame::kMaxCardsFor3Stars),
      MaxCardsFor2Stars(maingame::kMaxCardsFor2Stars),
      MaxCardsFor1Stars(maingame::kMaxCardsFor1Stars) {}

GameLogic::~GameLogic() {
    // Pairs with OnScreenStarted in StartScreen.
    PlayerActions::OnScreenEnded();
}

Profile& GameLogic::profile() const {
    return MainGameProfile::Get();
}
ProfileGameMode GameLogic::mode() const {
    return profile().gameMode;
}

void GameLogic::SetState(GameState st) {
    // WAIT_TIME is never recorded as the last state, so a wait started during another wait still
    // leads back to the state before the first one: NORMAL, WAIT_TIME, WAIT_TIME leaves lastState
    // at NORMAL.
    if (state != GameState::WAIT_TIME) lastState = state;
    state = st;
    if (st == GameState::NORMAL && !profile().isFirstTimeOnMainGame) {
        // The flag is false until play is first reached, and it is set before the call so that a
        // state change made from inside it cannot repeat the call.
        profile().isFirstTimeOnMainGame = true;
        MainGameFeatures::Get().OnFirstTimeOnMainGame();
    }
}

void GameLogic::SetState(GameState st, float time) {
    if (state != GameState::WAIT_TIME) lastState = state;
    state = st;
    // Update counts this down in WAIT_TIME and MAX_MULTI, so those states need this overload to
    // set their length.
    stateTime = time;
}

bool GameLogic::isScreenLocked() const {
    return ui && ui->isLocked();
}
bool GameLogic::isTipShowing() const {
    return MainGameFeatures::Get().isTipShowing();
}
bool GameLogic::isPickerOpen() const {
    return MainGameFeatures::Get().isWildCardPickerOpen();
}
bool GameLogic::isAnyMoveAllowed() const {
    return !isScreenLocked() && state == GameState::NORMAL;
}

bool GameLogic::isFirstStandardLevel() const {
    const Profile& p = profile();
    return !MainGameProfile::isCollectors(p) && p.currStandardLevel == 1;
}

bool GameLogic::isAnyCardPlayedFlying() const {
    // A played card flies to the waste from the board, or is a temporary ice card. Stock cards
    // turned onto the waste do not count.
    return std::any_of(flyingCardsList.begin(), flyingCardsList.end(), [this](Card* c) {
        return c->state == CardState::FLY && board && waste &&
               c->listToAddTo == &waste->wasteCards &&
               (c->listToRemoveFrom == &board->boardCards || c->isTemporaryIceCard);
    });
}

Card* GameLogic::GetLastFlyingToWasteCard() const {
    // Searched from the back, because AddFlyingCard appends: the first match is the card that took
    // off last.
    for (auto it = flyingCardsList.rbegin(); it != flyingCardsList.rend(); ++it)
        if ((*it)->targetState == CardState::WASTE) return *it;
    return nullptr;
}

void GameLogic::AddFlyingCard(Card& c) {
    // A card is listed once however often it is added, so a single RemoveFlyingCard is enough when
    // it lands.
    if (std::find(flyingCardsList.begin(), flyingCardsList.end(), &c) == flyingCardsList.end())
        flyingCardsList.push_back(&c);
}

void GameLogic::AddFlyingUndoCard(Card& c) {
    if (std::find(flyingUndoCardsList.begin(), flyingUndoCardsList.end(), &c) ==
        flyingUndoCardsList.end())
        flyingUndoCardsList.push_back(&c);
}

void GameLogic::RemoveFlyingCard(Card& c) {
    std::erase(flyingCardsList, &c);
    std::erase(flyingUndoCardsList, &c);
}

void GameLogic::UpdateCurrentGameStates(bool animate) {
    if (board) board->CheckCover(animate);
    if (deck) deck->PutCardsInToPosition();
    if (waste) waste->PutCardsIntoPosition();
}

Vec3 GameLogic::WastePoint() const {
    return waste ? waste->wastePoint : Vec3{};
}

int GameLogic::CardsLeftOnBoard() const {
    return board ? static_cast<int>(board->boardCards.size()) : 0;
}

void GameLogic::StartScreen() {
    PlayerActions::OnScreenStarted();
    LoadCurrentLevel();
    // Set after loading, so the first Update finds the piles filled. The opening then waits one
    // second, by beginWait.
    SetState(GameState::BEGIN);
    MainGameFeatures::Get().PrepareShop();
    beginWait = 1;
    Profile& p = profile();
    (MainGameProfile::isCollectors(p) ? p.currCollectorsScreen : p.currStandardScreen) =
        ProfileScreen::MAIN_GAME;
    MainGameSound::PlayLevelMusic();
}

void GameLogic::LoadCurrentLevel() {
    Profile& p = profile();
    const bool collectors = MainGameProfile::isCollectors(p);
    // A reference into the profile: filling it below is what makes the level resumable. If it is
    // already filled, nothing is dealt and the saved record is used.
    auto& slot = MainGameProfile::LevelInProgress(p);
    if (!slot) {
        const int number = MainGameProfile::CurrentLevelNumber(p);
        auto loaded = collectors ? SolitaireAssets::LoadCollectorsLevel(number)
                                 : SolitaireAssets::LoadStandardLevel(number);
        if (!loaded) {
            levelMissing_ = true;
            // An empty record keeps level from being null, while levelMissing_ stops Update. The
            // profile's slot stays empty, so the next start tries to load again.
            level = std::make_shared<Level>();
            return;
        }
        auto fresh = std::make_shared<Level>(std::move(*loaded));
        DealNewLevel(*fresh, number, !collectors, Random::Shared());
        // Only a freshly dealt record: a level left during its opening keeps its marks.
        MainGameFeatures::Get().PlaceWildCards(*fresh, p);
        slot = fresh;
    }
    level = slot;
    // Runs before the piles are built, so the board is made from the record as it stands after
    // this check.
    CheckResources(*level, [&p](int id) { return MainGameProfile::isResourceCollected(p, id); });
    if (board) board->SetLevel(*level);
    if (deck) deck->SetLevel(*level);
    if (waste) {
        waste->SetLevel(*level);
        waste->CheckFirstCard();
    }
    InitAtStart(*level, MainGameProfile::PowerUpCounts(p));
    UpdateLabels();
    UpdateSpecialFlags();
}

void GameLogic::UpdateLabels() {
    if (ui) ui->UpdateLabels();
}

void GameLogic::UpdateSpecialFlags() {
    if (!board) return;
    // Flags are only ever raised here: a kind seen once stays marked after its last card has left
    // the board.
    for (Card* c : board->boardCards) {
        tutorial.isChain = tutorial.isChain || c->isChain();
        tutorial.isKey = tutorial.isKey || dynamic_cast<KeyCard*>(c) != nullptr;
        tutorial.isBush = tutorial.isBush || c->isBushCard();
        tutorial.isIce = tutorial.isIce || c->isIcedCard();
        tutorial.isGroupSeal = tutorial.isGroupSeal || c->isGroupSeal();
        tutorial.isColorSeal = tutorial.isColorSeal || c->isColorSeal();
        tutorial.isRibbon = tutorial.isRibbon || c->isRibbon();
        tutorial.isButterfly = tutorial.isButterfly || c->isButterfly();
    }
}

bool GameLogic::isOnlyOneCardCoveringEmerald() const {
    if (!board) return false;
    bool ace = false, three = false;
    for (Card* c : board->boardCards) {
        if (c->isResource()) continue;
        ace = ace || (c->seq == 0 && c->color == 2);
        three = three || (c->seq == 2 && c->color == 1);
    }
    // True when just one of the two cards is still on the board, color 2 with seq 0 or color 1
    // with seq 2. With both there or both gone it is false.
    return ace != three;
}

namespace {

// A save may come while cards fly (the window minimized, a quit): each card is recorded in
// the pile where its flight ends, and a board card at the place where it lands.
CardList LandedPile(const CardList& pile, const CardList& flying, const CardList& undoFlying) {
    // Piles are told apart by address, so `pile` must be the live list and not a copy. Cards
    // flying out of it are left out, then cards flying into it are added at the end. A card whose
    // flight starts and ends in the same pile is dropped by the first loop and put back by the
    // second, and the find keeps a card already in the pile from being written twice.
    CardList out;
    for (Card* c : pile)
        if (!(c->isFlying() && c->listToRemoveFrom == &pile)) out.push_back(c);
    for (const CardList* list : {&flying, &undoFlying})
        for (Card* c : *list)
            if (c->listToAddTo == &pile && std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
    return out;
}

}  // namespace

void GameLogic::RebuildLevelData() {
    if (!level) return;
    // An ice copy flying back by undo gives its ice back to its card when it lands.
    std::vector<const Node*> icedAgain;
    for (Card* c : flyingUndoCardsList)
        if (Node* origin = c->isTemporaryIceCard.get(); origin && !c->listToAddTo)
            icedAgain.push_back(origin);
    auto fill = [&](serial::List<std::shared_ptr<LevelCard>>& out, const CardList& pile) {
        const bool onBoard = board && &pile == &board->boardCards;
        out.clear();
        for (Card* c : LandedPile(pile, flyingCardsList, flyingUndoCardsList)) {
            auto r = c->ToLevelCard();
            // A flying card's own position is somewhere along its path, so the record takes its
            // target instead, turned from table into board coordinates. Cards at rest keep what
            // ToLevelCard wrote.
            if (board && c->isFlying() && (onBoard || c->state == CardState::FLY_IN)) {
                const Vec2 at = board->TableToBoard(c->targetPosition);
                r->x = at.x;
                r->y = at.y;
            }
            if (onBoard &&
                std::find(icedAgain.begin(), icedAgain.end(), &c->node()) != icedAgain.end())
                r->coverType = CardCoverType::ICE;
            out.push_back(r);
        }
    };
    if (board) fill(level->cards, board->boardCards);
    if (deck) fill(level->deck, deck->deckCards);
    if (waste) fill(level->waste, waste->wasteCards);
    // Taken from level->cards, so it has to follow the fill above. The entries are the same shared
    // records, not copies, and pieces of type 0 are left out.
    level->remainingEmeralds.clear();
    for (auto& c : level->cards)
        if (auto r = std::dynamic_pointer_cast<LevelRes>(c); r && r->type != 0)
            level->remainingEmeralds.push_back(r);
}

// Spread over many frames: wait out beginWait, deal the cards in, let them land, fade the pieces
// in, apply the opening power-ups, let those flights land, then go to NORMAL. openingDealt_ and
// openingPowerUpsDone_ mark the steps that must happen once, as the method starts from its top
// each frame.
void GameLogic::UpdateBegin(float dt) {
    if (!openingDealt_) {
        if (beginWait > 0) {
            beginWait -= dt;
            if (beginWait > 0) return;
        }
        beginWait = 0;
        openingDealt_ = true;
        if (!board) return;
        for (Card* c : board->boardCards) c->node().SetActive(true);
        board->CheckCover(false);
        const CardList cards = board->boardCards;
        int i = 0;
        for (Card* c : cards) {
            if (c->isResource()) {
                // Pieces do not fly in; they stay unseen until the cards have landed and resAlpha
                // rises.
                c->SetAlpha(0);
                continue;
            }
            // i counts just the cards that fly, so pieces in between leave no gap in the stagger.
            c->FlyIn(0.01f * static_cast<float>(i++));
        }
        resAlpha = 0;
        Profile& p = profile();
        if (p.isLevelReplayed) {
            // Cleared before the award is reported, so one replay counts once.
            p.isLevelReplayed = false;
            MainGameFeatures::Get().OnAward(AwardEvent::REPLAY, p);
        }
        return;
    }
    if (isAnyCardFlying()) return;
    // Takes a tenth of a second, which is about six frames at 60 a second.
    resAlpha = std::min(1.f, resAlpha + 10 * dt);
    if (board)
        for (Card* c : board->GetResources()) c->SetAlpha(resAlpha);
    if (resAlpha < 1) return;
    // A resumed level has isLevelPlayed set already and goes straight into play. A fresh one skips
    // this the first time, runs the steps below, and comes back here once their cards have landed.
    if (level->isLevelPlayed || openingPowerUpsDone_) {
        isLocked = false;
        SetState(GameState::NORMAL);
        MainGameProfile::Save();
        ResetTimer();
        if (!isGoShown) {
            isGoShown = true;
            if (ui) ui->ShowGo();
            MainGameSound::Play(MainGameSound::GO);
        }
        return;
    }
    // Both marks are set before the power-ups run. The one in the record is saved with the level,
    // so leaving and coming back neither drops the hard mode's cards again nor repeats the
    // power-ups.
    level->isLevelPlayed = true;
    openingPowerUpsDone_ = true;
    if (mode() == ProfileGameMode::HARD) DropHardModeCards();
    CheckPowerUps();
}

void GameLogic::DropHardModeCards() {
    if (!deck) return;
    // Takes up to three cards from the top, fewer if the stock runs out. They go to no other pile,
    // so they are lost to the level.
    for (int i = 0; i < 3 && !deck->deckCards.empty(); ++i) {
        Card* top = deck->deckCards.back();
        deck->deckCards.pop_back();
        const Vec3 at = top->TablePosition();
        if (SolitaireAssets* a = SolitaireAssets::instance; a && Table::instance) {
            // A separate picture falls in the card's place, since the card itself is destroyed in
            // this same pass. It drops 1.2 units, turns 25 degrees and is gone at t = 1.
            Node& v = effects::Spawn(
                Table::instance->node(), "DroppedCard", a->GetReverseImage(), top->OutlineSize(),
                {at.x, at.y, at.z + 0.02f * static_cast<float>(i)}, 0, "flyingCards");
            effects::Animate(
                v, 0.8f,
                [at](Node& n, float t) {
                    n.transform.localPosition.y = at.y - 1.2f * t * t;
                    n.transform.rotation = -25 * t;
                    if (Sprite* s = n.sprite()) s->alpha = 1 - t;
                },
                {}, 0.15f * static_cast<float>(i));
        }
        top->Free();
        top->node().SetActive(false);
        Engine::Get().Destroy(&top->node());
    }
}

void GameLogic::UpdateNormal() {
    // An empty board alone is not enough: the last card or piece may still be in the air.
    if (!board || !board->boardCards.empty() || isAnyCardFlying() || effects.flyingPieces > 0)
        return;
    // A combo of 5 or more is closed first and given 1.5 seconds. After the wait this runs again,
    // and it reaches Win only if EndCombo has brought currCombo down to 4 or less.
    if (level->currCombo > 4) {
        EndCombo();
        SetState(GameState::WAIT_TIME, 1.5f);
        return;
    }
    Win();
}

void GameLogic::ResetTimer() {
    // Starting at 1 makes the first tick come at once: 8 turns to 7 in the first counted frame,
    // reaches 0 seven seconds later and -1 after eight, when the stock card is turned.
    timerLastTime = 1;
    timerSeconds = 8;
    timerWakeAsked = false;
}

void GameLogic::UpdateTimer(float dt) {
    if (mode() != ProfileGameMode::TIMED) return;
    // Time stands still during locks, tips and other states; the part of a second already counted
    // is kept.
    if (isLocked || isScreenLocked() || state != GameState::NORMAL || isTipShowing()) return;
    timerLastTime += dt;
    // A second has passed (sixty frames of a sixtieth add up to a hair under one).
    if (timerLastTime > 1 - 1e-4f) {
        timerLastTime = 0;
        timerWakeAsked = false;
        --timerSeconds;
        // Sounds at 3, 2, 1 and 0, the last four ticks before the card is turned.
        if (timerSeconds >= 0 && timerSeconds <= 3) MainGameSound::Play(MainGameSound::ALARM_TICK);
    }
    if (timerSeconds < 0) {
        // The clock is set back before the card is turned, so whatever the turn sets off already
        // meets a fresh countdown.
        timerLastTime = 1;
        timerSeconds = 8;
        PlayDeckCard();
        return;
    }
    // The next second ticks on time even while nothing on the table moves.
    if (!timerWakeAsked) {
        // One request a second is enough, so the flag stays up until the next tick clears it.
        timerWakeAsked = true;
        Engine::Get().RequestFrameIn(1 - timerLastTime);
    }
}

void GameLogic::Update(float dt) {
    if (levelMissing_) return;
    if (state == GameState::NORMAL) {
        // Comes before the switch, which reads state afresh, so a change made here takes effect in
        // the same frame.
        MainGameFeatures::Get().ShowAwaitingAwards();
        playTime += dt;
        // Escape opens the pause menu; with a pop-up open, the pop-up takes it.
        if (Engine::Get().input.isKeyPressed(Key::ESCAPE) && !isScreenLocked()) GoPause();
    }
    switch (state) {
        case GameState::BEGIN:
            UpdateBegin(dt);
            break;
        case GameState::NORMAL:
            UpdateTimer(dt);
            // The timer may have turned a card and changed the state, so the win test runs only if
            // play is still on.
            if (state == GameState::NORMAL) UpdateNormal();
            break;
        case GameState::WAIT_TIME:
            stateTime -= dt;
            if (stateTime <= 0) {
                // The fallback to NORMAL keeps a wait from leading back into itself.
                const GameState back =
                    lastState == GameState::WAIT_TIME ? GameState::NORMAL : lastState;
                state = GameState::NORMAL;  // leave WAIT_TIME so the next state records properly
                SetState(back);
                // Cards may have become free during the wait, so coverage is worked out again.
                if (board) board->CheckCover(true);
            }
            break;
        case GameState::REMOVE_SELECTED:
            // Letting go of button 2 leaves the selection without removing a card.
            if (Engine::Get().input.isButtonReleased(2)) SetState(GameState::NORMAL);
            break;
        case GameState::MAX_MULTI:
            stateTime -= dt;
            if (stateTime <= 0) SetState(GameState::NORMAL);
            break;
        case GameState::REDEAL:
            if (!isAnyCardFlying()) {
                // NORMAL comes first, since isAnyMoveAllowed is false in REDEAL. The redeal ends
                // by turning the first card of the new stock.
                SetState(GameState::NORMAL);
                PlayDeckCard();
            }
            break;
        case GameState::SICKLE:
            // The cover check waits for the last sickle effect, so the cards are judged by the
            // board as the sickles leave it.
            if (effects.sickleEffects <= 0) {
                SetState(GameState::NORMAL);
                if (board) board->CheckCover(true);
            }
            break;
        case GameState::REMOVE_SELECTED2:
            break;  // the strike's arrival throws the card off and returns to NORMAL
        case GameState::WIN_NORMAL:
        case GameState::WIN_PERFECT:
            UpdateWin(dt);
            break;
        // The remaining states have no step of their own and last until other code changes them.
        default:
            break;
    }
}

}  // namespace ks
