#pragma once
// A player that goes through a whole campaign by the real screens: it starts a new game on
// the title screen, spends its gold in the map's shop, presses the current level on the map,
// plays each level with the main-game bot (which uses the power-ups, wild cards and jokers it
// has), continues from the summary, buys what the castle screen offers, and goes on
// until the campaign's ending screen (and, with the collector's edition, on through the
// collector's campaign to its ending). It prints one JSON line per level won and a closing
// line for the whole run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "maingame/main_game_bot.h"

namespace ks {

class Button;
class HeadlessBackend;
class Node;

class CampaignBot : public Behaviour {
  public:
    struct Options {
        ProfileGameMode mode = ProfileGameMode::NORMAL;
        uint64_t seed = 0;
        bool collectors = false;                    // go on into the collector's campaign
        uint64_t maxFrames = 60ull * 60 * 60 * 40;  // forty hours of play is a hung run
    };
    struct Summary {
        std::string campaign = "standard";
        int levelsWon = 0, stars = 0, gold = 0, emeralds = 0, castlesBuilt = 0;
        int awards = 0;  // awards granted (shown or waiting)
        int goldSpent = 0;
        int removeSelectedUsed = 0, removeRandomUsed = 0, shufflesUsed = 0;
        int wildCardsPlayed = 0, jokersPlayed = 0;
        std::vector<int> itemsBought;  // catalogue ids, in purchase order
        int powerUpsUsed() const { return removeSelectedUsed + removeRandomUsed + shufflesUsed; }
        bool ending = false;
        uint64_t frames = 0;
        std::string error;
        std::string ToJson() const;
    };

    CampaignBot(HeadlessBackend& backend, Options options);
    ~CampaignBot() override;

    // Each line as it is ready: one per level, then the closing line.
    std::function<void(const std::string&)> onLine;
    std::function<void()> onFinished;
    bool isDone() const { return done_; }
    const Summary& summary() const { return summary_; }

    // Ends the run and prints the closing line (with the reason when it is not the end).
    void Finish(const std::string& error);

    void Update(float dt) override;

  private:
    void OnTitle();
    void OnMap();
    void OnMainGame();
    void OnCastle();
    void OnEnding();
    // The map's shop: opened when something is worth buying, one purchase at a time, then
    // closed. True while it has the bot's attention.
    bool OnShop();
    bool Press(const Button& b);
    bool Press(const Node& n);
    void FlushLevel();

    HeadlessBackend& backend_;
    Options options_;
    Summary summary_;
    MainGameBot* levelBot_ = nullptr;
    Node* levelBotNode_ = nullptr;
    std::string pendingLevel_;  // the last level's line, waiting for its castle parts
    int partsAtLevelEnd_ = 0;
    int waitFrames_ = 0;
    uint64_t frames_ = 0;
    std::string lastScene_;
    int sameLevelWins_ = 0, lastLevelWon_ = 0;
    bool levelStarted_ = false;
    bool done_ = false;
    bool shopVisited_ = false;  // on this visit of the map
    int boughtToken_ = 0, performedToken_ = 0;
};

}  // namespace ks
