// Playing a held wild card or joker onto the waste. The held cards live in the profile's
// list, which the row beside the waste shows; a play takes one out, an undo puts it back.
#include <algorithm>

#include "maingame/board.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/main_game_ui.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/undo.h"
#include "maingame/waste.h"
#include "maingame/wild_card_row.h"

namespace ks {

bool GameLogic::canPlayWildCard(int value) const {
    if (!level || !waste || isTipShowing() || isPickerOpen() || isLocked || !isAnyMoveAllowed())
        return false;
    const auto& held = profile().wildCards.items();
    return std::find(held.begin(), held.end(), value) != held.end();
}

bool GameLogic::PlayWildCard(int value) {
    if (!canPlayWildCard(value) || !SolitaireAssets::instance || !Table::instance) return false;
    const Vec3 from = ui && ui->wildCards ? ui->wildCards->PlaceOf(value) : Vec3{6, -3, -1};
    auto& held = profile().wildCards.items();
    held.erase(std::find(held.begin(), held.end(), value));
    Card& c = SolitaireAssets::instance->CreateWildCard(value, from, 0, Table::instance->node());
    c.SetState(CardState::NONE);
    // Recorded before the card moves: taking it back puts the card back in the hand.
    if (undo) undo->AddUndo_WildCardPlayed(c);
    // No card is counted and the combo goes on: the wild card only sets the waste's rank.
    ResetTimer();
    MainGameSound::Play(MainGameSound::CARD_PLAY);
    c.Fly(WastePoint(), &waste->wasteCards, nullptr, CardState::WASTE, 0, 0, 0, 360);
    c.state = CardState::FLY_AS_WILDCARD;
    const Vec3 to = WastePoint();
    c.mod1Position = {from.x + 1, from.y + 4, -1};
    c.mod2Position = {to.x + 1, to.y + 3, -1};
    return true;
}

}  // namespace ks
