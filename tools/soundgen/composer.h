#pragma once
// Loopable music from a short description: a key, a chord per bar, a form of four-bar phrases
// and the instruments. The melody is written from a motif that each phrase repeats or answers,
// fitted to the chords; the accompaniment breaks the chords into patterns.
#include <string>
#include <vector>

#include "dsp.h"

namespace ks::soundgen {

enum class Instrument { Flute, Celesta, Vibes, Harp, Guitar, EPiano, Pad, Strings, Bass, Shaker };

struct BarChord {
    int degree = 0;        // 0 = tonic, in the piece's scale
    bool seventh = false;  // add the seventh
    bool major = false;    // force a major third (the dominant of a minor key)
};

struct PieceSpec {
    std::string name;
    uint32_t seed = 1;
    double bpm = 80;
    int beatsPerBar = 4;
    int tonic = 60;  // MIDI note of the key's tonic
    bool minor = false;
    std::vector<BarChord> chords;  // one per bar; the loop is this many bars
    // One letter per four bars: a letter seen before repeats that phrase's motif, a prime
    // (') after it varies the ending, and the last phrase always closes on the tonic.
    std::vector<std::string> form;
    Instrument melody = Instrument::Flute;
    Instrument arpeggio = Instrument::Harp;
    Instrument chordPad = Instrument::Pad;
    bool waltzBass = false;  // bass on one, chord on two and three
    bool shaker = false;
    int melodyCenter = 74;  // MIDI note the melody moves around
    double melodyGain = 1.0;
    double arpGain = 1.0;
    double padGain = 1.0;
    double reverb = 0.35;
};

// The rendered loop: exactly bars × beats long, seamless from its end to its start.
Buffer ComposeLoop(const PieceSpec& spec);
// The melody bar by bar with each bar's chord, as note names, to read what was written.
std::string DescribeMelody(const PieceSpec& spec);

}  // namespace ks::soundgen
