/*
 * Runs the row of buttons for the unbuilt parts of the castle's current layer. Releasing the
 * pointer on an affordable button buys its part through the manager, then the button flashes and
 * drops; at the end of the drop it reports to the panel, which removes it and slides the others to
 * their new places. When the last one goes, the panel rebuilds itself on its next Update with the
 * layer the manager then names.
 */
#include "castles/screen/castle_buy_panel.h"

#include <algorithm>
#include <string>

#include "art/campaign/campaign_art.h"
#include "castles/screen/castle_manager.h"
#include "engine/curves.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/profile_manager.h"

namespace ks {

namespace {
constexpr Color kAffordable = Color::Hex(0xffffff);
constexpr Color kTooDear = Color::Hex(0xff5a4a);
}  // namespace

// --- A part's button -------------------------------------------------------------------------

CastleButton& CastleButton::Create(Node& parent, const CastleObject& part, CastleManager& manager) {
    Node& n = parent.AddChild("Part" + std::to_string(part.objectId));
    n.AddSprite(Image::FromSvg("castle-plate", art::CastlePlateSvg()), kSize);
    n.AddCollider(kSize);
    CastleButton& b = n.Add<CastleButton>();
    // The button keeps only the address of the part, so the part must stay in place while the
    // button lives.
    b.castleObject = &part;
    b.manager_ = &manager;
    Node& icon = n.AddChild("icon");
    icon.transform.localPosition = {0, 0.22f, -0.001f};
    icon.AddSprite(Image::FromSvg("castle-" + std::to_string(manager.castleId()) + "-icon-" +
                                      std::to_string(part.objectId),
                                  part.icon),
                   {1.35f, 1.35f});
    b.icon = &icon;
    Node& gem = n.AddChild("gem");
    gem.transform.localPosition = {-0.42f, -0.76f, -0.001f};
    gem.AddSprite(Image::FromSvg("emerald", art::EmeraldSvg()), {0.36f, 0.36f});
    Node& price = n.AddChild("price");
    price.transform.localPosition = {0.18f, -0.77f, -0.001f};
    Text& t = price.AddText(std::to_string(part.price), 0.36f, Font::SANS_BOLD);
    t.outline = 0.08f;
    t.outlineColor = Color::Hex(0x1a120a);
    b.price = &price;
    Node& cover = n.AddChild("cover");
    cover.transform.localPosition.z = -0.002f;
    cover.AddSprite({}, kSize * 0.96f).color = Color::Hex(0x000000);
    cover.sprite()->alpha = 0;
    b.cover = &cover;
    b.RefreshPrice();
    return b;
}

bool CastleButton::isAvailable() const {
    const Profile* p = ProfileManager::profile;
    return castleObject && p && p->CountEmeralds() >= castleObject->price;
}

// Dropping and waiting count as sliding too, so OnPointerRelease ignores a button from the moment
// its move is ordered.
bool CastleButton::isSliding() const {
    return dropping_ || waitTime > 0 || slide_.value < 1;
}

void CastleButton::PlaceAt(float x) {
    fromX_ = toX_ = x;
    slide_.SetValue(1);
    waitTime = 0;
    node().transform.localPosition.x = x;
}

// Starts from wherever the button stands now, so a new slide ordered during an old one does not
// jump. Update holds the slide back until the delay has run out.
void CastleButton::SlideTo(float x, float delay) {
    fromX_ = node().transform.localPosition.x;
    toX_ = x;
    waitTime = delay;
    slide_.SetValue(0);
    slide_.SetTargetValue(1, moveSpeed);
}

void CastleButton::RefreshPrice() {
    if (price && price->text()) price->text()->color = isAvailable() ? kAffordable : kTooDear;
}

void CastleButton::OnPointerRelease(const PointerEvent& e) {
    if (!e.isOver || isSliding() || !manager_ || manager_->isInputBlocked() || !isAvailable())
        return;
    // The flash, the purchase, then the drop.
    flash_.SetValue(0.75f);
    flash_.SetTargetValue(0, pressSpeed);
    manager_->BuyCastleObject(*castleObject);
    // From here isSliding is true, so another release cannot buy the part again.
    dropping_ = true;
    hovered_ = false;
    drop_.SetValue(0);
    drop_.SetTargetValue(1, pressSpeed);
    if (BoxCollider* c = node().collider()) c->enabled = false;
}

void CastleButton::Update(float dt) {
    if (gone_) return;
    if (flash_.Update(dt) && cover && cover->sprite()) cover->sprite()->alpha = flash_.value;
    if (dropping_) {
        drop_.Update(dt);
        const float t = drop_.value;
        node().transform.localPosition.y = -kDropDistance * Ease(t);
        // The fade outruns the fall when hideSpeed exceeds pressSpeed: at twice the speed the
        // button is invisible by t = 0.5.
        const float alpha = std::max(0.f, 1 - t * hideSpeed / pressSpeed);
        for (Node* n : {&node(), icon, price})
            if (n && n->sprite()) n->sprite()->alpha = alpha;
        if (price && price->text()) price->text()->alpha = alpha;
        if (Node* g = node().Child("gem"))
            if (g->sprite()) g->sprite()->alpha = alpha;
        if (t >= 1) {
            // Set before the panel is told, since OnButtonGone takes this button out of the row
            // and asks for its node to be destroyed; a later Update then does nothing.
            gone_ = true;
            if (CastleBuyPanel* panel = node().GetInParents<CastleBuyPanel>())
                panel->OnButtonGone(*this);
        }
        return;
    }
    // A hovered part's button stands out a little.
    const float scale = hovered_ && !isSliding() ? 1.06f : 1.f;
    const float now = node().transform.scale.x;
    // The scale moves by at most dt a frame, so growing from 1 to 1.06 takes about 0.06 s.
    if (now != scale) node().transform.SetScale(now + std::clamp(scale - now, -dt, dt));
    if (waitTime > 0) {
        waitTime = std::max(0.f, waitTime - dt);
        return;
    }
    if (slide_.Update(dt))
        node().transform.localPosition.x = fromX_ + (toX_ - fromX_) * Ease(slide_.value);
}

// --- The panel -----------------------------------------------------------------------------

void CastleBuyPanel::Start() {
    Rebuild();
}

// Replaces all buttons with those for the layer the manager reports and lowers the row so that it
// rises again. Without a manager or a row the old buttons are still removed.
void CastleBuyPanel::Rebuild() {
    rebuildNextFrame_ = false;
    for (CastleButton* b : buttons) Engine::Get().Destroy(&b->node());
    buttons.clear();
    if (!manager || !row) return;
    currPhase = manager->FindCastlePhase();
    manager->currPhase = currPhase;
    if (manager->currCastle)
        for (const CastleObject* part : manager->currCastle->GetPhaseObjects(currPhase))
            if (!manager->isObjectBuilt(part->objectId))
                buttons.push_back(&CastleButton::Create(*row, *part, *manager));
    const int n = static_cast<int>(buttons.size());
    for (int k = 0; k < n; ++k) buttons[static_cast<size_t>(k)]->PlaceAt(PlaceOf(k, n));
    if (hint) hint->SetActive(n > 0);
    showPer.SetValue(0);
    showPer.SetTargetValue(1);
    // Takes the hidden position at once, so the new row is not seen in its final place before
    // Update moves it.
    row->transform.localPosition.y = lift_ - kHiddenDrop;
}

void CastleBuyPanel::OnButtonGone(CastleButton& button) {
    buttons.erase(std::remove(buttons.begin(), buttons.end(), &button), buttons.end());
    Engine::Get().Destroy(&button.node());
    const int n = static_cast<int>(buttons.size());
    if (n == 0) {
        // The layer is done: the panel comes back with the next one.
        rebuildNextFrame_ = true;
        if (hint) hint->SetActive(false);
        return;
    }
    // Each button starts 0.1 s after the one before it: the third waits 0.2 s.
    for (int k = 0; k < n; ++k)
        buttons[static_cast<size_t>(k)]->SlideTo(PlaceOf(k, n), 0.1f * static_cast<float>(k));
}

void CastleBuyPanel::RefreshPrices() {
    for (CastleButton* b : buttons) b->RefreshPrice();
}

CastleButton* CastleBuyPanel::HoveredButton() const {
    for (CastleButton* b : buttons)
        if (b->isHovered() && !b->isDropping()) return b;
    return nullptr;
}

void CastleBuyPanel::Update(float dt) {
    if (rebuildNextFrame_) Rebuild();
    if (!row) return;
    // The row keeps inside the window, however many parts the layer has: between the corner
    // buttons when it fits there, else above them.
    const Camera& cam = Engine::Get().camera();
    // Counting at least one button keeps an empty row from making this zero, as it is a divisor
    // below.
    const float needed = buttonDistance * static_cast<float>(std::max<size_t>(buttons.size(), 1));
    const bool between = needed <= cam.width() - 2 * kCornerRoom;
    const float lift = between ? 0.f : kLift;
    // Above the corner buttons the row may use the camera's width less 0.6: if 20 units are needed
    // and the camera shows 16.6, the scale is 0.8.
    const float scale = between ? 1.f : std::min(1.f, (cam.width() - 0.6f) / needed);
    if (row->transform.scale.x != scale) row->transform.SetScale(scale);
    // Moves the hint by the change alone, so this must run before lift_ takes the new value.
    if (lift != lift_ && hint) hint->transform.localPosition.y += lift - lift_;
    lift_ = lift;
    showPer.Update(dt);
    row->transform.localPosition.y = lift_ - kHiddenDrop * (1 - Ease(showPer.value));
}

}  // namespace ks
