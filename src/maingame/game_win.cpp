// The end of a level: the win, the stars, storing the result, the last frames.
#include "engine/engine.h"
#include "features/card_to_cash.h"
#include "features/summary.h"
#include "maingame/board.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_features.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/main_game_ui.h"
#include "maingame/maingame_constants.h"
#include "maingame/waste.h"
#include "sound/sound_manager.h"

namespace ks {

// A missing level counts as zero redeals here. The three limits go in from the strictest to the
// loosest, so their order in the braces matters.
int GameLogic::CountStars() const {
    return ks::CountStars(mode(), level ? level->redeals : 0, CardsLeftOnBoard(),
                          {MaxCardsFor3Stars, MaxCardsFor2Stars, MaxCardsFor1Stars});
}

// Settles the level in the profile first and only then starts the show on screen. The number of
// the finished level is read before anything else changes it, the result is stored under it, and
// the state left behind (WIN_NORMAL or WIN_PERFECT) tells UpdateWin how to go on.
void GameLogic::Win() {
    Profile& p = profile();
    // Stays false for a win with cards or redeals left; only the perfect branch below sets it to
    // true.
    isVictory = false;
    MainGameFeatures::Get().OnAward(AwardEvent::THREE_STARS_FAST, p);
    HideEverything();
    changeFlowToCollectors = false;

    const bool collectors = MainGameProfile::isCollectors(p);
    const ProfileFlow flow = collectors ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
    int finished;
    int next = -1;
    if (collectors) {
        finished = p.currCollectorsLevel;
        p.nextCollectorsLevelToGo = 0;
        // After the last allowed level the test fails, so next stays -1, the level to go stays 0
        // and nothing is unlocked further down.
        if (finished + 1 <= maingame::kMaxCELevels + 200) {
            next = finished + 1;
            p.nextCollectorsLevelToGo = next;
            p.lastCollectorsLevel = finished;
        }
        MainGameProfile::CheckNextCastle(p, flow);
    } else {
        finished = p.currStandardLevel;
        p.nextStandardLevelToGo = 0;
        if (finished + 1 <= maingame::kMaxStandardLevels) {
            next = finished + 1;
            p.nextStandardLevelToGo = next;
            p.lastStandardLevel = finished;
        }
        MainGameProfile::CheckNextCastle(p, flow);
        if (MainGameProfile::isCE()) {
            if (finished == 200 && MainGameProfile::isStandardCastleBuilt(p, 5))
                changeFlowToCollectors = true;
        } else if (finished > 200) {
            // Lowers only the number the result is stored under. next was worked out before:
            // finishing 205 here gives next = 206 but stores the result as level 200.
            finished = 200;
        }
    }

    RebuildLevelData();
    MainGameProfile::PutWonLevelData(p, finished, mode(), flow, CountStars(), CardsLeftOnBoard(),
                                     level->cashCollected,
                                     board ? board->GetResources() : CardList{});
    if (next > 0) MainGameProfile::UnlockLevel(p, next, flow);

    if (ui) ui->HideEverything();
    if (waste) waste->OnWin();
    winTime = 0;
    // A perfect win needs both an empty board and no redeal; one redeal is enough for the normal
    // ending.
    if (CardsLeftOnBoard() > 0 || level->redeals > 0) {
        SetState(GameState::WIN_NORMAL);
        MainGameSound::Play(MainGameSound::JINGLE_NO_PERFECT);
    } else {
        isVictory = true;
        isPerfectEffectRunning = true;
        if (ui) ui->ShowPerfect();
        // Fireworks at the start of the effect and half a second and a second later.
        PerfectEffect& effect = node().AddChild("PerfectEffect").Add<PerfectEffect>();
        // The counter lives inside the callback, so three bursts play fireWorks0, fireWorks1,
        // fireWorks0.
        effect.onFireworks = [n = 0]() mutable {
            // The two bursts take turns (the shared random numbers stay with the deal).
            if (SoundManager* s = SoundManager::instance)
                if (ClipRef* clip = s->FindSound(n++ % 2 ? "fireWorks1" : "fireWorks0"))
                    s->PlaySound(*clip);
        };
        // The node outlives the effect by half a second, while UpdateWin may open the summary as
        // soon as kDuration has passed.
        Engine::Get().Destroy(&effect.node(), PerfectEffect::kDuration + 0.5f);
        if (deck) {
            // The target point has to be set before the cards are sent off on the next line.
            if (ui) deck->cashPanelPoint = ui->CounterPoint(false);
            deck->FlyAllTheCardsToMoney();
            deck->Hide();
        }
        SetState(GameState::WIN_PERFECT);
        MainGameSound::Play(MainGameSound::JINGLE_PERFECT);
    }
}

// Call it only in the two win states: whatever is not WIN_NORMAL takes the perfect path. Both
// paths set the state to NOTHING before opening the summary, so it is opened once per win.
void GameLogic::UpdateWin(float dt) {
    winTime += dt;
    if (state == GameState::WIN_NORMAL) {
        if (deck) deck->Hide();
        if (ui) ui->HideGoldPanel();
        isLocked = true;
        SetState(GameState::NOTHING);
        MainGameFeatures::Get().OpenSummary(*this, false);
        return;
    }
    // The perfect-win effect holds for a while and the stock pays out before the summary.
    if (winTime < PerfectEffect::kDuration || CardToCash::CountInFlight() > 0 ||
        (deck && deck->cardsFlyingToCash > 0))
        return;
    isPerfectEffectRunning = false;
    if (deck) deck->Hide();
    if (ui) ui->HideGoldPanel();
    isLocked = true;
    SetState(GameState::NOTHING);
    MainGameFeatures::Get().OpenSummary(*this, true);
}

void GameLogic::OnSummaryOpened() {
    summaryOpened_ = true;
    // The level summary has taken over; the plain result panel is only for a screen without it.
    if (ui && !Summary::instance) ui->ShowResult(CountStars(), isVictory);
}

}  // namespace ks
