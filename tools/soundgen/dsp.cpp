/*
 * Computes filter coefficients, envelope levels and a mono reverb, and edits or measures whole
 * sample buffers. Filters and the reverb carry state from one sample to the next, so each signal
 * needs its own object and its samples must arrive in order. The envelopes depend only on their
 * arguments, with times in seconds. Among the buffer helpers, Mix can lengthen its target and
 * TrimTail can shorten its buffer; the others keep the length.
 */
#include "dsp.h"

#include <algorithm>

namespace ks::soundgen {

// Dividing by a0 here lets Run leave that term out. The sample history is not touched, which is
// why a filter can be retuned while it runs.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetLowPass(double hz, double q) {
    // At half the sample rate sin(w) is zero and the damping vanishes with it, so the cutoff stops
    // at 9922.5 Hz. q is not clamped and must be above zero.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    // This form has gain 1 at the centre whatever q is; a higher q only narrows the band.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::LowPass(double hz, double q) {
    Biquad b;
    b.SetLowPass(hz, q);
    return b;
}
Biquad Biquad::HighPass(double hz, double q) {
    Biquad b;
    b.SetHighPass(hz, q);
    return b;
}
Biquad Biquad::BandPass(double hz, double q) {
    Biquad b;
    b.SetBandPass(hz, q);
    return b;
}

double Adsr(double t, double attack, double decay, double sustain, double release, double length) {
    // Level while the key is down. A zero attack or decay skips its branch, so neither divides by
    // zero.
    auto held = [&](double u) {
        if (u < 0) return 0.0;
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < length) return held(t);
    const double r = t - length;
    if (r >= release) return 0;
    // The release starts from the level reached, not from sustain, so an early key-up makes no
    // jump. With attack 0.1, length 0.05 and release 0.2, it falls from 0.5 and passes 0.25 at t =
    // 0.15.
    return held(length) * (1 - r / release);
}

double Perc(double t, double attack, double decayTau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decayTau);
}

double SmoothStep(double a, double b, double t) {
    // An empty or reversed range becomes a hard step at b instead of a division by zero.
    if (b <= a) return t >= b ? 1 : 0;
    const double x = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

Reverb::Reverb(double roomSize, double damping) {
    // Delay lengths of a classic design, scaled from 44.1 kHz to our rate.
    const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allPassLengths[] = {556, 441, 341, 225};
    const double k = static_cast<double>(kRate) / 44100.0;
    for (int n : combLengths) {
        Comb c;
        c.buf.assign(static_cast<size_t>(n * k), 0.f);
        combs_.push_back(std::move(c));
    }
    for (int n : allPassLengths) {
        AllPass a;
        a.buf.assign(static_cast<size_t>(n * k), 0.f);
        allPasses_.push_back(std::move(a));
    }
    // A roomSize of 0 to 1 gives feedback of 0.7 to 0.98. It must stay below 1 or the combs would
    // stop decaying.
    feedback_ = static_cast<float>(0.7 + 0.28 * roomSize);
    damp_ = static_cast<float>(damping);
}

float Reverb::Run(float x) {
    // The input is scaled far down because eight resonating combs are summed below.
    const float in = x * 0.015f;
    float out = 0;
    for (auto& c : combs_) {
        const float y = c.buf[c.i];
        // This low-pass sits inside the feedback loop, so high frequencies lose more on every
        // round trip.
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.i] = in + c.store * feedback_;
        if (++c.i == c.buf.size()) c.i = 0;
        out += y;
    }
    for (auto& a : allPasses_) {
        const float b = a.buf[a.i];
        // The buffer must take the old out before the next line overwrites it.
        a.buf[a.i] = out + b * 0.5f;
        out = b - out;
        if (++a.i == a.buf.size()) a.i = 0;
    }
    return out;
}

void Mix(Buffer& into, const Buffer& from, int offset, float gain) {
    // A negative offset drops the whole clip rather than its early part.
    if (offset < 0) return;
    const size_t need = static_cast<size_t>(offset) + from.size();
    if (into.size() < need) into.resize(need, 0.f);
    for (size_t i = 0; i < from.size(); ++i)
        into[static_cast<size_t>(offset) + i] += from[i] * gain;
}

void Fade(Buffer& b, double inSeconds, double outSeconds) {
    const size_t in = std::min(b.size(), static_cast<size_t>(Samples(inSeconds)));
    const size_t out = std::min(b.size(), static_cast<size_t>(Samples(outSeconds)));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts back from the end, so the last sample becomes exactly zero.
    for (size_t i = 0; i < out; ++i) {
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float x : b) p = std::max(p, std::abs(x));
    return p;
}

double Rms(const Buffer& b) {
    if (b.empty()) return 0;
    double s = 0;
    for (float x : b) s += static_cast<double>(x) * x;
    return std::sqrt(s / static_cast<double>(b.size()));
}

double MaxWindowRms(const Buffer& b, double seconds) {
    const size_t w = std::max<size_t>(1, static_cast<size_t>(Samples(seconds)));
    double best = 0, sum = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        sum += static_cast<double>(b[i]) * b[i];
        // Drops the sample that just left the window, so the cost doesn't grow with window length.
        if (i >= w) sum -= static_cast<double>(b[i - w]) * b[i - w];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) /
                     static_cast<double>(std::min(w, std::max<size_t>(1, b.size()))));
}

void Scale(Buffer& b, float gain) {
    for (float& x : b) x *= gain;
}

void SoftLimit(Buffer& b, float knee) {
    const float room = 1 - knee;
    for (float& x : b) {
        const float a = std::abs(x);
        if (a <= knee) continue;
        const float over = (a - knee) / room;
        // The curve leaves the knee with slope 1, so there is no corner. With knee 0.8, an input
        // of 1.0 becomes about 0.952. The knee must be below 1.
        const float y = knee + room * static_cast<float>(std::tanh(over));
        x = x < 0 ? -y : y;
    }
}

void TrimTail(Buffer& b, float threshold) {
    const float limit = Peak(b) * threshold;
    size_t end = b.size();
    while (end > 0 && std::abs(b[end - 1]) < limit) --end;
    // Keeps 10 ms past the last loud sample. A silent buffer has limit 0, so nothing is cut.
    b.resize(std::min(b.size(), end + static_cast<size_t>(Samples(0.01))));
}

}  // namespace ks::soundgen
