#pragma once
// The caption of a completed castle: its text drawn letter by letter in a centred row, the
// letters appearing one after another, staying a while, then leaving in the same order;
// the caption hides itself when its last letter has gone.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace ks {

class CastleCaption : public Behaviour {
  public:
    static constexpr float kLetterDistance = 0.75f;  // world units between letters
    static constexpr float kLetterDelay = 0.05f;     // seconds between letters
    static constexpr float kStay = 3.f;              // seconds a letter stays fully shown
    static constexpr float kLetterSize = 1.1f;

    std::string captionText = "CastleBuilt";  // the text key
    struct Letter {
        Node* node = nullptr;
        float age = 0;  // seconds since the caption started, less the letter's delay
    };
    std::vector<Letter> letters;

    void Show();
    bool isShowing() const { return showing_; }
    void Update(float dt) override;

  private:
    bool showing_ = false;
};

}  // namespace ks
