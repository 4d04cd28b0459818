#pragma once
// The dust and sparkles over a castle part being built: two bursts over seven seconds,
// then the effect goes idle and waits in the castle screen's pool.
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace ks {

class CastleBuildEffect : public Behaviour {
  public:
    static constexpr float kLifeTime = 7;
    static constexpr int kPieces = 14;  // per burst

    static CastleBuildEffect& Create(Node& parent);

    // Starts over a point, scaled to the image's larger side.
    void Play(Vec3 at, float size);
    bool isIdle() const { return time_ >= kLifeTime; }
    void Update(float dt) override;

  private:
    struct Piece {
        Node* node = nullptr;
        Vec2 from, velocity;
        float start = 0, life = 1, spin = 0, grow = 1;
    };
    std::vector<Piece> pieces_;
    float time_ = kLifeTime;
    float size_ = 1;
};

}  // namespace ks
