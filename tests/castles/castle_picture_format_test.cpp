// The packaged castle picture: what the converter writes the game reads back whole, and a
// damaged picture is refused without touching the castle it was read into.
#include "castles/castle_picture_format.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace ks {
namespace {

// Writes a small castle to text, reads it back and checks that its parts, images and masks
// survive. A table of damages then changes the parsed JSON of the same castle, one thing at a
// time, and each result must be refused with a message while the target castle stays as it was.
// The castle owns its masks and images in lists, and allElements points into those lists. That is
// why Init runs last here, once the lists are complete, and why moving a castle has a test of its
// own.
Castle SmallCastle() {
    Castle c;
    c.castleId = 7;
    CastleMask sky;
    sky.name = "sky";
    sky.line = 0;
    sky.width = 1920;
    sky.height = 1080;
    sky.x = 960;
    sky.y = 513;
    sky.svg = "<svg>sky</svg>";
    CastleMask cloud = sky;
    cloud.name = "cloud1";
    cloud.line = 4;
    cloud.anim = "drift";
    c.masks = {sky, cloud};
    CastleObject wall;
    wall.objectId = 1;
    wall.name = "l1_wall";
    wall.price = 3;
    wall.phase = 1;
    // The quotes must be escaped in the JSON and come back unchanged.
    wall.icon = "<svg>icon \"wall\" & co</svg>";
    CastleImage w;
    w.name = "l1_wall";
    w.objectId = 1;
    w.line = 1;
    // A fraction here and a negative y below would show up a reader that rounds or drops the sign.
    w.x = 100.5f;
    w.y = -20;
    w.z = -0.01f;
    w.width = 64;
    w.height = 32;
    w.svg = "<svg>wall</svg>";
    wall.images = {w};
    CastleObject gate;
    gate.objectId = 2;
    gate.name = "l2_gate";
    gate.price = 8;
    gate.phase = 2;
    // Both start as copies of the wall's image, so the name, objectId and line must be set anew;
    // place, size and svg stay the wall's.
    CastleImage a = w, b = w;
    a.name = "l2_gate_a";
    a.objectId = 2;
    a.line = 2;
    b.name = "l2_gate_b";
    b.objectId = 2;
    b.line = 3;
    gate.images = {a, b};
    c.objects = {wall, gate};
    c.Init();
    return c;
}

TEST(CastlePictureFormat, RoundTripKeepsEveryPartImageAndPlace) {
    const Castle original = SmallCastle();
    Castle read;
    std::string error;
    ASSERT_TRUE(ReadCastlePicture(WriteCastlePicture(original), read, &error)) << error;
    EXPECT_EQ(read.castleId, 7);
    EXPECT_EQ(read.highestPhase, 2);
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read.objects[0].icon, original.objects[0].icon);
    EXPECT_EQ(read.objects[1].price, 8);
    ASSERT_EQ(read.objects[1].images.size(), 2u);
    EXPECT_EQ(read.objects[1].images[1].name, "l2_gate_b");
    EXPECT_EQ(read.objects[1].images[1].objectId, 2);
    EXPECT_FLOAT_EQ(read.objects[0].images[0].x, 100.5f);
    EXPECT_FLOAT_EQ(read.objects[0].images[0].y, -20);
    EXPECT_FLOAT_EQ(read.objects[0].images[0].z, -0.01f);
    EXPECT_EQ(read.objects[0].images[0].svg, "<svg>wall</svg>");
    ASSERT_EQ(read.masks.size(), 2u);
    EXPECT_EQ(read.masks[1].anim, "drift");
    // Everything comes back in drawing order, the masks between the parts where they were.
    ASSERT_EQ(read.allElements.size(), 5u);
    const char* order[] = {"sky", "l1_wall", "l2_gate_a", "l2_gate_b", "cloud1"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(read.allElements[i]->name, order[i]);
    EXPECT_EQ(read.GetPhaseObjects(2).size(), 1u);
    // A layer above the highest gives an empty list, not an error.
    EXPECT_EQ(read.GetPhaseObjects(3).size(), 0u);
}

TEST(CastlePictureFormat, MovingACastleKeepsItsElementsValid) {
    Castle a = SmallCastle();
    Castle b = std::move(a);
    ASSERT_EQ(b.allElements.size(), 5u);
    // The address is compared, not just the name: the pointer must lead to an image that b owns.
    EXPECT_EQ(b.allElements[1], &b.objects[0].images[0]);
}

// Damage one thing in a good document, then read it.
struct Damage {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*apply)(nlohmann::json&);
};

class DamagedPicture : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPicture, IsRefusedAndLeavesTheCastleAlone) {
    nlohmann::json doc = nlohmann::json::parse(WriteCastlePicture(SmallCastle()));
    GetParam().apply(doc);
    Castle out;
    // 99 differs from the picture's own 7, so a reader that fills in the id before it finds the
    // damage would be caught.
    out.castleId = 99;
    std::string error;
    EXPECT_FALSE(ReadCastlePicture(doc.dump(), out, &error)) << GetParam().what;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.castleId, 99);
    EXPECT_TRUE(out.objects.empty());
}

// Part ids must follow position, so 5 is refused where 2 belongs. Element 2 is the first gate
// image, and 9 names no part. The price "3" is refused although it could be turned into a number.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPicture,
    ::testing::Values(
        Damage{"another format", [](nlohmann::json& d) { d["format"] = "level"; }},
        Damage{"a later version", [](nlohmann::json& d) { d["version"] = 2; }},
        Damage{"a part out of order", [](nlohmann::json& d) { d["objects"][1]["objectId"] = 5; }},
        Damage{"an image of no part", [](nlohmann::json& d) { d["elements"][2]["objectId"] = 9; }},
        Damage{"a price that is text", [](nlohmann::json& d) { d["objects"][0]["price"] = "3"; }},
        Damage{"no elements", [](nlohmann::json& d) { d.erase("elements"); }}));

// The three texts fail differently: JSON that is cut off, no text at all, and valid JSON with an
// array at the top.
TEST(CastlePictureFormat, TextThatIsNotJsonIsRefused) {
    Castle out;
    std::string error;
    EXPECT_FALSE(ReadCastlePicture("{\"format\": ", out, &error));
    EXPECT_FALSE(ReadCastlePicture("", out, &error));
    EXPECT_FALSE(ReadCastlePicture("[1, 2]", out, &error));
}

}  // namespace
}  // namespace ks
