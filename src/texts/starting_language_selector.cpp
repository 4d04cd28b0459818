/*
 * Asks for a language in a pop-up that opens in place and fades out. Show sets the pop-up state
 * itself, locks what lies below and joins the container's popUps list. The selector's buttons
 * change the language while it is open; Confirm only reports the current prefix and starts the
 * fade, which Update carries to its end. shown_ stays true until then, and fading_ blocks a second
 * confirmation.
 */
#include "texts/starting_language_selector.h"

#include <algorithm>

#include "art/ui/ui_art.h"
#include "engine/image.h"
#include "texts/lang_localize.h"
#include "texts/lang_selector.h"
#include "texts/language.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/ui_hooks.h"

namespace ks {

StartingLanguageSelector::StartingLanguageSelector() : SingleInstance(this) {}
StartingLanguageSelector::~StartingLanguageSelector() = default;

// The language list must be loaded before this is asked, as an empty one gives false. With three
// languages, an empty saved prefix gives true and "en" gives false.
bool StartingLanguageSelector::ShouldShowAtStart(const std::string& savedPrefix) {
    return !Language::isSavedPrefixUsable(savedPrefix) && Language::languages.size() > 1;
}

StartingLanguageSelector& StartingLanguageSelector::Create(Node& parent) {
    Node& n = parent.AddChild("StartingLanguageSelector");
    const Vec2 size{7.f, 8.8f};
    Node& panel = n.AddChild("panel");
    panel.AddSprite(Image::FromSvg("language-panel", art::PanelSvg(size.x * 100, size.y * 100)),
                    size);
    panel.AddCollider(size);  // clicks on the panel stay on the panel
    StartingLanguageSelector& s = n.Add<StartingLanguageSelector>();
    s.root = parent.GetInParents<UIContainer>();
    // The parent's position is read once, here; z is dropped because Show sets the depth.
    const Vec3 at = parent.WorldPosition();
    s.centerAnchor = {at.x, at.y, 0};

    Node& title = panel.AddChild("title");
    title.transform.localPosition = {0, size.y / 2 - 0.85f, -0.001f};
    Text& t = title.AddText(UiHooks::Text("ChooseLanguage"), 0.55f, Font::SERIF_BOLD);
    t.color = Color::Hex(0x3d2610);
    title.Add<LangLocalize>("ChooseLanguage");

    s.selector = &LangSelector::Create(panel, {4.6f, 0.85f});
    s.selector->node().transform.localPosition = {0, 0.05f, -0.001f};
    s.selector->columnHeight = 4.8f;

    s.confirmButton = &Button::Create(panel, "confirm", UiHooks::Text("Confirm"), {3.2f, 0.95f},
                                      ButtonLook::PRIMARY, [&s] { s.Confirm(); });
    s.confirmButton->node().transform.localPosition = {0, -size.y / 2 + 0.9f, -0.001f};
    s.confirmButton->label()->Add<LangLocalize>("Confirm");
    s.StartPopUp();
    return s;
}

void StartingLanguageSelector::Show() {
    if (shown_) return;
    if (!isStarted) StartPopUp();
    for (const NodeRef& o : objectsToDisable)
        if (Node* p = o.get()) p->SetActive(false);
    node().SetActive(true);
    // Open at once: the first thing the player sees is the question.
    state = PopUpState::WORKING;
    targetPoint = centerAnchor;
    targetPoint.z = 0;
    if (root) {
        // This comes before push_back, so the lock falls on what was on top until now and not on
        // the chooser itself.
        if (PopUp* top = root->GetLastPopUp())
            top->Lock();
        else
            root->Lock();
        root->popUps.push_back(this);
        targetPoint.z = RestingDepth();
        if (root->darker) {
            root->darker->Show();
            // Jumps straight to 1 to match a chooser that is fully visible from its first frame.
            root->darker->show.SetValue(1);
        }
    }
    // Start and target are the same point, which leaves no distance to slide.
    startPoint = targetPoint;
    node().SetWorldPosition(targetPoint);
    if (root) root->PlaceDarker();
    UnLock();
    selector->SetButtonsEnabled(true);
    selector->Fill();
    alpha_ = 1;
    SetAlpha(1);
    fading_ = false;
    shown_ = true;
}

void StartingLanguageSelector::Confirm() {
    if (!shown_ || fading_) return;
    UiHooks::Click();
    // The screen's objects come back before the fade begins, so they are already there behind the
    // thinning chooser. References whose node is null are skipped.
    for (const NodeRef& o : objectsToDisable)
        if (Node* p = o.get()) p->SetActive(true);
    // With no current language nothing is reported, yet the chooser still closes.
    if (onConfirm && Language::current) onConfirm(Language::current->prefix);
    // Turned off so that the language cannot be changed from here once its prefix has been
    // reported.
    selector->SetButtonsEnabled(false);
    if (confirmButton) confirmButton->interactable = false;
    fading_ = true;
    // The screen brightens as the chooser fades, unless another pop-up waits over it.
    if (root && root->darker && root->popUps.size() == 1) root->darker->Hide();
}

void StartingLanguageSelector::Update(float dt) {
    PopUp::Update(dt);
    if (!fading_) return;
    // At speed 3 the fade lasts about a third of a second: with dt 0.1 alpha goes 0.7, 0.4, 0.1,
    // and the fourth step is clamped to 0.
    alpha_ = std::max(0.f, alpha_ - kFadeSpeed * dt);
    SetAlpha(alpha_);
    if (alpha_ > 0) return;
    fading_ = false;
    shown_ = false;
    Hide();
}

}  // namespace ks
