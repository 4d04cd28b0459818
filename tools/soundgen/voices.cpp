/*
 * Synthesizes single notes and noises as mono buffers at kRate, which callers mix into longer
 * clips. Each voice sizes its buffer first, then fills it sample by sample, shaping oscillators or
 * noise with an envelope over the time t in seconds. Voices that take a held time add their
 * release after it, so the buffer outlasts the note and notes placed back to back overlap. Noise
 * is drawn from the caller's Rng, so the order of calls affects the result.
 */
#include "voices.h"

#include <algorithm>

namespace ks::soundgen {

// Frequency modulation: a sine at hz * ratio bends the phase of the one at hz. The depth idx fades
// with half of tau, so the strike starts bright and settles towards a plain sine. A whole-number
// ratio gives harmonic overtones; one such as 1.41 gives inharmonic, glassy ones.
Buffer Bell(double hz, double seconds, double ratio, double index, double tau) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    const double mod = hz * ratio;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = Perc(t, 0.002, tau);
        const double idx = index * std::exp(-t / (tau * 0.5));
        const double m = std::sin(kTwoPi * mod * t);
        // A faint second partial an octave up gives the strike some shine.
        const double s = std::sin(kTwoPi * hz * t + idx * m) +
                         0.25 * std::exp(-t / (tau * 0.3)) * std::sin(kTwoPi * hz * 2.01 * t);
        b[i] = static_cast<float>(env * s * 0.6);
    }
    Fade(b, 0, 0.02);
    return b;
}

Buffer Pluck(double hz, double seconds, double brightness, Rng& rng) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    // Karplus-Strong: averaging the oldest sample with the one after it makes the loop half a
    // sample shorter than the line, and an all-pass adds the fraction, so notes stay in tune
    // with the other instruments.
    const double period = kRate / hz + 0.5;
    // If kRate / hz is 100.23, period is 100.73, n is 100 and frac 0.73, giving c = 0.27 / 1.73,
    // about 0.156. The loop then lasts 100 - 0.5 + 0.73 = 100.23 samples, as wanted. The minimum
    // of 2 keeps line[i] and line[j] distinct.
    const size_t n = std::max<size_t>(2, static_cast<size_t>(period));
    const double frac = period - static_cast<double>(n);
    const double c = (1 - frac) / (1 + frac);
    std::vector<double> line(n);
    OnePole tone(600 + 6000 * brightness);
    for (auto& x : line) x = tone.Run(static_cast<float>(rng.Signed()));
    // The averaging loop damps a constant offset least of all, so an offset left in the noise
    // would outlast the note.
    double mean = 0;
    for (double x : line) mean += x;
    mean /= static_cast<double>(n);
    for (auto& x : line) x -= mean;
    // Applied once per trip round the loop: 0.9985 at brightness 0 and 0.9965 at 1, so brighter
    // plucks die sooner, and so do higher notes, which make more trips per second.
    const double loss = 0.9965 + 0.002 * (1 - brightness);
    size_t i = 0;
    double apIn = 0, apOut = 0;
    for (size_t k = 0; k < b.size(); ++k) {
        const size_t j = i + 1 == n ? 0 : i + 1;
        const double avg = loss * 0.5 * (line[i] + line[j]);
        const double y = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = y;
        b[k] = static_cast<float>(line[i] * 0.6);
        // The old value has already gone to the output, so its slot can take the sample due one
        // trip later.
        line[i] = y;
        i = j;
    }
    Fade(b, 0.002, 0.05);
    return b;
}

Buffer EPiano(double hz, double held, double velocity) {
    // The release shrinks by e every 0.18 s, so the extra 1.2 s brings it down to about 0.0013
    // before the buffer ends.
    const double seconds = held + 1.2;
    Buffer b(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = Perc(t, 0.004, 1.4) * (0.6 + 0.4 * std::exp(-t / 0.3));
        if (t > held) env *= std::exp(-(t - held) / 0.18);
        // Velocity raises the modulation depth as well as the level, so harder notes are brighter,
        // not just louder.
        const double idx = (0.8 + 0.9 * velocity) * std::exp(-t / 0.5);
        const double s = std::sin(kTwoPi * hz * t + idx * std::sin(kTwoPi * hz * t)) +
                         0.15 * std::sin(kTwoPi * hz * 4.0 * t) * std::exp(-t / 0.05);
        b[i] = static_cast<float>(env * s * 0.5 * velocity);
    }
    Fade(b, 0, 0.05);
    return b;
}

namespace {
// Saw with the step smoothed by a polynomial (polyBLEP): cheap and with little aliasing.
class BlepSaw {
  public:
    // The phase counts cycles from 0 to 1. Stacked saws are given different starting phases so
    // that their steps don't coincide at the onset.
    BlepSaw(double hz, double phase) : inc_(hz / kRate), t_(phase) {}
    double Next() {
        t_ += inc_;
        if (t_ >= 1) t_ -= 1;
        double y = 2 * t_ - 1;
        // Within one sample either side of the wrap, the correction pulls the jump from 1 to -1
        // towards 0: right after it, x = 0 turns y = -1 into 0. The two zones stay apart while hz
        // is below half of kRate.
        if (t_ < inc_) {
            const double x = t_ / inc_;
            y -= x + x - x * x - 1;
        } else if (t_ > 1 - inc_) {
            const double x = (t_ - 1) / inc_;
            y -= x * x + x + x + 1;
        }
        return y;
    }

  private:
    double inc_, t_;
};
}  // namespace

Buffer Pad(double hz, double held, double attack, double release, double cutoff) {
    const double seconds = held + release;
    Buffer b(static_cast<size_t>(Samples(seconds)));
    Biquad lp = Biquad::LowPass(cutoff, 0.6);
    // Detuning by about 0.6 percent down and up makes the saws beat slowly against each other,
    // which thickens the tone.
    BlepSaw saws[3] = {BlepSaw(hz * 0.994, 0.1), BlepSaw(hz, 0.4), BlepSaw(hz * 1.0065, 0.7)};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double s = saws[0].Next() + saws[1].Next() + saws[2].Next();
        // The release multiplies the attack instead of replacing it, so a note shorter than its
        // attack still has no jump at held.
        const double env =
            SmoothStep(0, attack, t) * (t > held ? std::max(0.0, 1 - (t - held) / release) : 1.0);
        b[i] = lp.Run(static_cast<float>(s * env * 0.14));
    }
    return b;
}

Buffer Flute(double hz, double held, Rng& rng) {
    const double release = 0.25;
    Buffer b(static_cast<size_t>(Samples(held + release)));
    Biquad breath = Biquad::BandPass(hz * 2, 2.0);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double vib = 1 + 0.004 * SmoothStep(0.25, 0.6, t) * std::sin(kTwoPi * 5.0 * t);
        // Phase is summed step by step because the vibrato changes the frequency; multiplying the
        // current frequency by t would make the phase swing ever wider as t grows.
        phase += kTwoPi * hz * vib / kRate;
        const double env =
            SmoothStep(0, 0.07, t) * (t > held ? std::max(0.0, 1 - (t - held) / release) : 1.0);
        const double tone =
            std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
        const double air =
            breath.Run(static_cast<float>(rng.Signed())) * (0.25 + 0.5 * std::exp(-t / 0.08));
        b[i] = static_cast<float>(env * (tone * 0.45 + air * 0.25));
    }
    return b;
}

Buffer Bass(double hz, double held) {
    const double release = 0.3;
    Buffer b(static_cast<size_t>(Samples(held + release)));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The constant 0.2 keeps a long note sounding once the Perc part has died away; after
        // held, the linear factor takes both to zero.
        double env = Perc(t, 0.01, 1.6) * 0.8 + 0.2;
        env *= t > held ? std::max(0.0, 1 - (t - held) / release) : 1.0;
        const double s =
            std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2 * hz * t) * std::exp(-t / 0.4);
        b[i] = static_cast<float>(env * s * 0.6);
    }
    Fade(b, 0.004, 0.02);
    return b;
}

Buffer Brass(double hz, double held) {
    const double release = 0.2;
    Buffer b(static_cast<size_t>(Samples(held + release)));
    Biquad lp;
    BlepSaw a(hz, 0.0), c(hz * 1.004, 0.5);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = SmoothStep(0, 0.04, t) * (0.8 + 0.2 * std::exp(-t / 0.1)) *
                           (t > held ? std::max(0.0, 1 - (t - held) / release) : 1.0);
        // The cutoff follows the envelope, giving the brassy swell: it starts at 1.5 * hz, reaches
        // about 7 * hz at the end of the attack and settles near 2.7 * hz. Updating every 32
        // samples saves work, and i = 0 sets the filter before its first use.
        if (i % 32 == 0) lp.SetLowPass(hz * (1.5 + 5 * env * std::exp(-t / 0.4) + 1.5 * env), 0.9);
        const double s = a.Next() + c.Next();
        b[i] = lp.Run(static_cast<float>(s * env * 0.2));
    }
    return b;
}

// The upper partials die within a fraction of a second, leaving the fundamental to ring; seconds
// is the full length, with no release added.
Buffer Celesta(double hz, double seconds) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double s = std::sin(kTwoPi * hz * t) * Perc(t, 0.001, 0.9) +
                         0.3 * std::sin(kTwoPi * hz * 4.0 * t) * Perc(t, 0.001, 0.12) +
                         0.12 * std::sin(kTwoPi * hz * 9.8 * t) * Perc(t, 0.0005, 0.03);
        b[i] = static_cast<float>(s * 0.55);
    }
    Fade(b, 0.001, 0.03);
    return b;
}

Buffer NoiseBurst(double seconds, double lowHz, double highHz, double tau, Rng& rng) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    Biquad hp = Biquad::HighPass(lowHz), lp = Biquad::LowPass(highHz);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The envelope comes before the filters, so the sharp onset is band-limited too. No Fade
        // follows, so seconds has to be several times tau for the noise to have died away by the
        // end.
        b[i] = lp.Run(hp.Run(static_cast<float>(rng.Signed() * Perc(t, 0.001, tau))));
    }
    return b;
}

Buffer Sweep(double f0, double f1, double seconds, double attack, double tau) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The glide is even in pitch rather than in hertz: from 400 to 100 it passes 200 halfway
        // through. Both ends must be above zero.
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        phase += kTwoPi * f / kRate;
        b[i] = static_cast<float>(std::sin(phase) * Perc(t, attack, tau));
    }
    Fade(b, 0, 0.01);
    return b;
}

}  // namespace ks::soundgen
