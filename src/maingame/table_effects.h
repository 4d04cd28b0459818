#pragma once
// Short-lived decorations of plays: vanishing tools, falling fragments, flying pieces,
// captions. Each is a node that animates itself and goes away when done.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/node.h"

namespace ks {

// Runs `onUpdate` with progress 0 to 1 over `duration` seconds after `delay`, then `onDone`,
// then removes its node.
class Tween : public Behaviour {
  public:
    float duration = 1, delay = 0, elapsed = 0;
    std::function<void(Node&, float)> onUpdate;
    std::function<void()> onStart, onDone;
    bool started = false;

    void Update(float dt) override;
};

namespace effects {

// A sprite node under parent (table space when parent is the table).
Node& Spawn(Node& parent, const std::string& name, const ImageRef& image, Vec2 size, Vec3 position,
            float rotation = 0, const char* layer = "Effects");
Tween& Animate(Node& node, float duration, std::function<void(Node&, float)> onUpdate,
               std::function<void()> onDone = {}, float delay = 0);
// Turns `turns` full circles, grows by `grow` and fades out.
Tween& Vanish(Node& node, float duration, float turns, float grow,
              std::function<void()> onDone = {});
// A caption that pops up, holds and fades.
Node& Caption(Node& parent, const std::string& text, Vec3 position, float size, unsigned color,
              float duration);
// Pieces that burst from a point and fall, each with its own picture.
void Burst(Node& parent, const std::function<ImageRef(int)>& imageOf, int count, Vec3 at,
           float size, float spread);

}  // namespace effects

}  // namespace ks
