/*
 * Runs a card's look and its removal: flip, shake, highlight, transparency and brightness. The
 * board's cover check sets isCovered and the angle zRot should reach; Update moves the angle, and
 * ApplyFlip turns it into a squashed width and a choice of face or back. When a flip comes to rest
 * face up, OnCardUncovered runs, and a wild card may be collected. A card in state REMOVE is first
 * taken off the lists that point at it, and then its node is destroyed. Covers follow the card's
 * alpha and flip, so both must be changed through the methods here.
 */
#include "maingame/card.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card_cover.h"
#include "maingame/card_geometry.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_features.h"
#include "maingame/main_game_sound.h"
#include "maingame/player_actions.h"
#include "maingame/solitaire_assets.h"
#include "maingame/waste.h"

namespace ks {

namespace {

constexpr float kPi = 3.14f;  // the flip's bulge uses this rounding

ImageRef HighlightImage() {
    static ImageRef img = Image::FromSvg(
        "card-highlight",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 270 370' width='270' height='370'>"
        "<defs><radialGradient id='g' cx='50%' cy='50%' r='60%'>"
        "<stop offset='0.6' stop-color='#fff8d0' stop-opacity='1'/>"
        "<stop offset='1' stop-color='#ffe070' stop-opacity='0'/></radialGradient></defs>"
        "<rect x='2' y='2' width='266' height='366' rx='26' fill='url(#g)'/>"
        "<rect x='8' y='8' width='254' height='354' rx='20' fill='none' stroke='#ffffff' "
        "stroke-width='6'/></svg>");
    return img;
}

void EraseFrom(CardList& list, const Card* c) {
    std::erase(list, c);
}

}  // namespace

Card::Card() = default;
Card::~Card() = default;

Vec2 Card::OutlineSize() const {
    return {card_geometry::kCardWidth, card_geometry::kCardHeight};
}

// The sprites start without images, so GetImage and ApplyFlip must come last, when the nodes they
// fill exist. Pieces get no highlight; cardLight stays null for them, which is why its users test
// it.
void Card::BuildParts() {
    Node& n = node();
    n.AddCollider(OutlineSize());
    gfxHandle = &n.AddChild("Gfx");
    const Vec2 size = OutlineSize();
    cardReverse = &gfxHandle->AddChild("Back");
    cardReverse->AddSprite({}, size);
    cardImage = &gfxHandle->AddChild("Face");
    cardImage->AddSprite({}, size);
    if (!isResource()) {
        cardLight = &gfxHandle->AddChild("Light");
        // Slightly less than the 0.001 the board puts between neighbouring cards, so the highlight
        // lies in front of its own card without reaching the next card's depth.
        cardLight->transform.localPosition.z = -0.0009f;
        Sprite& s = cardLight->AddSprite(HighlightImage(), size * 1.08f);
        s.alpha = 0;
        s.visible = false;
    }
    GetImage();
    ApplyFlip();
}

// The collider works only on the board. A card in the deck is not hit itself, so its highlight
// follows Deck::isHover in UpdateStandard.
void Card::SetState(CardState cs) {
    state = cs;
    if (BoxCollider* col = node().collider()) col->enabled = cs == CardState::BOARD;
}

void Card::SetLayer(const char* layer) {
    node().SetLayer(layer ? layer : "");
}

void Card::SetAlpha(float a) {
    // Kept because UpdateStandard multiplies it into the highlight's own alpha.
    alpha_ = a;
    if (cardImage && cardImage->sprite()) cardImage->sprite()->alpha = a;
    if (cardReverse && cardReverse->sprite()) cardReverse->sprite()->alpha = a;
    for (CardCover* c : covers) c->ApplyAlpha(a);
}

void Card::GetImage() {
    SolitaireAssets* assets = SolitaireAssets::instance;
    if (!assets) return;
    if (cardImage && cardImage->sprite())
        cardImage->sprite()->image =
            isWildCard ? assets->GetWildCardImage(seq) : assets->GetCardImage(color, seq);
    if (cardReverse && cardReverse->sprite())
        cardReverse->sprite()->image = assets->GetReverseImage();
}

void Card::UpdateAllImages() {
    GetImage();
    for (CardCover* c : covers) c->GetImage();
}

bool Card::isStandardCard() const {
    return !isSpecialAlwaysPlayableCard() && !isWildCard && !isResource();
}

bool Card::isCardAllowedToBeHover() const {
    const GameLogic* g = GameLogic::instance;
    const Board* b = Board::instance;
    return !isCovered && b && b->isBoardActive && state == CardState::BOARD && g &&
           g->isAnyMoveAllowed() && !isAnyCoverPreventingFromHover();
}

// Unlike the hover test, this does not ask for an active board, the BOARD state or that moves are
// allowed.
bool Card::isCardAllowedToBePowerUpped() const {
    return !isCovered && isStandardCard() && !isAnyCoverPreventingFromHover();
}

SerialPlayedCard Card::ToPlayedCard() const {
    return {color, seq, false};
}

std::shared_ptr<LevelCard> Card::ToLevelCard() const {
    auto r = std::make_shared<LevelCard>();
    r->color = color;
    r->seq = seq;
    r->x = GetX();
    r->y = GetY();
    // Taken from baseRot and not from the node, so a shake in progress is not recorded.
    r->rotation = baseRot;
    r->currChains = CountChains();
    r->maxChains = maxChains;
    r->currRibbons = CountRibbons();
    r->maxRibbons = maxRibbons;
    auto seals = const_cast<Card*>(this)->CountSealsArray();
    for (size_t i = 0; i < 4; ++i) {
        r->seals[i] = seals[i];
        r->sealsPoint[i] = sealsPointsInArray[i];
    }
    r->maxSeals = maxSeals;
    r->isForcedFront = isForcedFront;
    if (isBushCard()) r->coverType = CardCoverType::BUSH;
    if (isIcedCard()) r->coverType = CardCoverType::ICE;
    if (isScissors()) r->coverType = CardCoverType::SCISSORS;
    // Later tests overwrite earlier ones: setting the bush again here puts it above ice and
    // scissors, and a butterfly wins over them all.
    if (isBushCard()) r->coverType = CardCoverType::BUSH;
    if (isButterfly()) {
        r->coverType = CardCoverType::BUTTERFLY;
        r->isButterfly = true;
    }
    r->isWildCard = isWildCard;
    return r;
}

// Angle 0 is face up and 180 is face down; v is the current angle and dv the target. A card
// already resting at 0 is just redrawn, otherwise UpdateStandard plays the turn.
void Card::ShowFront() {
    if (zRot.v == 0 && zRot.dv == 0) {
        ShowFrontNow();
        return;
    }
    zRot.SetTargetValue(0, 400);
}

void Card::HideFront() {
    if (zRot.v == 180 && zRot.dv == 180) {
        HideFrontNow();
        return;
    }
    zRot.SetTargetValue(180, 400);
}

void Card::ShowFrontNow() {
    zRot.SetValue(0);
    ApplyFlip();
}

void Card::HideFrontNow() {
    zRot.SetValue(180);
    ApplyFlip();
}

// A bush card returns before isCovered is cleared, so it stays covered even with nothing lying on
// it.
void Card::ShowAfterCoverCheck(bool animate) {
    if (isBushCard()) return;
    isCovered = false;
    if (!animate)
        ShowFrontNow();
    else if (!isAlwaysFront())
        ShowFront();
}

// isCovered is set before the early returns: a card that keeps its face up is still covered and
// cannot be played.
void Card::HideAfterCoverCheck(bool animate) {
    isCovered = true;
    if (isForcedFront) {
        ShowFront();
        return;
    }
    if (isAlwaysFront()) return;
    if (animate)
        HideFront();
    else
        HideFrontNow();
}

// The factor a is the visible share of the width: 1 when flat, 0 when edge on. Angle 45 gives the
// face at half width, 135 and 225 the back at half width, and 315 the face again, so the picture
// changes at 90 and 270, where the card has no width and the swap is not seen.
void Card::ApplyFlip() {
    const float v = zRot.v;
    // Remembers the angle on show, so UpdateStandard can tell when zRot was changed without a
    // redraw.
    lastFlipValue_ = v;
    bool face;
    float a;
    if (isAlwaysFront()) {
        face = true;
        a = 1;
    } else if (v < 90) {
        face = true;
        a = 1 - v / 90;
    } else if (v <= 180) {
        face = false;
        a = (v - 90) / 90;
    } else if (v < 270) {
        face = false;
        a = 1 - (v - 180) / 90;
    } else {
        face = true;
        a = (v - 270) / 90;
    }
    isFront = face;
    // The height bulges most when the card is edge on: with a at 0 it is about scaleY + 0.05, and
    // with a at 1 the sine is 0 and leaves plain scaleY.
    if (gfxHandle)
        gfxHandle->transform.scale = {scaleX * a,
                                      scaleY + 0.05f * std::sin((1 - a) * 90 * kPi / 180)};
    if (cardImage && cardImage->sprite()) cardImage->sprite()->visible = face;
    if (cardReverse && cardReverse->sprite()) cardReverse->sprite()->visible = !face;
    // Covers lie on the face; a card turned down shows only its back, except a bush, which
    // is what hides it.
    for (CardCover* c : covers)
        if (c->image) c->image->visible = face || c->kind() == CardCoverType::BUSH;
}

void Card::Shake() {
    // A second call during a shake is ignored; otherwise remRot would take a tilted angle, and the
    // card would come to rest crooked.
    if (shakePer > 0) return;
    shakePer = 1;
    remRot = node().transform.rotation;
    MainGameSound::Play(MainGameSound::BAD_MOVE);
}

float Card::GetX() const {
    return node().transform.localPosition.x;
}
float Card::GetY() const {
    return node().transform.localPosition.y;
}
float Card::GetRot() const {
    // fmod keeps the sign, so -30 stays -30 here and the next line makes it 330.
    float r = std::fmod(node().transform.rotation, 360.f);
    if (r < 0) r += 360.f;
    return r;
}

Vec3 Card::TablePosition() const {
    // The table is the parent of every pile; a card lies in a pile or on the table itself.
    const Node* p = node().parent();
    const Vec3 local = node().transform.localPosition;
    if (!p || p->name == "Table") return local;
    // Only one level of parent is applied. A card at x 0.5 in an unturned, unscaled pile at x 2
    // gives 2.5.
    const Affine2 m = p->transform.LocalMatrix();
    const Vec2 xy = m.Apply(local.xy());
    return {xy.x, xy.y, local.z + p->transform.localPosition.z};
}

// Lists elsewhere hold plain pointers to cards, so this must run before the card goes away.
// UpdateState and OnDestroy both call it; erasing a card that is already off a list does nothing.
void Card::Free() {
    isTemporaryIceCard = {};
    listToAddTo = listToRemoveFrom = nullptr;
    if (Board::instance) EraseFrom(Board::instance->boardCards, this);
    if (Waste::instance) EraseFrom(Waste::instance->wasteCards, this);
    if (Deck::instance) EraseFrom(Deck::instance->deckCards, this);
    if (GameLogic::instance) GameLogic::instance->RemoveFlyingCard(*this);
    for (auto* b : {Board::instance}) {
        if (!b) continue;
        // Other cards may still name this one as the card covering them.
        for (Card* c : b->boardCards) EraseFrom(c->cardsCollided, this);
    }
}

void Card::OnDestroy() {
    Free();
}

void Card::OnPointerEnter(const PointerEvent&) {
    GameLogic* g = GameLogic::instance;
    if (!g || g->isTipShowing() || g->isScreenLocked() || g->isPickerOpen()) return;
    // While a card is being selected for removal, covered cards count as hovered too.
    isHover = g->state == GameState::REMOVE_SELECTED || isCardAllowedToBeHover();
}

void Card::OnPointerExit(const PointerEvent&) {
    isHover = false;
}

// A card that has an index is played as an action, by that index; one without goes straight to the
// game logic.
void Card::OnPointerPress(const PointerEvent&) {
    GameLogic* g = GameLogic::instance;
    if (!g) return;
    const int index = PlayerActions::IndexOf(*this);
    if (index >= 0)
        PlayerActions::Perform(PlayerAction::PressCard(index));
    else
        g->OnCardPressed(*this);
}

void Card::UpdateStandard(float dt) {
    if (shakePer > 0) {
        // shakePer drops by 4 a second, so a shake lasts a quarter of a second. The sine makes one
        // full swing of 8 degrees each way: -8 at 0.75 and +8 at 0.25. At 0 the exact remRot is
        // put back, so no rounding remains.
        shakePer = std::max(0.f, shakePer - 4 * dt);
        node().transform.rotation =
            shakePer > 0 ? remRot + 8 * std::sin(shakePer * 360 * kPi / 180) : remRot;
    }
    float lightTarget = 0;
    // The hover test is repeated every frame, because the card can become covered or moves can be
    // locked while the pointer rests on it.
    if (state == CardState::BOARD && isHover && isCardAllowedToBeHover()) lightTarget = 1;
    if (state == CardState::DECK && Deck::instance && Deck::instance->isHover &&
        Deck::instance->GetLastCard() == this)
        lightTarget = 1;
    lightPer.SetTargetValue(lightTarget);
    if (lightPer.Update(dt) && cardLight && cardLight->sprite()) {
        Sprite* s = cardLight->sprite();
        // A full highlight reaches a quarter of the card's alpha: a card faded to 0.5 gets 0.125.
        s->alpha = lightPer.value * 0.25f * alpha_;
        s->visible = lightPer.value > 0;
    }
    if (zRot.Update(dt) || zRot.v != lastFlipValue_) {
        ApplyFlip();
        // True only once the angle has reached its target with the face showing, so a card passing
        // through face up does not count as uncovered.
        if (zRot.v == zRot.dv && isFront) {
            OnCardUncovered();
            // A wild card turned face up in play goes to the player's hand by itself.
            const GameLogic* g = GameLogic::instance;
            if (isWildCard && state == CardState::BOARD && !isCovered && g &&
                g->state == GameState::NORMAL) {
                MainGameFeatures::Get().CollectWildCard(*this);
                return;
            }
        }
    }
}

void Card::UpdateState(float dt) {
    // Flight goes first, so a card marked REMOVE in the air is removed only after it has landed.
    if (isFlying()) {
        AdvanceFlight(dt);
        return;
    }
    if (state == CardState::REMOVE) {
        Free();
        Engine::Get().Destroy(&node());
        // Keeps a further Update from removing the card twice. Destroy must leave the card alive
        // for now, as this line and the rest of Update still use it.
        state = CardState::NONE;
    }
}

void Card::ApplyBrightness(float b) {
    if (cardImage && cardImage->sprite()) cardImage->sprite()->color = {b, b, b, 1};
}

void Card::UpdatePlayablePulse(float /*dt*/) {
    if (!isStandardCard()) return;
    const GameLogic* g = GameLogic::instance;
    // Every playable card pulses on one clock: a third of a second dimming, a third back. In
    // step, their shades change on the same frames, so the window is painted once per step
    // for all of them. A card that becomes playable joins at the next cycle; one that is no
    // longer playable ends the cycle it is in.
    constexpr double kCycle = 2.0 / 3.0;
    const double t = Engine::Get().time.time / kCycle;
    const auto cycle = static_cast<int64_t>(std::floor(t));
    if (isCovered && state != CardState::BOARD) {
        playableAlpha = dPlayableAlpha = 0;
        pulseCycle = cycle;
    } else {
        // Playability is read only when the cycle number changes, so a pulse is not cut off
        // halfway.
        if (cycle != pulseCycle) {
            pulseCycle = cycle;
            const bool playable =
                state == CardState::BOARD && !isCovered && g && g->isSequenceOk(seq);
            dPlayableAlpha = playable ? 1.f : 0.f;
        }
        // At 1 second t is 1.5: cycle 1, phase 0.5. A playable card then has playableAlpha 1 and
        // brightness 0.75, its dimmest; at phase 0 it is back at full brightness.
        const auto phase = static_cast<float>(t - static_cast<double>(cycle));
        playableAlpha = dPlayableAlpha * (1 - std::abs(1 - 2 * phase));
    }
    // Eight shades from dim to full: the pulse looks as smooth, and the card is painted
    // again only when its shade steps, not at every frame.
    constexpr float kShades = 8;
    // Rounding to eighths makes brightness move in steps of 0.03125: a playableAlpha of 0.3 gives
    // 5.6, rounded to 6, and so 0.9375.
    ApplyBrightness(0.75f + 0.25f * std::round((1 - playableAlpha) * kShades) / kShades);
}

void Card::Update(float dt) {
    UpdateCard(dt);
    UpdateStandard(dt);
    // Follows UpdateStandard because it may take the card off the lists and destroy its node.
    UpdateState(dt);
    const GameLogic* g = GameLogic::instance;
    if (g && g->level && g->isFirstStandardLevel()) UpdatePlayablePulse(dt);
}

}  // namespace ks
