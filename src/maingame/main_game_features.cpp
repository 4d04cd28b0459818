/*
 * Carries out the main game's feature calls by passing them on to the awards, tutorial, summary,
 * undo and wild card objects that exist at that moment. Callers get the object through Get(),
 * which hands out a built-in one until another is installed. Each partner is looked up afresh at
 * the call and checked for null, so a screen without it still works: the call then does nothing or
 * makes a plain change to the profile. Cards won in play go through the row of the screen's UI, or
 * straight into the profile's held cards without one.
 */
#include "maingame/main_game_features.h"

#include <iterator>

#include "engine/engine.h"
#include "engine/random.h"
#include "features/awards_manager.h"
#include "features/give_award_pop_up.h"
#include "features/summary.h"
#include "features/tutorial_manager.h"
#include "features/tutorial_pop_up.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_ui.h"
#include "maingame/solitaire_assets.h"
#include "maingame/undo.h"
#include "maingame/wild_card_picker.h"
#include "maingame/wild_card_placement.h"
#include "maingame/wild_card_row.h"
#include "profile/award_hooks.h"
#include "profile/settings_pop_up.h"

namespace ks {

namespace {
MainGameFeatures defaults;
// Borrowed, not owned: whoever installs an object keeps it alive and installs null before it goes,
// which brings the defaults back.
MainGameFeatures* installed = nullptr;
}  // namespace

MainGameFeatures& MainGameFeatures::Get() {
    return installed ? *installed : defaults;
}
void MainGameFeatures::Install(MainGameFeatures* features) {
    installed = features;
}

// Checks that read the level are skipped when no game or level exists, while those that need only
// the profile still run. One event may prompt several checks, as a board play does with three.
void MainGameFeatures::OnAward(AwardEvent event, Profile& p) {
    AwardsManager* a = AwardsManager::instance;
    if (!a) return;
    const Level* level = GameLogic::instance ? GameLogic::instance->level.get() : nullptr;
    switch (event) {
        case AwardEvent::CARDS_IN_A_ROW:
            if (!level) return;
            a->Check_CardsInARow(p, static_cast<int>(level->playedCards.size()));
            a->Check_CardsOfTheSameSuite(p, *level);
            a->Check_10JQK(p, *level);
            return;
        case AwardEvent::QUEENS_PLAYED:
            a->Check_QueensPlayed(p);
            return;
        case AwardEvent::KINGS_PLAYED:
            a->Check_KingsPlayed(p);
            return;
        case AwardEvent::ICE_PLAYED:
            a->Check_IcePlayed(p);
            return;
        case AwardEvent::COMBOS_IN_LEVEL:
            if (level) a->Check_Make4CombosInALevel(p, *level);
            return;
        case AwardEvent::COMBOS_OF_6:
            a->Check_CombosOf6Made(p);
            return;
        case AwardEvent::MAX_COMBO:
            a->Check_MaxComboMade(p);
            return;
        case AwardEvent::TOOLS_IN_A_ROW:
            if (level) a->Check_PlayFourTools(p, *level);
            return;
        case AwardEvent::CHAINS_PLAYED:
            a->Check_ChainBroken(p);
            return;
        case AwardEvent::RIBBONS_PLAYED:
            a->Check_RibbonBroken(p);
            return;
        case AwardEvent::SEALS_PLAYED:
            a->Check_SealBroken(p);
            return;
        case AwardEvent::THREE_STARS_FAST:
            a->Check_PlayLevelWith3StarsInLessThanMinute(p);
            return;
        case AwardEvent::REPLAY:
            a->GrantReplayAward(p);
            return;
        case AwardEvent::GOLD:
            a->Check_GoldInBank(p);
            a->Check_GoldAcumulated(p);
            return;
    }
}

// Both hooks are set again at each call, which is harmless as they hold no state, and they are in
// place before a waiting award is presented. The player hook asks for the profile when it is
// called, so it follows a change of the current profile.
void MainGameFeatures::ShowAwaitingAwards() {
    GiveAwardPopUp::player = [] { return &MainGameProfile::Get(); };
    // A prize paid in play shows on the gold label at once.
    GiveAwardPopUp::onPrizePaid = [] {
        if (GameLogic::instance) GameLogic::instance->UpdateLabels();
    };
    if (MainGameUI* ui = MainGameUI::instance) AwardHooks::PresentWaitingAward(*ui);
}

bool MainGameFeatures::isTipShowing() const {
    return TutorialManager::instance && TutorialManager::instance->isTutorialNow();
}

bool MainGameFeatures::isTipForbiddingStock() const {
    return TutorialManager::instance &&
           TutorialManager::instance->isTutorialNotAllowingToPlayDeckCard();
}

void MainGameFeatures::OnStockUsed() {
    if (TutorialManager::instance) TutorialManager::instance->OnDeckClicked();
}

void MainGameFeatures::OnFirstTimeOnMainGame() {
    if (MainGameUI* ui = MainGameUI::instance; ui && SettingsPopUp::isHelpOffered())
        TutorialPopUp::Open(*ui);
}

// The draws come from the shared random generator, so this step also advances the sequence that
// its other users draw from.
void MainGameFeatures::PlaceWildCards(Level& level, Profile& p) {
    InitWildCardsAndJokers(level, p, Random::Shared());
}

bool MainGameFeatures::isWildCardPickerOpen() const {
    return WildCardPicker::instance && WildCardPicker::instance->isInWork();
}

namespace {
// Null when there is no UI or the UI has no row; callers treat both alike and write to the profile
// instead.
WildCardRow* Row() {
    return MainGameUI::instance ? MainGameUI::instance->wildCards : nullptr;
}
}  // namespace

// The flight needs a picture, so a card without an image or sprite goes directly into the held
// cards. Image, size, place and rotation are read first, while the card is still intact; only then
// is it freed, hidden and destroyed. The cover check comes last, so that it runs on a board the
// card has already left.
void MainGameFeatures::CollectWildCard(Card& card) {
    // Taken into the player's hand; nothing before it can be taken back.
    if (WildCardRow* row = Row(); row && card.cardImage && card.cardImage->sprite())
        row->FlyIn(card.seq, card.cardImage->sprite()->image, card.OutlineSize(),
                   card.TablePosition(), card.node().transform.rotation, false);
    else
        MainGameProfile::Get().wildCards.push_back(card.seq);
    if (Undo::instance) Undo::instance->Clear();
    card.Free();
    card.node().SetActive(false);
    Engine::Get().Destroy(&card.node());
    if (Board::instance) Board::instance->CheckCover(true);
}

// A joker is held as rank 13, the same value TakeBackJokerFromButterfly searches for, so the two
// must change together.
void MainGameFeatures::AddJokerFromButterfly(Vec3 from) {
    SolitaireAssets* a = SolitaireAssets::instance;
    if (WildCardRow* row = Row(); row && a)
        row->FlyIn(13, a->GetButterflyImage(0), {0.9f, 0.9f}, from, 0, true);
    else
        MainGameProfile::Get().wildCards.push_back(13);
}

// Searches from the back, so the joker added last goes first and older ones keep their places.
// With no joker held, nothing changes.
void MainGameFeatures::TakeBackJokerFromButterfly() {
    auto& held = MainGameProfile::Get().wildCards.items();
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (*it == 13) {
            // A reverse iterator's base lies one past its element, hence the step before
            // converting. With {13, 4, 13, 7} the search stops at index 2, the erase hits index 2
            // and {13, 4, 7} is left. The erase invalidates the iterators, so the loop must end
            // here.
            held.erase(std::next(it).base());
            return;
        }
}

// The result takes its own copy of the game's level pointer, so the level stays alive for the
// summary. Either way the game hears OnSummaryOpened last, after the summary is shown or the
// record dropped.
void MainGameFeatures::OpenSummary(GameLogic& game, bool) {
    if (Summary* summary = Summary::instance) {
        Summary::Result r;
        r.level = game.level;
        r.isVictory = game.isVictory;
        r.stars = game.CountStars();
        r.changeFlowToCollectors = game.changeFlowToCollectors;
        summary->Show(MainGameProfile::Get(), std::move(r));
        game.OnSummaryOpened();
        return;
    }
    // No summary on this screen: the record in progress is dropped, as the summary does.
    MainGameProfile::DropLevelInProgress();
    game.OnSummaryOpened();
}

}  // namespace ks
