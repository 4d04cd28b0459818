// Checks the packaged sounds the build made: every clip the game names is there, decodes, and
// is clean: the right format, no clipping, a sensible length and level, and loops that join
// without a click.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "clip_check.h"
#include "engine/sdl/sdl_audio.h"
#include "ogg_file.h"
#include "sound/sound_manager.h"
#include "voices.h"

namespace ks {
namespace {

namespace fs = std::filesystem;
using namespace soundgen;

OggData Load(const std::string& resource) {
    const fs::path path = fs::path(KS_BUILD_DATA_DIR) / (resource + ".ogg");
    auto data = ReadOgg(path);
    EXPECT_TRUE(data.has_value()) << path;
    return data.value_or(OggData{});
}

TEST(PackagedClips, EveryShortSoundIsCleanAndLevelled) {
    for (auto name : SoundManager::SoundNames()) {
        SCOPED_TRACE(std::string(name));
        const OggData d = Load("Sounds/" + std::string(name));
        ASSERT_FALSE(d.samples.empty());
        EXPECT_EQ(d.rate, kSdlAudioRate);
        EXPECT_EQ(d.channels, kSdlAudioChannels);
        const ClipReport r = Analyze(d.samples, d.rate);
        EXPECT_GE(r.seconds, 0.03);
        EXPECT_LE(r.seconds, 5.0);
        EXPECT_EQ(r.clipped, 0);
        EXPECT_LE(r.peak, 0.95f);
        // Levelled on their loudest 50 ms, so no effect jumps out over the others.
        EXPECT_GT(r.loudestDb, -20.0);
        EXPECT_LT(r.loudestDb, -11.0);
        EXPECT_LT(std::abs(r.dcOffset), 0.005);
        // Faded at both ends: no click when a voice starts or finishes.
        EXPECT_LT(std::abs(d.samples.front()), 0.02f);
        EXPECT_LT(std::abs(d.samples.back()), 0.01f);
    }
}

TEST(PackagedClips, EveryPieceOfMusicIsACleanLoopOfModestSize) {
    for (auto name : SoundManager::MusicNames()) {
        SCOPED_TRACE(std::string(name));
        const std::string resource = "Music/" + std::string(name);
        const OggData d = Load(resource);
        ASSERT_FALSE(d.samples.empty());
        EXPECT_EQ(d.rate, kSdlAudioRate);
        EXPECT_EQ(d.channels, kSdlAudioChannels);
        const ClipReport r = Analyze(d.samples, d.rate);
        EXPECT_GE(r.seconds, 30.0);
        EXPECT_LE(r.seconds, 90.0);
        EXPECT_EQ(r.clipped, 0);
        EXPECT_LE(r.peak, 0.95f);
        EXPECT_GT(r.rmsDb, -26.0);
        EXPECT_LT(r.rmsDb, -17.0);
        EXPECT_LT(SeamClickRatio(d.samples), 1.5);
        // Small on disk (under 40 kbit a second; wind noise costs the most) and in memory once
        // decoded (2 bytes a sample).
        const auto bytes = fs::file_size(fs::path(KS_BUILD_DATA_DIR) / (resource + ".ogg"));
        EXPECT_LT(static_cast<double>(bytes) / r.seconds, 5000.0);
    }
}

TEST(SeamCheck, FlagsALoopCutMidWaveAndPassesAWholeOne) {
    auto sine = [](double cycles, int samples) {
        Buffer b(static_cast<size_t>(samples));
        for (size_t i = 0; i < b.size(); ++i) {
            b[i] = static_cast<float>(0.5 *
                                      std::sin(kTwoPi * cycles * static_cast<double>(i) / samples));
        }
        return b;
    };
    EXPECT_LT(SeamClickRatio(sine(440, kRate)), 1.5);      // whole cycles: seamless
    EXPECT_GT(SeamClickRatio(sine(440.37, kRate)), 10.0);  // cut mid-cycle: a click
}

// Plucked notes must agree with the other instruments; the string's delay line rounds to
// whole samples unless its fraction is made up.
TEST(Synthesizer, PluckedNotesAreInTune) {
    for (double hz : {110.0, 220.0, 440.0, 659.26}) {
        SCOPED_TRACE(hz);
        Rng rng(5);
        const Buffer b = Pluck(hz, 1.0, 0.5, rng);
        // Autocorrelation over a stretch after the attack, refined between lags.
        const size_t from = static_cast<size_t>(Samples(0.2)),
                     len = static_cast<size_t>(Samples(0.5));
        auto corr = [&](int lag) {
            double s = 0;
            for (size_t i = from; i < from + len; ++i) s += b[i] * b[i + static_cast<size_t>(lag)];
            return s;
        };
        const double period = kRate / hz;
        int best = 0;
        double bestValue = -1e9;
        for (int lag = static_cast<int>(period * 0.9); lag <= static_cast<int>(period * 1.1) + 1;
             ++lag) {
            if (corr(lag) > bestValue) {
                bestValue = corr(lag);
                best = lag;
            }
        }
        const double a = corr(best - 1), c = corr(best + 1);
        const double refined = best + 0.5 * (a - c) / (a - 2 * bestValue + c);
        const double cents = 1200 * std::log2(period / refined);
        EXPECT_LT(std::abs(cents), 5.0) << "measured period " << refined << ", wanted " << period;
    }
}

}  // namespace
}  // namespace ks
