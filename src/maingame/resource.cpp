/*
 * Runs the coins and emeralds that lie on the board among the cards. ShowAfterCoverCheck leads
 * straight to Collect, which credits the profile and the level at once, sends sprites flying to
 * the counter, then removes the piece and has the board check its covers again. The in-flight
 * totals in GameLogic's effects are raised here and lowered as the sprites land. Until it is
 * collected, UpdateCard animates an emerald, and ToLevelCard and ToProfileRes turn a piece into
 * its records.
 */
#include "maingame/resource.h"

#include "engine/curves.h"
#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card_geometry.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/main_game_ui.h"
#include "maingame/maingame_constants.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/table_effects.h"

namespace ks {

// Sixteen images played forth and back in 30 steps: step 15 shows image 15, step 16 image 14, step
// 29 image 1. Neither end is shown twice in a row when the loop restarts.
const int Resource::frames[30] = {0,  1,  2,  3,  4,  5,  6, 7, 8, 9, 10, 11, 12, 13, 14,
                                  15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5,  4,  3,  2,  1};

Vec2 Resource::OutlineSize() const {
    return {card_geometry::kPieceSize, card_geometry::kPieceSize};
}

void Resource::GetImage() {
    SolitaireAssets* a = SolitaireAssets::instance;
    if (!a || !cardImage || !cardImage->sprite()) return;
    cardImage->sprite()->image = a->GetResourceImage(resType, frames[frame % 30]);
    cardImage->sprite()->size = OutlineSize() * 1.15f;
    if (cardReverse && cardReverse->sprite()) cardReverse->sprite()->visible = false;
}

void Resource::UpdateCard(float dt) {
    // Coins don't animate on the board; they keep their current frame.
    if (resType == 0) return;
    time += dt;
    if (time < frameTime) return;
    // Subtracting keeps the remainder, so the pace doesn't drift. At most one frame passes per
    // call, and a long `dt` is caught up over the next calls.
    time -= frameTime;
    frame = (frame + 1) % 30;
    GetImage();
}

void Resource::ShowAfterCoverCheck(bool) {
    isCovered = false;
    Collect();
}

std::shared_ptr<LevelCard> Resource::ToLevelCard() const {
    auto r = std::make_shared<LevelRes>();
    r->type = resType;
    r->resId = resId;
    r->x = GetX();
    r->y = GetY();
    r->rotation = baseRot;
    // A piece has no suit or rank, so both are -1, as on special cards.
    r->color = r->seq = -1;
    return r;
}

ProfileRes Resource::ToProfileRes() const {
    ProfileRes p;
    p.id = resId;
    p.x = GetX();
    p.y = GetY();
    p.type = resType;
    return p;
}

void Resource::Collect() {
    GameLogic* g = GameLogic::instance;
    // A piece reached during BEGIN stays uncollected for a later check. isCollected is set right
    // after this test, so a repeated call can't pay twice.
    if (!g || g->state == GameState::BEGIN || isCollected) return;
    isCollected = true;
    Profile& p = MainGameProfile::Get();
    int pieces = 1;
    if (resType != 0) {
        MainGameProfile::AddEmerald(p, resId);
        if (g->level) ++g->level->collectedEmeralds;
        ++g->effects.flyingEmeralds;
    } else {
        int gold = maingame::kGoldAmount;
        if (MainGameProfile::isPowerUp(p, 2)) gold += 4;
        if (MainGameProfile::isPowerUp(p, 13)) gold += 4;
        if (g->level) g->level->cashCollected += gold;
        MainGameProfile::AddCash(p, gold);
        g->tutorial.isCoinCollected = true;
        // The bonuses must keep `gold` a whole multiple of kGoldAmount: each sprite takes
        // kGoldAmount off flyingCoinGold on landing, and only then does the total return to where
        // it was.
        pieces = gold / maingame::kGoldAmount;
        g->effects.flyingCoinGold += gold;
    }

    // The pieces spin in place, then fly to their counter, shrinking at the end.
    const Vec3 from = TablePosition();
    MainGameUI* ui = g->ui;
    const bool emerald = resType != 0;
    const Vec3 target = ui ? ui->CounterPoint(emerald) : Vec3{8, 4.5f, -2};
    const Vec3 corner = ui ? ui->CornerPoint(from.x >= 0) : Vec3{0, 5, -2};
    const ImageRef img = SolitaireAssets::instance ? SolitaireAssets::instance->GetResourceImage(
                                                         resType, frames[frame % 30])
                                                   : ImageRef{};
    // The sprites hang on the table because this piece's own node is destroyed at the end of
    // Collect, while they are still to fly.
    Node& parent = Table::instance ? Table::instance->node() : node();
    // A piece leaves at the board's size and reaches its counter at the table's.
    const float onBoard = Table::BoardScale();
    for (int i = 1; i <= pieces; ++i) {
        Node& piece =
            effects::Spawn(parent, "FlyingPiece", img, OutlineSize() * 1.15f, {from.x, from.y, -2});
        // Hidden until onStart, because the first sprite waits 0.75 s, the second 1.1 s and the
        // third 1.45 s.
        if (Sprite* sp = piece.sprite()) sp->visible = false;
        ++g->effects.flyingPieces;
        const bool last = i == pieces;
        const int goldEach = emerald ? 0 : maingame::kGoldAmount;
        Tween& t = effects::Animate(
            piece, 2.5f,
            [from, target, corner, onBoard](Node& n, float u) {
                // Of the 2.5 s, the first 0.5 s is one full turn in place and the other 2 s are
                // the flight.
                if (u < 0.2f) {
                    n.transform.localPosition = {from.x, from.y, -2};
                    n.transform.rotation = 360 * Ease(u / 0.2f);
                    n.transform.SetScale(onBoard);
                    return;
                }
                const float f = Ease((u - 0.2f) / 0.8f);
                n.transform.localPosition = Cubic({from.x, from.y, -2}, corner, target, target, f);
                n.transform.rotation = 0;
                // Full size until u is 0.7, half at 0.85 and nothing at 1.
                const float shrink = u > 0.7f ? 1 - (u - 0.7f) / 0.3f : 1;
                n.transform.SetScale(shrink * (onBoard + (1 - onBoard) * f));
            },
            [emerald, goldEach, last] {
                // Looked up again rather than captured, because the game may have closed while the
                // sprite was flying.
                GameLogic* gl = GameLogic::instance;
                if (!gl) return;
                --gl->effects.flyingPieces;
                if (emerald && last) --gl->effects.flyingEmeralds;
                gl->effects.flyingCoinGold -= goldEach;
                MainGameSound::Play(MainGameSound::DING);
                gl->UpdateLabels();
            },
            0.4f + 0.35f * static_cast<float>(i));
        t.onStart = [emerald, &piece] {
            if (Sprite* sp = piece.sprite()) sp->visible = true;
            MainGameSound::Play(emerald ? MainGameSound::EMERALD : MainGameSound::PICK_COIN);
        };
    }
    SetAlpha(0);
    node().SetActive(false);
    g->UpdateLabels();
    Free();
    Engine::Get().Destroy(&node());
    // Comes last, once the piece has been let go, because cards or pieces under it may now be
    // free. A piece uncovered this way can collect itself in turn.
    if (Board::instance) Board::instance->CheckCover(true);
}

}  // namespace ks
