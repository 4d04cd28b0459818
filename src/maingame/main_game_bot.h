#pragma once
// A player that plays one level through the player's actions: it prefers board cards that
// fit, plays tools once they are free, turns the stock when stuck and never takes a move
// back. It lives among the run-wide objects and watches the main game. It can also press
// through the pointer, as a person does, or replay a recorded game action by action.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "maingame/game_recording.h"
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
        // Shop items the fresh player owns (catalogue ids).
        std::vector<int> powerUps;
        // Wild cards and jokers the fresh player holds.
        std::vector<int> wildCards;
        // The fresh player has yet to see the tips (a person's level). A bot's player has
        // seen them all, so its runs and recordings play as they always have; a bot that
        // meets a tip (in a campaign) reads it and clicks it away.
        bool tips = false;
        // Press through the pointer (clicks at screen points) instead of taking actions.
        bool usePointer = false;
        // Replay these actions at their frames instead of choosing; a refused one ends the
        // run with an error naming its frame and the action.
        const Recording* replay = nullptr;
    };

    MainGameBot(HeadlessBackend& backend, Options options);
    MainGameBot(const MainGameBot&) = delete;
    MainGameBot& operator=(const MainGameBot&) = delete;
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
    // Stuck: a held wild card or joker, or a power-up of the level, instead of the stock.
    bool UseHelp();
    void Finish(const std::string& error);
    void Replay();
    bool isBusy() const;

    HeadlessBackend& backend_;
    Options options_;
    BotResult result_;
    uint64_t frames_ = 0;
    int cashAtStart_ = -1;
    int prizes_ = 0;  // gold the awards paid during the level, not part of its result
    const void* awardClosed_ = nullptr;  // the award last closed, counted once
    bool done_ = false;
    int idleFrames_ = 0;
    uint64_t busyUntil_ = 0;  // the frame the last scheduled action has been taken by
    bool replayScheduled_ = false;
    int refusedToken_ = 0;
};

}  // namespace ks
