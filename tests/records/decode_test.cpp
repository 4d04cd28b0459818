// Reading records from streams we did not write: members by name, absent members left
// empty, strangers skipped, and clean errors for streams that are not the record asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_records.h"
#include "serial/nrbf_writer.h"
#include "serial/record_binding.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

using namespace ks::testing;
using serial::BinaryType;
using serial::ClassShape;
using serial::MemberType;
using serial::NrbfWriter;
using serial::PrimitiveType;

// Member types for the hand-made shapes. The type written in the stream decides how many bytes a
// value takes: two for INT16, four for INT32, eight for INT64.
const MemberType kInt{BinaryType::PRIMITIVE, PrimitiveType::INT32, "", 0};
const MemberType kShort{BinaryType::PRIMITIVE, PrimitiveType::INT16, "", 0};
const MemberType kLong{BinaryType::PRIMITIVE, PrimitiveType::INT64, "", 0};
const MemberType kString{BinaryType::STRING, PrimitiveType::NONE, "", 0};

// Names and types run in parallel: types[i] belongs to names[i], and the values after the record
// must follow in that same order.
ClassShape Shape(std::string name, std::vector<std::string> names, std::vector<MemberType> types) {
    ClassShape s;
    s.name = std::move(name);
    s.memberNames = std::move(names);
    s.memberTypes = std::move(types);
    return s;
}

// A stream whose root (id 1) is written by `body` after the header and the library (id 2).
template <class Body>
serial::Bytes Stream(Body body) {
    NrbfWriter w;
    w.Header(1);
    // The library is not the one our own records name, so the streams that decode show that its
    // name does not matter.
    w.Library(2, "Some.Other.Assembly, Version=3.0.0.0, Culture=neutral, PublicKeyToken=null");
    body(w);
    w.MessageEnd();
    return w.Take();
}

TEST(Decode, MembersAreMatchedByNameAndAbsentOnesStayEmpty) {
    // An older profile: fewer members, another order, one we no longer have.
    const auto bytes = Stream([](NrbfWriter& w) {
        // Id 1 is the root announced in the header and the closing 2 is the library, so further
        // objects in these streams start at id 3.
        w.ClassRecord(
            1, Shape("Profile", {"cash", "retiredField", "profileName"}, {kInt, kInt, kString}), 2);
        // The values follow the order of the names: 77 for cash, then 5 for retiredField. The
        // reader has to take in the unknown 5 as well, or it would look for the string in the
        // wrong place.
        w.I32(77);
        w.I32(5);
        w.ObjectString(3, "Old");
    });
    Profile p;
    std::string error;
    ASSERT_TRUE(serial::Decode(bytes, p, &error)) << error;
    EXPECT_EQ(p.cash, 77);
    EXPECT_EQ(p.profileName, std::optional<std::string>("Old"));
    // Absent members are empty, not new-record values: the repair step decides.
    EXPECT_TRUE(p.tipsShowed.isNull());
    EXPECT_TRUE(p.standardFlowLevels.isNull());
    EXPECT_TRUE(p.mahjongLevelsPlayed.isNull());
    // An absent integer reads as 0 and an absent object as null.
    EXPECT_EQ(p.currReverseSet, 0);
    EXPECT_EQ(p.lastStandardLevel, 0);
    EXPECT_EQ(p.standardLevel, nullptr);
}

TEST(Decode, ToleratedVariations) {
    // A namespaced class name, narrower integers, and inherited fields named "Base+field".
    const auto bytes = Stream([](NrbfWriter& w) {
        w.ClassRecord(
            1,
            Shape("Keepstone.Records.LevelRes", {"type", "resId", "LevelCard+color", "coverType"},
                  {kShort, kLong, kInt, kInt}),
            2);
        // Narrow and wide integers are appended as raw bytes, lowest byte first: 0x39, 0x30 is
        // 0x3039, which is 12345.
        w.bytes().insert(w.bytes().end(), {1, 0});                          // Int16 1
        w.bytes().insert(w.bytes().end(), {0x39, 0x30, 0, 0, 0, 0, 0, 0});  // Int64 12345
        // Belongs to LevelCard+color and must arrive in color: the part up to the plus sign names
        // the base class and is not part of the member's name.
        w.I32(3);
        w.I32(2);  // an enumeration written as its plain value
    });
    LevelRes r;
    std::string error;
    ASSERT_TRUE(serial::Decode(bytes, r, &error)) << error;
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.resId, 12345);
    EXPECT_EQ(r.color, 3);
    // The stream held the plain number 2, which is this enumerator's value.
    EXPECT_EQ(r.coverType, CardCoverType::BUSH);
}

// Streams written without member types read with the types our classes declare.
TEST(Decode, ClassesWithoutMemberTypes) {
    NrbfWriter w;
    w.Header(1);
    w.Library(2, serial::kRecordLibrary);
    // Written by hand, field by field: object id, class name, member count, the names, then the
    // library id. No types come between the names and the values.
    w.U8(3);  // ClassWithMembers
    w.I32(1);
    w.String("SettingsSave");
    w.I32(2);
    w.String("musicVolume");
    w.String("langPrefix");
    // The library id, matching the one declared above; the count of two members was written before
    // the names.
    w.I32(2);
    // Four bare bytes that nothing in the stream marks as a float; only the declaration of
    // SettingsSave tells. 0.125 is exact in binary, so it can be compared without a tolerance.
    w.F32(0.125f);
    w.ObjectString(3, "fr");
    w.MessageEnd();
    SettingsSave s;
    std::string error;
    ASSERT_TRUE(serial::Decode(w.bytes(), s, &error)) << error;
    EXPECT_EQ(s.musicVolume, 0.125f);
    EXPECT_EQ(s.langPrefix, std::optional<std::string>("fr"));
}

// One stream that must be refused, with a part of the expected message. The test also picks the
// record type to decode into from these texts, so changing their wording can change what is
// tested.
struct Refusal {
    const char* what;
    serial::Bytes bytes;
    const char* fault;
};

// Each entry is meant to fail for one reason only, so the rest of its stream is kept well formed.
std::vector<Refusal> Refusals() {
    std::vector<Refusal> v;
    v.push_back({"another record", serial::Encode(SampleSettings()),
                 "the root is a SettingsSave, not a Profile"});
    // The text says Profile, but it is the content of a string and not the class of a record.
    v.push_back({"a string root", Stream([](NrbfWriter& w) { w.ObjectString(1, "Profile"); }),
                 "the root is not a Profile record"});
    v.push_back({"a string where an int belongs", Stream([](NrbfWriter& w) {
                     w.ClassRecord(1, Shape("Profile", {"cash"}, {kString}), 2);
                     w.ObjectString(3, "lots");
                 }),
                 "member 'cash' of Profile: expected an integer, found an object"});
    v.push_back({"an int out of range", Stream([](NrbfWriter& w) {
                     w.ClassRecord(1, Shape("Profile", {"cash"}, {kLong}), 2);
                     // The low half comes first: 0 + 1 * 4294967296, one more than 32 bits can
                     // hold.
                     w.I32(0);
                     w.I32(1);
                 }),
                 "member 'cash' of Profile: 4294967296 is out of range"});
    v.push_back({"an int where a list belongs", Stream([](NrbfWriter& w) {
                     w.ClassRecord(1, Shape("Profile", {"awards"}, {kInt}), 2);
                     w.I32(1);
                 }),
                 "member 'awards' of Profile: expected a list or array"});
    v.push_back({"a card class we do not know", Stream([](NrbfWriter& w) {
                     w.ClassRecord(1,
                                   Shape("Level", {"cards"},
                                         {{BinaryType::OBJECT, PrimitiveType::NONE, "", 0}}),
                                   2);
                     // The member holds only a reference. Object 3 is the array, and its single
                     // element refers on to object 4, whose class is the one refused.
                     w.Reference(3);
                     w.ClassArray(3, 1, "LevelCard", 2);
                     w.Reference(4);
                     w.ClassRecord(4, Shape("LevelPortalCard", {}, {}), 2);
                 }),
                 "a LevelPortalCard cannot stand for a LevelCard"});
    v.push_back({"a cycle back to the root", Stream([](NrbfWriter& w) {
                     w.ClassRecord(1,
                                   Shape("Level", {"cards"},
                                         {{BinaryType::OBJECT, PrimitiveType::NONE, "", 0}}),
                                   2);
                     w.Reference(3);
                     w.ClassArray(3, 1, "LevelCard", 2);
                     // The array's only element is the root itself, so following it without a
                     // check would go round without end.
                     w.Reference(1);
                 }),
                 "member 'cards' of Level: object 1 contains itself"});
    v.push_back({"a list longer than its array", Stream([](NrbfWriter& w) {
                     w.ClassRecord(1,
                                   Shape("Profile", {"awards"},
                                         {{BinaryType::OBJECT, PrimitiveType::NONE, "", 0}}),
                                   2);
                     w.Reference(3);
                     ClassShape list =
                         Shape("System.Collections.Generic.List`1", {"_items", "_size", "_version"},
                               {{BinaryType::OBJECT, PrimitiveType::NONE, "", 0}, kInt, kInt});
                     // Marks a class of the runtime itself, which belongs to no library; hence the
                     // 0 in the record below.
                     list.system = true;
                     w.ClassRecord(3, list, 0);
                     w.Reference(4);
                     // The first 9 is _size and the second _version. The array that follows has
                     // two elements, so the list claims seven it does not have.
                     w.I32(9);
                     w.I32(9);
                     w.ArraySinglePrimitive(4, 2, PrimitiveType::INT32);
                     w.I32(1);
                     w.I32(2);
                 }),
                 "a list of 9 items in an array of 2"});
    // Five bytes of nulls claim two billion list slots; building them is refused.
    v.push_back({"more slots than the stream can justify", Stream([](NrbfWriter& w) {
                     w.ClassRecord(1,
                                   Shape("MapLevelsDataContainer", {"levels"},
                                         {{BinaryType::OBJECT, PrimitiveType::NONE, "", 0}}),
                                   2);
                     w.Reference(3);
                     w.ClassArray(3, 0x7FFFFFFF, "MapLevelData", 2);
                     w.Nulls(0x7FFFFFFF);
                 }),
                 "more elements than a stream of"});
    // The first byte opens the header, whose root id needs four bytes; only two are left, so the
    // fault is at offset 1.
    v.push_back({"a bad stream", serial::Bytes{0, 1, 0}, "offset 1: truncated"});
    return v;
}

TEST(Decode, RefusesWhatIsNotTheRecordAskedFor) {
    for (const auto& r : Refusals()) {
        SCOPED_TRACE(r.what);
        // The targets are filled beforehand, so a decode that failed halfway would leave a visible
        // change.
        Profile profile = SampleProfile();
        Level level = SampleLevel();
        MapLevelsDataContainer map = SampleMap();
        std::string error;
        bool ok = true;
        // A fault that mentions Level is read into a Level, the slots case into the map container,
        // and the rest into a Profile.
        if (std::string(r.fault).find("Level") != std::string::npos) {
            ok = serial::Decode(r.bytes, level, &error);
            EXPECT_TRUE(serial::DeepEqual(level, SampleLevel())) << "untouched on failure";
        } else if (std::string(r.what).find("slots") != std::string::npos) {
            ok = serial::Decode(r.bytes, map, &error);
        } else {
            ok = serial::Decode(r.bytes, profile, &error);
            EXPECT_TRUE(serial::DeepEqual(profile, SampleProfile())) << "untouched on failure";
        }
        EXPECT_FALSE(ok);
        // Only a part is looked for, as the message goes on around it, for instance with the size
        // of the stream.
        EXPECT_NE(error.find(r.fault), std::string::npos) << error;
        // Searching backwards from position 0 finds the text only at the very start, so the
        // message must begin with the offset.
        EXPECT_EQ(error.rfind("offset ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace ks
