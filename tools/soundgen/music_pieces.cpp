/*
 * Holds the settings of the composed pieces, synthesizes an outdoor ambience, and brings both to a
 * set loudness. MakeMusicPiece first asks MusicPieceSpec for the name: a match goes to
 * ComposeLoop, the ambience name goes to Ambience, and both results pass through Level. Fixed
 * seeds drive the random choices in the ambience and are handed to the composer in each spec. A
 * new piece needs a function that builds its spec, a branch in MusicPieceSpec and an entry in
 * MusicPieceNames.
 */
#include "music_pieces.h"

#include <algorithm>

#include "composer.h"
#include "voices.h"

namespace ks::soundgen {

namespace {

// Makes plain chords from degrees counted from 0, so 4 is the dominant. Callers set the seventh
// and major flags afterwards by bar index, so those indices must move along with any bar that
// moves.
std::vector<BarChord> Chords(std::initializer_list<int> degrees) {
    std::vector<BarChord> v;
    for (int d : degrees) v.push_back({d, false, false});
    return v;
}

PieceSpec Title() {
    PieceSpec s;
    s.name = "titleMusic";
    s.seed = 11;
    s.bpm = 72;
    s.tonic = 62;  // D major
    // Sixteen bars for the four letters in form, at four bars each; change the two together.
    s.chords = Chords({0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4, 1, 4, 0, 0});
    // Index 12 is the thirteenth bar, the chord on degree 1 that leads through 4 to the closing
    // tonic.
    s.chords[12].seventh = true;
    s.form = {"A", "A'", "B", "A'"};
    s.melody = Instrument::Flute;
    s.arpeggio = Instrument::Harp;
    s.chordPad = Instrument::Strings;
    s.melodyCenter = 76;
    return s;
}

PieceSpec Level1() {
    PieceSpec s;
    s.name = "level1";
    s.seed = 23;
    s.bpm = 100;
    s.beatsPerBar = 3;
    s.tonic = 67;  // G major, a music-box waltz
    // Twenty-four bars match the six letters of form. With three beats a bar at 100 bpm the loop
    // lasts 43.2 seconds.
    s.chords = Chords({0, 0, 3, 3, 4, 4, 0, 0, 5, 5, 1, 4, 0, 0, 3, 3, 4, 4, 5, 3, 1, 4, 0, 0});
    s.form = {"A", "A'", "B", "B'", "A", "A'"};
    s.melody = Instrument::Celesta;
    s.arpeggio = Instrument::Harp;
    s.arpGain = 0;
    s.padGain = 0.6;
    s.waltzBass = true;
    s.melodyCenter = 81;
    return s;
}

PieceSpec Level2() {
    PieceSpec s;
    s.name = "level2";
    s.seed = 37;
    s.bpm = 68;
    s.tonic = 65;  // F major, soft and jazzy
    s.chords = Chords({0, 5, 1, 4, 0, 5, 3, 4, 3, 2, 1, 4, 3, 4, 0, 0});
    for (auto& c : s.chords) c.seventh = true;
    // Must follow the loop above, which would otherwise put the seventh back on the final chord.
    s.chords.back().seventh = false;
    s.form = {"A", "A'", "B", "A'"};
    s.melody = Instrument::Vibes;
    s.arpeggio = Instrument::EPiano;
    s.arpGain = 0.6;
    s.chordPad = Instrument::Pad;
    s.melodyCenter = 77;
    return s;
}

PieceSpec Level3() {
    PieceSpec s;
    s.name = "level3";
    s.seed = 41;
    s.bpm = 76;
    s.tonic = 57;  // A minor
    s.minor = true;
    s.chords = Chords({0, 5, 2, 6, 0, 3, 4, 4, 5, 6, 2, 5, 3, 6, 4, 0});
    // These are the bars with degree 4. The natural minor scale gives that chord a minor third;
    // raising it makes E major in A minor, which pulls harder to the tonic.
    s.chords[6].major = s.chords[7].major = s.chords[14].major = true;
    s.form = {"A", "A'", "B", "A'"};
    s.melody = Instrument::Flute;
    s.arpeggio = Instrument::Harp;
    s.chordPad = Instrument::Pad;
    s.melodyCenter = 76;
    return s;
}

PieceSpec Level4() {
    PieceSpec s;
    s.name = "level4";
    s.seed = 53;
    s.bpm = 88;
    s.tonic = 63;  // E flat major, light and moving
    s.chords = Chords({0, 2, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 3, 4, 0});
    s.form = {"A", "A'", "B", "A'"};
    s.melody = Instrument::Vibes;
    s.arpeggio = Instrument::Guitar;
    s.chordPad = Instrument::Pad;
    s.padGain = 0.7;
    s.shaker = true;
    s.melodyCenter = 79;
    return s;
}

// Wind in the trees and birds around a castle. Everything repeats with the loop's period
// (the noise too), and the loop is cut from a second pass so it joins without a seam.
Buffer Ambience() {
    const double seconds = 48;
    const size_t loop = static_cast<size_t>(Samples(seconds));
    // Every random choice below draws from this one sequence, so adding or moving a draw changes
    // all that follow it.
    Rng rng(71);
    Buffer noise(loop);
    for (float& x : noise) x = static_cast<float>(rng.Signed());

    // The first pass only lets the filters and the reverb settle; the second begins with the state
    // the first left behind.
    Buffer out(2 * loop, 0.f);
    Biquad windLow, windHigh;
    for (size_t i = 0; i < 2 * loop; ++i) {
        const double t = static_cast<double>(i % loop) / kRate;
        // One full turn per loop. The whole multiples 2, 5 and 11 below therefore end where they
        // began, and gust stays between 0.1 and 1.
        const double w = kTwoPi * t / seconds;
        // Gusts: slow swells whose periods divide the loop.
        const double gust = 0.55 + 0.25 * std::sin(w * 2 + 0.5) + 0.15 * std::sin(w * 5 + 1.3) +
                            0.05 * std::sin(w * 11);
        // Retuning every 64 samples, about 3 ms, saves trigonometry and follows the slow gusts
        // closely enough. It also happens at i = 0, before either filter first runs.
        if (i % 64 == 0) {
            windLow.SetBandPass(300 + 300 * gust, 0.8);
            windHigh.SetBandPass(1200 + 1200 * gust, 1.5);
        }
        // Soft air through leaves rather than a rumble: a band in the low mids, a rustle above.
        const float n = noise[i % loop];
        // Squaring gust deepens the swells: at 0.5 the wind has a quarter of its full level.
        out[i] = static_cast<float>((windLow.Run(n) * 0.12 + windHigh.Run(n) * 0.05) * gust * gust);
    }

    // Birds: short songs of chirps, a few per loop, each placed with wrap-around.
    std::vector<double> times;
    for (double t = 1.5; t < seconds; t += rng.Range(2.5, 6.0)) times.push_back(t);
    for (double start : times) {
        const double base = rng.Range(2600, 4200);
        // The upper bound is exclusive, so a song has two to five chirps.
        const int syllables = rng.Int(2, 6);
        const bool trill = rng.Uniform() < 0.35;
        const float gain = static_cast<float>(rng.Range(0.02, 0.045));
        double t = start;
        for (int k = 0; k < syllables; ++k) {
            const double len = rng.Range(0.05, 0.12);
            const double f0 = base * rng.Range(0.85, 1.1), f1 = base * rng.Range(1.1, 1.5);
            Buffer chirp(static_cast<size_t>(Samples(len)));
            double phase = 0;
            for (size_t i = 0; i < chirp.size(); ++i) {
                const double u = static_cast<double>(i) / static_cast<double>(chirp.size());
                // Pitch glides from f0 up to f1 at the middle of the chirp and back again.
                double f = f0 + (f1 - f0) * std::sin(kPi * u);
                if (trill) f *= 1 + 0.06 * std::sin(kTwoPi * 35 * u * len);
                // Summing the phase step by step keeps the wave continuous while its frequency
                // changes.
                phase += kTwoPi * f / kRate;
                chirp[i] = static_cast<float>(std::sin(phase) * std::pow(std::sin(kPi * u), 2));
            }
            // Each chirp goes into both passes. One that starts just before the end of the first
            // runs on into the second, so its tail is heard at the start of the finished loop; the
            // second copy is cut at the buffer's end.
            for (int pass = 0; pass < 2; ++pass) {
                const size_t at =
                    static_cast<size_t>(Samples(t)) % loop + static_cast<size_t>(pass) * loop;
                for (size_t i = 0; i < chirp.size() && at + i < out.size(); ++i)
                    out[at + i] += chirp[i] * gain;
            }
            t += len + rng.Range(0.03, 0.15);
        }
    }

    Reverb room(0.6, 0.5);
    Buffer mix(loop);
    for (size_t i = 0; i < 2 * loop; ++i) {
        // The reverb has to hear both passes, though only the second is kept, so echoes from the
        // loop's end carry over its start.
        const float y = out[i] + 0.3f * room.Run(out[i]);
        if (i >= loop) mix[i - loop] = y;
    }
    return mix;
}

// Every piece gets the same average loudness, about -20 dBFS, with peaks kept under 0.9.
void Level(Buffer& b, double targetRms) {
    const double rms = Rms(b);
    // Silence has no level to scale from and would divide by zero.
    if (rms <= 0) return;
    Scale(b, static_cast<float>(targetRms / rms));
    // Limiting comes after scaling because the knee is an absolute level. A scaled peak of 1.2
    // becomes about 0.987, and the last step then brings it to 0.9. Both steps can leave the
    // average a little under the target.
    SoftLimit(b, 0.75f);
    const float peak = Peak(b);
    if (peak > 0.9f) Scale(b, 0.9f / peak);
}

}  // namespace

const std::vector<std::string_view>& MusicPieceNames() {
    static const std::vector<std::string_view> names = {"titleMusic", "level1", "level2",
                                                        "level3",     "level4", "ambientMainMenu"};
    return names;
}

// The ambience has no spec, so its name gives nullopt here although MusicPieceNames lists it.
std::optional<PieceSpec> MusicPieceSpec(std::string_view name) {
    if (name == "titleMusic") return Title();
    if (name == "level1") return Level1();
    if (name == "level2") return Level2();
    if (name == "level3") return Level3();
    if (name == "level4") return Level4();
    return std::nullopt;
}

Buffer MakeMusicPiece(std::string_view name) {
    Buffer b;
    if (auto spec = MusicPieceSpec(name)) {
        b = ComposeLoop(*spec);
    } else if (name == "ambientMainMenu") {
        b = Ambience();
    } else {
        // An unknown name gives an empty buffer, which the command-line tool reports as a failed
        // write.
        return {};
    }
    // The ambience sits about 3 dB below the music, at 0.07 against 0.1.
    Level(b, name == "ambientMainMenu" ? 0.07 : 0.1);
    return b;
}

}  // namespace ks::soundgen
