#include "map/map_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/curves.h"
#include "engine/engine.h"
#include "map/map_level.h"

namespace ks {

namespace {
// A press that moves farther than this (pixels) drags the map instead of clicking.
constexpr float kDragThreshold = 8;
// World units per notch of the mouse wheel.
constexpr float kWheelStep = 2.5f;
}  // namespace

float MapScroll::HalfWidth() {
    return Engine::Get().camera().width() / 2;
}

float MapScroll::ClampOffset(float o) const {
    const float hw = HalfWidth();
    const float w = mapWidth * kScale;
    if (w <= 2 * hw) return -w / 2;
    return std::clamp(o, hw - w, -hw);
}

float MapScroll::OffsetFor(Vec2 mapPoint) const {
    return ClampOffset(-mapPoint.x * kScale);
}

float MapScroll::ViewCenterX() const {
    return -offset_ / kScale;
}

Vec2 MapScroll::ToMap(Vec2 world) const {
    return {(world.x - offset_) / kScale, (world.y + 5) / kScale};
}

void MapScroll::CenterOn(Vec2 mapPoint) {
    offset_ = target_ = OffsetFor(mapPoint);
    autoPer_ = 1;
    Apply();
}

void MapScroll::ScrollTo(Vec2 mapPoint, float seconds) {
    autoFrom_ = offset_;
    autoTo_ = OffsetFor(mapPoint);
    autoPer_ = 0;
    autoSpeed_ = 1.f / std::max(0.05f, seconds);
    dragging_ = pressed_ = false;
}

void MapScroll::ShowRightEnd() {
    offset_ = target_ = ClampOffset(-1e9f);
    Apply();
}

void MapScroll::StartOpeningScroll(Vec2 mapPoint) {
    ShowRightEnd();
    opening_ = true;
    const float distance = std::abs(OffsetFor(mapPoint) - offset_);
    ScrollTo(mapPoint, std::clamp(distance / kOpeningSpeed, 1.5f, 7.f));
}

void MapScroll::Start() {
    Apply();
}

void MapScroll::Apply() {
    offset_ = ClampOffset(offset_);
    if (map) {
        map->transform.localPosition.x = offset_;
        map->transform.localPosition.y = -5;
    }
    CullTiles();
}

void MapScroll::CullTiles() {
    // A tile is drawn when it reaches into the window or lies within half a tile of it, so
    // the next one is ready before it shows.
    const float hw = HalfWidth() / kScale;
    const float centre = ViewCenterX();
    const float margin = tileWidth / 2;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const float x0 = static_cast<float>(i) * tileWidth, x1 = x0 + tileWidth;
        const bool seen = x1 >= centre - hw - margin && x0 <= centre + hw + margin;
        if (Sprite* s = tiles[i]->sprite()) s->visible = seen;
    }
    // A marker with its badges and emeralds reaches about 80 units around its place.
    for (Node* p : pieces) {
        const float x = p->transform.localPosition.x;
        p->SetActive(x + 80 >= centre - hw && x - 80 <= centre + hw);
    }
}

void MapScroll::UpdateInput(float dt) {
    Engine& engine = Engine::Get();
    const Input& in = engine.input;
    const bool allowed = !isInputAllowed || isInputAllowed();
    if (!allowed) {
        pressed_ = dragging_ = false;
        return;
    }
    const float ppu = engine.camera().pixelsPerUnit();
    if (in.isButtonPressed(0)) {
        // Only a press on the map itself (a marker or the landscape) can drag it.
        Node* target = engine.pointerTarget();
        pressed_ = !target || (map && target->isDescendantOf(*map));
        dragging_ = false;
        pressAt_ = in.pointerScreen();
        pressOffset_ = offset_;
    }
    if (pressed_ && in.isButtonDown(0)) {
        const float dx = in.pointerScreen().x - pressAt_.x;
        if (std::abs(dx) > kDragThreshold) dragging_ = true;
        if (dragging_) offset_ = target_ = ClampOffset(pressOffset_ + dx / ppu);
    } else if (!in.isButtonDown(0)) {
        pressed_ = false;
        dragging_ = false;
    }
    const float screen = 2 * HalfWidth();
    if (in.wheel() != 0) target_ = ClampOffset(target_ + in.wheel() * kWheelStep);
    if (in.isKeyPressed(Key::PAGE_UP)) target_ = ClampOffset(target_ + screen * 0.9f);
    if (in.isKeyPressed(Key::PAGE_DOWN)) target_ = ClampOffset(target_ - screen * 0.9f);
    if (in.isKeyDown(Key::LEFT)) target_ = ClampOffset(target_ + 12 * dt);
    if (in.isKeyDown(Key::RIGHT)) target_ = ClampOffset(target_ - 12 * dt);
    if (in.isKeyPressed(Key::HOME) && homePoint) {
        Vec2 p;
        if (homePoint(p)) ScrollTo(p);
    }
}

void MapScroll::Update(float dt) {
    if (autoPer_ < 1) {
        autoPer_ = std::min(1.f, autoPer_ + autoSpeed_ * dt);
        offset_ = target_ = autoFrom_ + (autoTo_ - autoFrom_) * Ease(autoPer_);
        if (autoPer_ >= 1 && opening_) {
            opening_ = false;
            if (onOpeningDone) onOpeningDone();
        }
    } else {
        UpdateInput(dt);
        // The wheel and the keys glide to their target.
        if (!dragging_) offset_ += (target_ - offset_) * std::min(1.f, 12 * dt);
    }
    Apply();
    target_ = ClampOffset(target_);
}

}  // namespace ks
