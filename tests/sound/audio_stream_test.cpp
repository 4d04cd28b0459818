// A stream must play exactly the samples of its clip decoded whole: from any start, round
// its loop without a gap, in whatever pieces the mixer takes them, however small its ring.
#include "engine/sdl/audio_stream.h"

#include "engine/sample_cache.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ks {
namespace {

const std::filesystem::path kMusic = std::filesystem::path(KS_BUILD_DATA_DIR) / "Music/level1.ogg";

std::vector<int16_t> DecodeWhole(const std::filesystem::path& path) {
    OggVorbis_File vf;
    std::vector<int16_t> out;
    if (ov_fopen(path.string().c_str(), &vf) != 0) return out;
    char buf[4096];
    int section = 0;
    long got;
    while ((got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
        const auto* s = reinterpret_cast<const int16_t*>(buf);
        out.insert(out.end(), s, s + got / 2);
    }
    ov_clear(&vf);
    return out;
}

// Takes `count` samples, filling whenever the ring runs dry (as the decoder's thread would).
std::vector<int16_t> Play(AudioStream& stream, size_t count, size_t piece) {
    std::vector<int16_t> out;
    while (out.size() < count && !stream.failed() && !stream.finished()) {
        const size_t got = stream.Take(
            std::min(piece, count - out.size()),
            [&](const int16_t* from, size_t run) { out.insert(out.end(), from, from + run); });
        if (got == 0) stream.Fill();
    }
    return out;
}

TEST(AudioStream, PlaysTheClipDecodedWholeFromAnyStartAndRoundItsLoop) {
    const std::vector<int16_t> whole = DecodeWhole(kMusic);
    ASSERT_GT(whole.size(), 22050u * 30);
    struct Case {
        uint64_t start;
        bool loop;
        size_t ring, piece;
    } cases[] = {
        {0, true, 1000, 1024},  // pieces larger than the ring
        {12345, true, AudioStream::kRingSamples, 1024},
        {whole.size() - 500, true, 4096, 333},  // round the loop at once
        {22050 * 20, false, 7919, 1024},        // to the end, then finished
    };
    for (const Case& c : cases) {
        AudioStream stream(kMusic, c.start, c.loop, nullptr, c.ring);
        EXPECT_GT(stream.Fill(), 0) << "a stream at its start is topped up again later";
        ASSERT_TRUE(stream.ready());
        EXPECT_EQ(stream.length(), whole.size());
        EXPECT_EQ(stream.start(), c.start);
        std::vector<int16_t> want(whole.begin() + static_cast<std::ptrdiff_t>(c.start),
                                  whole.end());
        if (c.loop) {
            want.insert(want.end(), whole.begin(), whole.begin() + 30000);
        }
        const std::vector<int16_t> got =
            Play(stream, c.loop ? want.size() : want.size() + 5000, c.piece);
        ASSERT_EQ(got.size(), want.size()) << "start " << c.start;
        size_t at = 0;
        while (at < got.size() && got[at] == want[at]) ++at;
        EXPECT_EQ(at, got.size()) << "start " << c.start << ": first different sample";
        EXPECT_EQ(stream.finished(), !c.loop);
    }
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first stream of a piece decodes it whole into the sample cache; every stream reads it
// from there, from any start, with the samples the piece decodes to. An entry that is damaged
// is made again; where no entry can be written, the stream decodes the file as it plays.
TEST(AudioStream, APieceIsDecodedIntoTheCacheOnceAndReadFromThere) {
    const std::vector<int16_t> whole = DecodeWhole(kMusic);
    const auto folder =
        std::filesystem::temp_directory_path() / ("ks-sample-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string clip = FileBytes(kMusic);
    auto expect = [&](SampleCache& cache, uint64_t start, bool cached) {
        AudioStream stream(kMusic, start, true, &cache, 5000);
        stream.Fill();
        ASSERT_TRUE(stream.ready());
        EXPECT_EQ(stream.fromCache(), cached) << "start " << start;
        std::vector<int16_t> want(whole.begin() + static_cast<std::ptrdiff_t>(start), whole.end());
        want.insert(want.end(), whole.begin(), whole.begin() + 20000);
        EXPECT_TRUE(Play(stream, want.size(), 1024) == want) << "start " << start;
    };

    SampleCache cache(folder, "test decoder");
    EXPECT_EQ(cache.Open(clip), nullptr);
    expect(cache, 12345, true);  // the first: decoded into the cache, then read from it
    ASSERT_NE(cache.Open(clip), nullptr);
    expect(cache, 0, true);
    size_t files = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder)) files += f.exists();
    EXPECT_EQ(files, 1u) << "one entry, no temporary file left";

    {  // a sample changed on disk
        std::fstream f(cache.PathOf(clip), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40000);
        f.put('\x55');
    }
    EXPECT_EQ(cache.Open(clip), nullptr);
    expect(cache, 777, true);
    EXPECT_NE(cache.Open(clip), nullptr) << "made again";

    SampleCache other(folder, "another decoder");
    EXPECT_EQ(other.Open(clip), nullptr) << "another decoder's entry is not used";
    // A folder that cannot be made (a file is in its way): decoded as it plays.
    const auto blocked = folder / "blocked";
    std::ofstream(blocked) << "a file";
    SampleCache nowhere(blocked / "cache", "test decoder");
    expect(nowhere, 4321, false);
    std::filesystem::remove_all(folder);
}

TEST(AudioStream, AStartPastTheEndPlaysTheLastSample) {
    AudioStream stream(kMusic, ~uint64_t{0} / 2, false, nullptr, 1000);
    stream.Fill();
    ASSERT_TRUE(stream.ready());
    EXPECT_EQ(stream.start(), stream.length() - 1);
    EXPECT_EQ(Play(stream, 100, 100).size(), 1u);
    EXPECT_TRUE(stream.finished());
}

TEST(AudioStream, FailsOnWhatItCannotPlay) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto junk = dir / ("ks-stream-junk-" + std::to_string(::getpid()) + ".ogg");
    std::ofstream(junk) << "OggS but nothing that decodes";
    for (const auto& path : {dir / "ks-no-such-stream.ogg", junk}) {
        AudioStream stream(path, 0, true, nullptr, 1000);
        EXPECT_EQ(stream.Fill(), 0);
        EXPECT_TRUE(stream.failed()) << path;
        EXPECT_FALSE(stream.error().empty());
        EXPECT_EQ(stream.Take(100, [](const int16_t*, size_t) {}), 0u);
    }
    std::filesystem::remove(junk);
}

}  // namespace
}  // namespace ks
