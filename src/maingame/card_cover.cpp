/*
 * Gives covers their pictures, their fades and the effects shown when they go. Ice and the
 * butterfly answer true when their card is played, and the card then calls RemoveMe on them; a
 * seal is only marked in OnCardWasPlayed and leaves through DropSeal. Bursts, leaves and fragments
 * hang on the table's node while there is a table, because the cover's own node is destroyed right
 * after. Pictures come from SolitaireAssets; without it the picture or burst is skipped, but
 * removal and counting still go on.
 */
#include "maingame/card_cover.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "maingame/card.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_features.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/play_rules.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/table_effects.h"

namespace ks {

namespace {
SolitaireAssets* Assets() {
    return SolitaireAssets::instance;
}

// Where a point of a card's picture lies on the table, for effects that leave the card.
Vec3 OnTable(const Node& n, Vec2 local = {}) {
    // Without a table, or when its matrix has no inverse, the point stays in world space.
    const Node* table = Table::instance ? &Table::instance->node() : nullptr;
    Affine2 m = n.WorldMatrix();
    if (table) {
        Affine2 inv;
        if (table->WorldMatrix().Inverse(inv)) m = inv * m;
    }
    const Vec2 p = m.Apply(local);
    return {p.x, p.y, -2};
}

Node& EffectParent(Node& fallback) {
    return Table::instance ? Table::instance->node() : fallback;
}
}  // namespace

// The cover leaves the card's list first, so the card's queries and counts are right at once. The
// erase invalidates iterators: a caller looping over covers must walk a copy or stop after this
// call.
void CardCover::RemoveMe() {
    if (myCard) std::erase(myCard->covers, this);
    myCard = nullptr;
    node().SetActive(false);
    Engine::Get().Destroy(&node());
}

void CardCover::ApplyAlpha(float cardAlpha) {
    if (image) image->alpha = cardAlpha;
}

void Ice::GetImage() {
    if (image && Assets()) image->image = Assets()->GetIceImage();
}

void Ice::ApplyAlpha(float cardAlpha) {
    // The two fades multiply: a card at 0.5 with ice half grown shows the ice at 0.25.
    if (image) image->alpha = cardAlpha * showPer.value;
}

void Ice::Update(float dt) {
    if (showPer.Update(dt) && myCard) ApplyAlpha(myCard->alpha());
}

bool Ice::OnMyCardPlayed() {
    // The ice shatters where it lay: shards and drops burst off the card.
    if (Assets()) {
        effects::Burst(
            EffectParent(node()), [](int i) { return Assets()->GetIceDropletImage(i % 4); }, 8,
            OnTable(node()), 0.22f, 1.6f);
    }
    // True makes Card::OnCardPlayed_Covers call RemoveMe on the ice.
    return true;
}

void Bush::GetImage() {
    if (image && Assets()) image->image = Assets()->GetBushImage();
}

void Bush::ApplyAlpha(float cardAlpha) {
    if (image) image->alpha = cardAlpha * showPer.value;
}

void Bush::Update(float dt) {
    if (!showPer.Update(dt)) return;
    if (myCard) ApplyAlpha(myCard->alpha());
    // The bush settles onto the card as it appears: scale 1.2 at showPer 0, 1.1 at 0.5 and 1 at
    // the end.
    const float s = 1.2f - 0.2f * showPer.value;
    node().transform.SetScale(s);
}

// Only spawns the effect and leaves the bush in place. It reads the node's position and the image
// size, so it has to run before RemoveMe.
void Bush::Clear() {
    if (!image || !Assets()) return;
    Node& leaves = effects::Spawn(EffectParent(node()), "VineBreak", Assets()->GetVineImageArray(0),
                                  image->size, OnTable(node()), node().WorldRotation());
    effects::Animate(leaves, 0.7f, [](Node& n, float t) {
        if (Sprite* sp = n.sprite()) {
            // The factor 7.99 keeps the frame within 0 to 7: t = 1 gives 7, where a factor of 8
            // would give 8.
            sp->image =
                Assets() ? Assets()->GetVineImageArray(static_cast<int>(t * 7.99f)) : sp->image;
            sp->alpha = 1 - t * t;
        }
    });
}

void Scissors::GetImage() {
    if (image && Assets()) image->image = Assets()->GetScissorsImage();
}

void Ribbon::GetImage() {
    if (image && Assets()) image->image = Assets()->GetRibbonImage(whichRibbon, 0);
}

void Chain::GetImage() {
    if (image && Assets()) image->image = Assets()->GetChainImage();
}

void Seal::GetImage() {
    if (image && Assets()) image->image = Assets()->GetSealImage(sealType);
}

// Only marks the seal. Card::OnCardWasPlayed drops it after all covers have been told, so the list
// doesn't change during that pass.
void Seal::OnCardWasPlayed(Card& c) {
    if (c.isAlwaysFront()) return;
    if (isSealBrokenBy(sealType, c.color)) toDestroy = true;
}

void Seal::DropSeal() {
    Profile& p = MainGameProfile::Get();
    // Counted before OnAward, so the award is judged with this seal included.
    ++p.sealsPlayed;
    MainGameFeatures::Get().OnAward(AwardEvent::SEALS_PLAYED, p);
    MainGameSound::Play(MainGameSound::BREAK_SEAL);
    if (Assets()) {
        const Vec3 at = OnTable(node());
        Node& parent = EffectParent(node());
        const float size = image ? image->size.x * 0.5f : 0.25f;
        // One fragment per quarter of the seal; i % 2 gives the left ones variant 0 and the right
        // ones variant 1.
        const Vec2 offsets[4] = {{-0.2f, 0.2f}, {0.2f, 0.2f}, {-0.2f, -0.2f}, {0.2f, -0.2f}};
        for (int i = 0; i < 4; ++i) {
            const int variant = i % 2;
            const int type = sealType;
            Node& f = effects::Spawn(parent, "SealFragment",
                                     Assets()->GetSealImageArray(type, variant, 0), {size, size},
                                     {at.x + offsets[i].x, at.y + offsets[i].y, at.z});
            const Vec3 start = f.transform.localPosition;
            const float dx = offsets[i].x * 1.5f;
            // Everything is captured by value because the seal is removed while its fragments
            // still fall. At t = 1 a fragment has moved 0.3 sideways and 2.5 down.
            effects::Animate(f, 0.8f, [start, dx, type, variant](Node& n, float t) {
                n.transform.localPosition = {start.x + dx * t, start.y - 2.5f * t * t, start.z};
                if (Sprite* sp = n.sprite()) {
                    if (Assets())
                        sp->image =
                            Assets()->GetSealImageArray(type, variant, static_cast<int>(t * 7.99f));
                    sp->alpha = 1 - t;
                }
            });
        }
    }
    RemoveMe();
}

void Butterfly::GetImage() {
    if (image && Assets()) image->image = Assets()->GetButterflyImage(0);
}

void Butterfly::Update(float dt) {
    // Now and then the wings beat once.
    wingTime += dt;
    // The wings beat in the first 0.8 of each 2.4 seconds, 0.1 a frame. At wingTime 2.75 the cycle
    // is 0.35 and the frame 3; from 0.8 on, frame 0 rests.
    const float cycle = std::fmod(wingTime, 2.4f);
    const int frame = cycle < 0.8f ? static_cast<int>(cycle / 0.1f) : 0;
    if (image && Assets()) image->image = Assets()->GetButterflyImage(frame);
}

bool Butterfly::OnMyCardPlayed() {
    // The butterfly flies off to the player's hand, where its joker waits.
    const Vec3 from = OnTable(node());
    if (GameLogic* g = GameLogic::instance) ++g->effects.butterflyJokers;
    MainGameFeatures::Get().AddJokerFromButterfly(from);
    MainGameSound::Play(MainGameSound::BUTTERFLY);
    return true;
}

}  // namespace ks
