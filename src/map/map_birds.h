#pragma once
// Birds flying over a map in small flocks, flapping as they go; a flock that has crossed
// the window comes back from the other side after a while.
#include <vector>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/node.h"

namespace ks {

class MapBirds : public Behaviour {
  public:
    static constexpr int kBirds = 5;
    ImageRef wingsUp, wingsDown;

    void Start() override;
    void Update(float dt) override;

    struct Bird {
        Node* node = nullptr;
        Vec2 at, velocity;
        float flap = 0, wait = 0, drift = 0;
    };
    const std::vector<Bird>& birds() const { return birds_; }

  private:
    void Launch(Bird& b, bool first);
    std::vector<Bird> birds_;
};

}  // namespace ks
