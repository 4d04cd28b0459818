// The price table builder: pictures in, a table of ids, prices and layers out, in order.
#include "castle_price_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

// Turns castles into a price table and checks that ids, prices and layers arrive in the order of
// the parts. The castles here have no images, because the table takes only numbers from them. The
// builder holds their addresses, so they must live until Build or Write is done. Write stores the
// table under a name that depends on isCE, and the last test decodes that file and compares it
// with a fresh Build.
Castle Picture(int id, std::initializer_list<std::pair<int, int>> partsPriceLayer) {
    Castle c;
    c.castleId = id;
    int n = 0;
    for (const auto& [price, layer] : partsPriceLayer) {
        CastleObject o;
        // Ids count from 1, so the first pair {4, 1} becomes part 1 with the name l1_part1.
        o.objectId = ++n;
        o.name = "l" + std::to_string(layer) + "_part" + std::to_string(n);
        o.price = price;
        o.phase = layer;
        c.objects.push_back(std::move(o));
    }
    c.Init();
    return c;
}

TEST(CastlePriceBuilder, CopiesEveryPartInPictureOrder) {
    // The last part is the cheapest and back in layer 1, so sorting by price or by layer would
    // move it from third place.
    const Castle a = Picture(6, {{4, 1}, {7, 2}, {1, 1}});
    const Castle b = Picture(7, {{9, 3}});
    CastlePriceBuilder builder;
    builder.isCE = true;
    builder.castles = {&a, &b};
    const CastlePriceContainer table = builder.Build();
    ASSERT_EQ(table.castles.size(), 2u);
    EXPECT_EQ(table.castles[0]->castleId, 6);
    ASSERT_EQ(table.castles[0]->castleObjects.size(), 3u);
    const CastleObjectPrice& third = *table.castles[0]->castleObjects[2];
    EXPECT_EQ(third.objectId, 3);
    EXPECT_EQ(third.castleId, 6);
    EXPECT_EQ(third.price, 1);
    EXPECT_EQ(third.layer, 1);
    EXPECT_EQ(table.castles[1]->castleObjects[0]->layer, 3);
    EXPECT_EQ(builder.FileName(), "CastlePrices_Collectors.bytes");
    // The name is worked out at each call, so the same builder can switch campaigns.
    builder.isCE = false;
    EXPECT_EQ(builder.FileName(), "CastlePrices_Standard.bytes");
}

TEST(CastlePriceBuilder, AnEmptyCampaignStillWritesLists) {
    const Castle empty = Picture(1, {});
    CastlePriceBuilder builder;
    builder.castles = {&empty};
    const CastlePriceContainer table = builder.Build();
    EXPECT_FALSE(table.castles.isNull());
    // A null list differs from an empty one: a castle without parts must still carry a list.
    EXPECT_FALSE(table.castles[0]->castleObjects.isNull());
}

TEST(CastlePriceBuilder, WritesATableThatReadsBack) {
    const Castle a = Picture(1, {{2, 1}, {3, 2}});
    CastlePriceBuilder builder;
    builder.castles = {&a};
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "castles_test_data" / "builder";
    // Clears leftovers of an earlier run, so the file read below comes from this Write.
    std::filesystem::remove_all(dir);
    std::vector<std::string> log;
    const LogSink old = SetLogSink([&](std::string_view l) { log.emplace_back(l); });
    ASSERT_TRUE(builder.Write(dir));
    SetLogSink(old);
    EXPECT_EQ(log, std::vector<std::string>{"Build"});
    std::ifstream in(dir / "CastlePrices_Standard.bytes", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const serial::Bytes bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    CastlePriceContainer read;
    std::string error;
    ASSERT_TRUE(serial::Decode(bytes, read, &error)) << error;
    // The decoded table has entries of its own, so the comparison must go by content and not by
    // address.
    EXPECT_TRUE(serial::DeepEqual(read, builder.Build()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ks
