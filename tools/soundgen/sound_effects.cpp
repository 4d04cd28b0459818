#include "sound_effects.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "voices.h"

namespace ks::soundgen {

namespace {

void At(Buffer& out, double seconds, const Buffer& b, float gain = 1) {
    Mix(out, b, Samples(seconds), gain);
}

// A little room around a dry sound; the tail is added to the clip.
void AddRoom(Buffer& b, float wet, double room = 0.5, double tail = 0.6) {
    Reverb rv(room, 0.4);
    b.resize(b.size() + static_cast<size_t>(Samples(tail)), 0.f);
    for (float& x : b) x = x + wet * rv.Run(x);
}

Buffer Filtered(Buffer b, Biquad f) {
    for (float& x : b) x = f.Run(x);
    return b;
}

// A dry tap of a fingertip or a card edge: a very short band of noise.
Buffer Tap(double hz, double tau, Rng& rng) {
    return Filtered(NoiseBurst(tau * 8, hz * 0.5, hz * 2, tau, rng), Biquad::BandPass(hz, 1.2));
}

// Inharmonic partials of struck metal (a bar, a chain link, a hammer head).
Buffer Metal(double base, double seconds, double tau, Rng& rng, int partials = 6) {
    Buffer b(static_cast<size_t>(Samples(seconds)), 0.f);
    const double ratios[] = {1.0, 2.76, 5.40, 8.93, 13.34, 18.64};
    for (int k = 0; k < partials; ++k) {
        const double f = base * ratios[k] * rng.Range(0.98, 1.02);
        if (f > kRate * 0.45) break;
        const double ktau = tau / (1 + 0.6 * k);
        const double phase = rng.Range(0, kTwoPi);
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            b[i] += static_cast<float>(std::sin(kTwoPi * f * t + phase) * Perc(t, 0.0005, ktau) /
                                       (1 + 0.5 * k));
        }
    }
    return b;
}

// A swish of air whose band sweeps from f0 to f1 (cards sliding, blades, whooshes).
Buffer Swish(double seconds, double f0, double f1, double q, double peakAt, Rng& rng) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    Biquad bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / seconds;
        if (i % 16 == 0) bp.SetBandPass(f0 * std::pow(f1 / f0, x), q);
        const double env = x < peakAt ? SmoothStep(0, peakAt, x) : 1 - SmoothStep(peakAt, 1, x);
        b[i] = bp.Run(static_cast<float>(rng.Signed() * env));
    }
    return b;
}

// Thud of something heavy landing: a low sine whose pitch drops, with a dull noise body.
Buffer Thud(double hz, double tau, Rng& rng) {
    Buffer b = Sweep(hz * 1.8, hz, tau * 5, 0.002, tau);
    At(b, 0, NoiseBurst(tau * 3, 40, 600, tau * 0.5, rng), 0.5f);
    return b;
}

Buffer Arpeggio(const std::vector<double>& midi, double step, double ring, double ratio,
                double index, float gain = 1) {
    Buffer out;
    for (size_t i = 0; i < midi.size(); ++i) {
        At(out, step * static_cast<double>(i),
           Bell(NoteHz(midi[i]), ring, ratio, index, ring * 0.35), gain);
    }
    return out;
}

// ---- The clips ----

Buffer Click(Rng& rng) {
    Buffer b = Sweep(2200, 1600, 0.05, 0.0005, 0.008);
    At(b, 0, Tap(3500, 0.002, rng), 0.8f);
    return b;
}

Buffer ClickGem(Rng& rng) {
    Buffer b = Bell(NoteHz(93), 0.35, 1.41, 1.2, 0.09);
    At(b, 0, Bell(NoteHz(100), 0.25, 2.0, 0.8, 0.05), 0.5f);
    At(b, 0, Tap(5000, 0.0015, rng), 0.6f);
    return b;
}

Buffer Ding1() {
    Buffer b = Bell(NoteHz(88), 1.2, 3.5, 1.8, 0.35);
    At(b, 0, Bell(NoteHz(100), 0.6, 3.5, 1.0, 0.15), 0.25f);
    AddRoom(b, 0.3f);
    return b;
}

Buffer AlarmTick(Rng& rng) {
    // Wood-block tick, a short pitched knock with a bright edge.
    Buffer b = Bell(1180, 0.12, 1.0, 0.6, 0.025);
    At(b, 0, Tap(2600, 0.003, rng), 0.9f);
    At(b, 0, Bell(620, 0.1, 1.0, 0.4, 0.02), 0.5f);
    return b;
}

Buffer BadMove() {
    // Two soft low notes falling a tritone: "no".
    Buffer b;
    for (int k = 0; k < 2; ++k) {
        const double hz = k == 0 ? 196 : 138.6;
        Buffer n(static_cast<size_t>(Samples(0.16)));
        Biquad lp = Biquad::LowPass(900, 0.7);
        for (size_t i = 0; i < n.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double sq = std::sin(kTwoPi * hz * t) + 0.33 * std::sin(3 * kTwoPi * hz * t) +
                              0.2 * std::sin(5 * kTwoPi * hz * t);
            n[i] = lp.Run(static_cast<float>(sq * Adsr(t, 0.005, 0.05, 0.6, 0.04, 0.11)));
        }
        At(b, 0.11 * k, n);
    }
    return b;
}

Buffer BreakChain(Rng& rng) {
    // The snap of the broken link, then the loose links rattling down.
    Buffer b = Metal(820, 0.6, 0.18, rng);
    At(b, 0, NoiseBurst(0.08, 1500, 9000, 0.012, rng), 0.8f);
    double t = 0.09;
    for (int k = 0; k < 7; ++k) {
        At(b, t, Metal(rng.Range(1100, 1900), 0.25, 0.05, rng, 4),
           static_cast<float>(0.55 * std::pow(0.8, k)));
        t += rng.Range(0.04, 0.09);
    }
    AddRoom(b, 0.25f, 0.4, 0.4);
    return b;
}

Buffer BreakIce(Rng& rng) {
    // A sharp crack, then glassy shards tinkling as they scatter.
    Buffer b = NoiseBurst(0.2, 1200, 10000, 0.025, rng);
    At(b, 0, NoiseBurst(0.12, 200, 2500, 0.02, rng), 0.6f);
    double t = 0.02;
    for (int k = 0; k < 14; ++k) {
        const double hz = rng.Range(2600, 7000);
        At(b, t, Bell(hz, 0.2, 1.41, 0.7, rng.Range(0.02, 0.06)),
           static_cast<float>(0.35 * std::exp(-t / 0.35)));
        t += rng.Range(0.012, 0.05);
    }
    AddRoom(b, 0.35f, 0.5, 0.5);
    return b;
}

Buffer BreakSeal(Rng& rng) {
    // Wax cracking: a dull snap with a few crumbly bits.
    Buffer b = Thud(140, 0.04, rng);
    At(b, 0, NoiseBurst(0.1, 300, 3000, 0.015, rng), 0.8f);
    double t = 0.05;
    for (int k = 0; k < 5; ++k) {
        At(b, t, Tap(rng.Range(900, 2000), 0.004, rng), 0.5f);
        t += rng.Range(0.03, 0.07);
    }
    AddRoom(b, 0.2f, 0.3, 0.3);
    return b;
}

Buffer BuildCastlePart(Rng& rng) {
    // Stone set in place, then a bright rising sparkle.
    Buffer b = Thud(70, 0.12, rng);
    At(b, 0.02, Thud(110, 0.06, rng), 0.5f);
    At(b, 0.25, Arpeggio({72, 76, 79, 84, 88}, 0.09, 0.9, 3.5, 1.4), 0.45f);
    AddRoom(b, 0.35f, 0.6, 1.0);
    return b;
}

Buffer CardShuffle(Rng& rng, double length, int flicks) {
    // A riffle: many quick paper flicks that speed up and slow down, then the deck squared.
    Buffer b;
    for (int k = 0; k < flicks; ++k) {
        const double x = static_cast<double>(k) / flicks;
        const double t = length * 0.85 * (x + 0.08 * std::sin(kPi * x));
        const float g = static_cast<float>(0.4 + 0.6 * std::sin(kPi * std::min(1.0, x * 1.1)));
        // Each flick: a card edge snapping free, bright and only a few milliseconds long.
        Buffer flick = NoiseBurst(0.012, 1800, 9000, rng.Range(0.0015, 0.003), rng);
        At(flick, 0, Tap(rng.Range(2500, 4500), 0.002, rng), 0.6f);
        At(b, t, flick, g);
    }
    At(b, 0, Swish(length * 0.9, 1500, 3000, 0.8, 0.5, rng), 0.05f);
    At(b, length * 0.9, Tap(1200, 0.006, rng), 1.5f);
    At(b, length * 0.9, Thud(180, 0.02, rng), 0.6f);
    return b;
}

Buffer CardPlay(Rng& rng, double length, double f0, double f1) {
    // A card sliding across the felt and landing.
    Buffer b = Swish(length, f0, f1, 1.2, 0.35, rng);
    At(b, length * 0.85, Tap(2200, 0.004, rng), 0.9f);
    At(b, length * 0.85, Tap(900, 0.005, rng), 0.5f);
    return b;
}

Buffer Cash(Rng& rng) {
    // The drawer's click, then the bell of the till and a jingle of coins.
    Buffer b = Tap(1800, 0.004, rng);
    At(b, 0.03, Metal(300, 0.2, 0.04, rng, 3), 0.4f);
    At(b, 0.1, Bell(NoteHz(96), 1.0, 3.5, 1.6, 0.3), 0.8f);
    At(b, 0.1, Bell(NoteHz(100), 1.0, 3.5, 1.6, 0.3), 0.6f);
    double t = 0.12;
    for (int k = 0; k < 6; ++k) {
        At(b, t, Metal(rng.Range(2000, 3200), 0.2, 0.04, rng, 3), 0.3f);
        t += rng.Range(0.03, 0.07);
    }
    AddRoom(b, 0.25f);
    return b;
}

Buffer ComboMultiplier() {
    Buffer b = Arpeggio({72, 76, 79, 84}, 0.07, 0.6, 3.5, 1.5);
    At(b, 0.28, Bell(NoteHz(88), 0.8, 3.5, 1.6, 0.3), 0.6f);
    AddRoom(b, 0.3f);
    return b;
}

Buffer CutRibbon(Rng& rng) {
    // Two snips of scissor blades.
    Buffer b;
    for (int k = 0; k < 2; ++k) {
        const double t = 0.13 * k;
        At(b, t, Swish(0.09, 3000, 6500, 2.0, 0.7, rng), 0.7f);
        At(b, t + 0.085, Metal(2400, 0.12, 0.02, rng, 3), 0.6f);
        At(b, t + 0.085, Tap(4500, 0.002, rng), 0.7f);
    }
    return b;
}

Buffer Deck(Rng& rng) {
    // A card flipped off the stock: a flick and a light slap.
    Buffer b = Swish(0.09, 1500, 4000, 1.0, 0.5, rng);
    At(b, 0.07, Tap(1600, 0.005, rng), 1.0f);
    At(b, 0.07, Thud(220, 0.015, rng), 0.4f);
    return b;
}

Buffer Emerald() {
    // Crystal: glassy high chimes, shimmering up.
    Buffer b = Arpeggio({88, 95, 100}, 0.06, 0.9, 1.41, 1.0);
    At(b, 0, Bell(NoteHz(76), 1.0, 1.41, 0.6, 0.4), 0.4f);
    AddRoom(b, 0.45f, 0.6, 0.8);
    return b;
}

Buffer FinishACombo(Rng& rng) {
    // A warm major chord struck together, with a pluck on top.
    Buffer b;
    for (double m : {60.0, 64.0, 67.0, 72.0}) At(b, 0, EPiano(NoteHz(m), 0.4, 0.8), 0.4f);
    At(b, 0.0, Pluck(NoteHz(79), 1.0, 0.7, rng), 0.5f);
    AddRoom(b, 0.3f);
    return b;
}

Buffer FireWorks(Rng& rng, double whistleLength, double burstHz) {
    // Launch whistle, the burst, and the crackle of sparks raining down.
    Buffer b = Sweep(700, 1900, whistleLength, 0.05, 5.0);
    Scale(b, 0.25f);
    At(b, 0, Swish(whistleLength, 1500, 5000, 4, 0.8, rng), 0.3f);
    const double boom = whistleLength + 0.02;
    At(b, boom, Thud(burstHz, 0.15, rng), 1.0f);
    At(b, boom, NoiseBurst(0.6, 60, 1800, 0.12, rng), 0.9f);
    double t = boom + 0.1;
    for (int k = 0; k < 45; ++k) {
        const double fall = (t - boom) / 1.6;
        At(b, t, Tap(rng.Range(2500, 7000), 0.0015, rng), static_cast<float>(0.5 * (1 - fall)));
        t += rng.Range(0.01, 0.05);
        if (t > boom + 1.6) break;
    }
    AddRoom(b, 0.5f, 0.8, 1.0);
    return b;
}

Buffer Go(Rng& rng) {
    // A bright two-note call: "ready - go!"
    Buffer b = Brass(NoteHz(67), 0.13);
    At(b, 0, Brass(NoteHz(71), 0.13), 0.6f);
    At(b, 0.18, Brass(NoteHz(72), 0.45), 1.0f);
    At(b, 0.18, Brass(NoteHz(76), 0.45), 0.6f);
    At(b, 0.18, Brass(NoteHz(79), 0.45), 0.5f);
    At(b, 0.18, Tap(3000, 0.003, rng), 0.5f);
    AddRoom(b, 0.3f);
    return b;
}

struct Note {
    double at, midi, length;
};

// A short tune: melody on bells, plucked chords and a bass under it.
Buffer Jingle(const std::vector<Note>& melody, const std::vector<Note>& chords,
              const std::vector<Note>& bass, double ratio, Rng& rng) {
    Buffer b;
    for (const auto& n : melody) {
        At(b, n.at, Bell(NoteHz(n.midi), n.length + 0.8, ratio, 1.6, 0.25 + n.length * 0.5), 0.55f);
        At(b, n.at, Pluck(NoteHz(n.midi), n.length + 0.6, 0.7, rng), 0.35f);
    }
    for (const auto& n : chords) At(b, n.at, EPiano(NoteHz(n.midi), n.length, 0.7), 0.22f);
    for (const auto& n : bass) At(b, n.at, Bass(NoteHz(n.midi), n.length), 0.5f);
    AddRoom(b, 0.35f, 0.6, 1.2);
    return b;
}

std::vector<Note> Chord(double at, std::initializer_list<double> midi, double length) {
    std::vector<Note> v;
    for (double m : midi) v.push_back({at, m, length});
    return v;
}

void Append(std::vector<Note>& to, const std::vector<Note>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

Buffer JingleForNoPerfect(Rng& rng) {
    const double q = 0.16;
    std::vector<Note> melody = {{0, 72, q},         {q, 76, q},        {2 * q, 79, q},
                                {3 * q, 77, q},     {4 * q, 76, q},    {5 * q, 74, q},
                                {6 * q, 76, 2 * q}, {8 * q, 84, 4 * q}};
    std::vector<Note> chords;
    Append(chords, Chord(0, {60, 64, 67}, 4 * q));
    Append(chords, Chord(4 * q, {62, 65, 69}, 2 * q));
    Append(chords, Chord(6 * q, {59, 65, 67}, 2 * q));
    Append(chords, Chord(8 * q, {60, 64, 67, 72}, 6 * q));
    std::vector<Note> bass = {
        {0, 48, 4 * q}, {4 * q, 50, 2 * q}, {6 * q, 43, 2 * q}, {8 * q, 48, 6 * q}};
    return Jingle(melody, chords, bass, 3.5, rng);
}

Buffer JingleForPerfect(Rng& rng) {
    const double q = 0.15;
    std::vector<Note> melody = {{0, 67, q},         {q, 72, q},         {2 * q, 76, q},
                                {3 * q, 79, q},     {4 * q, 84, 2 * q}, {6 * q, 79, q},
                                {7 * q, 84, q},     {8 * q, 86, q},     {9 * q, 88, q},
                                {10 * q, 86, q},    {11 * q, 84, q},    {12 * q, 88, 2 * q},
                                {14 * q, 91, 6 * q}};
    std::vector<Note> chords;
    Append(chords, Chord(0, {60, 64, 67}, 4 * q));
    Append(chords, Chord(4 * q, {64, 67, 72}, 4 * q));
    Append(chords, Chord(8 * q, {65, 69, 72}, 2 * q));
    Append(chords, Chord(10 * q, {62, 65, 67, 71}, 2 * q));
    Append(chords, Chord(12 * q, {64, 67, 72}, 2 * q));
    Append(chords, Chord(14 * q, {60, 64, 67, 72, 76}, 8 * q));
    std::vector<Note> bass = {{0, 48, 4 * q},      {4 * q, 52, 4 * q},  {8 * q, 53, 2 * q},
                              {10 * q, 43, 2 * q}, {12 * q, 48, 2 * q}, {14 * q, 36, 8 * q}};
    Buffer b = Jingle(melody, chords, bass, 3.5, rng);
    // A shimmer of high chimes over the last chord.
    for (int k = 0; k < 8; ++k)
        At(b, 14 * q + 0.06 * k, Bell(NoteHz(96 + (k % 4) * 2.5), 0.6, 1.41, 0.8, 0.15), 0.12f);
    return b;
}

Buffer JingleForAward(Rng& rng) {
    // A short brass fanfare.
    Buffer b;
    const double q = 0.14;
    const Note tune[] = {{0, 67, q * 0.8},   {q, 67, q * 0.8}, {2 * q, 67, q * 0.8},
                         {3 * q, 72, 3 * q}, {6 * q, 71, q},   {7 * q, 72, q},
                         {8 * q, 76, 5 * q}};
    for (const auto& n : tune) {
        At(b, n.at, Brass(NoteHz(n.midi), n.length), 0.6f);
        At(b, n.at, Brass(NoteHz(n.midi - 12), n.length), 0.25f);
    }
    for (double m : {60.0, 64.0, 67.0}) At(b, 8 * q, Brass(NoteHz(m), 5 * q), 0.3f);
    At(b, 8 * q, Bass(NoteHz(36), 5 * q), 0.6f);
    At(b, 3 * q, Bass(NoteHz(43), 3 * q), 0.5f);
    for (int k = 0; k < 6; ++k)
        At(b, 8 * q + 0.05 * k, Bell(NoteHz(91 + 2 * k), 0.5, 3.5, 1.0, 0.12), 0.1f);
    AddRoom(b, 0.35f, 0.6, 1.0);
    (void)rng;
    return b;
}

Buffer PickCoin(Rng& rng) {
    // Two quick bright rings of a coin.
    Buffer b = Metal(NoteHz(95) / 2.76, 0.5, 0.25, rng, 4);
    At(b, 0.07, Bell(NoteHz(100), 0.5, 3.5, 1.2, 0.15), 0.7f);
    At(b, 0, Tap(6000, 0.0015, rng), 0.5f);
    AddRoom(b, 0.2f);
    return b;
}

Buffer PickUpHammer(Rng& rng) {
    // A hammer blow: a heavy clang on metal with a thud under it.
    Buffer b = Metal(420, 0.9, 0.3, rng);
    At(b, 0, Thud(90, 0.05, rng), 0.9f);
    At(b, 0, NoiseBurst(0.05, 800, 8000, 0.008, rng), 0.7f);
    AddRoom(b, 0.3f, 0.5, 0.6);
    return b;
}

Buffer PowerUpsButterfly(Rng& rng) {
    // Soft wing beats under a twinkling rise.
    Buffer b(static_cast<size_t>(Samples(0.9)));
    Biquad bp = Biquad::BandPass(1200, 1.0);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double beat = std::pow(std::max(0.0, std::sin(kTwoPi * 12 * t)), 3.0);
        b[i] =
            bp.Run(static_cast<float>(rng.Signed() * beat * SmoothStep(0, 0.1, t) * (1 - t / 0.9)));
    }
    Scale(b, 0.8f);
    At(b, 0.05, Arpeggio({84, 88, 91, 96, 100}, 0.08, 0.5, 1.41, 1.0), 0.35f);
    AddRoom(b, 0.4f, 0.6, 0.8);
    return b;
}

Buffer Sickle(Rng& rng) {
    // A blade swung through the air, ringing as it cuts.
    Buffer b = Swish(0.35, 800, 5000, 2.5, 0.6, rng);
    At(b, 0.2, Metal(1500, 0.5, 0.15, rng, 4), 0.35f);
    AddRoom(b, 0.25f);
    return b;
}

Buffer Star() {
    // A sparkling ding as a star lands.
    Buffer b = Bell(NoteHz(91), 1.0, 3.5, 2.0, 0.3);
    At(b, 0.0, Bell(NoteHz(98), 0.6, 1.41, 1.0, 0.12), 0.4f);
    At(b, 0.05, Bell(NoteHz(103), 0.4, 1.41, 0.8, 0.08), 0.3f);
    AddRoom(b, 0.4f);
    return b;
}

Buffer StarsFlyIn(Rng& rng) {
    // A rising whoosh with a faint glitter riding on it.
    Buffer b = Swish(0.6, 400, 4000, 1.5, 0.75, rng);
    for (int k = 0; k < 8; ++k)
        At(b, 0.15 + 0.05 * k, Bell(NoteHz(88 + 2 * k), 0.3, 1.41, 0.8, 0.06), 0.1f);
    AddRoom(b, 0.3f);
    return b;
}

Buffer UnlockBonusGame(Rng& rng) {
    // Something opens: a magical rising arpeggio over a soft chord.
    Buffer b = Arpeggio({67, 71, 74, 79, 83, 86, 91}, 0.08, 1.2, 3.5, 1.4);
    for (double m : {55.0, 62.0, 67.0, 71.0}) At(b, 0, Pad(NoteHz(m), 1.0, 0.2, 0.8, 2500), 0.25f);
    At(b, 0.56, Bell(NoteHz(95), 1.5, 1.41, 1.0, 0.5), 0.5f);
    AddRoom(b, 0.5f, 0.7, 1.2);
    (void)rng;
    return b;
}

Buffer UsingKeyOnLock(Rng& rng) {
    // A key slides in, turns, and the bolt clunks open.
    Buffer b = Swish(0.18, 2500, 4000, 3, 0.5, rng);
    Scale(b, 0.4f);
    At(b, 0.2, Metal(1300, 0.15, 0.03, rng, 3), 0.6f);
    At(b, 0.2, Tap(3000, 0.002, rng), 0.7f);
    At(b, 0.42, Metal(700, 0.25, 0.05, rng, 4), 0.7f);
    At(b, 0.42, Thud(160, 0.03, rng), 0.8f);
    AddRoom(b, 0.15f, 0.3, 0.3);
    return b;
}

Buffer RemoveSelected(Rng& rng) {
    // Magic poof: a falling zap and a puff of air.
    Buffer b = Sweep(1800, 300, 0.35, 0.003, 0.12);
    Scale(b, 0.5f);
    At(b, 0, Swish(0.4, 3000, 600, 1.0, 0.15, rng), 0.6f);
    At(b, 0.02, Bell(NoteHz(84), 0.5, 1.41, 1.0, 0.15), 0.3f);
    AddRoom(b, 0.35f);
    return b;
}

Buffer RemoveRandom(Rng& rng) {
    // Lightning: an electric buzz that crackles and breaks into a crack of thunder.
    Buffer b(static_cast<size_t>(Samples(0.5)));
    Biquad bp;
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 64 == 0) bp.SetBandPass(rng.Range(900, 4000), 1.5);
        phase += kTwoPi * 110 * (1 + 0.3 * rng.Signed()) / kRate;
        const double buzz = std::fmod(phase, kTwoPi) / kPi - 1;
        const double crackle = rng.Uniform() < 0.02 ? rng.Signed() * 3 : 0;
        const double env = SmoothStep(0, 0.03, t) * (1 - SmoothStep(0.3, 0.5, t));
        b[i] = bp.Run(static_cast<float>((buzz * 0.4 + rng.Signed() * 0.5 + crackle) * env));
    }
    At(b, 0.35, NoiseBurst(0.5, 60, 3000, 0.1, rng), 0.9f);
    At(b, 0.35, Thud(60, 0.15, rng), 0.7f);
    AddRoom(b, 0.4f, 0.7, 0.8);
    return b;
}

using Maker = std::function<Buffer(Rng&)>;

const std::vector<std::pair<std::string_view, Maker>>& Makers() {
    static const std::vector<std::pair<std::string_view, Maker>> makers = {
        {"click_gem", ClickGem},
        {"ding1", [](Rng&) { return Ding1(); }},
        {"alarmTick", AlarmTick},
        {"badMove", [](Rng&) { return BadMove(); }},
        {"breakChain", BreakChain},
        {"breakIce", BreakIce},
        {"breakSeal", BreakSeal},
        {"buildCastlePart", BuildCastlePart},
        {"cardShuffle0", [](Rng& r) { return CardShuffle(r, 0.75, 34); }},
        {"cardShuffle1", [](Rng& r) { return CardShuffle(r, 0.95, 44); }},
        {"cardPlay0", [](Rng& r) { return CardPlay(r, 0.13, 1200, 3500); }},
        {"cardPlay1", [](Rng& r) { return CardPlay(r, 0.17, 2500, 1400); }},
        {"cash", Cash},
        {"click", Click},
        {"comboMultiplier", [](Rng&) { return ComboMultiplier(); }},
        {"cutRibbon", CutRibbon},
        {"deck", Deck},
        {"emerald", [](Rng&) { return Emerald(); }},
        {"finishACombo", FinishACombo},
        {"fireWorks0", [](Rng& r) { return FireWorks(r, 0.55, 70); }},
        {"fireWorks1", [](Rng& r) { return FireWorks(r, 0.75, 55); }},
        {"go", Go},
        {"jingleForNoPerfect", JingleForNoPerfect},
        {"jingleForPerfect", JingleForPerfect},
        {"jingleForAward", JingleForAward},
        {"pickCoin", PickCoin},
        {"pickUpHammer", PickUpHammer},
        {"powerUpsButterfly", PowerUpsButterfly},
        {"sickle", Sickle},
        {"star", [](Rng&) { return Star(); }},
        {"starsFlyIn", StarsFlyIn},
        {"unlockBonusGame", UnlockBonusGame},
        {"usingKeyOnLock", UsingKeyOnLock},
        {"removeSelected", RemoveSelected},
        {"removeRandom", RemoveRandom},
    };
    return makers;
}

uint32_t Seed(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

}  // namespace

const std::vector<std::string_view>& SoundEffectNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const auto& m : Makers()) v.push_back(m.first);
        return v;
    }();
    return names;
}

Buffer MakeSoundEffect(std::string_view name) {
    for (const auto& [n, make] : Makers()) {
        if (n != name) continue;
        Rng rng(Seed(name));
        Buffer b = make(rng);
        TrimTail(b);
        // Level every effect to about the same loudness over its loudest 50 ms, without
        // letting any peak pass 0.85.
        const float peak = Peak(b);
        const double loud = MaxWindowRms(b, 0.05);
        if (peak > 0 && loud > 0) Scale(b, static_cast<float>(std::min(0.85 / peak, 0.2 / loud)));
        Fade(b, 0.002, 0.015);
        // A few milliseconds of silence first: the codec smears a sharp onset at the very
        // start of a stream into the first sample, which would click.
        b.insert(b.begin(), static_cast<size_t>(Samples(0.003)), 0.f);
        return b;
    }
    return {};
}

}  // namespace ks::soundgen
