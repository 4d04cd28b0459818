#pragma once
// One level's marker on a campaign map: locked, open or won, the best stars, the mode of
// the last win, and the row of the level's emeralds.
#include <array>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/node.h"
#include "profile/records/profile_enums.h"

namespace ks {

class ProfileLevel;

// The pictures every marker of a map shares, made once per screen.
struct MapLevelPictures {
    ImageRef locked, unlocked, notAllEmeralds;
    std::array<ImageRef, 4> played;  // by ProfileGameMode: NORMAL, TIMED, RELAXED, HARD
    std::array<ImageRef, 3> stars;   // one, two and three stars
    ImageRef emeraldOn, emeraldOff;
    static MapLevelPictures Make();
};

// One emerald of a level's row.
class MapLevelEmeraldImage : public Behaviour {
  public:
    ImageRef collected, uncollected;
    void SetCollected(bool on);
    bool isCollected() const { return collected_; }

  private:
    bool collected_ = false;
};

// The rows of emeralds under a marker; only the row of the level's count is made.
class MapLevelEmeralds : public Behaviour {
  public:
    static constexpr int kMaxRow = 5;
    std::array<std::vector<MapLevelEmeraldImage*>, kMaxRow> rows;  // rows[k - 1] has k images
    int levelId = 0;
    int howManyEmeraldsAsAWhole = 0;
    bool tempData = false;

    void Build(const MapLevelPictures& pictures);
    // Shows the level's row with its first `collected` images collected.
    void Show(int collected);
    void HideRow();
    bool isRowShown() const;
    int CountShownCollected() const;
};

class MapLevel : public Behaviour {
  public:
    // The marker's three states, from the profile.
    enum class Look { LOCKED, OPEN, WON };
    // The marker's size on the map, in map units.
    static constexpr float kSize = 96;

    int levelId = 0;
    int emeraldsQ = 0;
    int currEmeraldsQ = 0;
    bool isPlayed = false, isUnlocked = false;
    ProfileGameMode mode = ProfileGameMode::NORMAL;
    int stars = 0;
    Node* imageLocked = nullptr;
    Node* imageUnlocked = nullptr;
    std::array<Node*, 4> imagePlayed{};  // imagePlayed_Normal, _Timed, _Relaxed, _Hard
    Node* imagePlayed_NotAllEmeralds = nullptr;
    std::array<Node*, 3> imageStars{};
    Node* number = nullptr;
    MapLevelEmeralds* emeralds = nullptr;

    // Builds a marker node under the map holder at the data position.
    static MapLevel& Create(Node& map, const MapLevelPictures& pictures, int levelId, int x, int y,
                            int emeraldsQ);

    // The marker's state from the profile's entry of its level (none: locked).
    void SetProfileData(const ProfileLevel* entry);
    // Refreshes the mode picture (the won level's mode, or the blinking mode of an open one).
    void UpdateGameMode();
    Look look() const;
    // Which won picture an entry of this mode shows: NORMAL, TIMED, HARD, any other RELAXED.
    static int ModeIndex(ProfileGameMode mode);

    void Update(float dt) override;
    void OnPointerRelease(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

  private:
    float pulse_ = 0, pulseDir_ = 1;
    float grow_ = 0;  // the hover look: 0 at rest, 1 under the pointer
    bool hovered_ = false;
};

}  // namespace ks
