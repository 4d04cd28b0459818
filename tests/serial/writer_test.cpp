// The writer's wire layout, byte for byte, and that the reader reads back what it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/nrbf_reader.h"
#include "serial/nrbf_writer.h"

namespace ks::serial {
namespace {

using B = std::vector<std::uint8_t>;

// Pins the bytes NrbfWriter produces, from single values and null runs up to a whole class record,
// and then passes a complete stream to ReadNrbf. The byte tests use a new writer for each result,
// since bytes() holds everything written so far. The last test needs its calls in stream order,
// because the writer is told piece by piece which values fill the members and slots just
// announced.
TEST(Writer, StringLengthIsASevenBitVarint) {
    struct Case {
        std::size_t length;
        B prefix;
    };
    // Seven bits go in each byte, lowest first, with the top bit set when more follow. 576 is 4 *
    // 128 + 64, so it becomes 0x40 with the top bit, 0xC0, and then 0x04. The other lengths sit
    // where a byte is added.
    const std::vector<Case> cases = {{0, {0x00}},
                                     {127, {0x7F}},
                                     {128, {0x80, 0x01}},
                                     {576, {0xC0, 0x04}},
                                     {16384, {0x80, 0x80, 0x01}}};
    for (const auto& c : cases) {
        NrbfWriter w;
        w.String(std::string(c.length, 'x'));
        const B& out = w.bytes();
        // Has to stop the test on failure, as the prefix is cut from the output below and a short
        // output would be read past its end.
        ASSERT_EQ(out.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(B(out.begin(), out.begin() + static_cast<long>(c.prefix.size())), c.prefix)
            << c.length;
    }
}

TEST(Writer, NullRunsUseTheShortestRecord) {
    struct Case {
        std::uint32_t n;
        B bytes;
    };
    // No nulls write nothing, one has a record of its own, and up to 255 fit a one-byte count.
    // From 256 the count takes four bytes, low byte first.
    const std::vector<Case> cases = {{0, {}},
                                     {1, {0x0A}},
                                     {2, {0x0D, 0x02}},
                                     {255, {0x0D, 0xFF}},
                                     {256, {0x0E, 0x00, 0x01, 0x00, 0x00}}};
    for (const auto& c : cases) {
        NrbfWriter w;
        w.Nulls(c.n);
        EXPECT_EQ(w.bytes(), c.bytes) << c.n;
    }
}

TEST(Writer, PrimitivesAreLittleEndian) {
    NrbfWriter w;
    w.I32(-2);
    w.F32(10.0f);
    w.Bool(true);
    // 10.0f has the bit pattern 0x41200000, so its bytes appear as 00 00 20 41; the Bool takes one
    // byte.
    EXPECT_EQ(w.bytes(), (B{0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x20, 0x41, 0x01}));
}

// Member type bytes all come first, then the extra information of those that need it,
// then the library id.
TEST(Writer, ClassRecordGroupsTypeBytesBeforeTheirInfo) {
    ClassShape shape;
    shape.name = "C";
    shape.memberNames = {"i", "s", "e", "a"};
    MemberType i{BinaryType::PRIMITIVE, PrimitiveType::INT32, "", 0};
    MemberType s{BinaryType::STRING, PrimitiveType::NONE, "", 0};
    MemberType e{BinaryType::CLASS, PrimitiveType::NONE, "E", 0};
    MemberType a{BinaryType::PRIMITIVE_ARRAY, PrimitiveType::BOOLEAN, "", 0};
    shape.memberTypes = {i, s, e, a};
    NrbfWriter w;
    w.ClassRecord(1, shape, 2);
    const B expected = {
        0x05, 1,   0,   0, 0,   1, 'C', 4,    0,    0,    0,    1,
        'i',  1,   's', 1, 'e', 1, 'a', 0x00, 0x01, 0x04, 0x07,  // the four type bytes
        0x08,                                                    // Int32 for i
        1,    'E', 2,   0, 0,   0,                               // class E of library 2
        0x01,                                                    // Boolean for a
        2,    0,   0,   0};                                      // the class's own library
    EXPECT_EQ(w.bytes(), expected);

    // A system class has no library of its own.
    shape.system = true;
    NrbfWriter sys;
    // The library argument is still 2 but goes unused for the class itself. Only the last four
    // bytes vanish; the library id inside member e's type information stays.
    sys.ClassRecord(1, shape, 2);
    EXPECT_EQ(sys.bytes().front(), 0x04);
    EXPECT_EQ(sys.bytes().size(), expected.size() - 4);
}

TEST(Writer, WhatItWritesReadsBack) {
    NrbfWriter w;
    w.Header(1);
    w.Library(2, "L");
    ClassShape shape;
    shape.name = "C";
    shape.memberNames = {"n", "items"};
    shape.memberTypes = {{BinaryType::PRIMITIVE, PrimitiveType::INT32, "", 0},
                         {BinaryType::CLASS, PrimitiveType::NONE, "C[]", 0}};
    // The two calls that follow supply the members n and items, in the order of the shape.
    w.ClassRecord(1, shape, 2);
    w.I32(42);
    w.Reference(3);
    w.ClassArray(3, 300, "C", 2);
    // One reference and 299 nulls fill exactly the 300 slots; any other sum would leave the array
    // short or overrun it.
    w.Reference(4);
    w.Nulls(299);
    // Takes its shape from object 1, so no names or types are written again, only the values 7 and
    // a reference to 5.
    w.ClassWithId(4, 1);
    w.I32(7);
    w.Reference(5);
    w.ArraySingleObject(5, 3);
    w.MemberPrimitiveTyped(PrimitiveType::SINGLE);
    w.F32(2.5f);
    // The string is written inside the array as its second item, and the next reference points to
    // the same object, so id 6 is used twice but defined once.
    w.ObjectString(6, "six");
    w.Reference(6);
    w.MessageEnd();

    Document doc;
    ReadError error;
    ASSERT_TRUE(ReadNrbf(w.bytes(), doc, &error)) << error.ToString();
    EXPECT_EQ(doc.LibraryName(2), "L");
    EXPECT_EQ(doc.ValuesOf(*doc.Root())[0].i, 42);
    const Object* array = doc.Find(3);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(doc.ArrayOf(*array).total, 300u);
    // The run of nulls stays one value with a count, so 300 slots give two values; an index into
    // them is not a slot number.
    ASSERT_EQ(doc.ValuesOf(*array).size(), 2u);
    EXPECT_EQ(doc.ValuesOf(*array)[1].count, 299u);
    const Object* second = doc.Find(4);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(doc.ClassOf(*second).name, "C");
    EXPECT_EQ(doc.ValuesOf(*second)[0].i, 7);
    const Object* objects = doc.Find(5);
    ASSERT_NE(objects, nullptr);
    const auto items = doc.ValuesOf(*objects);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].primitive, PrimitiveType::SINGLE);
    EXPECT_EQ(items[0].f, 2.5f);
    // A string item holds only an id, and the text is found through the document.
    EXPECT_EQ(doc.TextOf(*doc.Find(items[1].id)), "six");
    EXPECT_EQ(items[2].id, 6);
}

}  // namespace
}  // namespace ks::serial
