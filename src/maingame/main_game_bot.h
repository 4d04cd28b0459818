#pragma once
// A player that plays one level through the same pointer presses a person makes: it prefers
// board cards that fit, plays tools once they are free, turns the stock when stuck and never
// takes a move back. It lives among the run-wide objects and watches the main game.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "profile/records/profile.h"

namespace ks {

class HeadlessBackend;
class Card;

struct BotResult {
    int level = 0;
    int mode = 0;
    uint64_t seed = 0;
    int stars = 0;
    int cardsLeft = 0;
    int cardsPlayed = 0;
    int combos = 0;
    float multiplier = 1;
    int gold = 0;
    int emeralds = 0;
    uint64_t frames = 0;
    bool finished = false;
    std::string error;  // empty when the level was played to its end

    std::string ToJson() const;
};

class MainGameBot : public Behaviour {
  public:
    struct Options {
        int level = 1;
        ProfileGameMode mode = ProfileGameMode::NORMAL;
        uint64_t seed = 0;
        uint64_t maxFrames = 60 * 60 * 30;  // half an hour of play is a hung level
        int maxRedeals = 40;
    };

    MainGameBot(HeadlessBackend& backend, Options options);
    ~MainGameBot() override;

    // A fresh player on the bot's level and mode; the caller makes it current.
    static Profile MakeProfile(const Options& options);

    std::function<void(const BotResult&)> onFinished;
    const BotResult& result() const { return result_; }
    bool isDone() const { return done_; }

    void Update(float dt) override;

  private:
    Card* ChooseCard() const;
    bool PressCard(Card& c);
    void PressStock();
    void Finish(const std::string& error);

    HeadlessBackend& backend_;
    Options options_;
    BotResult result_;
    uint64_t frames_ = 0;
    int cashAtStart_ = -1;
    bool done_ = false;
    int idleFrames_ = 0;
};

}  // namespace ks
