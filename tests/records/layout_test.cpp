// Our streams are laid out the way the .NET serializer lays out the same object graphs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sample_records.h"
#include "serial/nrbf_reader.h"
#include "serial/record_binding.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

using namespace ks::testing;
using serial::Document;
using serial::Object;
using serial::RecordType;
using serial::Value;

Document Parse(const serial::Bytes& bytes) {
    Document doc;
    serial::ReadError error;
    serial::ReadOptions options;
    options.logRecords = true;
    EXPECT_TRUE(serial::ReadNrbf(bytes, doc, &error, options)) << error.ToString();
    return doc;
}

const Value& Member(const Document& doc, const Object& o, const std::string& name) {
    const auto& names = doc.ClassOf(o).memberNames;
    const auto it = std::find(names.begin(), names.end(), name);
    EXPECT_NE(it, names.end()) << name;
    return doc.ValuesOf(o)[static_cast<std::size_t>(it - names.begin())];
}

const Object& Deref(const Document& doc, const Value& v) {
    EXPECT_EQ(v.kind, Value::Kind::REFERENCE);
    const Object* o = doc.Find(v.id);
    EXPECT_NE(o, nullptr);
    return *o;
}

TEST(Layout, HeaderThenLibraryThenTheRootUnderId1) {
    const serial::Bytes bytes = serial::Encode(SampleProfile());
    const std::vector<std::uint8_t> header = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                              1, 0, 0, 0, 0, 0,    0,    0};
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 17), header);
    const Document doc = Parse(bytes);
    ASSERT_GE(doc.records.size(), 2u);
    EXPECT_EQ(doc.records[0].record, RecordType::BINARY_LIBRARY);
    EXPECT_EQ(doc.records[0].id, 2);
    EXPECT_EQ(doc.records[1].record, RecordType::CLASS_WITH_MEMBERS_AND_TYPES);
    EXPECT_EQ(doc.records[1].id, 1);
    EXPECT_EQ(doc.ClassOf(*doc.Root()).name, "Profile");
    EXPECT_EQ(doc.streamEnd, bytes.size());
    EXPECT_EQ(bytes.back(), 0x0B);
}

// Enumerations are value types: written in place under negative ids, their metadata once.
TEST(Layout, EnumerationsAreInlineValueRecords) {
    const Document doc = Parse(serial::Encode(SampleProfile()));
    const Object& root = *doc.Root();
    const Object& first = Deref(doc, Member(doc, root, "currStandardScreen"));
    const Object& second = Deref(doc, Member(doc, root, "currCollectorsScreen"));
    EXPECT_TRUE(first.inlineValue);
    EXPECT_LT(first.id, 0);
    EXPECT_EQ(first.record, RecordType::CLASS_WITH_MEMBERS_AND_TYPES);
    EXPECT_EQ(doc.ValuesOf(first)[0].i, static_cast<int>(ProfileScreen::CASTLE_SCREEN));
    EXPECT_EQ(second.record, RecordType::CLASS_WITH_ID);
    EXPECT_EQ(second.metadataId, first.id);
    EXPECT_EQ(doc.ValuesOf(second)[0].i, static_cast<int>(ProfileScreen::MAIN_GAME));
}

// Generic lists: a system class whose array is sized like the list's own backing store,
// and new empty lists sharing one empty array, as .NET lists do.
TEST(Layout, ListsCarryTheirBackingArray) {
    Profile p = SampleProfile();
    p.powerUps = {1, 2, 3, 4, 5};
    p.awards.clear();
    p.awaitingAwards.clear();
    const Document doc = Parse(serial::Encode(p));
    const Object& root = *doc.Root();
    const Object& list = Deref(doc, Member(doc, root, "powerUps"));
    EXPECT_TRUE(doc.ClassOf(list).system);
    EXPECT_EQ(doc.ClassOf(list).name.rfind("System.Collections.Generic.List`1[[System.Int32, ", 0),
              0u);
    const Object& items = Deref(doc, Member(doc, list, "_items"));
    EXPECT_EQ(items.record, RecordType::ARRAY_SINGLE_PRIMITIVE);
    EXPECT_EQ(doc.ArrayOf(items).total, 8u);
    EXPECT_EQ(Member(doc, list, "_size").i, 5);
    EXPECT_EQ(doc.ValuesOf(items)[4].i, 5);
    EXPECT_EQ(doc.ValuesOf(items)[7].i, 0);

    const Object& awards = Deref(doc, Member(doc, root, "awards"));
    const Object& awaiting = Deref(doc, Member(doc, root, "awaitingAwards"));
    EXPECT_EQ(awaiting.record, RecordType::CLASS_WITH_ID);  // same class as the first list
    EXPECT_EQ(Member(doc, awards, "_items").id, Member(doc, awaiting, "_items").id);
    EXPECT_EQ(doc.ArrayOf(Deref(doc, Member(doc, awards, "_items"))).total, 0u);

    // A list of records: a class array of references, its spare slots null.
    const Object& levels = Deref(doc, Member(doc, root, "standardFlowLevels"));
    const Object& refs = Deref(doc, Member(doc, levels, "_items"));
    EXPECT_EQ(refs.record, RecordType::BINARY_ARRAY);
    EXPECT_EQ(doc.ArrayOf(refs).element.className, "ProfileLevel");
    EXPECT_EQ(doc.ArrayOf(refs).total, 4u);
    ASSERT_EQ(doc.ValuesOf(refs).size(), 4u);
    EXPECT_EQ(doc.ValuesOf(refs)[3].kind, Value::Kind::NULL_VALUE);
}

// Each object is written once and referenced after; strings once per distinct text.
TEST(Layout, ObjectsAndStringsAreWrittenOnce) {
    BonusHighscoreContainer c;
    c.solitaires[0]->records = {Best("01:00", "Ann", 60), Best("01:00", "Ann", 60.5f)};
    c.solitaires[1] = c.solitaires[0];
    const Document doc = Parse(serial::Encode(c));
    int strings = 0;
    int references = 0;
    for (const auto& r : doc.records) {
        strings += r.record == RecordType::BINARY_OBJECT_STRING;
        references += r.record == RecordType::MEMBER_REFERENCE;
    }
    EXPECT_EQ(strings, 2);  // "01:00" and "Ann"
    const Object& array = Deref(doc, Member(doc, *doc.Root(), "solitaires"));
    EXPECT_EQ(doc.ValuesOf(array)[0].id, doc.ValuesOf(array)[1].id);
    int dataRecords = 0;
    for (const auto& o : doc.objects) {
        dataRecords += o.kind == Object::Kind::CLASS && doc.ClassOf(o).name == "BonusHighscoreData";
    }
    EXPECT_EQ(dataRecords, 17);  // 18 slots, one shared
    EXPECT_GT(references, 0);
}

// Breadth-first: objects queued by reference are written in the order they were met.
TEST(Layout, ReferencedObjectsFollowInTheOrderMet) {
    const Document doc = Parse(serial::Encode(SampleProfile()));
    std::int32_t last = 0;
    for (const auto& o : doc.objects) {
        if (o.inlineValue || o.kind == Object::Kind::STRING) continue;
        EXPECT_GT(o.id, last) << "object " << o.id << " at offset " << o.offset;
        last = o.id;
    }
}

// Runs of nulls inside arrays use the multiple-null records.
TEST(Layout, NullRunsInArrays) {
    Level l;
    l.cards = {PlainCard(0, 1, 0, 0)};
    for (int i = 0; i < 300; ++i) l.cards.push_back(nullptr);
    l.cards.push_back(PlainCard(0, 2, 0, 0));
    l.cards.push_back(nullptr);
    l.cards.push_back(nullptr);
    l.cards.push_back(PlainCard(0, 3, 0, 0));
    const Document doc = Parse(serial::Encode(l));
    const Object& list = Deref(doc, Member(doc, *doc.Root(), "cards"));
    const Object& items = Deref(doc, Member(doc, list, "_items"));
    const auto v = doc.ValuesOf(items);
    ASSERT_EQ(v.size(), 6u);  // card, 300 nulls, card, 2 nulls, card, spare slots
    EXPECT_EQ(v[1].kind, Value::Kind::NULL_RUN);
    EXPECT_EQ(v[1].count, 300u);
    EXPECT_EQ(v[3].count, 2u);
    EXPECT_EQ(v[5].count, 512u - 305u);
}

}  // namespace
}  // namespace ks
