/*
 * Connects one button to an entry of Language::languages by index; a click passes that entry to
 * Language::SetLanguage, so the texts are refilled before the ticks move.
 */
#include "texts/lang_button.h"

#include "engine/node.h"
#include "texts/lang_selector.h"
#include "texts/language.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

void LangButton::SetData(size_t index) {
    languageIndex = index;
    if (button && index < Language::languages.size())
        button->SetLabel(Language::languages[index].title);
}

void LangButton::SetTicked(bool ticked) {
    if (tick) tick->SetActive(ticked);
}

bool LangButton::isTicked() const {
    return tick && tick->isActiveSelf();
}

void LangButton::OnClick() {
    // The default index 0 is already out of range while the list is empty.
    if (languageIndex >= Language::languages.size()) return;
    if (selector && !selector->buttonsEnabled) return;
    UiHooks::Click();
    Language::SetLanguage(Language::languages[languageIndex]);
    if (selector) selector->RefreshTicks();
}

}  // namespace ks
