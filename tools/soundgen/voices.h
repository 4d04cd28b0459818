#pragma once
// Instruments: each renders one note into a fresh buffer that ends when the note has died away.
#include "dsp.h"

namespace ks::soundgen {

// FM bell: ratio sets the colour (3.5 bell, 1.4 glass, 1.0 soft piano), index the brightness.
Buffer Bell(double hz, double seconds, double ratio = 3.5, double index = 2.5, double tau = 0.5);
// Plucked string (harp, guitar).
Buffer Pluck(double hz, double seconds, double brightness, Rng& rng);
// Soft electric piano; held is how long the key is down.
Buffer EPiano(double hz, double held, double velocity = 1);
// Warm pad of detuned saws under a low-pass; slow attack and release.
Buffer Pad(double hz, double held, double attack = 0.6, double release = 1.2, double cutoff = 1400);
// Breathy flute with a delayed vibrato.
Buffer Flute(double hz, double held, Rng& rng);
// Round bass: sine and a little second harmonic, plucked envelope.
Buffer Bass(double hz, double held);
// Brass-like swell: saws whose filter opens with the attack.
Buffer Brass(double hz, double held);
// Music box / celesta tine.
Buffer Celesta(double hz, double seconds);
// Filtered noise with a fast attack and exponential decay.
Buffer NoiseBurst(double seconds, double lowHz, double highHz, double tau, Rng& rng);
// Sine sweeping exponentially from f0 to f1.
Buffer Sweep(double f0, double f1, double seconds, double attack, double tau);

}  // namespace ks::soundgen
