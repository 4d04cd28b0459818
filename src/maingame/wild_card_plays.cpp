// Playing a held wild card or joker onto the waste, from the fan or the picker. The held
// cards live in the profile's list, which the fan beside the waste shows; a play takes one
// out, an undo puts it back.
#include <algorithm>

#include "engine/random.h"
#include "maingame/board.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/main_game_ui.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/undo.h"
#include "maingame/waste.h"
#include "maingame/wild_card_picker.h"
#include "maingame/wild_card_row.h"

namespace ks {

namespace {

bool isHeld(const Profile& p, int value) {
    const auto& held = p.wildCards.items();
    return std::find(held.begin(), held.end(), value) != held.end();
}

// The flights' random heights, apart from the game's own numbers.
Random& Look() {
    static Random r(0x6a6f6b72u);
    return r;
}

}  // namespace

bool GameLogic::canPlayWildCard(int value) const {
    if (!level || !waste || isTipShowing() || isScreenLocked() || state != GameState::NORMAL)
        return false;
    if (!isHeld(profile(), value)) return false;
    if (WildCardPicker* picker = WildCardPicker::instance; picker && picker->isInWork())
        return picker->isAvailable() && picker->SlotOf(value) != nullptr;
    const WildCardRow* row = ui ? ui->wildCards : nullptr;
    return !isLocked && !(row && row->isAnyArriving());
}

bool GameLogic::PlayWildCard(int value) {
    if (!canPlayWildCard(value) || !SolitaireAssets::instance || !Table::instance) return false;
    WildCardRow* row = ui ? ui->wildCards : nullptr;
    Vec3 from{6, -3, -1};
    float angle = 0;
    bool fromPicker = false;
    if (WildCardPicker* picker = WildCardPicker::instance; picker && picker->isInWork()) {
        picker->TakeForPlay(*picker->SlotOf(value), from, angle);
        fromPicker = true;
    } else if (row) {
        row->PlaceOf(value, from, angle);
    }
    profile().RemoveWildCard(value);
    if (row) row->Take(value);
    Card& c = SolitaireAssets::instance->CreateWildCard(value, from, 0, Table::instance->node());
    c.node().transform.rotation = angle;
    c.SetState(CardState::NONE);
    // Recorded before the card moves: taking it back puts the card back in the hand.
    if (undo) undo->AddUndo_WildCardPlayed(c);
    // No card is counted and the combo goes on: the wild card only sets the waste's rank.
    ResetTimer();
    MainGameSound::Play(MainGameSound::CARD_PLAY);
    c.Fly(WastePoint(), &waste->wasteCards, nullptr, CardState::WASTE, 0, 0, 0,
          angle > 180 ? 720.f : 360.f);
    c.state = CardState::FLY_AS_WILDCARD;
    // The card swings out through a point above the screen's edge: the left one from the fan,
    // from the picker the edge across the screen's middle from the card.
    const Vec3 to = WastePoint();
    const Vec3 corner = ui ? ui->CornerPoint(true) : Vec3{8, 4, -1};
    const float edge = corner.x + 1;
    const float x = fromPicker && from.x < 0 ? edge : -edge;
    const float top = corner.y + 1;
    const Vec3 swing{x, top + Look().Range(0.f, top), -1};
    c.mod1Position = swing;
    c.mod2Position = {(swing.x + to.x) / 2, (swing.y + to.y) / 2, -1};
    return true;
}

bool GameLogic::canOpenWildCards() const {
    const WildCardPicker* picker = WildCardPicker::instance;
    const WildCardRow* row = ui ? ui->wildCards : nullptr;
    return picker && row && !picker->isInWork() && row->isPressable() &&
           row->Descending().size() >= 2;
}

bool GameLogic::OpenWildCards() {
    if (!canOpenWildCards()) return false;
    MainGameSound::Play(MainGameSound::CLICK);
    return WildCardPicker::instance->Show();
}

bool GameLogic::canCloseWildCards() const {
    const WildCardPicker* picker = WildCardPicker::instance;
    return picker && picker->isInWork() && !picker->isClosing() && !isScreenLocked();
}

bool GameLogic::CloseWildCards() {
    if (!canCloseWildCards()) return false;
    MainGameSound::Play(MainGameSound::CLICK);
    WildCardPicker::instance->Hide();
    return true;
}

void GameLogic::OnWildCardBought(int seq) {
    if (ui && ui->wildCards) ui->wildCards->FadeIn(seq);
}

}  // namespace ks
