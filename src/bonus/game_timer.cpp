#include "bonus/game_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/node.h"
#include "profile/global_object.h"

namespace ks {

bool GameTimer::isSwitchOn() const {
    const GlobalObject* g = GlobalObject::instance;
    if (!g) return true;
    return timerType == TimerType::Mahjong ? g->isMahjongTimerOn : g->isBonusSolitaireTimer;
}

void GameTimer::ResetTime() {
    timer = 0;
    wakeSecond_ = -1;
    Show();
}

std::string GameTimer::Format(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(seconds + kSecondSlack) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    return buf;
}

void GameTimer::Start() {
    Show();
}

void GameTimer::Update(float dt) {
    if (isSwitchOn() && !isPaused) {
        timer += dt;
        // The shown second turns over on time even while nothing else moves: one frame is
        // asked for at the end of each second (a hair early counts as the second's end).
        const int next = static_cast<int>(std::floor(timer + kSecondSlack)) + 1;
        if (next != wakeSecond_) {
            wakeSecond_ = next;
            Engine::Get().RequestFrameIn(static_cast<float>(next) - timer);
        }
    }
    Show();
}

void GameTimer::Show() {
    const int whole = static_cast<int>(timer + kSecondSlack);
    const int m = whole / 60, s = whole % 60;
    if (m == lastMinutes && s == lastSeconds) return;
    lastMinutes = m;
    lastSeconds = s;
    text = Format(timer);
    if (timeLabel)
        if (Text* t = timeLabel->text()) t->text = text;
}

}  // namespace ks
