/*
 * Composes a piece from a spec and renders it as a loop. Compose turns the spec into a list of
 * events: WriteMelody builds phrases from motifs and fits them to the chords, and
 * WriteAccompaniment adds bass, chords, arpeggio and shaker bar by bar. ComposeLoop renders and
 * mixes those events, while DescribeMelody prints the melody as text from the same Compose call.
 * Random choices come from generators seeded by the spec, so the order of draws is part of the
 * result. Pitches are handled as scale degrees and become MIDI numbers only through Key.
 */
#include "composer.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "voices.h"

namespace ks::soundgen {

namespace {

// Beats are independent of tempo; seconds come in only when the note is rendered.
struct Event {
    double beat;    // start, in beats from the loop's start
    double length;  // in beats
    int midi;
    Instrument instrument;
    float gain;
};

// Semitones above the tonic for each scale degree; the second table is the natural minor scale.
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Rounds down where C++ division rounds toward zero, so degrees below the tonic land in the octave
// beneath: -1 / 7 gives -1 and -8 / 7 gives -2. Expects b to be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Maps scale degrees to pitches: 0 is the tonic, 7 the octave above it, and negative degrees lie
// below.
class Key {
  public:
    explicit Key(const PieceSpec& s) : tonic_(s.tonic), scale_(s.minor ? kMinor : kMajor) {}
    // Scale degree (any integer) to MIDI.
    int Midi(int degree) const {
        // With tonic 60 in major, degree -1 gives octave -1 and index 6, so 60 - 12 + 11 = 59.
        const int octave = FloorDiv(degree, 7);
        return tonic_ + 12 * octave + scale_[degree - 7 * octave];
    }
    // The chord's notes as degrees, with the sharpened third of a forced major chord.
    std::vector<int> ChordMidi(const BarChord& c, int baseDegree) const {
        std::vector<int> notes;
        const int count = c.seventh ? 4 : 3;
        for (int k = 0; k < count; ++k) {
            // Chords are stacked in thirds, which is every second scale degree.
            int m = Midi(baseDegree + c.degree + 2 * k);
            if (k == 1 && c.major) {
                const int root = Midi(baseDegree + c.degree);
                // Raises only a minor third. A chord whose third is already 4 semitones wide stays
                // as it is.
                if ((m - root) == 3) m += 1;
            }
            notes.push_back(m);
        }
        return notes;
    }
    bool isChordTone(const BarChord& c, int degree) const {
        // Reduced to 0..6 whatever the octave and the sign, since % alone can be negative: degree
        // -3 over a chord on degree 4 gives 0, the root.
        const int d = ((degree - c.degree) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4 || (c.seventh && d == 6);
    }
    // The raised seventh of a minor key's major dominant, where the melody touches it.
    int MelodyMidi(const BarChord& c, int degree) const {
        int m = Midi(degree);
        if (c.major && ((degree - c.degree - 2) % 7 + 7) % 7 == 0) {
            // The nearest chord root at or below the note. Measuring from it applies the same rule
            // as ChordMidi, so melody and accompaniment agree on the raised note.
            const int root = Midi(c.degree + 7 * FloorDiv(degree - c.degree, 7));
            if (((m - root) % 12 + 12) % 12 == 3) m += 1;
        }
        return m;
    }

  private:
    int tonic_;
    const int* scale_;
};

// Rhythms of one bar, in beats; a negative length is a rest.
std::vector<std::vector<double>> Rhythms(int beats) {
    // Each row must add up to the bar's length, or the notes would drift off the beat. Anything
    // other than 3 gets the four-beat rows.
    if (beats == 3) {
        return {{1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {1, 2}, {0.5, 0.5, 1, 1}, {1, 1, 0.5, 0.5}};
    }
    return {{1, 1, 1, 1},     {1.5, 0.5, 1, 1}, {2, 1, 1},     {1, 1, 2},
            {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}, {1.5, 0.5, 2}, {2, 0.5, 0.5, 1}};
}
// Rhythms for a phrase's last bar: few and long notes, some followed by a rest. Rests count with
// their absolute length, so {3, -1} fills four beats.
std::vector<std::vector<double>> Cadences(int beats) {
    if (beats == 3) return {{3}, {2, -1}, {1, 2}};
    return {{3, -1}, {2, 2}, {1, 3}, {4}};
}

// A rhythm and a contour without pitches, so that one motif can be fitted to different chords.
struct Motif {
    std::vector<std::vector<double>> rhythm;  // 4 bars
    std::vector<int> steps;                   // one per note after the first
};

Motif MakeMotif(int beats, Rng& rng) {
    Motif m;
    const auto rhythms = Rhythms(beats);
    const auto cadences = Cadences(beats);
    const auto& a = rhythms[static_cast<size_t>(rng.Int(0, static_cast<int>(rhythms.size())))];
    const auto& b = rhythms[static_cast<size_t>(rng.Int(0, static_cast<int>(rhythms.size())))];
    // The third bar repeats the first one's rhythm and the fourth is a cadence.
    m.rhythm = {a, b, a,
                cadences[static_cast<size_t>(rng.Int(0, static_cast<int>(cadences.size())))]};
    int notes = 0;
    // Rests are counted too, because WritePhrase uses up a step for each rhythm entry, sounding or
    // not.
    for (const auto& bar : m.rhythm) notes += static_cast<int>(bar.size());
    // Mostly steps, a leap now and then that turns back by step.
    int last = 0;
    for (int i = 1; i < notes; ++i) {
        int s;
        // After a leap of 3 the next move is one step the other way, which also rules out two such
        // leaps in a row.
        if (std::abs(last) >= 3) {
            s = last > 0 ? -1 : 1;
        } else {
            const double r = rng.Uniform();
            // Out of 100 draws about 30 step up, 30 step down, 12 skip 2 up, 12 skip 2 down, 6
            // repeat the note and 5 leap 3 in each direction.
            s = r < 0.3    ? 1
                : r < 0.6  ? -1
                : r < 0.72 ? 2
                : r < 0.84 ? -2
                : r < 0.9  ? 0
                : r < 0.95 ? 3
                           : -3;
        }
        m.steps.push_back(s);
        last = s;
    }
    return m;
}

// The melody of one phrase (four bars from `firstBar`), fitted to the chords.
void WritePhrase(const PieceSpec& spec, const Key& key, const Motif& motif, int firstBar,
                 bool closing, bool varied, int centerDegree, std::vector<Event>& out, Rng& rng) {
    // Walks the motif note by note, keeping the current degree across bar lines. Each move is made
    // first and then corrected for range, harmony and jump size, in that order. Reads the chords
    // of bars firstBar to firstBar + 3, which must exist.
    const int beats = spec.beatsPerBar;
    int degree = centerDegree;
    // Start on the chord tone nearest the centre.
    const BarChord& first = spec.chords[static_cast<size_t>(firstBar)];
    // Searches outward and tries the higher note first. Neighbouring chord tones are at most 3
    // degrees apart, so one is found within a single degree.
    for (int d = 0; d < 4; ++d) {
        if (key.isChordTone(first, centerDegree + d)) {
            degree = centerDegree + d;
            break;
        }
        if (key.isChordTone(first, centerDegree - d)) {
            degree = centerDegree - d;
            break;
        }
    }
    size_t step = 0;
    bool prevNonChord = false;
    int prevDegree = degree;
    for (int bar = 0; bar < 4; ++bar) {
        const int absBar = firstBar + bar;
        const BarChord& chord = spec.chords[static_cast<size_t>(absBar)];
        auto rhythm = motif.rhythm[static_cast<size_t>(bar)];
        // A varied phrase keeps the motif's first three bars and draws a new ending.
        if (varied && bar == 3) rhythm = Cadences(beats)[static_cast<size_t>(rng.Int(0, 2))];
        double at = 0;
        for (size_t n = 0; n < rhythm.size(); ++n) {
            const double len = rhythm[n];
            int move = 0;
            // The phrase's very first note stays on the chord tone chosen above.
            if (n > 0 || bar > 0) {
                // A redrawn ending can have more notes than the motif has steps; the extra ones do
                // not move.
                if (step < motif.steps.size()) move = motif.steps[step];
                ++step;
            }
            // A note off the harmony resolves by step.
            if (prevNonChord && std::abs(move) != 1) move = move < 0 ? -1 : 1;
            degree += move;
            // Keep within an octave and a bit of the centre.
            while (degree > centerDegree + 6) degree -= 2;
            while (degree < centerDegree - 5) degree += 2;
            // The first beat, and the third in common time. Lengths are multiples of 0.5, which
            // doubles hold exactly, so comparing with == works.
            const bool strong = at == 0 || (beats == 4 && at == 2);
            const bool last = bar == 3 && n == rhythm.size() - 1;
            // Strong beats, long notes and notes reached by a leap sit on chord tones.
            const bool leapt = std::abs(degree - prevDegree) >= 2;
            // Over a forced major chord each note is moved to a chord tone, so scale notes next to
            // the raised third do not sound against it.
            if (strong || len >= 2 || last || leapt || chord.major) {
                for (int d = 0; d < 6 && !key.isChordTone(chord, degree); ++d) {
                    // Tries offsets +1, -1, +2, -2, +3, -3, so the nearest chord tone wins and a
                    // tie goes upward.
                    const int candidate = degree + (d % 2 ? -1 : 1) * ((d + 2) / 2);
                    if (key.isChordTone(chord, candidate)) {
                        degree = candidate;
                        break;
                    }
                }
            }
            // No tritone or wide leaps: take the chord tone on the near side instead.
            for (int tries = 0; tries < 4 && (n > 0 || bar > 0); ++tries) {
                // Counted in semitones: 6 is the tritone and 9 a major sixth, the widest jump
                // kept. Each try moves one chord tone closer to the previous note, whose pitch is
                // taken from the plain scale.
                const int jump = std::abs(key.MelodyMidi(chord, degree) - key.Midi(prevDegree));
                if (jump != 6 && jump <= 9) break;
                const int toward = degree > prevDegree ? -1 : 1;
                int candidate = degree + toward;
                while (!key.isChordTone(chord, candidate)) candidate += toward;
                degree = candidate;
            }
            if (last && closing) {
                // The closing phrase comes home to the tonic nearest the last note.
                const int below = 7 * FloorDiv(prevDegree, 7);
                degree = prevDegree - below <= 3 ? below : below + 7;
            }
            // Judged after the corrections, since this final degree is what the next note has to
            // resolve.
            prevNonChord = !key.isChordTone(chord, degree);
            prevDegree = degree;
            // A rest adds no event, but it has moved the degree and used a step, so the line goes
            // on from there.
            if (len > 0) {
                const float accent = strong ? 1.0f : 0.85f;
                // Notes off the strong beats are softer, and a random factor from 0.9 to 1.0
                // varies each note.
                out.push_back({absBar * beats + at, len, key.MelodyMidi(chord, degree), spec.melody,
                               static_cast<float>(accent * rng.Range(0.9, 1.0))});
            }
            at += std::abs(len);
        }
    }
}

// Expects four chords for each entry of spec.form, phrase p taking bars 4p to 4p + 3.
void WriteMelody(const PieceSpec& spec, const Key& key, std::vector<Event>& out, Rng& rng) {
    std::map<char, Motif> motifs;
    // The scale degree whose pitch lies nearest melodyCenter, searched from two octaves below the
    // tonic to three above.
    const int centerDegree = [&] {
        int best = 0;
        for (int d = -14; d <= 21; ++d) {
            if (std::abs(key.Midi(d) - spec.melodyCenter) <
                std::abs(key.Midi(best) - spec.melodyCenter))
                best = d;
        }
        return best;
    }();
    for (size_t p = 0; p < spec.form.size(); ++p) {
        // The first character names the motif and an apostrophe anywhere marks a varied repeat, so
        // "A'" is motif A with a new ending. An empty entry counts as A.
        const std::string& f = spec.form[p];
        const char letter = f.empty() ? 'A' : f[0];
        const bool varied = f.find('\'') != std::string::npos;
        // Made at a letter's first appearance and reused later, which is what makes returning
        // phrases recognizable.
        if (!motifs.count(letter)) motifs[letter] = MakeMotif(spec.beatsPerBar, rng);
        // A contrasting phrase sits a little higher.
        const int center = centerDegree + (letter == 'B' ? 2 : letter == 'C' ? -1 : 0);
        // A generator for each phrase keeps its details independent of how many draws the earlier
        // phrases made.
        Rng phraseRng(spec.seed * 31u + static_cast<uint32_t>(p));
        WritePhrase(spec, key, motifs[letter], static_cast<int>(p) * 4, p + 1 == spec.form.size(),
                    varied, center, out, phraseRng);
    }
}

void WriteAccompaniment(const PieceSpec& spec, const Key& key, std::vector<Event>& out, Rng& rng) {
    const int beats = spec.beatsPerBar;
    for (size_t bar = 0; bar < spec.chords.size(); ++bar) {
        const BarChord& c = spec.chords[bar];
        const double start = static_cast<double>(bar) * beats;
        // Bass: the root low, and the fifth halfway in common time.
        const int root = key.Midi(c.degree - 14);
        // Two octaves down, then back up one if that lands too low. In major, a chord on degree -2
        // has its root 27 semitones under the tonic and is raised to 15 under.
        const int bassRoot = root < spec.tonic - 26 ? root + 12 : root;
        if (spec.waltzBass) {
            out.push_back({start, 1.0, bassRoot, Instrument::Bass, 1.0f});
            // Bass on the first beat, chords on the second and third; this pattern is three beats
            // long whatever beatsPerBar says.
            for (int b = 1; b < 3; ++b) {
                for (int m : key.ChordMidi(c, 0))
                    out.push_back({start + b, 0.8, m, Instrument::EPiano, 0.45f});
            }
        } else {
            // Only every second bar of a four-beat piece is split, with the fifth entering on beat
            // three; the others hold the root for 95% of the bar.
            const bool fifth = beats == 4 && bar % 2 == 1;
            out.push_back({start, fifth ? 2.0 : beats * 0.95, bassRoot, Instrument::Bass, 1.0f});
            if (fifth) out.push_back({start + 2, 1.9, bassRoot + 7, Instrument::Bass, 0.8f});
        }
        // Sustained chord in the middle register.
        if (spec.padGain > 0) {
            for (int m : key.ChordMidi(c, -7)) {
                // Low notes move up an octave, which closes the chord around the tonic. With tonic
                // 60 in major, the tonic chord 48, 52, 55 becomes 60, 64, 55.
                const int mm = m < spec.tonic - 7 ? m + 12 : m;
                out.push_back({start, static_cast<double>(beats), mm, spec.chordPad,
                               static_cast<float>(spec.padGain)});
            }
        }
        // Broken chord in eighths: root, fifth, octave, tenth and back.
        if (spec.arpGain > 0) {
            // Third and fifth are measured from the chord's own root, so a sharpened third carries
            // over when the root is moved up an octave.
            const auto tones = key.ChordMidi(c, -7);
            const int r = tones[0] < spec.tonic - 9 ? tones[0] + 12 : tones[0];
            const int third = r + (tones[1] - tones[0]);
            const int fifthNote = r + (tones[2] - tones[0]);
            // Six notes fill a three-beat bar exactly. In four beats the pattern starts again for
            // the last two eighths, and each bar begins on the root.
            const std::vector<int> up = {r, fifthNote, r + 12, third + 12, r + 12, fifthNote};
            const int eighths = beats * 2;
            for (int e = 0; e < eighths; ++e) {
                const int m = up[static_cast<size_t>(e % static_cast<int>(up.size()))];
                const float g = static_cast<float>(spec.arpGain * (e % 2 == 0 ? 0.85 : 0.65) *
                                                   rng.Range(0.9, 1.0));
                out.push_back({start + e * 0.5, 0.5, m, spec.arpeggio, g});
            }
        }
        if (spec.shaker) {
            for (int e = 0; e < beats * 2; ++e) {
                // The shaker has no pitch; its rendering ignores the MIDI number 0.
                out.push_back({start + e * 0.5, 0.25, 0, Instrument::Shaker, e % 2 ? 0.5f : 0.8f});
            }
        }
    }
}

// Turns an event into samples at the instrument's own level. The buffer may last longer than the
// event: Celesta and Vibes ring on after it, while plucked notes and the shaker have fixed
// lengths. ComposeLoop mixes such tails over what follows.
Buffer RenderNote(const Event& e, double secondsPerBeat, Rng& rng) {
    const double hz = NoteHz(e.midi);
    const double held = e.length * secondsPerBeat;
    switch (e.instrument) {
        case Instrument::Flute:
            return Flute(hz, held * 0.95, rng);
        case Instrument::Celesta:
            return Celesta(hz, held + 1.5);
        case Instrument::Vibes:
            return Bell(hz, held + 2.0, 4.0, 0.7, 0.9);
        case Instrument::Harp:
            return Pluck(hz, 2.5, 0.45, rng);
        case Instrument::Guitar:
            return Pluck(hz, 1.6, 0.7, rng);
        case Instrument::EPiano:
            return EPiano(hz, held * 0.9, 0.7);
        case Instrument::Pad:
            return Pad(hz, held, 0.8, 1.2, 1300);
        case Instrument::Strings:
            return Pad(hz, held, 1.0, 1.5, 2200);
        case Instrument::Bass:
            return Bass(hz, held * 0.95);
        case Instrument::Shaker:
            return NoiseBurst(0.08, 5000, 10000, 0.018, rng);
    }
    return {};
}

// Balance between the instruments, and how much of each goes to the room.
float Level(Instrument i) {
    switch (i) {
        case Instrument::Flute:
            return 0.55f;
        case Instrument::Celesta:
            return 0.55f;
        case Instrument::Vibes:
            return 0.5f;
        case Instrument::Harp:
            return 0.32f;
        case Instrument::Guitar:
            return 0.3f;
        case Instrument::EPiano:
            return 0.25f;
        case Instrument::Pad:
            return 0.12f;
        case Instrument::Strings:
            return 0.12f;
        case Instrument::Bass:
            return 0.32f;
        case Instrument::Shaker:
            return 0.05f;
    }
    return 0;
}
// A share of the signal after gain and Level, fed to the reverb on top of the dry sound. A low
// share for the bass keeps the low end from blurring.
float Send(Instrument i) {
    switch (i) {
        case Instrument::Bass:
            return 0.1f;
        case Instrument::Shaker:
            return 0.3f;
        case Instrument::Pad:
        case Instrument::Strings:
            return 0.6f;
        default:
            return 1.0f;
    }
}

// Melody and accompaniment draw from one generator in this order, so an added or removed draw in
// the melody changes the accompaniment too.
std::vector<Event> Compose(const PieceSpec& spec) {
    Rng rng(spec.seed);
    const Key key(spec);
    std::vector<Event> events;
    WriteMelody(spec, key, events, rng);
    WriteAccompaniment(spec, key, events, rng);
    return events;
}

std::string NoteName(int midi) {
    static const char* names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    // Counts octaves so that 60 is C4: 60 % 12 = 0 and 60 / 12 - 1 = 4.
    return std::string(names[midi % 12]) + std::to_string(midi / 12 - 1);
}

}  // namespace

std::string DescribeMelody(const PieceSpec& spec) {
    const Key key(spec);
    const auto events = Compose(spec);
    std::string out;
    for (size_t bar = 0; bar < spec.chords.size(); ++bar) {
        const auto tones = key.ChordMidi(spec.chords[bar], 0);
        std::string chord;
        // Cuts off the octave number, assuming it is a single digit, which holds for MIDI 12 to
        // 131.
        for (int m : tones) chord += NoteName(m).substr(0, NoteName(m).size() - 1) + " ";
        out += "bar " + std::to_string(bar + 1) + " [" + chord + "]: ";
        for (const auto& e : events) {
            // A bar includes its first beat but not its end, so a note on the bar line is listed
            // once, in the later bar.
            if (e.instrument != spec.melody ||
                e.beat < static_cast<double>(bar * static_cast<size_t>(spec.beatsPerBar)) ||
                e.beat >= static_cast<double>((bar + 1) * static_cast<size_t>(spec.beatsPerBar))) {
                continue;
            }
            char len[16];
            std::snprintf(len, sizeof len, "%g", e.length);
            out += NoteName(e.midi) + "/" + len + " ";
        }
        out += "\n";
    }
    return out;
}

Buffer ComposeLoop(const PieceSpec& spec) {
    const std::vector<Event> events = Compose(spec);
    const double secondsPerBeat = 60.0 / spec.bpm;
    // Whole bars at the given tempo: 16 bars of 4 beats at 120 bpm last 32 seconds.
    const size_t loop = static_cast<size_t>(
        Samples(static_cast<double>(spec.chords.size() * static_cast<size_t>(spec.beatsPerBar)) *
                secondsPerBeat));
    // Two passes of the loop: the second hears the tails of the first and the room's echo,
    // so cutting it out gives a loop whose end flows into its start.
    Buffer dry(2 * loop, 0.f), send(2 * loop, 0.f);
    // Rendering has its own generator, so random draws inside the voices cannot alter the composed
    // notes.
    Rng noteRng(spec.seed ^ 0x5eedu);
    for (const auto& e : events) {
        const Buffer note = RenderNote(e, secondsPerBeat, noteRng);
        const float g = e.gain * Level(e.instrument);
        const float s = Send(e.instrument);
        // The same rendered buffer is mixed in twice, one loop apart, so both passes hold
        // identical notes.
        for (size_t pass = 0; pass < 2; ++pass) {
            const size_t at = static_cast<size_t>(Samples(e.beat * secondsPerBeat)) + pass * loop;
            // Tails from the first pass run on into the second; what would pass the end of the
            // second is dropped.
            for (size_t i = 0; i < note.size() && at + i < dry.size(); ++i) {
                dry[at + i] += note[i] * g;
                send[at + i] += note[i] * g * s;
            }
        }
    }
    Reverb room(0.75, 0.45);
    Biquad warm = Biquad::LowPass(7000);
    Buffer mix(loop);
    // Reverb and filter carry state from sample to sample, so the first pass must be run through
    // them in order although its output is thrown away.
    for (size_t i = 0; i < 2 * loop; ++i) {
        const float wet = room.Run(send[i]);
        const float y = warm.Run(dry[i] + static_cast<float>(spec.reverb) * wet);
        // Only the second pass is kept, shifted to start at 0.
        if (i >= loop) mix[i - loop] = y;
    }
    return mix;
}

}  // namespace ks::soundgen
