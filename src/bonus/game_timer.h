#pragma once
// The seconds counter of the bonus games (the solitaires and mahjong): it runs while its
// switch is on and it is not paused, and shows "mm:ss" on its text node.
#include <string>

#include "engine/behaviour.h"

namespace ks {

enum class TimerType { Bonus_Solitaire = 0, Mahjong = 1 };

class GameTimer : public Behaviour {
  public:
    explicit GameTimer(TimerType type) : timerType(type) {}

    Node* timeLabel = nullptr;
    float timer = 0;
    bool isPaused = false;
    TimerType timerType;
    std::string text;
    int lastMinutes = -1, lastSeconds = -1;

    // The settings switch for this timer's game.
    bool isSwitchOn() const;
    void ResetTime();
    // "{0:00}:{1:00}" of whole minutes and the remaining whole seconds.
    static std::string Format(float seconds);

    void Start() override;
    void Update(float dt) override;

  private:
    // Frame times summed over a second fall a hair short of it.
    static constexpr float kSecondSlack = 1e-4f;
    void Show();
    int wakeSecond_ = -1;  // the end of the second a frame was last asked for
};

}  // namespace ks
