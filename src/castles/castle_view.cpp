#include "castles/castle_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/castles/castle_art.h"
#include "castles/castle.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "ui/screen_anchor.h"

namespace ks {

namespace {
constexpr float kFrameHeight = 10;  // world units: the camera's design height

// A drifting image (a cloud) sways slowly to and fro about its place, in whole screen
// pixels: the picture then changes a few times a second rather than every frame, and the
// frame loop is asked for the moment of the next step, so a still screen sleeps between.
class CastleDrifting : public Behaviour {
  public:
    CastleDrifting(float amplitude, float period, float phase)
        : amplitude_(amplitude), period_(period), time_(std::fmod(phase, period)) {}
    void Start() override { home_ = node().transform.localPosition.x; }
    void Update(float dt) override {
        time_ = std::fmod(time_ + dt, period_);
        const Node* holder = node().parent();
        const float scale = holder ? holder->transform.scale.x : 1.f;
        const float pixel = 1.f / std::max(1.f, Engine::Get().camera().pixelsPerUnit() * scale);
        const int now = Pixels(time_, pixel);
        node().transform.localPosition.x = home_ + static_cast<float>(now) * pixel;
        // The moment of the next step is looked for once per step, not at every frame.
        if (now == shown_ && pixel == pixel_ && untilStep_ > dt) {
            untilStep_ -= dt;
        } else {
            untilStep_ = UntilNextStep(now, pixel);
            shown_ = now;
            pixel_ = pixel;
        }
        Engine::Get().RequestFrameIn(untilStep_);
    }
    bool IsQuiet() const override { return true; }

  private:
    // The offset at a moment, in whole pixels.
    int Pixels(float t, float pixel) const {
        return static_cast<int>(
            std::lround(amplitude_ * std::sin(6.2831853f * t / period_) / pixel));
    }
    // Seconds until the offset leaves `now` pixels: found on a coarse grid, then halved down
    // to a tenth of a millisecond.
    float UntilNextStep(int now, float pixel) const {
        const float grid = period_ / 720;
        for (float t = grid; t <= period_; t += grid) {
            if (Pixels(time_ + t, pixel) == now) continue;
            float lo = t - grid, hi = t;
            while (hi - lo > 1e-4f) {
                const float mid = (lo + hi) / 2;
                (Pixels(time_ + mid, pixel) == now ? lo : hi) = mid;
            }
            return hi;
        }
        return period_;  // too small to move at all
    }

    float amplitude_, period_, time_;
    float home_ = 0;
    // The step shown, at which pixel size, and the seconds until the next one.
    int shown_ = 0;
    float pixel_ = 0, untilStep_ = 0;
};
}  // namespace

CastleView CastleView::Build(Node& parent, std::string_view name, const Castle& castle,
                             std::string_view layer, const std::vector<int>* builtIds) {
    CastleView view;
    Node& holder = parent.AddChild(std::string(name));
    holder.SetLayer(layer);
    view.holder = &holder;
    view.unit = kFrameHeight / (castle.height > 0 ? castle.height : 1080.f);
    view.partImages.resize(castle.objects.size());
    const std::string prefix = "castle-" + std::to_string(castle.castleId) + "-";
    int order = 0;
    for (const CastleBase* e : castle.allElements) {
        Node& n = holder.AddChild(e->name);
        n.transform.localPosition = {(e->x - castle.centerX) * view.unit,
                                     (e->y - castle.centerY) * view.unit,
                                     -0.001f * static_cast<float>(++order)};
        n.AddSprite(
            Image::FromSvg(prefix + e->name, e->svg),
            {static_cast<float>(e->width) * view.unit, static_cast<float>(e->height) * view.unit});
        if (const auto* mask = dynamic_cast<const CastleMask*>(e); mask && mask->anim == "drift")
            n.Add<CastleDrifting>(0.35f + 0.05f * static_cast<float>(order % 3),
                                  34.f + 7.f * static_cast<float>(order % 4),
                                  3.1f * static_cast<float>(order));
        const auto* img = dynamic_cast<const CastleImage*>(e);
        if (!img || img->objectId < 1 || img->objectId > static_cast<int>(castle.objects.size()))
            continue;
        view.partImages[static_cast<size_t>(img->objectId - 1)].push_back(&n);
        const bool built = builtIds && std::find(builtIds->begin(), builtIds->end(),
                                                 img->objectId) != builtIds->end();
        n.SetActive(built);
    }
    holder.Add<CoverScreen>(castle.width * view.unit, kFrameHeight);
    return view;
}

void CastleView::SetPartAlpha(int objectId, float alpha) const {
    if (objectId < 1 || objectId > static_cast<int>(partImages.size())) return;
    for (Node* n : partImages[static_cast<size_t>(objectId - 1)]) {
        n->SetActive(alpha > 0);
        if (Sprite* s = n->sprite()) s->alpha = std::clamp(alpha, 0.f, 1.f);
    }
}

std::string CastleView::ComposeSvg(const Castle& castle) {
    // The sprites' places are counted from the frame's top left, y down.
    const float left = castle.centerX - castle.width / 2, top = castle.centerY + castle.height / 2;
    std::vector<art::CastleSprite> sprites;
    sprites.reserve(castle.allElements.size());
    for (const CastleBase* e : castle.allElements) {
        art::CastleSprite sp;
        sp.name = e->name;
        sp.x = static_cast<int>(e->x - left);
        sp.y = static_cast<int>(top - e->y);
        sp.width = e->width;
        sp.height = e->height;
        sp.svg = e->svg;
        sprites.push_back(std::move(sp));
    }
    std::vector<const art::CastleSprite*> ordered;
    for (const art::CastleSprite& sp : sprites) ordered.push_back(&sp);
    return art::ComposeCastle(ordered);
}

float CastleView::ImageSize(const Node& image) const {
    const Sprite* s = image.sprite();
    return s ? std::max(s->size.x, s->size.y) : 0.f;
}

}  // namespace ks
