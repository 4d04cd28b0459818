#pragma once
// The main-game screen's container: the labels for level, played cards, gold and emeralds,
// the combo panel, the move timer, the undo and pause buttons, the power-up buttons, the
// offers over the stock, the captions of the play, and the end-of-level panel.
#include <string>

#include "engine/node.h"
#include "engine/single_instance.h"
#include "maingame/power_up_effects.h"
#include "ui/ui_container.h"

namespace ks {

class Button;
class PowerUpPanel;
class StockOffers;
class Shop;
class WildCardRow;

class MainGameUI : public UIContainer, public SingleInstance<MainGameUI> {
  public:
    MainGameUI();
    ~MainGameUI() override;

    Node* levelLabel = nullptr;
    Node* cardsLabel = nullptr;
    Node* coinsLabel = nullptr;
    Node* emeraldsLabel = nullptr;
    Node* coinsPoint = nullptr;
    Node* emeraldsPoint = nullptr;
    Node* cornerLeft = nullptr;
    Node* cornerRight = nullptr;
    Node* comboPanel = nullptr;
    Node* comboCounter = nullptr;
    Node* comboMultiplier = nullptr;
    Node* timeCounter = nullptr;
    Node* goldPanel = nullptr;
    Node* hud = nullptr;  // everything that fades at the end
    Button* undoButton = nullptr;
    Button* pauseButton = nullptr;
    Node* captions = nullptr;
    PowerUpPanel* powerUps = nullptr;
    StockOffers* offers = nullptr;
    Shop* shop = nullptr;
    WildCardRow* wildCards = nullptr;
    Button* shopButton = nullptr;

    // Builds the controls under `canvas` (the screen's UI node).
    void Build(Node& canvas, Node& table);

    // Locked while a pop-up covers the screen.
    bool isLocked() const;
    void UpdateLabels();
    void UpdateSetImages();
    // Table positions of the gold and emerald counters and of the two corners the flying
    // pieces pass.
    Vec3 CounterPoint(bool emerald) const;
    Vec3 CornerPoint(bool right) const;

    // Where a power-up's indicator stands (table space), and its flash when the shop sold it.
    Vec3 PowerUpPoint(PowerUpButtonType t) const;
    void OnPowerUpBought(PowerUpButtonType t);

    void ShowGo();
    bool isGoShowing() const;
    void ShowComboCaption();
    // A press on undo found no move to take back.
    void ShowNothingToUndo();
    void ShowComboEffect(int combo, int gained);
    void ShowMaxMulti();
    void ShowPerfect();
    void ShowResult(int stars, bool perfect);
    void HideEverything();
    void HideGoldPanel();
    void OpenPause();
    void OpenShop();

    void Update(float dt) override;

  private:
    Vec3 ToTable(const Node& n) const;
    Node* table_ = nullptr;
    NodeRef goCaption_;
    float hudAlpha_ = 1, hudTarget_ = 1;
    float comboAlpha_ = 0;
    int shownMultiSteps_ = -1, shownCombo_ = -1;
    int languageListener_ = 0;
    // The undo button and its count fade as one.
    void SetUndoAlpha(float a);
};

}  // namespace ks
