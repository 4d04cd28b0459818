#pragma once
// The standard map's mahjong gates: each stands beside the marker of the level that opens it,
// shut or open, with its five mahjong levels in a row in front of it. A level of an open gate
// starts "Mahjong" on that layout; a shut gate's levels show only their locks.
#include <array>
#include <vector>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/node.h"

namespace ks {

class Profile;

// The pictures every gate of the map shares, made once per run.
struct MahjongGatePictures {
    ImageRef closed, open, burst;
    ImageRef locked, unplayed, played;
    static const MahjongGatePictures& Get();
};

// One mahjong level of a gate.
class MahjongMapLevel : public Behaviour {
  public:
    static constexpr float kWidth = 50, kHeight = 60;  // map units

    int levelNumber = 0;  // mahjong level 1-100
    Node* lockedImage = nullptr;
    Node* playedButton = nullptr;
    Node* unplayedButton = nullptr;
    Node* number = nullptr;

    // A locked level shows only its lock; an unlocked one its played or unplayed button.
    void SetLook(bool unlocked, bool played);
    bool isUnlocked() const { return unlocked_; }
    bool isPlayedShown() const { return unlocked_ && played_; }
    // Plays this layout from the map.
    void PlayLevel();

    void Update(float dt) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerPress(const PointerEvent& e) override;
    void OnPointerRelease(const PointerEvent& e) override;

  private:
    bool unlocked_ = false, played_ = false;
    bool hovered_ = false, pressed_ = false;
    float hover_ = 0, press_ = 0;  // the highlights, fading at 2 per second
};

// The short burst of light where a gate has just opened.
class MahjongGateBurst : public Behaviour {
  public:
    static constexpr float kTime = 1.6f;
    void Play();
    bool isPlaying() const { return time_ < kTime; }
    void Update(float dt) override;

  private:
    float time_ = kTime;
};

struct MahjongGate {
    int gateNumber = 0;
    std::vector<MahjongMapLevel*> levels;
    Node* node = nullptr;
    Node* gateClosed = nullptr;
    Node* gateOpen = nullptr;
    MahjongGateBurst* openGateEffect = nullptr;

    // Builds gate `gate` (0-9, levels 5 x gate + 1 to + 5) with its middle at `at` (map units).
    static MahjongGate Create(Node& map, int gate, Vec2 at);
    // Shut or open from the profile: open only once announced (not while waiting).
    void SetFromProfile(const Profile& p);
    // Opens the gate on the map: its levels unlock, the burst shows at its place.
    void Open(const Profile& p);
    bool isOpen() const;
};

}  // namespace ks
