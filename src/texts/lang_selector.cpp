/*
 * Builds a fixed set of language buttons once and reuses them. Fill matches slots to
 * Language::languages by position and hides the surplus, so it has to run after that list is
 * loaded; until then the slots have no titles. A click goes through LangButton::OnClick, which
 * changes the language and then calls RefreshTicks here.
 */
#include "texts/lang_selector.h"

#include <algorithm>
#include <string>

#include "art/ui/ui_art.h"
#include "engine/image.h"
#include "engine/node.h"
#include "texts/lang_button.h"
#include "texts/language.h"
#include "ui/button.h"

namespace ks {

LangSelector& LangSelector::Create(Node& parent, Vec2 buttonSize) {
    Node& n = parent.AddChild("LangSelector");
    LangSelector& s = n.Add<LangSelector>();
    for (int i = 0; i < kSlots; ++i) {
        Button& b = Button::Create(n, "lang" + std::to_string(i), "", buttonSize,
                                   ButtonLook::SECONDARY, nullptr);
        LangButton& lb = b.node().Add<LangButton>();
        lb.button = &b;
        lb.selector = &s;
        b.onClick = [&lb] { lb.OnClick(); };
        Node& tick = b.node().AddChild("tick");
        const float side = buttonSize.y * 0.7f;
        // For a 4.6 by 0.9 button the side is 0.63 and x is 2.3 - 0.504 = 1.796, just inside the
        // right edge.
        tick.transform.localPosition = {buttonSize.x * 0.5f - side * 0.8f, 0, -0.004f};
        tick.AddSprite(Image::FromSvg("lang-tick", art::TickSvg(true)), {side, side});
        tick.SetActive(false);
        lb.tick = &tick;
        s.buttons.push_back(&lb);
    }
    return s;
}

int LangSelector::VisibleCount() const {
    return static_cast<int>(
        std::min(Language::languages.size(), static_cast<size_t>(buttons.size())));
}

void LangSelector::Fill() {
    const int n = VisibleCount();
    // Centred column; spacing shrinks when many languages share the height.
    const float step = n > 1 ? std::min(1.15f, columnHeight / static_cast<float>(n - 1)) : 0;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        LangButton* b = buttons[i];
        const bool shown = i < n;
        b->node().SetActive(shown);
        if (!shown) continue;
        b->SetData(static_cast<size_t>(i));
        // Five languages in a height of 5.4 get a step of min(1.15, 1.35) = 1.15, so y runs from
        // 2.3 down to -2.3.
        b->node().transform.localPosition = {0, step * (static_cast<float>(n - 1) / 2 - i), 0};
    }
    RefreshTicks();
}

void LangSelector::RefreshTicks() {
    for (LangButton* b : buttons) {
        const bool isCurrent = b->languageIndex < Language::languages.size() &&
                               &Language::languages[b->languageIndex] == Language::current;
        // A slot that was never filled still has index 0, so without the active check it would
        // count as ticked whenever the first language is current.
        b->SetTicked(b->node().isActiveSelf() && isCurrent);
    }
}

void LangSelector::SetButtonsEnabled(bool isEnabled) {
    buttonsEnabled = isEnabled;
    for (LangButton* b : buttons)
        if (b->button) b->button->interactable = isEnabled;
}

}  // namespace ks
