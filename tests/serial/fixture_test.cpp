// The reader against streams written by the real .NET serializer, and the dumps an
// independent parser made of them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nrbf_json.h"
#include "serial/nrbf_reader.h"

namespace ks::serial {
namespace {

namespace fs = std::filesystem;

const fs::path kNrbf = fs::path(KS_SHARED_DIR) / "nrbf";
constexpr const char* kMethodCall = "msnrbf_spec_example_methodcall.bin";

std::vector<std::uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> Fixtures() {
    std::vector<fs::path> out;
    for (const auto& dir : {kNrbf / "fixtures", kNrbf / "fixtures" / "trimmed"}) {
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.is_regular_file() && e.path().extension() != ".md") out.push_back(e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool Read(const std::vector<std::uint8_t>& bytes, Document& doc, ReadError& error) {
    ReadOptions options;
    options.logRecords = true;
    return ReadNrbf(bytes, doc, &error, options);
}

TEST(Fixtures, EveryStreamReadsAsItsExpectedDumpSays) {
    if (!fs::exists(kNrbf / "fixtures")) GTEST_SKIP() << "no shared fixtures here";
    int compared = 0;
    for (const auto& path : Fixtures()) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        if (name == kMethodCall) continue;
        Document doc;
        ReadError error;
        ASSERT_TRUE(Read(ReadFile(path), doc, error)) << error.ToString();
        const fs::path expectedPath = kNrbf / "expected" / (name + ".json");
        ASSERT_TRUE(fs::exists(expectedPath));
        std::ifstream in(expectedPath);
        const auto expected = nlohmann::json::parse(in);
        // Compared as plain (key-sorted) JSON: key order is not part of the dump.
        const auto mine = nlohmann::json::parse(DocumentToJson(doc, name).dump());
        for (const auto& [key, value] : expected.items()) {
            EXPECT_EQ(mine[key], value) << "key " << key;
        }
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

TEST(Fixtures, RemotingMethodCallIsRefusedCleanly) {
    if (!fs::exists(kNrbf / "fixtures")) GTEST_SKIP() << "no shared fixtures here";
    Document doc;
    ReadError error;
    EXPECT_FALSE(Read(ReadFile(kNrbf / "fixtures" / kMethodCall), doc, error));
    EXPECT_EQ(error.offset, 17u);
    EXPECT_NE(error.fault.find("remoting message (MethodCall)"), std::string::npos) << error.fault;
}

// The traps the notes single out, checked on the document model the record binding uses.
TEST(Fixtures, DocumentShowsTheNotedTraps) {
    if (!fs::exists(kNrbf / "fixtures")) GTEST_SKIP() << "no shared fixtures here";
    const fs::path dir = kNrbf / "fixtures";
    Document doc;
    ReadError error;

    // Stale bytes after the end record are not part of the stream.
    ASSERT_TRUE(Read(ReadFile(dir / "tvarney_primitives.dat"), doc, error));
    EXPECT_EQ(doc.streamEnd, 352u);
    EXPECT_EQ(doc.inputSize, 3021u);

    // A generic list's backing array is at capacity; only _size items are real.
    ASSERT_TRUE(Read(ReadFile(dir / "touki_list_int32.bin"), doc, error));
    const Object* list = doc.Root();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(doc.ClassOf(*list).memberNames,
              (std::vector<std::string>{"_items", "_size", "_version"}));
    const Object* items = doc.Find(doc.ValuesOf(*list)[0].id);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(doc.ArrayOf(*items).total, 8u);
    EXPECT_EQ(doc.ValuesOf(*list)[1].i, 5);

    // Enumerations come inline as one-member classes under negative ids.
    ASSERT_TRUE(Read(ReadFile(dir / "winforms_font_net481.bin"), doc, error));
    const Object* unit = doc.Find(-5);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->inlineValue);
    EXPECT_EQ(doc.ClassOf(*unit).name, "System.Drawing.GraphicsUnit");
    EXPECT_EQ(doc.ClassOf(*unit).memberNames, std::vector<std::string>{"value__"});
    EXPECT_EQ(doc.ValuesOf(*unit)[0].i, 3);

    // A ClassWithId can reuse the metadata of a nested (negative-id) record.
    ASSERT_TRUE(Read(ReadFile(dir / "tvarney_game_data.dat"), doc, error));
    const Object* tile = doc.Find(-8);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->record, RecordType::CLASS_WITH_ID);
    EXPECT_EQ(tile->metadataId, -7);
    EXPECT_EQ(doc.ClassOf(*tile).name, "TestData.Tile");
}

// Every cut of a real stream is an error at or before the cut, never a crash.
TEST(Fixtures, EveryTruncationFailsAtOrBeforeTheCut) {
    if (!fs::exists(kNrbf / "fixtures")) GTEST_SKIP() << "no shared fixtures here";
    for (const auto& path : Fixtures()) {
        if (path.filename() == kMethodCall) continue;
        SCOPED_TRACE(path.filename().string());
        const auto bytes = ReadFile(path);
        Document doc;
        ReadError error;
        ASSERT_TRUE(Read(bytes, doc, error));
        const std::size_t end = doc.streamEnd;
        for (std::size_t cut = 0; cut < end; ++cut) {
            const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + cut);
            ASSERT_FALSE(ReadNrbf(prefix, doc, &error)) << "cut at " << cut;
            EXPECT_LE(error.offset, cut);
            EXPECT_FALSE(error.fault.empty());
        }
    }
}

}  // namespace
}  // namespace ks::serial
