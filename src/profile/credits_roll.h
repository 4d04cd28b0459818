#pragma once
// The credits: their lines scroll up through a window, and the roll reports when its last
// line has passed the top (the credits have been watched to the end). The title screen's
// credits pop-up and the two ending screens show it.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace ks {

class CreditsRoll : public Behaviour {
  public:
    // Lines by text key; a heading line is drawn larger.
    struct Line {
        std::string key;
        bool isHeading = false;
    };
    static const std::vector<Line>& Lines();

    // Builds the roll under parent, scrolling through a window `height` units high and
    // `width` units wide centred on the roll's node, in colours for a light or dark ground.
    static CreditsRoll& Create(Node& parent, const std::string& name, float width, float height,
                               bool onDark);

    float speed = 0.8f;  // world units per second
    std::function<void()> onFinished;

    void Restart();
    bool isFinished() const { return finished_; }
    void Update(float dt) override;

  private:
    Node* content_ = nullptr;
    std::vector<Node*> lines_;
    float height_ = 0, totalHeight_ = 0, offset_ = 0;
    bool finished_ = false;
};

}  // namespace ks
