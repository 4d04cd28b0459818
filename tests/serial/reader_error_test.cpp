// Malformed streams: each is refused with the offset of the fault and a message naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/nrbf_reader.h"
#include "stream_bytes.h"

namespace ks::serial {
namespace {

using testing::StreamBytes;

// Holds one malformed stream with the offset and message its refusal must give. Cases builds the
// table with StreamBytes, and one test runs the rows through ReadNrbf with a fresh Document and
// ReadError. The other tests feed unusual but valid streams, such as nesting at the limit or a
// huge run of nulls, and check the resulting Document.
struct BadStream {
    const char* what;
    StreamBytes bytes;
    // Counted from the first byte of the stream. Depending on the fault it is the start of the
    // record, the field inside it, or the point where reading stopped.
    std::size_t offset;
    const char* fault;  // a part of the message
};

// A system class "A" with one member "m" of type Object, nesting the next record in it.
StreamBytes Nested(int levels) {
    StreamBytes s;
    s.header();
    // One level takes 14 bytes: type 1, id 4, name 2, member count 4, member name 2, member type
    // 1. The member's value is the next level's record, so the depth grows by one each time round.
    for (int k = 1; k <= levels; ++k) s.u8(4).i32(k).str("A").i32(1).str("m").u8(2);
    // A null fills the innermost member and the end record follows, so the depth is the only thing
    // that can be refused.
    s.u8(10).u8(11);
    return s;
}

// A header is 1 + 4 * 4 = 17 bytes, so the first record after it starts at offset 17. Changing the
// bytes ahead of a fault means counting its offset again.
std::vector<BadStream> Cases() {
    std::vector<BadStream> v;
    v.push_back({"empty input", StreamBytes(), 0, "truncated"});
    v.push_back(
        {"no header", StreamBytes().u8(6).i32(1).str("x").u8(11), 0, "not a serialization stream"});
    // The major version follows the type byte and two ids: 1 + 4 + 4 = 9.
    v.push_back({"unknown version", StreamBytes().u8(0).i32(1).i32(-1).i32(2).i32(0).u8(11), 9,
                 "unsupported format version 2.0"});
    v.push_back({"no end record", StreamBytes().header().u8(6).i32(1).str("x"), 24, "truncated"});
    v.push_back({"string length of six bytes",
                 StreamBytes().header().u8(6).i32(1).bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
                 22, "does not fit in 31 bits"});
    // Four full groups of seven bits and 0x0F on top make 2^32 - 1, so five bytes can still hold
    // too large a length.
    v.push_back({"string length over 2^31",
                 StreamBytes().header().u8(6).i32(1).bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), 22,
                 "does not fit in 31 bits"});
    v.push_back({"string longer than the stream",
                 StreamBytes().header().u8(6).i32(1).u8(10).bytes({'a', 'b'}), 23, "truncated"});
    // The string record ends at 24 and the end record at 25. The root may come anywhere in the
    // stream, so its absence is known only once the end record has been read.
    v.push_back({"root missing", StreamBytes().header(7).u8(6).i32(1).str("x").u8(11), 25,
                 "root object 7 is not in the stream"});
    v.push_back(
        {"unknown record type", StreamBytes().header().u8(19), 17, "unknown record type 19"});
    v.push_back({"id given twice",
                 StreamBytes().header().u8(6).i32(1).str("x").u8(6).i32(1).str("y").u8(11), 24,
                 "object id 1 given twice"});
    v.push_back({"metadata of nothing", StreamBytes().header().u8(1).i32(1).i32(5).u8(11), 17,
                 "ClassWithId refers to metadata of object 5"});
    v.push_back({"unknown library",
                 StreamBytes().header().u8(5).i32(1).str("A").i32(0).i32(2).u8(11), 28,
                 "unknown library id 2"});
    v.push_back({"library id twice",
                 StreamBytes().header().u8(12).i32(2).str("L").u8(12).i32(2).str("M").u8(11), 24,
                 "library id 2 given twice"});
    // Only the end record's byte is left after the array's own fields, so the claimed length can
    // be refused before any memory is taken for it.
    v.push_back({"primitive array bigger than the stream",
                 StreamBytes().header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).u8(11), 17,
                 "more than the 1 bytes left can hold"});
    v.push_back({"negative array length", StreamBytes().header().u8(15).i32(1).i32(-1).u8(8).u8(11),
                 22, "negative array length -1"});
    v.push_back({"member count bigger than the stream",
                 StreamBytes().header().u8(4).i32(1).str("A").i32(0x7FFFFFFF).u8(11), 24,
                 "member count 2147483647 is more than"});
    v.push_back({"invalid member type",
                 StreamBytes().header().u8(4).i32(1).str("A").i32(1).str("m").u8(9).u8(11), 30,
                 "invalid member type 9"});
    // The array record takes 9 bytes, so the run starts at 17 + 9 = 26; it is refused as a whole,
    // not cut to the two free slots.
    v.push_back({"nulls overrun an array",
                 StreamBytes().header().u8(16).i32(1).i32(2).bytes({13, 5}).u8(11), 26,
                 "a run of 5 nulls overruns an array of 2"});
    v.push_back({"zero nulls", StreamBytes().header().u8(16).i32(1).i32(2).bytes({13, 0}).u8(11),
                 26, "a run of zero nulls"});
    v.push_back({"reference to nothing",
                 StreamBytes().header().u8(16).i32(1).i32(1).u8(9).i32(7).u8(11), 26,
                 "reference to object 7"});
    v.push_back({"end record inside an array", StreamBytes().header().u8(16).i32(1).i32(1).u8(11),
                 26, "end-of-stream record where a value was expected"});
    v.push_back({"string as a typed primitive",
                 StreamBytes().header().u8(16).i32(1).i32(1).bytes({8, 18}).u8(11), 27,
                 "invalid primitive type 18"});
    v.push_back({"reference at the top level", StreamBytes().header().u8(9).i32(1).u8(11), 17,
                 "MemberReference cannot stand at the top level"});
    v.push_back({"remoting call", StreamBytes().header().u8(21).u8(11), 17,
                 "remoting message (MethodCall)"});
    v.push_back({"second header", StreamBytes().header().header(), 17, "a second stream header"});
    v.push_back(
        {"rank zero", StreamBytes().header().u8(7).i32(1).u8(2).i32(0).u8(11), 23, "array rank 0"});
    // Each length is valid alone, but their product passes the limit and would also overflow 32
    // bits.
    v.push_back({"array of 2^62 elements",
                 StreamBytes()
                     .header()
                     .u8(7)
                     .i32(1)
                     .u8(2)
                     .i32(2)
                     .i32(0x7FFFFFFF)
                     .i32(0x7FFFFFFF)
                     .u8(0)
                     .u8(8),
                 23, "more than 2^31 - 1 elements"});
    // 0xC3 opens a two-byte character and 0x41 cannot continue it. The record is at 26, its
    // primitive type at 27 and the character at 28.
    v.push_back({"char that is not UTF-8",
                 StreamBytes().header().u8(16).i32(1).i32(1).bytes({8, 3, 0xC3, 0x41}).u8(11), 28,
                 "not UTF-8"});
    // The run of two starts at 35 on the Object member a, where it is allowed, but its second null
    // falls on the Int32 member b. That shows only after the run is read, hence 37.
    v.push_back({"nulls cover a primitive member",
                 StreamBytes()
                     .header()
                     .u8(4)
                     .i32(1)
                     .str("A")
                     .i32(2)
                     .str("a")
                     .str("b")
                     .bytes({2, 0, 8})
                     .bytes({13, 2}),
                 37, "covers a primitive member"});
    // One level more than allowed: the last record starts after the header and 64 levels of 14
    // bytes, at 17 + 896 = 913.
    v.push_back({"nesting too deep", Nested(kMaxNesting + 1), 17 + 14 * kMaxNesting,
                 "nested deeper than 64"});
    return v;
}

TEST(ReaderErrors, EachFaultIsNamedWithItsOffset) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.what);
        Document doc;
        ReadError error;
        ASSERT_FALSE(ReadNrbf(c.bytes.b, doc, &error));
        EXPECT_EQ(error.offset, c.offset) << error.ToString();
        EXPECT_NE(error.fault.find(c.fault), std::string::npos) << error.ToString();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // text begins with the offset.
        EXPECT_EQ(error.ToString().rfind("offset " + std::to_string(c.offset) + ": ", 0), 0u);
    }
}

TEST(ReaderErrors, NestingUpToTheLimitIsFine) {
    Document doc;
    ReadError error;
    ASSERT_TRUE(ReadNrbf(Nested(kMaxNesting).b, doc, &error)) << error.ToString();
    // One object for each level; the closing null adds none. With the too-deep row in Cases this
    // fixes the limit from both sides.
    EXPECT_EQ(doc.objects.size(), static_cast<std::size_t>(kMaxNesting));
}

TEST(ReaderErrors, BytesAfterTheEndRecordAreIgnored) {
    StreamBytes s;
    s.header().u8(6).i32(1).str("kept").u8(11);
    // Taken before the stray bytes are added, so it marks the place just after the end record.
    const std::size_t end = s.size();
    s.bytes({0xDE, 0xAD, 0xBE, 0xEF, 0x05});
    Document doc;
    ReadError error;
    ASSERT_TRUE(ReadNrbf(s.b, doc, &error)) << error.ToString();
    EXPECT_EQ(doc.streamEnd, end);
    EXPECT_EQ(doc.TextOf(*doc.Root()), "kept");
}

// A long run of nulls costs five bytes on the wire and must not cost memory per slot.
TEST(ReaderErrors, HugeNullRunsStayCompressed) {
    StreamBytes s;
    // Unlike a primitive array, an array of objects cannot be checked against the bytes left,
    // since one run record may fill it.
    s.header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).u8(11);
    Document doc;
    ReadError error;
    ASSERT_TRUE(ReadNrbf(s.b, doc, &error)) << error.ToString();
    ASSERT_EQ(doc.ValuesOf(*doc.Root()).size(), 1u);
    EXPECT_EQ(doc.ValuesOf(*doc.Root())[0].count, 0x7FFFFFFFu);
}

// Records written without member types take them from an earlier typed record of the class.
TEST(ReaderErrors, UntypedClassReusesAnEarlierTypedRecord) {
    StreamBytes s;
    s.header().u8(12).i32(2).str("Lib");
    // The array names objects 3 and 4 before their records appear, so references can be resolved
    // only after later records are read.
    s.u8(16).i32(1).i32(2).u8(9).i32(3).u8(9).i32(4);
    s.u8(5)
        .i32(3)
        .str("P")
        .i32(2)
        .str("a")
        .str("b")
        .bytes({0, 1})
        .u8(8)
        .i32(2)
        .i32(7)
        .u8(6)
        .i32(5)
        .str("s");
    // No types are written here, so the reader must know from object 3 that a is an Int32.
    // Otherwise the first byte of the value 9 would be taken for a record type, that of a
    // reference.
    s.u8(3).i32(4).str("P").i32(2).str("a").str("b").i32(2).i32(9).u8(10);
    s.u8(11);
    Document doc;
    ReadError error;
    ASSERT_TRUE(ReadNrbf(s.b, doc, &error)) << error.ToString();
    const Object* second = doc.Find(4);
    ASSERT_NE(second, nullptr);
    // The borrowed types do not change the record kind, which stays as it was on the wire.
    EXPECT_EQ(second->record, RecordType::CLASS_WITH_MEMBERS);
    EXPECT_EQ(doc.ValuesOf(*second)[0].i, 9);
    EXPECT_EQ(doc.ValuesOf(*second)[1].kind, Value::Kind::NULL_VALUE);
}

}  // namespace
}  // namespace ks::serial
