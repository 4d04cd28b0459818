// The castle picture converter: naming rules, placement, part grouping and its faults.
#include "castle_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace ks {
namespace {

// Feeds the converter from memory: coordinate and price texts and a map of sprites go in, and the
// tests read back the filled castle, the list of problems and the log. A table of names first pins
// down the naming rules, since the grouping of images into parts rests on them. The fixture then
// gives its tests the same six sprites, one icon and an empty castle, so a test sets the two texts
// and calls Convert. Faulty texts run through the same fixture by way of a second table.
struct NameCase {
    const char* name;
    bool part;
    const char* partName;
    int phase;
};

class CastleNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CastleNames, ClassifyAndGroup) {
    const NameCase& c = GetParam();
    EXPECT_EQ(CastleConverter::isPartImage(c.name), c.part) << c.name;
    // Scenery has no part name and no layer, so its rows carry only an empty name and 0, which are
    // not compared.
    if (!c.part) return;
    EXPECT_EQ(CastleConverter::PartName(c.name), c.partName);
    EXPECT_EQ(CastleConverter::PhaseOf(CastleConverter::PartName(c.name)), c.phase);
}

// The last rows fix the edges: l19x and l10 are parts without an underscore, while l1x and l1 are
// scenery. A layer of 0 or a capital L makes no part either.
INSTANTIATE_TEST_SUITE_P(
    Table, CastleNames,
    ::testing::Values(
        NameCase{"l1_wall", true, "l1_wall", 1}, NameCase{"l2_gate_a", true, "l2_gate", 2},
        NameCase{"l2_gate_i", true, "l2_gate", 2},
        // Only "_a" .. "_i" number images; other endings are part of the name.
        NameCase{"l2_gate_j", true, "l2_gate_j", 2},
        NameCase{"l3_roof_west", true, "l3_roof_west", 3}, NameCase{"l9_top", true, "l9_top", 9},
        // "l10" .. "l19" are parts too, and the layer is the digit after the l.
        NameCase{"l12_tower", true, "l12_tower", 1}, NameCase{"l19x", true, "l19x", 1},
        NameCase{"l10", true, "l10", 1}, NameCase{"sky", false, "", 0},
        NameCase{"lake", false, "", 0}, NameCase{"lighthouse_rock", false, "", 0},
        NameCase{"l0_wall", false, "", 0}, NameCase{"l1x", false, "", 0},
        NameCase{"L1_wall", false, "", 0}, NameCase{"l1", false, "", 0}));

// Captures the log for the converter's own lines.
class ConverterFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        castle_.castleId = 3;
        conv_.currCastle = &castle_;
        // Each svg holds its own sprite's name, so a test can tell whether the right picture
        // reached the right image.
        for (const char* name : {"sky", "l1_wall", "l2_gate_a", "l2_gate_b", "l12_tower", "cloud1"})
            conv_.sprites[name] =
                CastleSpriteSource{40, 20, std::string("<svg>") + name + "</svg>"};
        // Icons are keyed by the part name, not by an image name such as l2_gate_a.
        conv_.icons["l2_gate"] = "<svg>gate icon</svg>";
    }
    // The sink writes into log_, so it has to be taken out before the fixture is destroyed.
    void TearDown() override { SetLogSink(old_); }

    bool Logged(const std::string& line) const {
        for (const std::string& l : log_)
            if (l == line) return true;
        return false;
    }

    Castle castle_;
    CastleConverter conv_;
    std::vector<std::string> log_;
    LogSink old_;
};

TEST_F(ConverterFixture, BuildsPartsInOrderWithPricesLayersAndPlaces) {
    // The dot separates x from y and is no decimal point: 340.810 means x 340 and y 810.
    conv_.coordsFile =
        "sky 960.540\nl1_wall 100.900\nl2_gate_a 300.800\nl2_gate_b 340.810\nl12_tower "
        "500.50\ncloud1 -20.30\n";
    // Prices go to parts in the order they first appear, not to images: the gate's two images
    // share the 5, and the tower gets the 7.
    conv_.pricesFile = "3\n5\n7\n";
    conv_.Convert();
    // The message is built only when the check fails, and then the list has a first entry to show.
    EXPECT_TRUE(conv_.problems().empty()) << conv_.problems().front();

    ASSERT_EQ(castle_.objects.size(), 3u);
    const CastleObject& wall = castle_.objects[0];
    EXPECT_EQ(wall.name, "l1_wall");
    EXPECT_EQ(wall.objectId, 1);
    EXPECT_EQ(wall.price, 3);
    EXPECT_EQ(wall.phase, 1);

    // Two images, one part, in layer 2, with the second price and its icon.
    const CastleObject& gate = castle_.objects[1];
    EXPECT_EQ(gate.name, "l2_gate");
    EXPECT_EQ(gate.objectId, 2);
    EXPECT_EQ(gate.price, 5);
    EXPECT_EQ(gate.phase, 2);
    EXPECT_EQ(gate.icon, "<svg>gate icon</svg>");
    ASSERT_EQ(gate.images.size(), 2u);
    EXPECT_EQ(gate.images[0].name, "l2_gate_a");
    EXPECT_EQ(gate.images[1].name, "l2_gate_b");
    EXPECT_EQ(gate.images[1].objectId, 2);
    EXPECT_EQ(gate.images[1].svg, "<svg>l2_gate_b</svg>");

    const CastleObject& tower = castle_.objects[2];
    // The tower is in layer 1 but still comes last, because parts keep the order of the file and
    // are not sorted by layer.
    EXPECT_EQ(tower.phase, 1);
    EXPECT_EQ(tower.price, 7);
    // This is the maximum over the parts, 2 from the gate, and not the layer of the last part.
    EXPECT_EQ(castle_.highestPhase, 2);

    // Placed at (x, 1053 - y); each later line nearer the viewer.
    const CastleImage& b = gate.images[1];
    EXPECT_FLOAT_EQ(b.x, 340);
    EXPECT_FLOAT_EQ(b.y, 1053 - 810);
    // Lines count from 0, so the fourth line of the text is 3, and z below is 3 times -0.01.
    EXPECT_EQ(b.line, 3);
    EXPECT_FLOAT_EQ(b.z, -0.03f);
    EXPECT_LT(b.z, gate.images[0].z);
    EXPECT_EQ(b.width, 40);
    EXPECT_EQ(b.height, 20);

    // The two names that are no parts, sky and cloud1, become masks, and of these only the cloud
    // gets an anim.
    ASSERT_EQ(castle_.masks.size(), 2u);
    EXPECT_EQ(castle_.masks[0].name, "sky");
    EXPECT_EQ(castle_.masks[0].anim, "");
    EXPECT_EQ(castle_.masks[1].anim, "drift");
    EXPECT_FLOAT_EQ(castle_.masks[1].x, -20);

    // Drawing order runs through parts and scenery alike.
    ASSERT_EQ(castle_.allElements.size(), 6u);
    for (size_t i = 0; i < castle_.allElements.size(); ++i)
        EXPECT_EQ(castle_.allElements[i]->line, static_cast<int>(i));
    EXPECT_EQ(castle_.allElements[5]->name, "cloud1");

    EXPECT_EQ(log_.front(), "lines: 6");
    EXPECT_TRUE(Logged("Crateing Castle Object: l2_gate"));
    EXPECT_TRUE(Logged("SPRITE FOUND"));
    EXPECT_TRUE(conv_.UnusedSprites().empty());
}

TEST_F(ConverterFixture, AcceptsWindowsLineEndingsAndNoFinalLineFeed) {
    conv_.coordsFile = "sky 960.540\r\nl1_wall 10.20";
    // The carriage return must not reach the numbers: the price is 4, and y is 1053 - 20 = 1033.
    conv_.pricesFile = "4\r\n";
    conv_.Convert();
    EXPECT_TRUE(conv_.problems().empty());
    ASSERT_EQ(castle_.objects.size(), 1u);
    EXPECT_EQ(castle_.objects[0].price, 4);
    EXPECT_FLOAT_EQ(castle_.objects[0].images[0].y, 1033);
    // Six sprites less the two that were placed leave four. Unused sprites are reported here and
    // do not count as problems.
    EXPECT_EQ(conv_.UnusedSprites().size(), 4u);
}

TEST_F(ConverterFixture, ReconvertingReplacesTheParts) {
    conv_.coordsFile = "l1_wall 1.2\n";
    conv_.pricesFile = "1\n";
    conv_.Convert();
    // The second call works on the same castle, so parts added to the old ones would show up as
    // two walls.
    conv_.Convert();
    EXPECT_EQ(castle_.objects.size(), 1u);
    EXPECT_EQ(castle_.CountImages(), 1);
}

struct FaultCase {
    const char* coords;
    const char* prices;
    const char* problem;  // a piece of the reported fault
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class ConverterFaults : public ConverterFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ConverterFaults, ReportsWhatTheBuildMustRefuse) {
    conv_.coordsFile = GetParam().coords;
    conv_.pricesFile = GetParam().prices;
    conv_.Convert();
    ASSERT_FALSE(conv_.problems().empty());
    // One bad line may cause more than one problem, so the expected text can be in any entry.
    bool found = false;
    for (const std::string& p : conv_.problems())
        found = found || p.find(GetParam().problem) != std::string::npos;
    EXPECT_TRUE(found) << conv_.problems().front();
}

// The two moat rows show that a missing image is a fault for parts and scenery alike. The last row
// has no prices because scenery makes no part.
INSTANTIATE_TEST_SUITE_P(
    Table, ConverterFaults,
    ::testing::Values(FaultCase{"l1_wall 1.2\nl2_gate_a 3.4\n", "1\n", "has no price"},
                      FaultCase{"l1_wall 1.2\n", "1\n2\n", "2 lines for 1 parts"},
                      FaultCase{"l1_wall 1.2\n", "one\n", "not a number"},
                      FaultCase{"l1_wall 12\n", "1\n", "expected \"name x.y\""},
                      FaultCase{"l1_wall\n", "1\n", "expected \"name x.y\""},
                      FaultCase{"l1_wall a.b\n", "1\n", "expected \"name x.y\""},
                      FaultCase{"l1_moat 1.2\n", "1\n", "no image named l1_moat"},
                      FaultCase{"moat 1.2\n", "", "no image named moat"}));

TEST_F(ConverterFixture, MissingImageIsLoggedAndItsPartKeepsItsPrice) {
    conv_.coordsFile = "l3_flag_a 5.5\n";
    conv_.pricesFile = "9\n";
    conv_.Convert();
    EXPECT_TRUE(Logged("NO SPRITE!"));
    EXPECT_TRUE(Logged("No NAME: l3_flag_a"));
    // The part is made even though its image was not found, so it uses up its own price line and
    // the prices of later parts would not shift.
    ASSERT_EQ(castle_.objects.size(), 1u);
    EXPECT_EQ(castle_.objects[0].price, 9);
    EXPECT_TRUE(castle_.objects[0].images.empty());
}

}  // namespace
}  // namespace ks
