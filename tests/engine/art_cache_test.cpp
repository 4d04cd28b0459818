/*
 * Checks the on-disk cache of rendered pictures: Store writes pixels under a document, size and
 * renderer, Load gives them back or fails, and PathOf names the entry's file. The tests use that
 * path to damage files and to set their modification times, which stand for the time of last use.
 * Each test has its own temporary folder, and the tests of the size bound rely on an entry taking
 * exactly 32 bytes plus four for each pixel.
 */
#include "engine/art_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine_test_util.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Fills four bytes a pixel with values that rise by 7 and wrap at 256, so neighbouring bytes
// differ and other seeds give other pictures: seed 3 starts 3, 10, 17.
std::vector<uint8_t> Pixels(int w, int h, uint8_t seed) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 7 + seed);
    return p;
}

const char* kDoc = "<svg width='10' height='10'><rect width='10' height='10'/></svg>";

TEST(ArtCache, GivesBackWhatWasStoredForThatDocumentSizeAndRendererOnly) {
    test::TempDir dir;
    ArtCache cache(dir.path, "renderer 1");
    const auto pixels = Pixels(31, 17, 3);
    std::vector<uint8_t> out;
    EXPECT_FALSE(cache.Load(kDoc, 31, 17, out)) << "nothing stored yet";
    ASSERT_TRUE(cache.Store(kDoc, 31, 17, pixels));
    ASSERT_TRUE(cache.Load(kDoc, 31, 17, out));
    EXPECT_EQ(out, pixels);
    EXPECT_FALSE(cache.Load(kDoc, 31, 16, out)) << "another size";
    // One added space is enough to make another document, so the text has to match exactly.
    EXPECT_FALSE(cache.Load(std::string(kDoc) + " ", 31, 17, out)) << "another document";
    EXPECT_FALSE(ArtCache(dir.path, "renderer 2").Load(kDoc, 31, 17, out))
        << "pictures of another renderer";
    // 30 * 17 * 4 = 2040 bytes are offered where 31 * 17 * 4 = 2108 are needed.
    EXPECT_FALSE(cache.Store(kDoc, 31, 17, Pixels(30, 17, 0))) << "pixels of the wrong size";
}

TEST(ArtCache, DamagedEntriesAreIgnoredAndReplaced) {
    test::TempDir dir;
    ArtCache cache(dir.path, "r");
    const auto pixels = Pixels(20, 20, 9);
    const fs::path file = cache.PathOf(kDoc, 20, 20);
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    const Damage damages[] = {
        {"a pixel changed",
         [](const fs::path& f) {
             // Opening for both reading and writing keeps the existing content, so the file's size
             // stays right and only one byte differs.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // With 32 bytes ahead of the pixels, offset 200 is pixel byte 168, which Pixels made
             // as (168 * 7 + 9) mod 256 = 161, so writing 0x55 (85) really changes it.
             io.seekp(200);
             io.put('\x55');
         }},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 4); }},
        {"the header overwritten",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.write("XXXXXXXX", 8);
         }},
        {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc).close(); }},
    };
    for (const Damage& d : damages) {
        ASSERT_TRUE(cache.Store(kDoc, 20, 20, pixels)) << d.what;
        d.apply(file);
        std::vector<uint8_t> out;
        EXPECT_FALSE(cache.Load(kDoc, 20, 20, out)) << d.what;
        // A damaged file must not block its own replacement: the same key is stored over it and
        // has to load again.
        ASSERT_TRUE(cache.Store(kDoc, 20, 20, pixels)) << d.what;
        EXPECT_TRUE(cache.Load(kDoc, 20, 20, out)) << d.what;
        EXPECT_EQ(out, pixels) << d.what;
    }
}

TEST(ArtCache, StaysUnderItsBoundByDroppingTheEntriesUsedLongestAgo) {
    test::TempDir dir;
    const uint64_t entry = 32 + 16 * 16 * 4;
    // An entry is 32 + 1024 = 1056 bytes, so the bound is 3168 and three entries fit exactly.
    ArtCache cache(dir.path, "r", entry * 3);
    const std::string docs[] = {"a", "b", "c", "d"};
    auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(cache.Store(docs[i], 16, 16, Pixels(16, 16, 1)));
        // Times are set by hand so that the order of use does not hang on the clock's resolution:
        // a is 10 hours old, b 9 and c 8.
        fs::last_write_time(cache.PathOf(docs[i], 16, 16), now - std::chrono::hours(10 - i));
    }
    std::vector<uint8_t> out;
    ASSERT_TRUE(cache.Load("a", 16, 16, out));  // "a" is used again: "b" is now the oldest
    // A fourth entry would make 4224 bytes, so one has to go. Loading "a" renewed its file time,
    // which leaves b, 9 hours old, as the oldest.
    ASSERT_TRUE(cache.Store(docs[3], 16, 16, Pixels(16, 16, 2)));
    EXPECT_TRUE(cache.Load("a", 16, 16, out));
    EXPECT_FALSE(cache.Load("b", 16, 16, out));
    EXPECT_TRUE(cache.Load("c", 16, 16, out));
    EXPECT_TRUE(cache.Load("d", 16, 16, out));
}

TEST(ArtCache, ALaterStartTrimsAFolderLeftOverItsBoundAndCountsWhatItStores) {
    test::TempDir dir;
    const uint64_t entry = 32 + 16 * 16 * 4;
    {
        // Room for ten entries, so all five stay and the folder is over the bound of the stricter
        // cache opened on it later.
        ArtCache roomy(dir.path, "r", entry * 10);
        for (const char* doc : {"a", "b", "c", "d", "e"})
            ASSERT_TRUE(roomy.Store(doc, 16, 16, Pixels(16, 16, 1)));
    }
    const auto now = fs::file_time_type::clock::now();
    int age = 10;
    // Ages run from 10 hours for a down to 6 for e.
    for (const char* doc : {"a", "b", "c", "d", "e"})
        fs::last_write_time(ArtCache(dir.path, "r").PathOf(doc, 16, 16),
                            now - std::chrono::hours(age--));
    ArtCache tight(dir.path, "r", entry * 3);
    // Five old entries and f make six; getting back to three drops a, b and c, the oldest.
    ASSERT_TRUE(tight.Store("f", 16, 16, Pixels(16, 16, 2)));
    std::vector<uint8_t> out;
    for (const char* doc : {"a", "b", "c"}) EXPECT_FALSE(tight.Load(doc, 16, 16, out)) << doc;
    for (const char* doc : {"d", "e", "f"}) EXPECT_TRUE(tight.Load(doc, 16, 16, out)) << doc;
    // Stored again in place: the folder holds no more than before, so nothing else goes.
    ASSERT_TRUE(tight.Store("f", 16, 16, Pixels(16, 16, 3)));
    for (const char* doc : {"d", "e", "f"}) EXPECT_TRUE(tight.Load(doc, 16, 16, out)) << doc;
    // A new one passes the bound: the one used longest ago goes.
    age = 3;
    // The loads above count as use and renew the times, so they are set again: d 3 hours, e 2, f
    // 1. Storing g then pushes out d.
    for (const char* doc : {"d", "e", "f"})
        fs::last_write_time(tight.PathOf(doc, 16, 16), now - std::chrono::hours(age--));
    ASSERT_TRUE(tight.Store("g", 16, 16, Pixels(16, 16, 4)));
    EXPECT_FALSE(tight.Load("d", 16, 16, out));
    EXPECT_TRUE(tight.Load("g", 16, 16, out));
}

}  // namespace
}  // namespace ks
