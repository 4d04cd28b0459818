#include "texts/starting_language_selector.h"

#include <algorithm>

#include "art/ui/ui_art.h"
#include "engine/image.h"
#include "texts/lang_localize.h"
#include "texts/lang_selector.h"
#include "texts/language.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

StartingLanguageSelector::StartingLanguageSelector() : SingleInstance(this) {}
StartingLanguageSelector::~StartingLanguageSelector() = default;

bool StartingLanguageSelector::ShouldShowAtStart(const std::string& savedPrefix) {
    return !Language::isSavedPrefixUsable(savedPrefix) && Language::languages.size() > 1;
}

StartingLanguageSelector& StartingLanguageSelector::Create(Node& parent) {
    Node& n = parent.AddChild("StartingLanguageSelector");
    n.transform.localPosition.z = -0.5f;  // in front of the screen it covers
    // A full-height veil that also takes the pointer, so nothing behind it reacts.
    Node& veil = n.AddChild("veil");
    veil.transform.localPosition.z = 0.01f;
    Sprite& vs = veil.AddSprite();
    vs.size = {40, 12};
    vs.color = Color::Hex(0x000000, 0.6f);
    veil.AddCollider({40, 12});

    const Vec2 size{7.f, 8.8f};
    Node& panel = n.AddChild("panel");
    panel.AddSprite(Image::FromSvg("language-panel", art::PanelSvg(size.x * 100, size.y * 100)),
                    size);
    StartingLanguageSelector& s = n.Add<StartingLanguageSelector>();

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
    n.SetActive(false);
    return s;
}

void StartingLanguageSelector::Show() {
    for (const NodeRef& o : objectsToDisable)
        if (Node* p = o.get()) p->SetActive(false);
    node().SetActive(true);
    if (!isStarted) Start();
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
    for (const NodeRef& o : objectsToDisable)
        if (Node* p = o.get()) p->SetActive(true);
    if (onConfirm && Language::current) onConfirm(Language::current->prefix);
    selector->SetButtonsEnabled(false);
    if (confirmButton) confirmButton->interactable = false;
    fading_ = true;
}

void StartingLanguageSelector::Update(float dt) {
    UIContainer::Update(dt);
    if (!fading_) return;
    alpha_ = std::max(0.f, alpha_ - kFadeSpeed * dt);
    SetAlpha(alpha_);
    if (alpha_ > 0) return;
    fading_ = false;
    shown_ = false;
    node().SetActive(false);
}

}  // namespace ks
