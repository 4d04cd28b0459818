#pragma once
// One card on the table: on the board, in the stock, on the waste or in the air. It owns its
// face and back, its highlight, its covers, its flip between face and back, its shake and
// its flights. Special cards, pieces and wild cards derive from it.
#include <array>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "maingame/card_state.h"
#include "maingame/records/level.h"
#include "ui/value_var.h"

namespace ks {

class CardCover;
class Seal;

using CardList = std::vector<class Card*>;

class Card : public Behaviour {
  public:
    Card();
    ~Card() override;

    int color = 0, seq = 0;
    CardState state = CardState::NONE;
    int baseRot = 0;
    bool isFront = true;
    Value zRot{0, 400};
    float scaleX = 1, scaleY = 1;
    float shakePer = 0, remRot = 0;
    ValueVar lightPer{0, 5};
    std::vector<CardCover*> covers;
    int maxRibbons = 0, maxChains = 0, maxSeals = 0;
    std::array<int, 4> sealsArray{}, sealsPointsInArray{};
    bool isCovered = false;
    bool isForcedFront = false;
    bool isHover = false;
    bool isWildCard = false;
    CardList cardsCollided;
    NodeRef isTemporaryIceCard;  // on an ice copy: the node of the card it was copied from
    CardState remState = CardState::NONE;

    // Flight.
    float flyDelayTime = 0, flyPer = 0;
    Vec3 startPosition, targetPosition, mod1Position, mod2Position;  // table space
    // The card's size on the table when the flight starts and where it lands: a board card
    // is scaled with the board, the stock and the waste are not.
    float startScale = 1, targetScale = 1;
    // A flight that ends on the board follows the board's place and size while it flies
    // (the window may change meanwhile): its target in the board's space.
    bool landsOnBoard = false;
    Vec2 boardTarget{0, 0};
    CardList* listToRemoveFrom = nullptr;
    CardList* listToAddTo = nullptr;
    CardState targetState = CardState::NONE;
    float startZRot = 0, endZRot = 0, startRot = 0, targetRot = 0;
    bool isFlyingStarted = false;

    float playableAlpha = 0, dPlayableAlpha = 0;
    int64_t pulseCycle = -1;  // the pulse's cycle the card last looked at

    // Display parts.
    Node* gfxHandle = nullptr;
    Node* cardImage = nullptr;
    Node* cardReverse = nullptr;
    Node* cardLight = nullptr;

    // Makes the card's parts on its node: the face and back, the highlight, the collider.
    void BuildParts();

    // Virtual operations.
    virtual SerialPlayedCard ToPlayedCard() const;
    virtual void SetAlpha(float a);
    virtual void OnCardUncovered() {}
    virtual void OnCardPlayed();
    virtual void UpdateState(float dt);
    virtual void UpdateStandard(float dt);
    virtual void UpdateCard(float) {}
    virtual void FinishFly();
    virtual void HideAfterCoverCheck(bool animate);
    virtual void ShowAfterCoverCheck(bool animate);
    virtual void GetImage();
    virtual std::shared_ptr<LevelCard> ToLevelCard() const;
    virtual void OnCardWasPlayed(Card& c);
    virtual void OnSpecialPlay() {}
    virtual bool isSpecialAlwaysPlayableCard() const { return false; }
    virtual bool isCardAllowedToBeHover() const;
    virtual bool isCardCoverForbidToPlay() const { return isCardAllowedToBeHover(); }
    virtual bool isAlwaysFront() const { return false; }
    virtual bool isResource() const { return false; }
    // The box that decides coverage and presses.
    virtual Vec2 OutlineSize() const;

    bool isStandardCard() const;
    bool isCardAllowedToBePowerUpped() const;

    void SetState(CardState cs);
    void SetLayer(const char* layer);
    void ShowFront();
    void HideFront();
    void ShowFrontNow();
    void HideFrontNow();
    void Shake();
    void Free();
    float GetX() const;
    float GetY() const;
    float GetRot() const;  // 0 to 360
    float alpha() const { return alpha_; }

    // Covers (their rules live in card_cover.h).
    bool isIcedCard() const;
    bool isBushCard() const;
    bool isScissors() const;
    bool isRibbon() const;
    bool isChain() const;
    bool isSeal() const;
    bool isButterfly() const;
    bool isGroupSeal() const;
    bool isColorSeal() const;
    bool isAnyCoverPreventingFromHover() const;
    int CountChains() const;
    int CountRibbons() const;
    int CountSeals() const;
    std::array<int, 4> CountSealsArray();
    std::array<int, 4> CountSealsArrayForUndo();
    bool isSealOfThisType(int n) const;
    void AddCover(CardCover& cover);
    void AddChain();
    void AddRibbon();
    void AddIce() {}
    void AddBush();
    void AddScissors();
    void AddSeal(int sealId, int slot);
    void AddButterfly();
    void IceMe();
    void RemoveRibbon();
    void RemoveChain();
    void RemoveScissors();
    void RemoveBush(Node* sickle);
    void OnCardPlayed_Covers();
    void UpdateAllImages();
    template <class T>
    T* FindCover() const {
        for (CardCover* c : covers)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // Flights; positions in table space.
    void Fly(Vec3 target, CardList* targetList, CardList* removeFromList, CardState tState,
             float delayTime, float startZ, float endZ, float tRot);
    void FlyFromDeckToWaste(Vec3 target, CardList* targetList, CardList* removeFromList,
                            CardState tState, float delayTime, float startZ, float endZ,
                            float tRot);
    void FlyAsUndo(Vec3 target, CardList* targetList, CardList* removeFromList, CardState tState,
                   float delayTime, float startZ, float endZ, float sRot, float tRot);
    void FlyIn(float delTime);
    void FlyAddToDeck(float delTime, int index);
    void FlyOutByPowerUp();
    Vec3 TablePosition() const;
    bool isFlying() const { return isFlightState(state); }

    void Update(float dt) override;
    void OnDestroy() override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerPress(const PointerEvent&) override;

  protected:
    void ApplyFlip();
    void StartFlight();
    void AdvanceFlight(float dt);
    float FlightFactor() const;
    Vec3 FlightPoint(float t) const;
    void SetFlightCommon(Vec3 target, CardList* targetList, CardList* removeFromList,
                         CardState tState, float delayTime, float startZ, float endZ, float tRot);
    void UpdatePlayablePulse(float dt);
    void ApplyBrightness(float b);

    float alpha_ = 1;
    float lastFlipValue_ = -1;
};

}  // namespace ks
