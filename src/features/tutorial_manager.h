#pragma once
// The tutorial tips of one screen (the main game, a map or the castle screen): every frame
// that the screen allows it, the first tip of the screen not yet shown whose conditions hold
// is chosen, recorded in the profile at once, and shown after its delay in a text box, with
// arrows pointing at what it is about and the cards it is about blinking. Any click (or
// Enter or Space) once its text is fully in ends it. The screen answers what only it knows
// through a TipScreen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/single_instance.h"
#include "features/tutorial_tip.h"
#include "ui/value_var.h"

namespace ks {

class Profile;
class Resources;

// Where a tip's arrow points: a world point and the half size of the thing there, so the
// arrow stops at its edge.
struct TipTarget {
    Vec3 at;
    Vec2 half{0, 0};
};

// A node's world point and world half size: its collider's box, else its picture's, else a
// small one; or a box of `size` around its point.
TipTarget TipTargetOf(const Node& n);
TipTarget TipTargetOf(const Node& n, Vec2 size);

// The screen's side of its tips.
class TipScreen {
  public:
    virtual ~TipScreen() = default;
    // The screen lets tips run this frame (no pop-up over it, not locked, nothing moving).
    virtual bool isTipAllowedNow() const = 0;
    // The player whose tips these are.
    virtual Profile* player() const;
    // The conditions only the screen can answer; the manager answers the rest.
    virtual bool CheckCondition(TipCondition, int) const { return false; }
    // Where an arrow points now; nothing when its target is not there.
    virtual std::optional<TipTarget> ArrowTarget(const TipArrowDef&) const { return std::nullopt; }
    // The pictures of the cards a lighter blinks (faces and backs, and what lies on them).
    virtual std::vector<Node*> LighterCards(LighterCardType) const { return {}; }
    // World height of the text box's centre for a position.
    virtual float DisplayerY(DisplayerPosition p) const;
    // What the player would rather keep in view while reading (the cards that can be taken
    // next): the box keeps off it when it can, after the tip's own cards and arrows.
    virtual std::vector<TipTarget> InPlay() const { return {}; }
};

// The text box.
struct TutorialDisplayer {
    Node* node = nullptr;
    Text* text = nullptr;
    ValueVar alpha{0, 3};
    bool isWorking = false;  // visible or fading
};

struct TutorialArrow {
    TipArrowDef def;
    Node* node = nullptr;   // follows the target
    Node* point = nullptr;  // the moving picture
    ValueVarPulsar arrowPulse{0, 1};
    ValueVar showAlpha{0, 2};
    bool active = false;
};

struct TutorialLighter {
    LighterCardType cardType = LighterCardType::Key_Card;
    std::vector<NodeRef> cards;
    std::vector<Color> own;  // each picture's own tint, given back at the end
    int times = 0;           // blinks left
    ValueVar value{0, 2};
    bool active = false;
};

class TutorialManager : public Behaviour, public SingleInstance<TutorialManager> {
  public:
    static constexpr const char* kResource = "Design/tips.txt";
    // The text box's size in world units.
    static constexpr float kBoxWidth = 9.4f, kBoxHeight = 2.1f;

    TutorialManager(ProfileScreen screen, std::unique_ptr<TipScreen> tipScreen);
    ~TutorialManager() override;

    // The settings' tips switch tells the running manager when tips go off.
    static void Install();
    // The whole tip table from the packaged data; empty (with a log line naming the fault)
    // when it is missing or damaged.
    static std::vector<TutorialTipDef> LoadTable(const Resources& resources);

    ProfileScreen screen;
    std::vector<TutorialTipDef> tips;  // this screen's, in authoring order
    const TutorialTipDef* currTip = nullptr;
    float waitTime = 0;
    TutorialDisplayer displayer;
    std::vector<TutorialArrow> arrows;
    std::vector<TutorialLighter> lighters;

    // A tip is in progress (chosen and not yet dropped): the game's input waits.
    bool isTutorialNow() const { return currTip != nullptr; }
    // A tip other than the stock tip is in progress.
    bool isTutorialNotAllowingToPlayDeckCard() const;
    // The tip's text is fully in and the next click ends it.
    bool isWaitingForPlayer() const;
    int currTipId() const { return currTip ? currTip->tipId : 0; }
    // A stock card was turned: the stock tip ends.
    void OnDeckClicked();
    // The wild-card row was pressed: its tip ends.
    void HideTutorialAboutWildCards();
    // Tips were switched off: the tip in progress goes at once.
    void OnTutorialOff();
    // Whether the tip's conditions all hold now, tested in order.
    bool isTipToBeShowed(const TutorialTipDef& tip) const;
    bool CheckCondition(TipCondition c, int v) const;

    void Start() override;
    void Update(float dt) override;

  private:
    bool isTipsOn() const;
    void Choose();
    void ShowTip();
    void UpdateTip(float dt);
    void StartHide();
    void Drop();
    void UpdateArrows(float dt);
    void UpdateLighters(float dt);
    void EndLighter(TutorialLighter& l);
    void BuildDisplayer();
    // Puts the box at the tip's own height, or at another that leaves more of what the tip is
    // about (its lit cards and arrows' targets), then of what is in play, in view.
    void PlaceDisplayer();
    void SetDisplayerAlpha(float a);
    bool isHiding_ = false;
    std::unique_ptr<TipScreen> tipScreen_;
    Node* arrowsRoot_ = nullptr;
};

}  // namespace ks
