#include "maingame/main_game_features.h"

#include <iterator>

#include "engine/engine.h"
#include "features/summary.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/undo.h"

namespace ks {

namespace {
MainGameFeatures defaults;
MainGameFeatures* installed = nullptr;
}  // namespace

MainGameFeatures& MainGameFeatures::Get() {
    return installed ? *installed : defaults;
}
void MainGameFeatures::Install(MainGameFeatures* features) {
    installed = features;
}

void MainGameFeatures::CollectWildCard(Card& card) {
    // Taken into the player's hand; nothing before it can be taken back.
    MainGameProfile::Get().wildCards.push_back(card.seq);
    if (Undo::instance) Undo::instance->Clear();
    card.Free();
    Engine::Get().Destroy(&card.node());
    if (Board::instance) Board::instance->CheckCover(true);
}

void MainGameFeatures::AddJokerFromButterfly(Vec3) {
    MainGameProfile::Get().wildCards.push_back(13);
}

void MainGameFeatures::TakeBackJokerFromButterfly() {
    auto& held = MainGameProfile::Get().wildCards.items();
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (*it == 13) {
            held.erase(std::next(it).base());
            return;
        }
}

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
