#pragma once
// The level summary: the pop-up that closes every won level. It shows the caption (victory
// for a perfect win, solved otherwise), flies in the stars, pays the gold of the played cards
// at the level's multiplier, lists the level's emeralds and the player's totals, and sends
// the player on: to the castle screen when a castle part can be built, else to the map; or
// it restarts the level.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
class Profile;
struct Level;

// One star of the summary: it waits, flies along a curve to its slot turning as it goes,
// and lands with a sound.
class SummaryStar : public Behaviour {
  public:
    static constexpr float kFlySpeed = 0.5f;  // progress per second: a flight takes 2 seconds

    Node* trail = nullptr;
    Node* particles = nullptr;
    Vec3 startPos, targetPos, mod1, mod2;
    float flyPer = 1;
    float waitTime = 0;
    bool isActive = false;

    void ShowStar(float delayTime, int index);
    void HideStar();
    bool isWorking() const { return isActive && (waitTime > 0 || flyPer < 1); }

    void Update(float dt) override;

  private:
    bool soundOnStart_ = false;
};

class Summary : public PopUp, public SingleInstance<Summary> {
  public:
    // What the finished level hands to the summary.
    struct Result {
        std::shared_ptr<Level> level;
        bool isVictory = false;
        int stars = 0;
        bool changeFlowToCollectors = false;
        // The wild cards and jokers held in the game's row; when given, the profile's list is
        // rebuilt from them.
        std::optional<std::vector<int>> heldWildCards;
    };

    Summary();
    ~Summary() override;

    static Summary& Create(Node& parent, UIContainer& root);

    Node* titleVictory = nullptr;
    Node* titleSolved = nullptr;
    Node* particles = nullptr;
    Node* particles2 = nullptr;
    Node* particles3 = nullptr;
    Node* handle = nullptr;
    std::array<SummaryStar*, 3> star{};  // slot 0 the middle, 1 and 2 the sides
    Node* labelCards = nullptr;
    Node* labelMultiplier = nullptr;
    Node* labelCoinsEarnedByCards = nullptr;
    Node* labelEmeraldsOf = nullptr;
    Node* labelEmeraldsWhole = nullptr;
    Node* labelCoinsWhole = nullptr;
    Button* continueButton = nullptr;
    Button* replayButton = nullptr;
    bool changeFlowToCollectors = false;
    std::shared_ptr<Level> level;
    Vec3 mod1{0, 1.35f, 0}, mod2{1, 1, 0};

    // Opens the summary for the player's finished level.
    using PopUp::Show;
    void Show(Profile& player, Result result);
    void GoContinue();
    void GoRestart();
    void DoRestart();
    static void CheckIfShowNotAllCastles(Profile& p);
    // The gold of the played cards: the multiplier added once per card in 32-bit floating
    // point, the total truncated.
    static int CountCardsEarnedCash(const Level& level);
    // The level's multiplier as shown: "1.0" ... "4.9", "5.0" from step 20 on.
    static std::string MultiplierText(int currMulti);
    bool isAnyStarAnimating() const;
    void PrepareStars(int howManyStars);
    int shownStars() const { return stars_; }
    int cardGold() const { return cardGold_; }

    void OnStartWork() override;
    void Update(float dt) override;

  private:
    void SetData();
    void RebuildWildCards();
    void DropLevelInProgress();
    bool isCollectors() const;

    Profile* profile_ = nullptr;
    Result result_;
    int stars_ = 0;
    int cardGold_ = 0;
};

}  // namespace ks
