// soundgen: makes the game's sounds and music as Ogg Vorbis files.
//   soundgen sounds <dir>            every short sound, as <dir>/<name>.ogg
//   soundgen music <name> <dir>      one piece of music or the ambience
//   soundgen check <file> [picture]  measures a file; optionally draws its spectrogram (PPM)
//   soundgen score <name>            prints a piece's melody over its chords
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "clip_check.h"
#include "music_pieces.h"
#include "ogg_file.h"
#include "sound_effects.h"

namespace fs = std::filesystem;
using namespace ks::soundgen;

namespace {

// Short sounds can afford a better quality; music stays small at the lowest setting, which
// at this rate and in mono is still clean for soft instruments.
constexpr float kSoundQuality = 0.6f;
constexpr float kMusicQuality = 0.0f;

bool Write(const fs::path& dir, std::string_view name, const Buffer& b, float quality) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path path = dir / (std::string(name) + ".ogg");
    const fs::path temp = dir / (std::string(name) + ".ogg.tmp");
    if (b.empty() || !WriteOgg(temp, b, quality)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

int Check(const fs::path& file, const char* picture) {
    const auto data = ReadOgg(file);
    if (!data) {
        std::fprintf(stderr, "soundgen: cannot read %s\n", file.string().c_str());
        return 1;
    }
    const ClipReport r = Analyze(data->samples, data->rate);
    std::printf(
        "%-22s %6.2fs peak %5.3f rms %6.1f dB loudest %6.1f dB clipped %d dc %+.4f "
        "seam %.4f (largest step %.4f, level %+.1f dB, click %.2f) %lld bytes\n",
        file.stem().string().c_str(), r.seconds, r.peak, r.rmsDb, r.loudestDb, r.clipped,
        r.dcOffset, r.seamJump, r.largestJump, r.seamLevelDb, SeamClickRatio(data->samples),
        static_cast<long long>(fs::file_size(file)));
    if (picture) {
        const int width = std::clamp(static_cast<int>(r.seconds * 200), 200, 1600);
        if (!WriteSpectrogram(picture, data->samples, data->rate, width, 256)) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "sounds" && argc == 3) {
        for (auto name : SoundEffectNames()) {
            if (!Write(argv[2], name, MakeSoundEffect(name), kSoundQuality)) return 1;
        }
        return 0;
    }
    if (mode == "music" && argc == 4) {
        return Write(argv[3], argv[2], MakeMusicPiece(argv[2]), kMusicQuality) ? 0 : 1;
    }
    if (mode == "score" && argc == 3) {
        const auto spec = MusicPieceSpec(argv[2]);
        if (!spec) return 1;
        std::fputs(DescribeMelody(*spec).c_str(), stdout);
        return 0;
    }
    if (mode == "check" && (argc == 3 || argc == 4))
        return Check(argv[2], argc == 4 ? argv[3] : nullptr);
    std::fprintf(
        stderr,
        "usage: soundgen sounds <dir> | music <name> <dir> | check <file.ogg> [picture.ppm]\n");
    return 2;
}
