/*
 * Runs the tutorial tips of one screen, one at a time. Start keeps the table rows meant for this
 * screen and builds the hidden box; it must run before the first Update. From then on Update
 * drives everything: Choose picks the first unseen tip whose conditions hold, UpdateTip counts
 * down its delay, ShowTip fills the box and makes the arrows and card lighters, and a tap or a
 * matching game event starts the fade that ends in Drop. The TipScreen answers what depends on the
 * screen, such as targets, cards and allowed moments. currTip points into the tips vector, so that
 * vector must not change while a tip is current.
 */
#include "features/tutorial_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/log.h"
#include "features/parchment_panel.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "profile/settings_pop_up.h"
#include "texts/text_manager.h"

namespace ks {

namespace {

// Side of the square arrow picture in world units. Placement goes by the arrow's middle, which is
// why half of it is added to the distances below.
constexpr float kArrowSize = 0.9f;
// The arrow's point bobs 0.5 to 1.5 of this from the edge of what it points at.
constexpr float kArrowUnit = 0.3f;
constexpr float kPi = 3.14159265f;

// A golden arrow pointing down, its point at the bottom middle of the picture.
const char* ArrowSvg() {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
           "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='0'>"
           "<stop offset='0' stop-color='#ffe27a'/><stop offset='0.5' stop-color='#ffc533'/>"
           "<stop offset='1' stop-color='#d98a14'/></linearGradient></defs>"
           "<path d='M36 4 H64 V52 H88 L50 97 L12 52 H36 Z' fill='url(#g)' stroke='#5a2a06' "
           "stroke-width='5' stroke-linejoin='round'/>"
           "<path d='M42 10 H50 V56 H34' fill='none' stroke='#fff6c8' stroke-width='4' "
           "stroke-opacity='0.7' stroke-linecap='round'/></svg>";
}

// Writes the same alpha to the whole subtree and overwrites what was there, so a part of the box
// cannot keep a transparency of its own.
void SetTreeAlpha(Node& n, float a) {
    if (Sprite* s = n.sprite()) s->alpha = a;
    if (Text* t = n.text()) t->alpha = a;
    for (const auto& c : n.children()) SetTreeAlpha(*c, a);
}

// The arrow's direction from the target toward the arrow, and its turn.
Vec2 SideDir(TutorialArrowSide s) {
    switch (s) {
        case TutorialArrowSide::FROM_TOP:
            return {0, 1};
        case TutorialArrowSide::FROM_RIGHT:
            return {1, 0};
        case TutorialArrowSide::FROM_BOTTOM:
            return {0, -1};
        case TutorialArrowSide::FROM_LEFT:
            return {-1, 0};
    }
    return {0, 1};
}
// The picture points down, so an arrow above its target needs no turn, and one on the right is
// turned by -90 to point left at it.
float SideTurn(TutorialArrowSide s) {
    switch (s) {
        case TutorialArrowSide::FROM_TOP:
            return 0;
        case TutorialArrowSide::FROM_RIGHT:
            return -90;
        case TutorialArrowSide::FROM_BOTTOM:
            return 180;
        case TutorialArrowSide::FROM_LEFT:
            return 90;
    }
    return 0;
}

// The side an arrow stands on: the authored one, unless the arrow would leave the window
// there (a counter at the window's edge), then the opposite one.
TutorialArrowSide ArrowSideInView(TutorialArrowSide side, const TipTarget& target) {
    const Camera& cam = Engine::Get().camera();
    const Vec2 dir = SideDir(side);
    // One part of dir is always 0, so this picks the half width for a side arrow and the half
    // height for one above or below.
    const float edge = std::abs(dir.x) * target.half.x + std::abs(dir.y) * target.half.y;
    const float far = edge + 1.5f * kArrowUnit + kArrowSize;  // the arrow's outer end
    // Only the middle of the arrow's outer end is tested, relative to the camera. Example: a
    // target at y = 4 with a half height of 0.5 puts the end at 4 + 0.5 + 0.45 + 0.9 = 5.85; in a
    // view 10 high the limit is 5, so FROM_TOP becomes FROM_BOTTOM. The opposite side is not
    // tested in turn.
    const float x = target.at.x + dir.x * far - cam.position.x;
    const float y = target.at.y + dir.y * far - cam.position.y;
    if (std::abs(x) <= cam.width() / 2 && std::abs(y) <= cam.height / 2) return side;
    switch (side) {
        case TutorialArrowSide::FROM_TOP:
            return TutorialArrowSide::FROM_BOTTOM;
        case TutorialArrowSide::FROM_RIGHT:
            return TutorialArrowSide::FROM_LEFT;
        case TutorialArrowSide::FROM_BOTTOM:
            return TutorialArrowSide::FROM_TOP;
        case TutorialArrowSide::FROM_LEFT:
            return TutorialArrowSide::FROM_RIGHT;
    }
    return side;
}

}  // namespace

// Gives the upright world box around the node, whatever its turn and scale. A 2 by 1 node turned
// by 90 degrees has half sizes 0.5 and 1.
TipTarget TipTargetOf(const Node& n, Vec2 size) {
    const Affine2 m = n.WorldMatrix();
    const Vec2 at = m.Apply({0, 0});
    const Vec2 hx = m.ApplyVector({size.x / 2, 0}), hy = m.ApplyVector({0, size.y / 2});
    return {{at.x, at.y, 0}, {std::abs(hx.x) + std::abs(hy.x), std::abs(hx.y) + std::abs(hy.y)}};
}

// The collider comes first, then the sprite, and a node with neither counts as a square of 0.5. A
// collider may sit off the node's origin, so its own centre replaces the one found from the
// origin.
TipTarget TipTargetOf(const Node& n) {
    if (const BoxCollider* c = n.collider()) {
        TipTarget t = TipTargetOf(n, c->size);
        const Vec2 centre = n.WorldMatrix().Apply(c->center);
        t.at = {centre.x, centre.y, 0};
        return t;
    }
    if (const Sprite* s = n.sprite()) return TipTargetOf(n, s->size);
    return TipTargetOf(n, {0.5f, 0.5f});
}

Profile* TipScreen::player() const {
    return ProfileManager::profile;
}

// Heights within the tips root. They are a tip's preferred height and also mark the range that
// PlaceDisplayer searches.
float TipScreen::DisplayerY(DisplayerPosition p) const {
    switch (p) {
        case DisplayerPosition::STANDARD:
            return 3.1f;
        case DisplayerPosition::LOWER:
            return 0.4f;
        case DisplayerPosition::LOWEST:
            return -1.8f;
    }
    return 3.1f;
}

TutorialManager::TutorialManager(ProfileScreen s, std::unique_ptr<TipScreen> tipScreen)
    : SingleInstance(this), screen(s), tipScreen_(std::move(tipScreen)) {}

TutorialManager::~TutorialManager() = default;

// The callback looks up the instance when it is called, so it can be installed before a manager
// exists and goes on working when another screen's manager takes over.
void TutorialManager::Install() {
    SettingsPopUp::onTipsSwitchedOff = [] {
        if (instance) instance->OnTutorialOff();
    };
}

// A missing or malformed table is logged and gives an empty list, so the game runs on without
// tips.
std::vector<TutorialTipDef> TutorialManager::LoadTable(const Resources& resources) {
    const std::optional<std::string> text = resources.ReadText(kResource);
    if (!text) {
        Log(std::string("tips: ") + kResource + " is missing; no tips are shown");
        return {};
    }
    std::string error;
    auto table = ParseTipTable(*text, error);
    if (!table) {
        Log(std::string("tips: ") + kResource + " " + error + "; no tips are shown");
        return {};
    }
    return std::move(*table);
}

// Keeps the order of the table, which is also the order of preference in Choose.
void TutorialManager::Start() {
    for (TutorialTipDef& t : LoadTable(Engine::Get().resources()))
        if (t.screen == screen) tips.push_back(std::move(t));
    Node& root = node().AddChild("Tips");
    root.SetLayer("UI");
    root.transform.localPosition = {0, 0, -8};
    // Must exist before BuildDisplayer, which finds the tips root as the parent of this node.
    arrowsRoot_ = &root.AddChild("Arrows");
    // In front of the box: an arrow that meets the box's edge still shows whole.
    arrowsRoot_->transform.localPosition.z = -0.01f;
    BuildDisplayer();
}

void TutorialManager::BuildDisplayer() {
    Node& tipsRoot = *arrowsRoot_->parent();
    Node& box = ParchmentPanel::Create(tipsRoot, "TipBox", {kBoxWidth, kBoxHeight}, "TipTitle");
    // A slim heading on the top edge: the box covers as little of the screen as it can.
    if (Node* ribbon = box.Child("heading")) {
        ribbon->transform.SetScale(0.62f);
        ribbon->transform.localPosition.y = kBoxHeight / 2 + 0.02f;
    }
    displayer.node = &box;
    displayer.text =
        &ParchmentPanel::Label(box, "text", "", {0, -0.06f, -0.004f}, 0.3f, kBoxWidth - 1.0f, 0);
    Text& hint =
        ParchmentPanel::Label(box, "hint", "TipClickToGoOn", {0, -kBoxHeight / 2 + 0.24f, -0.004f},
                              0.2f, 0, kBoxWidth - 1.4f);
    hint.font = Font::SANS;
    hint.color = Color::Hex(0x6b4a22);
    // Hidden until ShowTip turns it on; Drop hides it again and the same box serves every tip.
    box.SetActive(false);
}

// Without a global object the tips count as switched off.
bool TutorialManager::isTipsOn() const {
    const GlobalObject* g = GlobalObject::instance;
    return g && g->isTutorial;
}

// True from the moment a tip is chosen until it is dropped, so the deck is also held during the
// delay and the fade-out. Only the stock tip leaves it free.
bool TutorialManager::isTutorialNotAllowingToPlayDeckCard() const {
    return currTip && currTip->tipId != kStockTipId;
}

// True only once the text is fully visible, the same point from which UpdateTip accepts a tap.
bool TutorialManager::isWaitingForPlayer() const {
    return currTip && !isHiding_ && waitTime <= 0 && displayer.alpha.value >= 1;
}

// Conditions on the profile fail when there is no player. The level test is strict: a value of 5
// needs the current level to be 6 or more, while the gold test accepts the exact amount. Kinds not
// listed here are passed to the tip screen.
bool TutorialManager::CheckCondition(TipCondition c, int v) const {
    const Profile* p = tipScreen_ ? tipScreen_->player() : nullptr;
    switch (c) {
        case TipCondition::No_Condition:
            return true;
        case TipCondition::Tip_Showed:
            return p && p->isTipShowed(v);
        case TipCondition::Level_Passed:
            return p && p->currStandardLevel > v;
        case TipCondition::Is_Gold_Ammount:
            return p && p->cash >= v;
        case TipCondition::Is_Timed_Mode:
            return p && p->gameMode == ProfileGameMode::TIMED;
        default:
            return tipScreen_ && tipScreen_->CheckCondition(c, v);
    }
}

// All conditions must hold, and a tip without conditions always qualifies. value runs parallel to
// conditions and must be at least as long.
bool TutorialManager::isTipToBeShowed(const TutorialTipDef& tip) const {
    for (size_t i = 0; i < tip.conditions.size(); ++i)
        if (!CheckCondition(tip.conditions[i], tip.value[i])) return false;
    return true;
}

void TutorialManager::Choose() {
    Profile* p = tipScreen_ ? tipScreen_->player() : nullptr;
    if (!p) return;
    for (const TutorialTipDef& t : tips) {
        if (p->isTipShowed(t.tipId) || !isTipToBeShowed(t)) continue;
        currTip = &t;
        // The small extra keeps the wait above zero even for a delay of 0. ShowTip is reached only
        // when a running wait ends, so a wait of exactly 0 would leave the box hidden and without
        // its text.
        waitTime = t.showDelay + 0.01f;
        isHiding_ = false;
        displayer.node->transform.localPosition = {0, tipScreen_->DisplayerY(t.displayerPosition),
                                                   0};
        // Recorded at once: a tip cut short never comes back.
        p->AddShowedTip(t.tipId);
        return;
    }
}

void TutorialManager::ShowTip() {
    displayer.text->text = TextManager::GetText(currTip->tipTextTag);
    displayer.alpha.SetValue(0);
    displayer.alpha.SetTargetValue(1);
    displayer.isWorking = true;
    displayer.node->SetActive(true);
    // Set directly because UpdateTip writes the alpha only when the value's Update returns true;
    // the box would otherwise keep the alpha of its last use for a moment.
    SetDisplayerAlpha(0);
    ImageRef arrowImage = Image::FromSvg("tip-arrow", ArrowSvg());
    for (const TipArrowDef& def : currTip->arrows) {
        TutorialArrow a;
        a.def = def;
        // The outer node carries place and turn, the child the picture. It starts fully
        // transparent and fades in through showAlpha.
        a.node = &arrowsRoot_->AddChild("Arrow");
        a.point = &a.node->AddChild("point");
        a.point->AddSprite(arrowImage, {kArrowSize, kArrowSize}).alpha = 0;
        a.node->transform.rotation = SideTurn(def.side);
        a.showAlpha.SetTargetValue(1);
        a.active = true;
        arrows.push_back(std::move(a));
    }
    for (LighterCardType type : currTip->cardLighters) {
        TutorialLighter l;
        l.cardType = type;
        // Each card's colour is stored at the same index as its reference, before any blinking, so
        // that EndLighter can put it back. A card without a sprite gets white as a filler to keep
        // the two lists in step.
        for (Node* n : tipScreen_->LighterCards(type)) {
            l.cards.emplace_back(n);
            l.own.push_back(n->sprite() ? n->sprite()->color : Color::White());
        }
        l.times = 3;
        l.value.SetTargetValue(1);
        l.active = !l.cards.empty();
        lighters.push_back(std::move(l));
    }
    // Comes after the arrows and lighters are made, because it reads both lists to see what the
    // box must not cover. The update with zero time then puts the arrows in place before they are
    // first drawn.
    PlaceDisplayer();
    UpdateArrows(0);
}

void TutorialManager::PlaceDisplayer() {
    // What the tip is about: the cards it lights, and, weighing twice as much, what its
    // arrows point at and the arrows themselves.
    std::vector<TipTarget> subjects, pointed;
    for (const TutorialLighter& l : lighters)
        for (const NodeRef& r : l.cards)
            if (const Node* n = r.get()) subjects.push_back(TipTargetOf(*n));
    for (const TutorialArrow& a : arrows)
        if (std::optional<TipTarget> t = tipScreen_->ArrowTarget(a.def)) {
            pointed.push_back(*t);
            // The arrow's own body, where it bobs beside its target.
            const Vec2 dir = SideDir(ArrowSideInView(a.def.side, *t));
            // Uses the middle of the bob, one kArrowUnit. For a half height of 0.5 the arrow's
            // centre lies 0.5 + 0.3 + 0.45 = 1.25 from the middle of the target.
            const float edge = std::abs(dir.x) * t->half.x + std::abs(dir.y) * t->half.y;
            const float d = edge + kArrowUnit + kArrowSize / 2;
            pointed.push_back(
                {{t->at.x + dir.x * d, t->at.y + dir.y * d, 0}, {kArrowSize / 2, kArrowSize / 2}});
        }
    const std::vector<TipTarget> inPlay = tipScreen_->InPlay();
    // With nothing to keep clear of, the box stays at the height given by Choose.
    if (subjects.empty() && pointed.empty() && inPlay.empty()) return;
    const Node* parent = displayer.node->parent();
    // Targets are in world coordinates and the box's position is local to its parent. Only the
    // offset is added, so the parent must not be scaled or turned.
    const Vec2 origin = parent ? parent->WorldMatrix().Apply({0, 0}) : Vec2{0, 0};
    // The box with its heading ribbon above it.
    const float halfW = kBoxWidth / 2, halfH = kBoxHeight / 2 + 0.15f;
    // How many of the things the box would hide at height y, and how much of them (each
    // thing's hidden part of its area), so a corner of a card weighs less than all of it.
    auto hidden = [&](const std::vector<TipTarget>& things, float y) {
        // The centre is raised by the same 0.15 that was added to the half height, so the bottom
        // edge stays at the box's own and the extra 0.3 lies wholly above, where the ribbon is.
        const float cy = origin.y + y + 0.15f;
        float sum = 0;
        for (const TipTarget& t : things) {
            const float ox = std::min(t.at.x + t.half.x, origin.x + halfW) -
                             std::max(t.at.x - t.half.x, origin.x - halfW);
            const float oy =
                std::min(t.at.y + t.half.y, cy + halfH) - std::max(t.at.y - t.half.y, cy - halfH);
            // A thing half hidden costs 1.5 and one fully hidden costs 2, while one that only
            // touches the edge costs nothing. The lower bound on the area keeps the division
            // finite for very small things.
            if (ox > 0 && oy > 0) sum += 1 + ox * oy / std::max(4 * t.half.x * t.half.y, 1e-4f);
        }
        return sum;
    };
    // The tip's own subjects count far more than the rest of the play; among equal places
    // the one nearest the tip's own height wins.
    const float ownY = tipScreen_->DisplayerY(currTip->displayerPosition);
    auto cost = [&](float y) {
        // For scale: an arrow's target fully covered adds 2 * 2 * 100 = 400, a fully covered card
        // in play adds 2, and the whole way from 3.1 to -1.8 adds only 0.049.
        return (hidden(subjects, y) + 2 * hidden(pointed, y)) * 100 + hidden(inPlay, y) +
               std::abs(y - ownY) * 0.01f;
    };
    float low = ownY, high = ownY;
    for (DisplayerPosition p :
         {DisplayerPosition::STANDARD, DisplayerPosition::LOWER, DisplayerPosition::LOWEST}) {
        low = std::min(low, tipScreen_->DisplayerY(p));
        high = std::max(high, tipScreen_->DisplayerY(p));
    }
    // The tip's own height is tried first and a later one must be strictly cheaper, so equal costs
    // leave the box where the tip wants it.
    float bestY = ownY, best = cost(ownY);
    constexpr int kSteps = 24;
    // Tries 25 heights, both ends included. With the standard range of 4.9 they lie about 0.2
    // apart.
    for (int i = 0; i <= kSteps; ++i) {
        const float y = low + (high - low) * static_cast<float>(i) / kSteps;
        if (const float c = cost(y); c < best) best = c, bestY = y;
    }
    displayer.node->transform.localPosition.y = bestY;
}

void TutorialManager::SetDisplayerAlpha(float a) {
    if (displayer.node) SetTreeAlpha(*displayer.node, a);
}

// A second call during the fade does nothing. A tip dropped during its delay is already recorded
// as shown, so it does not return. The cards get their colours back at once, while box and arrows
// still fade.
void TutorialManager::StartHide() {
    if (!currTip || isHiding_) return;
    isHiding_ = true;
    if (waitTime > 0) {  // its text never came: nothing to fade
        Drop();
        return;
    }
    displayer.alpha.SetTargetValue(0);
    for (TutorialArrow& a : arrows) a.showAlpha.SetTargetValue(0);
    for (TutorialLighter& l : lighters) EndLighter(l);
}

// Ends the tip from any phase without a fade. The arrow nodes are destroyed before the list is
// cleared, since the list holds the pointers to them, and clearing currTip lets Choose run again.
void TutorialManager::Drop() {
    for (TutorialArrow& a : arrows) Engine::Get().Destroy(a.node);
    arrows.clear();
    for (TutorialLighter& l : lighters) EndLighter(l);
    lighters.clear();
    displayer.alpha.SetValue(0);
    displayer.isWorking = false;
    if (displayer.node) displayer.node->SetActive(false);
    currTip = nullptr;
    waitTime = 0;
    isHiding_ = false;
}

// A deck click answers the stock tip only; another tip stays until it is tapped or dropped.
void TutorialManager::OnDeckClicked() {
    if (currTip && currTip->tipId == kStockTipId) StartHide();
}

void TutorialManager::HideTutorialAboutWildCards() {
    if (currTip && currTip->tipId == kWildCardRowTipId) StartHide();
}

// Drops at once instead of fading, since the player has just switched the tips off.
void TutorialManager::OnTutorialOff() {
    if (currTip) Drop();
}

void TutorialManager::UpdateArrows(float dt) {
    for (TutorialArrow& a : arrows) {
        if (!a.active) continue;
        a.showAlpha.Update(dt);
        a.arrowPulse.Update(dt);
        // Asked anew on each update, so the arrow follows a moving target and may change sides on
        // the way. With no target it is only made invisible and comes back when there is one
        // again.
        const std::optional<TipTarget> target = tipScreen_->ArrowTarget(a.def);
        Sprite* s = a.point->sprite();
        if (!target) {  // nothing to point at: the arrow stays hidden
            s->visible = false;
            continue;
        }
        s->visible = true;
        s->alpha = a.showAlpha.value;
        const TutorialArrowSide side = ArrowSideInView(a.def.side, *target);
        const Vec2 dir = SideDir(side);
        const float edge = std::abs(dir.x) * target->half.x + std::abs(dir.y) * target->half.y;
        // The cosine runs from 1 to -1, so a pulse of 0 gives 0.45, 0.5 gives 0.3 and 1 gives 0.15
        // between the target's edge and the arrow's point.
        const float bob = (1 + 0.5f * std::cos(a.arrowPulse.value * kPi)) * kArrowUnit;
        const float d = edge + bob + kArrowSize / 2;
        const Vec3 parent = arrowsRoot_->WorldPosition();
        a.node->transform.rotation = SideTurn(side);
        a.node->transform.localPosition = {target->at.x + dir.x * d - parent.x,
                                           target->at.y + dir.y * d - parent.y, 0};
        // An alpha of 0 occurs both before the fade-in and after the fade-out; dValue tells them
        // apart, so a new arrow is not switched off here.
        if (a.showAlpha.value <= 0 && a.showAlpha.dValue <= 0) a.active = false;
    }
}

// Works once per lighter: the active flag makes the later call from Drop harmless, which would
// otherwise overwrite colours the cards have been given since. Cards that are gone are skipped.
void TutorialManager::EndLighter(TutorialLighter& l) {
    if (!l.active) return;
    for (size_t i = 0; i < l.cards.size(); ++i)
        if (Node* n = l.cards[i].get(); n && n->sprite()) n->sprite()->color = l.own[i];
    l.active = false;
}

void TutorialManager::UpdateLighters(float dt) {
    for (TutorialLighter& l : lighters) {
        if (!l.active) continue;
        l.value.Update(dt);
        if (l.value.value >= 1 && l.value.dValue >= 1) l.value.SetTargetValue(0);
        // One blink is the way to 1 and back to 0, and it is counted on the return. Starting from
        // 3, times reaches 0 after the third blink and the lighter ends.
        if (l.value.value <= 0 && l.value.dValue <= 0 && --l.times > 0) l.value.SetTargetValue(1);
        if (l.times <= 0) {
            EndLighter(l);
            continue;
        }
        // The red channel goes to 1 - value; green and blue dip less, so that cards and
        // covers with little red in them (bushes, backs) blink as plainly as white faces.
        const float v = l.value.value;
        // Always worked out from the stored colour, never the current one, so the dimming does not
        // build up. A white card at v = 1 shows red 0 and green and blue 0.55.
        for (size_t i = 0; i < l.cards.size(); ++i)
            if (Node* n = l.cards[i].get(); n && n->sprite())
                n->sprite()->color = {l.own[i].r * (1 - v), l.own[i].g * (1 - 0.45f * v),
                                      l.own[i].b * (1 - 0.45f * v), l.own[i].a};
    }
}

void TutorialManager::UpdateTip(float dt) {
    // The delay phase returns early, so a tap made during the wait, or in the update that brings
    // the text up, does not close the tip.
    if (waitTime > 0) {
        waitTime -= dt;
        if (waitTime <= 0) {
            waitTime = 0;
            ShowTip();
        }
        return;
    }
    if (displayer.alpha.Update(dt)) SetDisplayerAlpha(displayer.alpha.value);
    UpdateArrows(dt);
    UpdateLighters(dt);
    if (!isHiding_) {
        const Input& in = Engine::Get().input;
        const bool tapped = in.isButtonReleased(0) || in.touchCount() > 0 ||
                            in.isKeyReleased(Key::ENTER) || in.isKeyReleased(Key::SPACE);
        // A click while the text still fades in does not count.
        if (tapped && displayer.alpha.value >= 1) StartHide();
        return;
    }
    // Reached only while hiding: the tip is dropped once its box has faded out completely.
    if (displayer.alpha.value <= 0) Drop();
}

void TutorialManager::Update(float dt) {
    // During a scene fade, or when the screen allows no tips, everything stands still: delay,
    // fades and blinking go on later from where they stopped.
    if (!tipScreen_ || GlobalObject::isFading() || !tipScreen_->isTipAllowedNow()) return;
    if (currTip) {
        if (isTipsOn())
            UpdateTip(dt);
        else
            Drop();
    }
    // Checked after the update above, so the next tip can be chosen in the same frame that dropped
    // the last one; its delay starts to count on the following update.
    if (!currTip && isTipsOn()) Choose();
}

}  // namespace ks
