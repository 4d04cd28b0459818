// The power-up catalogue as the shops read it: every id once, the tiers of each line linked
// within its shop, and the design text's faults reported by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "features/power_ups.h"
#include "profile/records/profile.h"

namespace ks::test {
namespace {

// Runs the packaged design text and small handwritten texts through PowerUpsManager::Parse.
// PackagedCatalogue reads the file, Packaged turns it into a manager, and the tests look entries
// up by id and follow their upper and lower links. The links are not symmetric everywhere: a
// collector's entry can point down to a standard one that does not point back up. The handwritten
// texts check the exact message for each fault.
std::string PackagedCatalogue() {
    std::ifstream in(std::filesystem::path(KS_BUILD_DATA_DIR) / "Design" / "power_ups.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

PowerUpsManager Packaged() {
    std::string error;
    auto items = PowerUpsManager::Parse(PackagedCatalogue(), error);
    EXPECT_TRUE(items) << error;
    // A failed parse has already been recorded with its message, and the empty list lets the
    // calling test go on to its own checks.
    return PowerUpsManager(items ? std::move(*items) : std::vector<PowerUp>{});
}

// The ids of a line, from its first tier up through the upper links.
std::vector<int> Line(const PowerUpsManager& m, int first) {
    std::vector<int> ids;
    // Stops at the null upper link of the last tier, so the links must not form a ring. An unknown
    // first id gives an empty list.
    for (const PowerUp* p = m.GetPowerUp(first); p; p = p->upperPowerUp)
        ids.push_back(p->powerUpId);
    return ids;
}

TEST(PowerUpCatalogue, EveryIdOnceWithAPrice) {
    const PowerUpsManager m = Packaged();
    ASSERT_EQ(m.powerUps.size(), 28u);
    // The set drops repeats, so 28 ids from 28 entries prove that none occurs twice.
    std::set<int> ids;
    for (const PowerUp& p : m.powerUps) {
        ids.insert(p.powerUpId);
        EXPECT_GT(p.price, 0) << p.powerUpId;
        EXPECT_FALSE(p.icon.empty()) << p.powerUpId;
        EXPECT_EQ(p.isCE, p.powerUpId >= 24) << p.powerUpId;
    }
    EXPECT_EQ(ids.size(), 28u);
    EXPECT_EQ(m.GetPowerUp(29), nullptr);
}

TEST(PowerUpCatalogue, TiersFormTheLinesOfEachShop) {
    const PowerUpsManager m = Packaged();
    struct Case {
        int first;
        std::vector<int> line;
    };
    // Together these lines name all 28 ids once, so no tier can move to another line unnoticed.
    const Case cases[] = {
        {1, {1}},         {2, {2, 13}},     {3, {3, 14, 15}}, {4, {4, 16}}, {5, {5, 17}},
        {6, {6, 18, 19}}, {7, {7, 20, 21}}, {8, {8, 22, 23}}, {9, {9}},     {10, {10}},
        {11, {11}},       {12, {12}},       {24, {24}},       {25, {25}},   {26, {26}},
        {27, {27}},       {28, {28}},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(m, c.first), c.line) << "line of " << c.first;
    // The collector's tiers know the standard tier below them, though the standard shop's
    // panel stops at its own last tier.
    const std::pair<int, int> below[] = {{24, 16}, {25, 17}, {27, 10}, {28, 12}};
    for (auto [ce, lower] : below) {
        // Has to be fatal, since the next line reads through the pointer.
        ASSERT_NE(m.GetPowerUp(ce)->lowerPowerUp, nullptr) << ce;
        EXPECT_EQ(m.GetPowerUp(ce)->lowerPowerUp->powerUpId, lower);
    }
    EXPECT_EQ(m.GetPowerUp(16)->upperPowerUp, nullptr);
    // Higher tiers cost more.
    for (const PowerUp& p : m.powerUps)
        if (p.lowerPowerUp) {
            // Follows the lower link, so it also holds between shops: 24 must cost more than 16,
            // though 16 has no upper link.
            EXPECT_GT(p.price, p.lowerPowerUp->price) << p.powerUpId;
        }
}

TEST(PowerUpCatalogue, TextKeysOfStandardAndCollectorsEntries) {
    PowerUp p;
    p.powerUpId = 7;
    EXPECT_EQ(p.TitleKey(), "ShopItem7");
    EXPECT_EQ(p.DescriptionKey(), "ShopItemDes7");
    // Collector's keys count from 1 again, so the number is the id less 23: 24 gives 1 and 28
    // gives 5.
    p.powerUpId = 24;
    EXPECT_EQ(p.TitleKey(), "CEShopItem1Title");
    EXPECT_EQ(p.DescriptionKey(), "CEShopItem1Descr");
    p.powerUpId = 28;
    EXPECT_EQ(p.TitleKey(), "CEShopItem5Title");
}

TEST(PowerUpCatalogue, AffordableWithExactlyThePrice) {
    const PowerUpsManager m = Packaged();
    const int price = m.GetPowerUp(8)->price;
    Profile rich, poor;
    rich.cash = price;
    poor.cash = price - 1;
    EXPECT_TRUE(m.CanAffordPowerUp(8, rich));
    EXPECT_FALSE(m.CanAffordPowerUp(8, poor));
    EXPECT_FALSE(m.CanAffordPowerUp(99, rich)) << "no entry, nothing to afford";
}

TEST(PowerUpCatalogue, FaultsAreReportedByLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"# only a comment\nitem 1 10 counter\nitem 2 20 coins lower 1\n", ""},
        {"item 1 10\n", "line 1: an item needs an id, a price and an icon"},
        {"item 0 10 x\n", "line 1: id out of range"},
        {"item 29 10 x\n", "line 1: id out of range"},
        {"item 3 -1 x\n", "line 1: negative price"},
        {"item 3 1 x\nitem 3 2 y\n", "line 2: id given twice"},
        {"\nthing 3 1 x\n", "line 2: unknown word thing"},
        {"item 3 1 x shiny\n", "line 1: unknown word shiny"},
        {"item 3 1 x lower 5\n", "item 3: no lower tier 5"},
        {"item 3 1 x lower 4\nitem 4 1 x lower 3\n", "item 3: its tiers loop"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto items = PowerUpsManager::Parse(c.text, error);
        EXPECT_EQ(items.has_value(), c.error.empty()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace ks::test
