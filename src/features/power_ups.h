#pragma once
// The power-up catalogue: every item the shops sell, with its price, icon, shop and tiers,
// read from the design data (content/design/power_ups.txt). The rules that the ids switch
// on live with the profile (what is owned) and with the main game (what it does).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class Profile;

struct PowerUp {
    int powerUpId = 0;
    std::string title, description;  // filled from the text tables
    std::string icon;                // name of the shop icon
    int price = 0;
    bool isCE = false;
    int lowerId = 0;  // as authored; the links below are made from it
    const PowerUp* lowerPowerUp = nullptr;
    const PowerUp* upperPowerUp = nullptr;

    // The text keys: "ShopItem7"/"ShopItemDes7" below 24, "CEShopItem1Title"/... from 24.
    std::string TitleKey() const;
    std::string DescriptionKey() const;
};

// Ids the game treats apart.
namespace power_up_ids {
inline constexpr int kDeckCounter = 1;
inline constexpr int kWildCard = 9;  // bought again and again, never owned
inline constexpr int kWildCardChance = 10;
inline constexpr int kJoker = 11;  // bought again and again, never owned
inline constexpr int kJokerChance = 12;
inline constexpr int kFirstCE = 24;
inline constexpr int kCount = 28;
}  // namespace power_up_ids

// The run has one catalogue, `Shared()`; tests make their own from a text.
class PowerUpsManager {
  public:
    static constexpr std::string_view kResource = "Design/power_ups.txt";

    PowerUpsManager() = default;
    explicit PowerUpsManager(std::vector<PowerUp> items);
    PowerUpsManager(const PowerUpsManager&) = delete;
    PowerUpsManager& operator=(const PowerUpsManager&) = delete;

    // In authoring order; tier links point into this list.
    std::vector<PowerUp> powerUps;

    // Reads the design text; on a fault returns nothing and says where in `error`.
    static std::optional<std::vector<PowerUp>> Parse(std::string_view text, std::string& error);
    // The packaged catalogue, read once per run (empty when the data is missing).
    static PowerUpsManager& Shared();

    const PowerUp* GetPowerUp(int pwrId) const;
    bool CanAffordPowerUp(int pwrId, const Profile& p) const;
    // Titles and descriptions from the current language.
    void FillTexts();

  private:
    void Link();
};

}  // namespace ks
