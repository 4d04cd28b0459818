/*
 * Gathers the nodes of one screen into lists, then locks, unlocks and fades the screen through
 * them. Start or the first Lock fills the lists once; nodes added later stay outside until
 * GetObjects runs again. UnLock matches saved collider states to images by position, so images
 * must not be rebuilt between Lock and UnLock. Hide only begins a fade, which Update then carries
 * out.
 */
#include "ui/ui_container.h"

#include "ui/button.h"
#include "ui/darker.h"
#include "ui/game_controller.h"
#include "ui/pop_up.h"

namespace ks {

namespace {
// A node with a button goes into buttons even if it has a collider, so Lock stops it through
// interactable and leaves the collider alone.
void Gather(UIContainer& self, Node& n, bool isTop) {
    if (!isTop) {
        for (auto& b : n.behaviours())
            if (b.get() != &self && dynamic_cast<UIContainer*>(b.get()))
                return;  // a nested container
    }
    bool isButton = n.Get<Button>() != nullptr;
    if (isButton) self.buttons.emplace_back(&n);
    if (n.collider() && !isButton) self.images.emplace_back(&n);
    if (n.text()) self.texts.emplace_back(&n);
    if (n.sprite()) self.theRenderers.emplace_back(&n);
    for (auto& c : n.children()) Gather(self, *c, false);
}
}  // namespace

void UIContainer::GetObjects() {
    buttons.clear();
    images.clear();
    texts.clear();
    theRenderers.clear();
    Gather(*this, node(), true);
}

void UIContainer::Start() {
    if (!isStarted) {
        GetObjects();
        isStarted = true;
    }
}

void UIContainer::Lock() {
    // Without this, a Lock before Start would walk empty lists and lock nothing.
    if (!isStarted) Start();
    buttonsRemStates.clear();
    imagesRaycast.clear();
    for (auto& ref : buttons) {
        Button* b = ref ? ref->Get<Button>() : nullptr;
        buttonsRemStates.push_back(b && b->interactable);
        if (b) b->interactable = false;
    }
    OnGetImagesRaycast();
    for (auto& ref : images) {
        BoxCollider* c = ref ? ref->collider() : nullptr;
        // A missing node or collider still adds false, so entry i keeps describing images[i].
        imagesRaycast.push_back(c && c->enabled);
        if (c) c->enabled = false;
    }
    for (auto* g : gameControllers) g->OnLock();
    locked_ = true;
    OnLock();
}

void UIContainer::UnLock() {
    // Without an earlier Lock imagesRaycast is empty, so no collider changes here.
    for (size_t i = 0; i < images.size() && i < imagesRaycast.size(); ++i)
        if (BoxCollider* c = images[i] ? images[i]->collider() : nullptr)
            c->enabled = imagesRaycast[i];
    OnPutImagesRaycast();
    // Every button is usable again, even one that was not before the lock.
    for (auto& ref : buttons)
        if (Button* b = ref ? ref->Get<Button>() : nullptr) b->interactable = true;
    for (auto* g : gameControllers) g->OnUnLock();
    locked_ = false;
    OnUnlock();
}

void UIContainer::PlaceDarker() {
    if (!darker || popUps.empty()) return;
    // If the whole stack is HIDING, the newest pop-up still places the darker.
    const PopUp* top = popUps.back();
    for (auto it = popUps.rbegin(); it != popUps.rend(); ++it)
        if ((*it)->state != PopUpState::HIDING) {
            top = *it;
            break;
        }
    darker->PlaceBehind(top->targetPoint.z);
}

bool UIContainer::isGiveAwardPopUp() const {
    for (const PopUp* p : popUps)
        if (p->isAwardPopUp()) return true;
    return false;
}

void UIContainer::Hide() {
    if (contAlpha <= 0) return;
    isHiding = true;
    // A call during a fade starts it again from full alpha.
    contAlpha = 1;
}

void UIContainer::SetAlpha(float a) {
    for (auto& ref : theRenderers)
        if (ref && ref->sprite()) ref->sprite()->alpha = a;
    for (auto& ref : texts)
        if (ref && ref->text()) ref->text()->alpha = a;
}

void UIContainer::Update(float dt) {
    if (!isHiding) return;
    contAlpha -= dt;
    // Clamping makes the last step draw exactly 0: 0.01 left and a dt of 0.016 give 0, not -0.006.
    if (contAlpha <= 0) {
        contAlpha = 0;
        isHiding = false;
    }
    SetAlpha(contAlpha);
    OnSetHidingAlpha();
    OnSetHidingAlpha2(contAlpha);
}

void UIContainer::OnDestroy() {
    // Pop-ups of this root die with the screen; make sure none points back here.
    for (PopUp* p : popUps)
        if (p->root == this) p->root = nullptr;
    popUps.clear();
}

}  // namespace ks
