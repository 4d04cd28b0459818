/*
 * Flies a stock card along a curve to the gold counter while its back fades into a coin, then
 * reports the landing. Tokens in flight share one static list: Launch adds to it, and landing or
 * destruction removes from it. PerfectEffect waits on that list's count before it is over.
 */
#include "features/card_to_cash.h"

#include <algorithm>

#include "engine/curves.h"
#include "engine/engine.h"
#include "engine/node.h"

namespace ks {

namespace {
std::vector<CardToCash*>& Tokens() {
    static std::vector<CardToCash*> tokens;
    return tokens;
}
}  // namespace

const std::vector<CardToCash*>& CardToCash::InFlight() {
    return Tokens();
}

CardToCash& CardToCash::Launch(Node& parent, Vec3 start, Vec3 target, const Look& look,
                               int position, std::function<void()> arrive) {
    Node& n = parent.AddChild("CardToCash");
    n.transform.localPosition = start;
    n.AddSprite(look.back, look.size);
    CardToCash& t = n.Add<CardToCash>();
    t.from = start;
    t.to = target;
    // Halfway across and four units above the start, then straight into the counter.
    t.mod1 = {(start.x + target.x) / 2, start.y + 4, start.z};
    t.mod2 = target;
    // Staggers the launches: position 0 leaves at once and position 10 waits 0.5 seconds.
    t.waitTime = kDelayPerCard * static_cast<float>(position);
    t.onArrive = std::move(arrive);
    t.sparkle_ = look.sparkle;
    Node& gold = n.AddChild("Gold");
    gold.transform.localPosition.z = -0.001f;
    gold.AddSprite(look.gold, {look.size.x * 0.8f, look.size.x * 0.8f}).alpha = 0;
    t.gold_ = &gold;
    Tokens().push_back(&t);
    return t;
}

void CardToCash::Update(float dt) {
    if (landed_) return;
    if (waitTime > 0) {
        // Flight starts on a later Update, and time left over from the wait isn't carried into it.
        waitTime -= dt;
        return;
    }
    flyPer = std::min(1.f, flyPer + dt / kFlightTime);
    Node& n = node();
    n.transform.localPosition = Cubic(from, mod1, mod2, to, flyPer);
    n.transform.rotation = 180 * flyPer;
    // The card back fades into gold between a quarter and three quarters of the way.
    const float gold = std::clamp((flyPer - 0.25f) * 2, 0.f, 1.f);
    if (Sprite* s = n.sprite()) s->alpha = 1 - gold;
    if (gold_ && gold_->sprite()) gold_->sprite()->alpha = gold;
    if (flyPer < 1) return;
    landed_ = true;
    auto& list = Tokens();
    // Taken off the list before onArrive runs, so a callback that counts the tokens no longer
    // finds this one.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (sparkle_ && n.parent()) {
        Node& end = n.parent()->AddChild("CashSparkle");
        end.transform.localPosition = to;
        end.AddSprite(sparkle_, {0.9f, 0.9f});
        Engine::Get().Destroy(&end, 2);
    }
    if (onArrive) onArrive();
    Engine::Get().Destroy(&n);
}

void CardToCash::OnDestroy() {
    auto& list = Tokens();
    // Covers a token destroyed before it lands. After a landing there is nothing left to remove.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void PerfectEffect::Update(float dt) {
    time += dt;
    // Fireworks at the start, and half a second and a second later.
    while (fired_ < 3 && time >= 0.5f * static_cast<float>(fired_)) {
        // The loop catches up after a slow frame: if time jumps to 1.2 on the first Update, all
        // three fireworks go off in it.
        ++fired_;
        if (onFireworks) onFireworks();
    }
}

}  // namespace ks
