#pragma once
// The scrolling view of a map: the map (a holder node scaled from map units to the screen)
// slides sideways under the window. It is dragged with the pointer, turned with the mouse
// wheel, stepped with the keys (Page Up/Down a screen, Left/Right a little, Home to the
// current level), and scrolled to a marker in one eased second. Only the landscape tiles in
// view are drawn.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"

namespace ks {

class MapScroll : public Behaviour {
  public:
    // World units per map unit: the map's 1080 units fill the window's height.
    static constexpr float kScale = 10.f / 1080.f;
    static constexpr float kScrollTime = 1;
    // The first opening's scroll across the map runs this fast at most (world units / s).
    static constexpr float kOpeningSpeed = 22;

    Node* map = nullptr;       // the holder of the landscape, the markers and the traveller
    float mapWidth = 1080;     // map units
    std::vector<Node*> tiles;  // landscape tiles, tile i spanning [i, i + 1) * tile width
    float tileWidth = 1080;    // map units
    // The markers: like the tiles, only those near the window are on (drawn and updated).
    std::vector<Node*> pieces;
    // Whether the player may move the view now (no pop-up, not locked).
    std::function<bool()> isInputAllowed;
    // Where Home scrolls to (the current level), in map units.
    std::function<bool(Vec2&)> homePoint;
    // Called when the first opening's scroll has ended.
    std::function<void()> onOpeningDone;

    // Puts the point as near the middle of the window as the map's edges allow.
    void CenterOn(Vec2 mapPoint);
    // Scrolls there in one eased second; the view ignores the pointer meanwhile.
    void ScrollTo(Vec2 mapPoint) { ScrollTo(mapPoint, kScrollTime); }
    void ScrollTo(Vec2 mapPoint, float seconds);
    // The first opening: the view starts at the map's right end and travels to the point.
    void StartOpeningScroll(Vec2 mapPoint);
    void ShowRightEnd();

    bool isScrolling() const { return autoPer_ < 1; }
    bool isOpeningScroll() const { return opening_; }
    bool isDragging() const { return dragging_; }
    // The view: the holder's world x, and the map's x at the window's middle.
    float offset() const { return offset_; }
    float ViewCenterX() const;
    // The window's half width in world units.
    static float HalfWidth();
    float ClampOffset(float o) const;
    float OffsetFor(Vec2 mapPoint) const;
    // The map point under a world point.
    Vec2 ToMap(Vec2 world) const;

    void Start() override;
    void Update(float dt) override;

  private:
    void Apply();
    void UpdateInput(float dt);
    void CullTiles();

    float offset_ = 0, target_ = 0;
    float autoFrom_ = 0, autoTo_ = 0, autoPer_ = 1, autoSpeed_ = 1;
    bool opening_ = false;
    bool pressed_ = false, dragging_ = false;
    Vec2 pressAt_;
    float pressOffset_ = 0;
};

}  // namespace ks
