/*
 * Plays the tool cards: the sickle clears bushes, the hammer works on chains and the key opens the
 * lock. A play stores an undo entry before it changes the board, then spawns effect nodes and
 * removes the tool card. The effects hang on the table's node and carry on after the card has
 * gone, so their callbacks hold copied values and node references instead of the card. The sickle
 * and the key finish their work inside such callbacks, while the hammer acts at once.
 */
#include "maingame/special_card.h"

#include <cmath>

#include "engine/curves.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "maingame/board.h"
#include "maingame/card_cover.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_features.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/maingame_constants.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/table_effects.h"
#include "maingame/undo.h"

namespace ks {

namespace {
SolitaireAssets* Assets() {
    return SolitaireAssets::instance;
}
// Effects outlive the card that starts them, so they are attached to the table. Under the card's
// own node, used only when there is no table, they would be tied to a node about to be destroyed.
Node& EffectParent(Node& fallback) {
    return Table::instance ? Table::instance->node() : fallback;
}

// Does nothing without a level in play. The entry joins the list of played cards before the award
// check runs, so the check can count this tool.
void RecordTool(Card& c) {
    GameLogic* g = GameLogic::instance;
    if (!g || !g->level) return;
    g->level->playedCards.push_back(std::make_shared<SerialPlayedCard>(c.ToPlayedCard()));
    MainGameFeatures::Get().OnAward(AwardEvent::TOOLS_IN_A_ROW, MainGameProfile::Get());
}

// Hides the card at once, whenever the destruction itself takes effect. Callers must read
// position, rotation and picture before this and leave the card alone afterwards.
void RemoveFromTable(Card& c) {
    c.Free();
    c.node().SetActive(false);
    Engine::Get().Destroy(&c.node());
}
}  // namespace

SerialPlayedCard SpecialCard::ToPlayedCard() const {
    return {-1, -1, true};
}

// Fades the card in over at most one second: from 0.5, a step of 0.1 s gives 0.6. Once the value
// reaches 1 the alpha is no longer written here.
void SpecialCard::UpdateCard(float dt) {
    if (myAlpha >= 1) return;
    myAlpha = std::min(1.f, myAlpha + dt);
    SetAlpha(myAlpha);
}

// Front and reverse get the same picture, so a tool looks the same whichever side is shown.
void SpecialCard::GetImage() {
    const ImageRef img = ToolImage();
    if (cardImage && cardImage->sprite()) cardImage->sprite()->image = img;
    if (cardReverse && cardReverse->sprite()) cardReverse->sprite()->image = img;
}

// MakeRecord supplies the right record class, which SolitaireAssets::ToCard later uses to rebuild
// the same kind of card. The stored angle is baseRot, so a momentary turn of the node is not
// saved.
std::shared_ptr<LevelCard> SpecialCard::ToLevelCard() const {
    auto r = MakeRecord();
    r->color = r->seq = -1;
    r->x = GetX();
    r->y = GetY();
    r->rotation = baseRot;
    return r;
}

// Spawns a separate picture at the card's present place, so it must run before RemoveFromTable.
// When counted, sickleEffects goes up now and down in the closing callback, which looks up
// GameLogic again because the game may have ended meanwhile.
void SpecialCard::ShowVanishing(float seconds, float turns, bool countAsSickle) {
    GameLogic* g = GameLogic::instance;
    const Vec3 at = TablePosition();
    Node& v = effects::Spawn(EffectParent(node()), "Vanishing", ToolImage(),
                             OutlineSize() * Table::BoardScale(), {at.x, at.y, -1.5f},
                             node().transform.rotation, "flyingCards");
    if (countAsSickle && g) ++g->effects.sickleEffects;
    effects::Vanish(v, seconds, turns, 0.25f, [countAsSickle] {
        if (countAsSickle && GameLogic::instance) --GameLogic::instance->effects.sickleEffects;
    });
}

ImageRef SickleCard::ToolImage() const {
    return Assets() ? Assets()->GetSickleImage() : ImageRef{};
}
std::shared_ptr<LevelCard> SickleCard::MakeRecord() const {
    return std::make_shared<LevelSickleCard>();
}

void SickleCard::OnSpecialPlay() {
    GameLogic* g = GameLogic::instance;
    if (!g) return;
    if (Undo::instance) Undo::instance->AddUndo_SicklePlayed(*this);
    RecordTool(*this);
    g->SetState(GameState::SICKLE);
    g->tutorial.isSicklePlayed = true;
    const Vec3 from = TablePosition();
    const Camera& cam = Engine::Get().camera();
    // The top-left corner of the camera view: a view 16 wide and 10 high centred on (0, 0) gives
    // (-8, 5).
    const Vec3 corner{cam.position.x - cam.width() / 2, cam.position.y + cam.height / 2, -2};
    if (Board::instance) {
        // Each bush stays until its own trail arrives. The board is not changed in this loop, as
        // the removal happens in the trail's closing callback.
        for (Card* c : Board::instance->boardCards) {
            Bush* bush = c->FindCover<Bush>();
            if (!bush) continue;
            NodeRef target(&c->node());
            const Vec3 to = c->TablePosition();
            // A glowing trail sweeps from the sickle through the top-left corner to the bush.
            Node& trail =
                effects::Spawn(EffectParent(node()), "SickleTrail", ToolImage(),
                               OutlineSize() * (0.35f * Table::BoardScale()), {from.x, from.y, -2});
            // Counts each running trail. With three bushes the counter rises by four, the fourth
            // being the vanishing sickle below, and it drops back as each effect ends.
            ++g->effects.sickleEffects;
            effects::Animate(
                trail, maingame::kDebushTrailTime,
                [from, corner, to](Node& n, float t) {
                    // The second control point lies 2 units above the bush, so the trail comes
                    // down onto it from above.
                    const Vec3 p =
                        Cubic(from, corner, {to.x, to.y + 2, -2}, {to.x, to.y, -2}, Ease(t));
                    n.transform.localPosition = p;
                    n.transform.rotation = 720 * t;
                },
                [target] {
                    // The counter is lowered first, so it also drops when the card has been
                    // destroyed during the flight and the reference is empty.
                    if (GameLogic::instance) --GameLogic::instance->effects.sickleEffects;
                    Node* n = target.get();
                    if (Card* card = n ? n->Get<Card>() : nullptr) card->RemoveBush(nullptr);
                });
        }
    }
    ShowVanishing(1, 1, true);
    MainGameSound::Play(MainGameSound::SICKLE);
    RemoveFromTable(*this);
}

ImageRef HammerCard::ToolImage() const {
    return Assets() ? Assets()->GetHammerImage() : ImageRef{};
}
std::shared_ptr<LevelCard> HammerCard::MakeRecord() const {
    return std::make_shared<LevelHammerCard>();
}

void HammerCard::OnSpecialPlay() {
    GameLogic* g = GameLogic::instance;
    if (!g) return;
    RecordTool(*this);
    if (Undo::instance) Undo::instance->AddUndo_HammerPlayed(*this);
    g->tutorial.isHammerPlayed = true;
    if (Board::instance) {
        // Works on a copy, so the loop stays valid even if removing a chain alters boardCards.
        // Covered cards are included, as only isChain is tested.
        const CardList cards = Board::instance->boardCards;
        for (Card* c : cards)
            if (c->isChain()) c->RemoveChain();
    }
    ShowVanishing(0.5f, 0, false);
    RemoveFromTable(*this);
    // Runs after the hammer has been freed, so cards that lay beneath it can be recognised as
    // uncovered.
    if (Board::instance) Board::instance->CheckCover(true);
    MainGameSound::Play(MainGameSound::PICK_UP_HAMMER);
}

ImageRef KeyCard::ToolImage() const {
    return Assets() ? Assets()->GetKeyImage() : ImageRef{};
}
std::shared_ptr<LevelCard> KeyCard::MakeRecord() const {
    return std::make_shared<LevelKeyCard>();
}

// Without a lock on the board the play does nothing. A covered lock only shakes and the key stays
// where it is, with no undo entry and no state change.
void KeyCard::OnSpecialPlay() {
    GameLogic* g = GameLogic::instance;
    Board* b = Board::instance;
    if (!g || !b) return;
    auto* lock = dynamic_cast<LockCard*>(b->FindLockCard());
    if (!lock) return;
    if (lock->isCovered) {
        lock->Shake();
        return;
    }
    if (Undo::instance) Undo::instance->AddUndo_KeyPlayed(*this, *lock);
    // The wait must outlast the opening of the lock, which comes at 0.5 + 1.33 + 0.15 = 1.98 s.
    // Lengthening the change or the flight means lengthening this too.
    g->SetState(GameState::WAIT_TIME, 2);

    // The bare key leaves the card, flies to the keyhole and turns there.
    const Vec3 from = TablePosition();
    // The keyhole is relative to the lock card. Its local matrix brings the point into board
    // space, including the lock's rotation, and BoardToTable then gives the space the effects move
    // in.
    const Affine2 lm = lock->node().transform.LocalMatrix();
    const Vec2 hole = lm.Apply(lock->keyPoint);
    const Vec3 hole3 = Table::BoardToTable({hole.x, hole.y, 0});
    const Vec3 to{hole3.x, hole3.y, -2};
    const float startAngle = node().transform.rotation;
    // The key arrives 55 degrees short and makes up the difference in the hole. For a lock at 10
    // degrees it lands at -45 and ends at 10.
    const float endAngle = lock->node().transform.rotation - 55;
    // Bends the path towards the middle of the table by at least 6 units: a key at x = 3 gets its
    // first control point at x = -3 or further left.
    const float towardCentre = from.x > 0 ? -1.f : 1.f;
    const Vec3 c1{from.x + towardCentre * (5.f + static_cast<float>(Random::Shared().Range(1, 4))),
                  to.y, -2};
    const Vec3 c2{to.x + 1.5f, to.y, -2};
    NodeRef lockRef(&lock->node());
    const float onBoard = Table::BoardScale();
    Node& key = effects::Spawn(EffectParent(node()), "FlyingKey", ToolImage(),
                               OutlineSize() * onBoard, {from.x, from.y, -2}, startAngle);
    const ImageRef bare = Assets() ? Assets()->GetKeyAnimImage(0) : ImageRef{};
    const Vec2 bareSize = OutlineSize() * (0.8f * onBoard);
    // 0.5 s turning into the bare key, 1.33 s of flight, 16 frames of turning, 0.5 s fade.
    constexpr float kChange = 0.5f, kFlight = 1.33f, kTurn = 0.8f, kFade = 0.5f;
    // Comes to 3.13 s, so the key goes on turning and fading after the two-second wait is over.
    constexpr float kTotal = kChange + kFlight + kTurn + kFade;
    // Makes the one-time steps happen once although the callback runs repeatedly: 1 means the
    // flight sound has played, 2 that the lock has been opened. It is shared so that copies of the
    // callback see the same value.
    auto stage = std::make_shared<int>(0);
    // Uses only captured locals and never the key card, which is removed right after the animation
    // starts.
    effects::Animate(key, kTotal, [=](Node& n, float t) {
        const float s = t * kTotal;
        Sprite* sp = n.sprite();
        if (!sp) return;
        if (s < kChange) {
            sp->alpha = 1;
            if (s > kChange / 2) {
                sp->image = bare;
                sp->size = bareSize;
            }
            return;
        }
        sp->image = bare;
        sp->size = bareSize;
        if (s < kChange + kFlight) {
            if (*stage == 0) {
                *stage = 1;
                MainGameSound::Play(MainGameSound::USING_KEY_ON_LOCK);
            }
            const float f = Ease((s - kChange) / kFlight);
            n.transform.localPosition = Cubic({from.x, from.y, -2}, c1, c2, to, f);
            n.transform.rotation = startAngle + (endAngle - startAngle) * f;
            return;
        }
        n.transform.localPosition = to;
        // The lock opens before the wait of the play ends, so nothing can be taken back
        // while it is still half open.
        if (*stage < 2 && s >= kChange + kFlight + 0.15f) {
            *stage = 2;
            // The lock may have gone since the play began, so it is looked up again. Its vanishing
            // picture is spawned before the removal because it needs the lock's position.
            if (Node* ln = lockRef.get()) {
                if (auto* lk = ln->Get<LockCard>()) {
                    lk->ShowVanishingLock();
                    RemoveFromTable(*lk);
                }
            }
            if (Board::instance) Board::instance->CheckCover(true);
        }
        if (s < kChange + kFlight + kTurn) {
            // Sixteen frames over 0.8 s give 0.05 s each: at s = 2.23 the key is halfway, showing
            // frame 8 and turned by 27.5 degrees.
            const int frame = static_cast<int>((s - kChange - kFlight) / kTurn * 16);
            if (Assets()) sp->image = Assets()->GetKeyAnimImage(frame);
            n.transform.rotation = endAngle + 55.f * (s - kChange - kFlight) / kTurn;
            return;
        }
        sp->alpha = 1 - (s - kChange - kFlight - kTurn) / kFade;
    });
    RemoveFromTable(*this);
}

ImageRef LockCard::ToolImage() const {
    return Assets() ? Assets()->GetLockImage() : ImageRef{};
}
std::shared_ptr<LevelCard> LockCard::MakeRecord() const {
    return std::make_shared<LevelLockCard>();
}
void LockCard::ShowVanishingLock() {
    ShowVanishing(0.5f, 0, false);
}

}  // namespace ks
