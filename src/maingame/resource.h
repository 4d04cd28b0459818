#pragma once
// A coin or emerald piece on the board: collected as soon as nothing covers it, never
// pressed and never turned over.
#include "maingame/card.h"
#include "profile/records/profile_res.h"

namespace ks {

class Resource : public Card {
  public:
    static constexpr float frameTime = 0.1f;
    static const int frames[30];

    int resType = 0;  // 0 coin, 1 emerald
    int resId = 0;
    int frame = 0;
    float time = 0;
    bool isCollected = false;

    bool isResource() const override { return true; }
    bool isAlwaysFront() const override { return true; }
    void ShowAfterCoverCheck(bool animate) override;
    void HideAfterCoverCheck(bool) override { isCovered = true; }
    void GetImage() override;
    void UpdateCard(float dt) override;
    std::shared_ptr<LevelCard> ToLevelCard() const override;
    bool isCardAllowedToBeHover() const override { return false; }
    Vec2 OutlineSize() const override;

    void Collect();
    ProfileRes ToProfileRes() const;
};

}  // namespace ks
