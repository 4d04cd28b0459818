#pragma once
// The map's announcement of a newly unlocked bonus game or mahjong gate: a title, the game's
// name, a line of text, and Play and Continue (Escape continues too).
#include <functional>

#include "ui/pop_up.h"

namespace ks {

class Button;

class MapAnnouncement : public PopUp {
  public:
    static MapAnnouncement& Create(Node& parent, UIContainer& root, const std::string& name);

    Node* title = nullptr;
    Node* gameName = nullptr;
    Node* text = nullptr;
    Node* icon = nullptr;
    Button* play = nullptr;
    Button* carryOn = nullptr;
    std::function<void()> onPlay, onContinue;

    // Fills the texts by key and opens the pop-up.
    void Announce(const std::string& titleKey, const std::string& name, const std::string& textKey);
    void GoPlay();
    void GoContinue();

    void UpdateStandard() override;
};

}  // namespace ks
