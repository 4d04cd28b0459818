/*
 * Moves a panel through its states and keeps root's stack of open pop-ups in step. Show pushes the
 * panel and locks what was on top; Update then advances showPer, slides the panel with Place and
 * calls StartWork or Hide when the run ends. A panel sliding out stays in the stack until Hide
 * removes it and unlocks what lies below.
 */
#include "ui/pop_up.h"

#include <algorithm>

#include "engine/curves.h"
#include "engine/log.h"
#include "ui/darker.h"
#include "ui/scene_fader.h"

namespace ks {

// Shared by all pop-ups and advanced by each fresh Show: 0, 1, 2, 3, then 0 again.
int PopUp::currShowingDir = 0;

void PopUp::StartPopUp() {
    if (!root) Log("NO ROOT UI SET!");
    // Every pop-up lies above the screen's controls and head-up display.
    node().SetLayer("PopUps");
    GetObjects();
    isStarted = true;
    if (state == PopUpState::HIDDEN) node().SetActive(false);
}

void PopUp::Start() {
    if (!isStarted) StartPopUp();
}

Vec3 PopUp::GetDirPoint(int dir) const {
    Vec3 p = centerAnchor;
    if (isShowAnimConstrained) {
        // Constrained slides fold the four directions onto two sides: 1 and 2 go right, 0 and 3
        // left, so opposite directions still land on opposite sides.
        p.x += (dir == 1 || dir == 2) ? kStepX : -kStepX;
        return p;
    }
    switch (dir) {
        case 0:
            p.x -= kStepX;
            break;
        case 1:
            p.y += kStepY;
            break;
        case 2:
            p.x += kStepX;
            break;
        default:
            p.y -= kStepY;
            break;
    }
    return p;
}

Vec3 PopUp::GetHidePoint() const {
    static constexpr int opposite[4] = {2, 3, 0, 1};
    return GetDirPoint(opposite[std::clamp(dirOnStart, 0, 3)]);
}

// Call it after the pop-up is pushed, as n counts it: the second one over a root at depth 0 rests
// at -0.02, nearer than the first at -0.01.
float PopUp::RestingDepth() const {
    const float base = root ? root->node().WorldDepth() : 0.f;
    const size_t n = root ? root->popUps.size() : 1;
    return base - 0.01f * static_cast<float>(n);
}

// Hiding plays t from 1 back to 0 with startPoint moved to the exit, so targetPoint stays the
// resting place.
void PopUp::Place(float t) {
    Vec3 p = Lerp(startPoint, targetPoint, Ease(t));
    p.z = targetPoint.z;
    node().SetWorldPosition(p);
}

void PopUp::Show() {
    if (SceneFader::isFading() || state == PopUpState::WORKING) return;
    if (state == PopUpState::SHOWING) return;  // already on its way in
    // StartPopUp switches a hidden node off, so it must run before SetActive(true).
    if (!isStarted) StartPopUp();
    node().SetActive(true);
    const bool listed =
        root && std::find(root->popUps.begin(), root->popUps.end(), this) != root->popUps.end();
    if (state == PopUpState::HIDING && listed) {
        // Turned around on its way out: it is still in the stack, so nothing else changes.
        state = PopUpState::SHOWING;
        // showPer isn't reset and startPoint is still the exit, so the panel returns along the
        // path it was leaving on.
        showPer.SetTargetValue(1);
        if (root && root->darker) root->darker->Show();
        if (root) root->PlaceDarker();
        OnShow();
        return;
    }
    state = PopUpState::SHOWING;
    if (root) {
        // Lock before pushing, or GetLastPopUp would find this pop-up instead of the one below.
        if (PopUp* top = root->GetLastPopUp())
            top->Lock();
        else
            root->Lock();
        root->popUps.push_back(this);
        if (root->darker) root->darker->Show();
    }
    showPer.SetValue(0);
    showPer.SetTargetValue(1);
    dirOnStart = currShowingDir;
    currShowingDir = (currShowingDir + 1) % 4;
    targetPoint = centerAnchor;
    targetPoint.z = RestingDepth();
    startPoint = GetCurrStartPoint();
    startPoint.z = targetPoint.z;
    Place(0);
    if (root) root->PlaceDarker();
    // Desktop screens are large; pop-ups made for phones are shown smaller.
    if (isDesktopSizeSensitive) node().transform.SetScale(0.7f);
    UnLock();
    OnShow();
}

void PopUp::StartHide() {
    if (SceneFader::isFading() || state != PopUpState::WORKING) return;
    state = PopUpState::HIDING;
    showPer.SetValue(1);
    showPer.SetTargetValue(0);
    startPoint = GetHidePoint();
    startPoint.z = targetPoint.z;
    // The closing pop-up is still listed, so a size of 1 means no other is open.
    if (root && root->popUps.size() == 1 && root->darker) root->darker->Hide();
    if (root) root->PlaceDarker();
    OnHideStart();
}

void PopUp::StartWork() {
    state = PopUpState::WORKING;
    OnStartWork();
}

void PopUp::Hide() {
    node().SetActive(false);
    focus.Clear();
    state = PopUpState::HIDDEN;
    if (root) {
        auto& list = root->popUps;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (list.empty() && root->darker) root->darker->Hide();
        root->PlaceDarker();
        if (PopUp* top = root->GetLastPopUp())
            top->UnLock();
        else
            root->UnLock();
    }
    OnHide();
}

void PopUp::Update(float dt) {
    UIContainer::Update(dt);
    if (state == PopUpState::HIDDEN) return;
    if (state == PopUpState::WORKING) {
        if (isTakingKeys())
            focus.Update(node());
        else if (Node* ring = focus.ring())
            ring->SetActive(false);  // kept for when the pop-up above has gone
        UpdateStandard();
        // Runs on every working frame; OnStartWork is the hook called once per opening.
        OnShowFinished();
        return;
    }
    if (Node* ring = focus.ring()) ring->SetActive(false);
    if (showPer.Update(dt)) Place(showPer.value);
    if (state == PopUpState::SHOWING && showPer.value >= 1)
        StartWork();
    else if (state == PopUpState::HIDING && showPer.value <= 0)
        Hide();
}

void PopUp::OnDestroy() {
    if (root) {
        // The list holds plain pointers, so a destroyed pop-up must take itself out.
        auto& list = root->popUps;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    UIContainer::OnDestroy();
}

}  // namespace ks
