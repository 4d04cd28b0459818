// The price table's questions: the layer being built, and whether anything can be bought.
#include "castles/castle_price_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "castles/castle_object_price_manager.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "profile/profile_manager.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

// Asks which layer of a castle is being built and whether the player can pay for a part of it. The
// price containers say what each part costs and where it belongs, while the profile says what is
// built and how many emeralds are left. The fixture fills one container for each campaign, and
// most tests change just the profile between questions. A second fixture adds a folder of packaged
// files, from which the manager loads both tables and picks one by the profile's flowType.
struct PartSpec {
    int price, layer;
};

// Ids are positions in the list counted from 1, so building part 5 of a castle means the fifth
// entry given here.
std::shared_ptr<CastlePriceCastle> MakeCastle(int castleId, const std::vector<PartSpec>& parts) {
    auto c = std::make_shared<CastlePriceCastle>();
    c->castleId = castleId;
    int id = 0;
    for (const PartSpec& p : parts) {
        auto part = std::make_shared<CastleObjectPrice>();
        part->objectId = ++id;
        part->castleId = castleId;
        part->price = p.price;
        part->layer = p.layer;
        c->castleObjects.push_back(part);
    }
    return c;
}

class PriceTableFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        // Standard castle 1: layers 1 and 2 (and one part of layer 3); castle 2: all in layer 1.
        table_.castles.push_back(MakeCastle(1, {{2, 1}, {3, 1}, {5, 2}, {9, 2}, {1, 3}}));
        table_.castles.push_back(MakeCastle(2, {{1, 1}, {1, 1}}));
        collectors_.castles.push_back(MakeCastle(6, {{4, 1}}));
        // Castles 6 and 7 stand at positions 0 and 1, so a collector's id is shifted by 6 where a
        // standard id is shifted by 1.
        collectors_.castles.push_back(MakeCastle(7, {{6, 1}, {2, 2}}));
        profile_.StartNewGame();
    }
    // The sink refers to this fixture's log_, so it must not stay in place once the test is over.
    void TearDown() override { SetLogSink(old_); }

    void Build(ProfileFlow flow, int castle, std::initializer_list<int> ids) {
        for (int id : ids) profile_.CastleObjectBuild(flow, castle, id);
    }
    // The player owns exactly n spendable emeralds.
    void Own(int n) {
        // Both lists are cleared, so a call sets the balance and does not add to it: Own(5) after
        // Own(4) leaves 5, even if some were spent.
        profile_.collectedEmeralds.clear();
        profile_.usedEmeralds.clear();
        for (int i = 0; i < n; ++i) profile_.AddEmerald(100 + i);
    }
    // Made anew for each question, so the answer reflects the profile as it is at that moment.
    CastlePriceTable Standard() const { return {table_, profile_}; }
    CastlePriceTable Collectors() const { return {collectors_, profile_}; }

    CastlePriceContainer table_, collectors_;
    Profile profile_;
    std::vector<std::string> log_;
    LogSink old_;
};

TEST_F(PriceTableFixture, MaximumPhase) {
    EXPECT_EQ(CastlePriceTable::FindMaximumPhase(*table_.castles[0]), 3);
    EXPECT_EQ(CastlePriceTable::FindMaximumPhase(*table_.castles[1]), 1);
    // A castle without parts has maximum 0, which is below the first real layer.
    EXPECT_EQ(CastlePriceTable::FindMaximumPhase(*MakeCastle(3, {})), 0);
}

TEST_F(PriceTableFixture, LayersAreBuiltInOrder) {
    const CastlePriceCastle& c = *table_.castles[0];
    EXPECT_EQ(Standard().FindCastlePhase(ProfileFlow::STANDARD, c), 1);
    Build(ProfileFlow::STANDARD, 1, {1});
    // Part 2 is also in layer 1 and still open, so one built part does not finish the layer.
    EXPECT_EQ(Standard().FindCastlePhase(ProfileFlow::STANDARD, c), 1);
    Build(ProfileFlow::STANDARD, 1, {2});
    EXPECT_TRUE(Standard().isCastlePhaseDone(ProfileFlow::STANDARD, c, 1));
    EXPECT_EQ(Standard().FindCastlePhase(ProfileFlow::STANDARD, c), 2);
    // Building the layer-3 part early does not skip layer 2.
    Build(ProfileFlow::STANDARD, 1, {5});
    EXPECT_EQ(Standard().FindCastlePhase(ProfileFlow::STANDARD, c), 2);
    Build(ProfileFlow::STANDARD, 1, {3, 4});
    // Everything built in a castle of several layers: layer 1, where nothing is left.
    EXPECT_EQ(Standard().FindCastlePhase(ProfileFlow::STANDARD, c), 1);
    // A layer without parts counts as done.
    EXPECT_TRUE(Standard().isCastlePhaseDone(ProfileFlow::STANDARD, c, 7));
    // No parts at all: layer 1.
    EXPECT_EQ(Standard().FindCastlePhase(ProfileFlow::STANDARD, *MakeCastle(4, {})), 1);
}

TEST_F(PriceTableFixture, CastleAllInLayerOneAndAllBuiltOffersNothing) {
    Own(50);
    Build(ProfileFlow::STANDARD, 2, {1, 2});
    // With a single layer the answer goes one past the highest, to 2. No part lies there, so even
    // 50 emeralds buy nothing.
    EXPECT_EQ(Standard().FindCastlePhase(ProfileFlow::STANDARD, *table_.castles[1]), 2);
    EXPECT_FALSE(Standard().isAnyCastlePartBuildable(ProfileFlow::STANDARD, 2));
}

TEST_F(PriceTableFixture, AffordabilityIsExactAtThePrice) {
    Build(ProfileFlow::STANDARD, 1, {1, 2});
    Build(ProfileFlow::STANDARD, 1, {4});  // the dear layer-2 part is built; the 5 is left
    // The open part costs 5: 4 is one short and 5 is just enough. Paying 1 of the 5 brings the
    // balance back to 4, and the answer is no again.
    Own(4);
    EXPECT_FALSE(Standard().isAnyCastlePartBuildable(ProfileFlow::STANDARD, 1));
    Own(5);
    EXPECT_TRUE(Standard().isAnyCastlePartBuildable(ProfileFlow::STANDARD, 1));
    // Spent emeralds do not count.
    profile_.PayWithEmeralds(1);
    EXPECT_FALSE(Standard().isAnyCastlePartBuildable(ProfileFlow::STANDARD, 1));
}

TEST_F(PriceTableFixture, LaterLayerIsNeverOfferedEarly) {
    // This leaves part 4 in layer 2 at 9 and part 5 in layer 3 at 1.
    Build(ProfileFlow::STANDARD, 1, {1, 2, 3});
    // Layer 2 still has its 9; the layer-3 part costs 1 but must wait.
    for (int owned : {1, 8}) {
        // One emerald would pay for the layer-3 part, and 8 is one short of the 9, so both must
        // give no.
        Own(owned);
        EXPECT_FALSE(Standard().isAnyCastlePartBuildable(ProfileFlow::STANDARD, 1)) << owned;
    }
    Own(9);
    EXPECT_TRUE(Standard().isAnyCastlePartBuildable(ProfileFlow::STANDARD, 1));
    // The line names the layer being built, 2, although the castle goes up to 3.
    EXPECT_EQ(log_.back(), "Highest phase: 2");
}

TEST_F(PriceTableFixture, CampaignsKeepTheirOwnBuiltParts) {
    Own(10);
    // Part 1 of castle 6 built in the standard lists means nothing to the collector's table.
    Build(ProfileFlow::STANDARD, 6, {1});
    EXPECT_TRUE(Collectors().isAnyCastlePartBuildable(ProfileFlow::COLLECTORS, 6));
    Build(ProfileFlow::COLLECTORS, 6, {1});
    // Castle 6 has only this one part, so once it is built nothing is left to buy, whatever the
    // balance.
    EXPECT_FALSE(Collectors().isAnyCastlePartBuildable(ProfileFlow::COLLECTORS, 6));
    // Castle 7 sits at position 1 of the collector's table.
    EXPECT_EQ(Collectors().CastleFor(ProfileFlow::COLLECTORS, 7)->castleId, 7);
    EXPECT_TRUE(Collectors().isAnyCastlePartBuildable(ProfileFlow::COLLECTORS, 7));
}

TEST_F(PriceTableFixture, CastleIdsOutsideTheTableOfferNothing) {
    // With 100 emeralds each part is affordable, so a no can only come from the castle id.
    Own(100);
    // A new profile's collector's castle is 0; a standard table has no castle 6.
    for (int id : {0, -3, 6})
        EXPECT_FALSE(Standard().isAnyCastlePartBuildable(ProfileFlow::STANDARD, id)) << id;
    // Less 6, these ids give positions -6, -1 and 3 in a list of two, so both ends have to be
    // checked.
    for (int id : {0, 5, 9})
        EXPECT_FALSE(Collectors().isAnyCastlePartBuildable(ProfileFlow::COLLECTORS, id)) << id;
}

TEST_F(PriceTableFixture, SumOfAllPrices) {
    // Castle 1 adds up to 2 + 3 + 5 + 9 + 1 = 20 and castle 2 to 2. The sum covers all castles,
    // built or not, and comes back as text.
    EXPECT_EQ(Standard().GetCastlesPrices(), "22");
    EXPECT_EQ(Collectors().GetCastlesPrices(), "12");
    const CastlePriceContainer empty;
    EXPECT_EQ(CastlePriceTable(empty, profile_).GetCastlesPrices(), "0");
}

// The manager reads both tables from packaged data and asks for the player's campaign.
class PriceManagerFixture : public PriceTableFixture {
  protected:
    void SetUp() override {
        PriceTableFixture::SetUp();
        // The folder carries the test's name, so tests of this fixture that run at the same time
        // do not remove each other's files.
        dir_ = std::filesystem::path(KS_BINARY_DIR) / "castles_test_data" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A table left by an earlier run would be found by the test that needs one to be missing.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        PriceTableFixture::TearDown();
    }
    // Takes the resource name without its ending and writes the bytes unchanged, so a test can
    // store a damaged table too.
    void Put(const std::string& name, const serial::Bytes& bytes) {
        std::ofstream out(dir_ / (name + ".bytes"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir_;
};

TEST_F(PriceManagerFixture, ReadsBothTablesAndFollowsTheFlow) {
    Put("CastlePrices_Standard", serial::Encode(table_));
    Put("CastlePrices_Collectors", serial::Encode(collectors_));
    CastleObjectPriceManager manager;
    ASSERT_TRUE(manager.Start(Resources(dir_)));
    ASSERT_EQ(manager.containerStandard.castles.size(), 2u);
    ASSERT_EQ(manager.containerCollectors.castles.size(), 2u);

    // Four emeralds pay for the 2 in castle 1 and exactly for the 4 in castle 6, but not for the 6
    // in castle 7, whose cheaper part waits in layer 2. The answer therefore shows which table and
    // castle were used.
    Own(4);
    profile_.currStandardCastle = 1;    // its cheapest part costs 2
    profile_.currCollectorsCastle = 7;  // its cheapest first-layer part costs 6
    profile_.flowType = ProfileFlow::STANDARD;
    EXPECT_TRUE(manager.canPlayerBuildAnything(profile_));
    profile_.flowType = ProfileFlow::COLLECTORS;
    EXPECT_FALSE(manager.canPlayerBuildAnything(profile_));
    profile_.currCollectorsCastle = 6;
    EXPECT_TRUE(manager.canPlayerBuildAnything(profile_));
    // Both campaigns would say yes at this point, so the no shows that a flow matching neither
    // gets no table at all.
    profile_.flowType = static_cast<ProfileFlow>(5);
    EXPECT_FALSE(manager.canPlayerBuildAnything(profile_));

    // Without arguments it asks about the current player, and without one it offers nothing.
    profile_.flowType = ProfileFlow::STANDARD;
    // The current player is shared by the whole program, so it is put back at the end; otherwise
    // later tests would hold a pointer to this fixture's profile.
    Profile* const before = ProfileManager::profile;
    ProfileManager::profile = nullptr;
    EXPECT_FALSE(manager.canPlayerBuildAnything());
    ProfileManager::profile = &profile_;
    EXPECT_TRUE(manager.canPlayerBuildAnything());
    ProfileManager::profile = before;
}

TEST_F(PriceManagerFixture, MissingOrDamagedTablesOfferNothing) {
    // One table is present but cannot be decoded and the other is absent, so both kinds of failure
    // are covered at once.
    Put("CastlePrices_Standard", serial::Bytes{1, 2, 3});
    CastleObjectPriceManager manager;
    EXPECT_FALSE(manager.Start(Resources(dir_)));
    EXPECT_TRUE(manager.containerStandard.castles.empty());
    EXPECT_TRUE(manager.containerCollectors.castles.empty());
    // Ample emeralds and a castle id of 1 rule out other reasons for the no below.
    Own(100);
    profile_.currStandardCastle = 1;
    EXPECT_FALSE(manager.canPlayerBuildAnything(profile_));
}

TEST(CastleObjectPriceManager, OneInstanceForTheRun) {
    // Held by pointer so that the test can destroy it while the second manager is still alive.
    auto first = std::make_unique<CastleObjectPriceManager>();
    CastleObjectPriceManager second;
    EXPECT_TRUE(first->Awake());
    // The manager that already holds the place gets yes again; only a different one is turned
    // away.
    EXPECT_TRUE(first->Awake());
    EXPECT_FALSE(second.Awake());
    EXPECT_EQ(CastleObjectPriceManager::instance, first.get());
    // Destroying the holder clears the shared pointer, which lets the second manager take the
    // place it was refused before.
    first.reset();
    EXPECT_EQ(CastleObjectPriceManager::instance, nullptr);
    EXPECT_TRUE(second.Awake());
}

}  // namespace
}  // namespace ks
