#pragma once
// One language on the language selectors: the language's own name and a tick while it is
// the language in use. Clicking it makes that language current.
#include <cstddef>

#include "engine/behaviour.h"

namespace ks {

class Button;
class LangSelector;
class Node;

class LangButton : public Behaviour {
  public:
    Button* button = nullptr;
    Node* tick = nullptr;
    LangSelector* selector = nullptr;
    size_t languageIndex = 0;  // into Language::languages

    // Shows language `index` of the list on this button.
    void SetData(size_t index);
    void SetTicked(bool ticked);
    bool isTicked() const;

    // Click sound, the language change, and the tick moves here.
    void OnClick();
};

}  // namespace ks
