/*
 * Shows a set of dust and sparkle pieces that fly out from a point, turn, grow and fade. Create
 * makes the sprites once and leaves them hidden; Play gives each piece new random motion and
 * restarts the clock; Update then derives each piece's state from its age, so no error builds up
 * between frames. When the clock reaches kLifeTime the node hides and can be played again.
 */
#include "castles/screen/castle_build_effect.h"

#include <algorithm>
#include <cmath>

#include "art/campaign/campaign_art.h"
#include "engine/image.h"
#include "engine/random.h"

namespace ks {

namespace {
constexpr float kSecondBurst = 1.6f;  // seconds after the first
// Dust has its own numbers, so building a part never changes the game's deals.
Random& DustRandom() {
    // The seed is fixed and the generator is shared by all effects, so successive plays continue
    // one sequence.
    static Random random(0x64757374u);
    return random;
}
}  // namespace

CastleBuildEffect& CastleBuildEffect::Create(Node& parent) {
    Node& n = parent.AddChild("BuildEffect");
    CastleBuildEffect& e = n.Add<CastleBuildEffect>();
    const ImageRef dust = Image::FromSvg("castle-dust", art::DustSvg());
    const ImageRef sparkle = Image::FromSvg("castle-sparkle", art::SparkleSvg());
    for (int burst = 0; burst < 2; ++burst)
        for (int i = 0; i < kPieces; ++i) {
            Node& piece = n.AddChild();
            const bool isDust = i % 2 == 0;
            piece.AddSprite(isDust ? dust : sparkle, {1, 1}).color =
                isDust ? Color::Hex(0xe8dcc4) : Color::Hex(0xfff2b0);
            piece.SetActive(false);
            Piece p;
            p.node = &piece;
            // Pieces of the second burst start at 1.6 s, so until then their age is negative and
            // they stay hidden.
            p.start = burst * kSecondBurst;
            e.pieces_.push_back(p);
        }
    n.SetActive(false);
    return e;
}

void CastleBuildEffect::Play(Vec3 at, float size) {
    Random& rnd = DustRandom();
    time_ = 0;
    size_ = std::max(size, 0.3f);
    node().SetWorldPosition({at.x, at.y, node().WorldDepth()});
    node().SetActive(true);
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        const float angle = rnd.Range(0.f, 6.2832f);
        const float speed = size_ * rnd.Range(0.15f, 0.45f);
        p.from = {rnd.Range(-0.3f, 0.3f) * size_, rnd.Range(-0.3f, 0.3f) * size_};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed + 0.1f * size_};
        p.life = rnd.Range(1.6f, 3.2f);
        p.spin = rnd.Range(-90.f, 90.f);
        p.grow = size_ * rnd.Range(0.12f, 0.28f);
        p.node->SetActive(false);
    }
}

void CastleBuildEffect::Update(float dt) {
    if (isIdle()) return;
    time_ += dt;
    // The clock may have passed the end in this very step; the node must be hidden here because
    // later frames already return at the check above.
    if (isIdle()) {
        node().SetActive(false);
        return;
    }
    for (Piece& p : pieces_) {
        const float age = time_ - p.start;
        const bool alive = age >= 0 && age < p.life;
        p.node->SetActive(alive);
        if (!alive) continue;
        const float t = age / p.life;
        p.node->transform.localPosition = {p.from.x + p.velocity.x * age,
                                           p.from.y + p.velocity.y * age, -0.001f};
        p.node->transform.rotation = p.spin * age;
        p.node->transform.SetScale(p.grow * (0.6f + t));
        // Opacity rises over the first eighth of the life while (1 - t) fades it out: at t =
        // 0.0625 it is 0.9375 * 0.5, about 0.47.
        if (Sprite* s = p.node->sprite()) s->alpha = (1 - t) * std::min(1.f, t * 8);
    }
}

}  // namespace ks
