#pragma once
// The shop: a full-screen pop-up where gold buys the power-up catalogue. Each panel stands
// for one line of tiers and shows the first tier not owned yet, or the last one as bought;
// the wild card and the joker are sold again and again up to the held limits. Purchases go
// into the profile at once; the main game's shop hands them to the running level when it has
// closed (its hooks below). The map's shop and the collector's shop have no level to tell.
#include <functional>
#include <string>
#include <vector>

#include "engine/signal.h"
#include "engine/single_instance.h"
#include "features/power_ups.h"
#include "ui/full_pop_up.h"
#include "ui/value_var.h"

namespace ks {

class Button;
class InfoPopUp;
class Profile;
class Shop;

class ShopPanel : public Behaviour {
  public:
    int itemId = 0;                 // the line's first catalogue id
    const PowerUp* item = nullptr;  // the tier shown now
    bool isBought = false;
    bool isLocked = false;  // another pop-up covers the shop
    bool thisIsCEShopPanel = false;
    bool isPressed = false;
    Shop* shop = nullptr;
    Node *iconImage = nullptr, *normalImage = nullptr, *clickedImage = nullptr,
         *boughtImage = nullptr, *title = nullptr, *description = nullptr, *price = nullptr,
         *priceCoin = nullptr, *owned = nullptr;

    // Which tier to show, and whether as bought.
    void SetProperItem();
    // Texts, icon, price and the look of affordability.
    void SetItemData();
    bool CanAfford() const;
    // A collector's tier may be bought once the tier below it is owned.
    bool isItemCENotAllowed() const;
    void BUY();

    void OnPointerPress(const PointerEvent&) override;
    void OnPointerRelease(const PointerEvent& e) override;

  private:
    bool isBlocked() const;
};

class Shop : public FullPopUp, public SingleInstance<Shop> {
  public:
    struct Options {
        bool isOnMap = true;  // purchases count from the next level only
        bool isCE = false;    // the collector's shop
    };
    // The main game's hooks: told when the shop opens (the held wild cards are brought in
    // step), and, once it has fully closed, what was bought.
    struct LevelHooks {
        std::function<void()> onOpen;
        std::function<void(bool shown)> onShownOverLevel;  // the board behind goes and comes
        std::function<void(int powerUpId)> onPowerUpBought;
        std::function<void(int seq)> onWildCardBought;
        std::function<void(int tiers)> onAddCardsBought;
        std::function<void(int tiers)> onShowCardsBought;
    };

    Shop();
    ~Shop() override;

    // Every purchase of any shop, with the player who paid (a bot's accounts listen here).
    static inline Signal<const Profile&, const PowerUp&> bought;

    // The panels' first ids, in layout order.
    static const std::vector<int>& StandardPanels();
    static const std::vector<int>& CollectorsPanels();
    // Builds the shop under parent, belonging to the screen container root.
    static Shop& Create(Node& parent, UIContainer& root, Options options,
                        PowerUpsManager& catalogue = PowerUpsManager::Shared());

    bool isOnMap = true;
    bool isCE = false;
    std::vector<ShopPanel*> items;
    Node* gold = nullptr;
    Node* hint = nullptr;
    Button* closeButton = nullptr;
    InfoPopUp* info = nullptr;
    PowerUpsManager* catalogue = nullptr;
    LevelHooks hooks;
    std::vector<const PowerUp*> powerUpsBought;
    std::vector<int> wildCardsBought;
    std::vector<const PowerUp*> showCardsBought, addCardsBought;
    ValueVar hintAlpha{0, 1};
    bool isHintActive = false;
    bool isTutorialChecked = false;
    // Called when the map's labels should follow a purchase.
    std::function<void()> onGoldChanged;
    // The player who buys; the current profile when empty (the main game gives its own, which
    // a bot or a test may have put in place).
    std::function<Profile*()> profileOf;

    void Show() override;
    void GoHide();
    void UpdateLabels();
    bool isHintVisible() const { return isHintActive && hintAlpha.value > 0; }
    Profile* profile() const;
    // Shows a message with an OK button over the shop (a text already in the player's
    // language).
    void ShowMessage(const std::string& text);

    void OnHideStart() override;
    void OnHide() override;
    void OnStartWork() override;
    void UpdateStandard() override;
    void Update(float dt) override;

  private:
    int languageListener_ = 0;
    bool ceLockedShown_ = false;
    void Lay();
};

}  // namespace ks
