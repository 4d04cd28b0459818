// What nrbf-dump prints: a stream as its object tree, or a stream decoded as a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../records/sample_records.h"
#include "nrbf_json.h"
#include "record_json.h"
#include "serial/nrbf_reader.h"
#include "serial/nrbf_writer.h"
#include "serial/record_codec.h"

namespace ks::serial {
namespace {

using namespace ks::testing;

// Checks both ways of printing a stream as JSON: RecordToJson, which decodes it as a named record
// class, and DocumentToJson, which prints the objects as read. The record tests encode sample
// records and look at values, field order and the messages for refused requests. The tree tests
// look at how ids and references stand in for objects met more than once.
TEST(Dump, RecordPrintsEveryFieldUnderItsName) {
    nlohmann::ordered_json j;
    std::string error;
    ASSERT_TRUE(RecordToJson("Profile", Encode(SampleProfile()), j, &error)) << error;
    EXPECT_EQ(j["$class"], "Profile");
    EXPECT_EQ(j["profileName"], "Zo\xC3\xAB \xE4\xBD\xA0\xE5\xA5\xBD");
    // The largest signed 32-bit value, which has to print without wrapping or rounding.
    EXPECT_EQ(j["cash"], 2147483647);
    EXPECT_EQ(j["currStandardScreen"], static_cast<int>(ProfileScreen::CASTLE_SCREEN));
    EXPECT_EQ(j["mahjongLevelsPlayed"].size(), 100u);
    EXPECT_EQ(j["mahjongLevelsPlayed"][99], true);
    EXPECT_EQ(j["standardLevel"]["cards"][3]["$class"], "LevelKeyCard");
    EXPECT_EQ(j["standardLevel"]["cards"][1]["seals"], nlohmann::ordered_json({1, 0, 6, 3}));
    // Indexing a missing key of an ordered_json adds it at the end as null, so this line alone
    // would accept a lost field; the check of the last key below would then see it.
    EXPECT_TRUE(j["collectorsLevel"].is_null());
    EXPECT_EQ(j["timePlayedSec"], 59.5);
    // Every field is there, in saved order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    // The count includes "$class", which leaves 70 saved fields and puts the first of them at
    // index 1.
    ASSERT_EQ(keys.size(), 71u);
    EXPECT_EQ(keys[1], "profileName");
    EXPECT_EQ(keys.back(), "isNotAllCastlePopUpToBeShowedCE");
}

TEST(Dump, RecordRefusals) {
    nlohmann::ordered_json j;
    std::string error;
    EXPECT_FALSE(RecordToJson("Nope", Encode(SampleSettings()), j, &error));
    EXPECT_EQ(error, "unknown record class Nope");
    // The name is known this time but the stream holds another class, and the message has to name
    // both. The same error string is used again, so the earlier text must be replaced.
    EXPECT_FALSE(RecordToJson("Level", Encode(SampleSettings()), j, &error));
    EXPECT_NE(error.find("the root is a SettingsSave, not a Level"), std::string::npos) << error;
}

TEST(Dump, EveryRecordClassCanBeAskedFor) {
    const auto names = RecordNames();
    EXPECT_EQ(names.size(), 24u);
    for (const char* name :
         {"Profile", "Level", "LevelRes", "SettingsSave", "MapLevelsDataContainer",
          "CastlePriceContainer", "BonusHighscoreContainer", "MahjongLevel",
          "MahjongHighscoreContainer"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

// The tree shows a shared object in full once and by reference after.
TEST(Dump, StreamTreeShowsSharedObjectsOnce) {
    Document doc;
    ReadError error;
    ReadOptions options;
    options.logRecords = true;
    ASSERT_TRUE(ReadNrbf(Encode(SampleLevel()), doc, &error, options)) << error.ToString();
    // Dumping and parsing again gives plain JSON with sorted keys, so the comparisons below do not
    // depend on the order of printing.
    const auto j = nlohmann::json::parse(DocumentToJson(doc, "level").dump());
    EXPECT_EQ(j["root"]["$class"], "Level");
    EXPECT_EQ(j["libraries"]["2"], std::string(kRecordLibrary));
    const auto& cards = j["root"]["$members"]["cards"]["$members"]["_items"]["$items"];
    const auto& emeralds = j["root"]["$members"]["allEmeralds"]["$members"]["_items"]["$items"];
    ASSERT_EQ(cards[7]["$class"], "LevelRes");
    // The first emerald is the very object held in cards[7], printed in full there, so only its id
    // may appear here.
    EXPECT_EQ(emeralds[0], nlohmann::json({{"$ref", cards[7]["$id"]}}));
    // An enumeration is a class with the single member value__, so the number sits one level
    // deeper than in the record form.
    EXPECT_EQ(cards[0]["$members"]["coverType"]["$members"]["value__"], 1);
    EXPECT_EQ(j["trailing_bytes_after_MessageEnd"], 0);
}

// A value record that refers to itself still prints once, then by reference.
TEST(Dump, SelfReferenceStaysFinite) {
    NrbfWriter w;
    w.Header(1);
    // The root array has one slot, filled by the nested record -2, whose only member points back
    // to -2. Following references without remembering what was printed would never end.
    w.ArraySingleObject(1, 1);
    ClassShape shape;
    shape.name = "A";
    shape.system = true;
    shape.memberNames = {"m"};
    shape.memberTypes = {MemberType{}};
    w.ClassRecord(-2, shape, 0);
    w.Reference(-2);
    w.MessageEnd();
    Document doc;
    ReadError error;
    ASSERT_TRUE(ReadNrbf(w.bytes(), doc, &error)) << error.ToString();
    const auto j = nlohmann::json::parse(DocumentToJson(doc, "self").dump());
    EXPECT_EQ(j["root"]["$items"][0]["$members"]["m"], nlohmann::json({{"$ref", -2}}));
}

}  // namespace
}  // namespace ks::serial
