#pragma once
// Small building blocks for synthesized sound: a deterministic noise source, oscillators,
// envelopes, filters and a reverb. Everything runs at one sample rate.
#include <cmath>
#include <cstdint>
#include <vector>

namespace ks::soundgen {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

using Buffer = std::vector<float>;

// Seconds to samples, rounded.
inline int Samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// xorshift: the same noise on every machine, so a clip is the same on every build.
class Rng {
  public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double Uniform() { return (Next() >> 8) / 16777216.0; }  // [0, 1)
    double Signed() { return Uniform() * 2 - 1; }            // [-1, 1)
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    int Int(int a, int b) { return a + static_cast<int>(Uniform() * (b - a)); }  // [a, b)

  private:
    uint32_t s_;
};

// RBJ biquad; set once, run per sample.
class Biquad {
  public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    static Biquad BandPass(double hz, double q);
    // Re-tunes in place, keeping the filter's state (for sweeps).
    void SetLowPass(double hz, double q = 0.7071);
    void SetBandPass(double hz, double q);
    void SetHighPass(double hz, double q = 0.7071);
    float Run(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

  private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoothing low-pass.
class OnePole {
  public:
    explicit OnePole(double hz) { SetHz(hz); }
    void SetHz(double hz) { a_ = std::exp(-kTwoPi * hz / kRate); }
    float Run(float x) {
        z_ = x + a_ * (z_ - x);
        return static_cast<float>(z_);
    }

  private:
    double a_ = 0, z_ = 0;
};

// Attack-decay-sustain-release; `length` is how long the key is held.
double Adsr(double t, double attack, double decay, double sustain, double release, double length);
// Quick attack, then exponential decay with the given time constant.
double Perc(double t, double attack, double decayTau);
// Smooth 0..1 ramp (3x^2 - 2x^3) of t over [a, b].
double SmoothStep(double a, double b, double t);

// Mono Schroeder-Moorer reverb (8 combs, 4 all-passes).
class Reverb {
  public:
    Reverb(double roomSize, double damping);
    float Run(float x);

  private:
    struct Comb {
        std::vector<float> buf;
        size_t i = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buf;
        size_t i = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_, damp_;
};

// Buffer helpers.
void Mix(Buffer& into, const Buffer& from, int offset, float gain = 1);
void Fade(Buffer& b, double inSeconds, double outSeconds);
float Peak(const Buffer& b);
double Rms(const Buffer& b);
// The loudest RMS over windows of the given length.
double MaxWindowRms(const Buffer& b, double seconds);
void Scale(Buffer& b, float gain);
// Gentle saturation for peaks above `knee`, so an odd loud moment never clips.
void SoftLimit(Buffer& b, float knee = 0.8f);
// Cuts the tail once it stays below the threshold (relative to the peak).
void TrimTail(Buffer& b, float threshold = 0.0005f);

}  // namespace ks::soundgen
