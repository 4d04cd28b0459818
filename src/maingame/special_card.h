#pragma once
// Tools and the lock: always face up, played by a press whatever the waste shows, never on
// the waste. Each shows its own picture on both sides and fades in when undo brings it back.
#include "maingame/card.h"

namespace ks {

class SpecialCard : public Card {
  public:
    float myAlpha = 1;

    bool isSpecialAlwaysPlayableCard() const override { return true; }
    bool isAlwaysFront() const override { return true; }
    SerialPlayedCard ToPlayedCard() const override;
    void UpdateCard(float dt) override;
    void GetImage() override;
    std::shared_ptr<LevelCard> ToLevelCard() const override;

  protected:
    virtual ImageRef ToolImage() const = 0;
    virtual std::shared_ptr<LevelCard> MakeRecord() const = 0;
    // A copy of the card's picture that turns, grows and fades where the card lay.
    void ShowVanishing(float seconds, float turns, bool countAsSickle);
};

class SickleCard : public SpecialCard {
  public:
    void OnSpecialPlay() override;

  protected:
    ImageRef ToolImage() const override;
    std::shared_ptr<LevelCard> MakeRecord() const override;
};

class HammerCard : public SpecialCard {
  public:
    void OnSpecialPlay() override;

  protected:
    ImageRef ToolImage() const override;
    std::shared_ptr<LevelCard> MakeRecord() const override;
};

class KeyCard : public SpecialCard {
  public:
    void OnSpecialPlay() override;

  protected:
    ImageRef ToolImage() const override;
    std::shared_ptr<LevelCard> MakeRecord() const override;
};

class LockCard : public SpecialCard {
  public:
    Vec2 keyPoint;  // card space
    bool isCardAllowedToBeHover() const override { return false; }
    SerialPlayedCard ToPlayedCard() const override { return {-1, -1, false}; }
    void ShowVanishingLock();

  protected:
    ImageRef ToolImage() const override;
    std::shared_ptr<LevelCard> MakeRecord() const override;
};

}  // namespace ks
