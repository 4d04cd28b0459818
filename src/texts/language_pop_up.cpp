/*
 * Assembles a panel around a LangSelector and leaves opening and closing to the pop-up base class.
 * Create builds the parts and ends with StartPopUp; OnShow then fills the buttons from the current
 * language list. The close button and Escape both lead to GoClose.
 */
#include "texts/language_pop_up.h"

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "texts/lang_localize.h"
#include "texts/lang_selector.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

LanguagePopUp::LanguagePopUp() : SingleInstance(this) {}
LanguagePopUp::~LanguagePopUp() = default;

LanguagePopUp& LanguagePopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = parent.AddChild("LanguagePopUp");
    const Vec2 size{7.f, 8.4f};
    n.AddSprite(Image::FromSvg("language-panel", art::PanelSvg(size.x * 100, size.y * 100)), size);
    n.AddCollider(size);  // clicks on the panel stay on the panel
    LanguagePopUp& p = n.Add<LanguagePopUp>();
    p.root = &rootContainer;

    Node& title = n.AddChild("title");
    title.transform.localPosition = {0, size.y / 2 - 0.85f, -0.001f};
    Text& t = title.AddText(UiHooks::Text("LanguageTitle"), 0.6f, Font::SERIF_BOLD);
    t.color = Color::Hex(0x3d2610);
    // The key is given explicitly, because the element already holds translated text, which Init
    // would otherwise take as its key.
    title.Add<LangLocalize>("LanguageTitle");

    p.selector = &LangSelector::Create(n, {4.6f, 0.9f});
    p.selector->node().transform.localPosition = {0, -0.45f, -0.001f};
    p.selector->columnHeight = 5.4f;

    p.closeButton = &Button::CreateIcon(n, "close", "close", 0.9f, [&p] { p.GoClose(); });
    p.closeButton->node().transform.localPosition = {size.x / 2 - 0.45f, size.y / 2 - 0.45f,
                                                     -0.002f};
    p.StartPopUp();
    return p;
}

void LanguagePopUp::OnShow() {
    if (selector) selector->Fill();
}

void LanguagePopUp::GoClose() {
    // Outside the working state a press does nothing, so it cannot repeat the click sound or
    // StartHide.
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void LanguagePopUp::UpdateStandard() {
    // A pop-up that is not the current one leaves Escape alone.
    if (isThisCurrentPopUp() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoClose();
}

}  // namespace ks
