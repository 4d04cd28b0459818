/*
 * Measures a finished clip: Analyze gathers level, clipping and seam figures in one report,
 * SeamClickRatio judges how audible a loop's join is, and WriteSpectrogram draws the clip as a
 * picture. All three only read the buffer and share no state. Levels pass through ToDb, which has
 * a floor, so silence gives finite numbers throughout.
 */
#include "clip_check.h"

#include <algorithm>
#include <complex>
#include <fstream>

namespace ks::soundgen {

// The floor of -120 equals 20 * log10(1e-6), so the curve meets it without a step and zero does
// not become minus infinity. An amplitude of 0.5 gives about -6 dB.
double ToDb(double amplitude) {
    return amplitude > 1e-6 ? 20 * std::log10(amplitude) : -120;
}

ClipReport Analyze(const Buffer& b, int rate) {
    ClipReport r;
    // The divisions below need at least one sample and a positive rate; otherwise the report keeps
    // its defaults.
    if (b.empty() || rate <= 0) return r;
    r.seconds = static_cast<double>(b.size()) / rate;
    r.peak = Peak(b);
    double sum = 0, sq = 0;
    for (float x : b) {
        sum += x;
        sq += static_cast<double>(x) * x;
        if (std::abs(x) >= 0.999f) ++r.clipped;
    }
    r.dcOffset = sum / static_cast<double>(b.size());
    r.rmsDb = ToDb(std::sqrt(sq / static_cast<double>(b.size())));
    r.loudestDb = ToDb(MaxWindowRms(b, 0.05));
    for (size_t i = 1; i < b.size(); ++i)
        r.largestJump = std::max(r.largestJump, static_cast<double>(std::abs(b[i] - b[i - 1])));
    r.seamJump = std::abs(b.front() - b.back());
    // A tenth of a second, or half the clip when it is shorter than two tenths, so head and tail
    // do not overlap. At a rate of 44100 that is 4410 samples.
    const size_t w = std::min(b.size() / 2, static_cast<size_t>(rate / 10));
    if (w > 0) {
        const Buffer head(b.begin(), b.begin() + static_cast<long>(w));
        const Buffer tail(b.end() - static_cast<long>(w), b.end());
        // Positive when the end is louder than the start.
        r.seamLevelDb = ToDb(Rms(tail)) - ToDb(Rms(head));
    }
    return r;
}

double SeamClickRatio(const Buffer& b) {
    const size_t n = b.size();
    if (n < 16) return 0;
    auto at = [&](size_t i) { return static_cast<double>(b[i % n]); };
    // The second difference is near zero on a smooth curve and large at a sudden corner or step.
    // Indices wrap around, so kick(0) and kick(n - 1) both reach across the seam; the loop below
    // leaves those two out.
    auto kick = [&](size_t i) { return std::abs(at(i + 1) - 2 * at(i) + at(i + n - 1)); };
    std::vector<double> kicks;
    kicks.reserve(n);
    for (size_t i = 1; i + 1 < n; ++i) kicks.push_back(kick(i));
    // Using the 99.9th percentile keeps a few sharp attacks in a long clip from raising the
    // yardstick. With 1000 kicks or fewer the index is the last one, which makes it the maximum.
    const size_t k = kicks.size() * 999 / 1000;
    std::nth_element(kicks.begin(), kicks.begin() + static_cast<long>(k), kicks.end());
    // The floor prevents a division by zero when the inside of the loop is silent or perfectly
    // straight.
    const double typical = std::max(kicks[k], 1e-6);
    return std::max(kick(0), kick(n - 1)) / typical;
}

namespace {
// In-place radix-2 transform; the length must be a power of two, as both window sizes used below
// are.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Reorders the input by reversed index bits, j counting in reverse as i counts up. With 8
    // entries, 1 swaps with 4 and 3 with 6; the test i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into longer ones, doubling until the whole array is
    // covered.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -kTwoPi / static_cast<double>(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}
}  // namespace

bool WriteSpectrogram(const std::filesystem::path& path, const Buffer& b, int rate, int width,
                      int height) {
    const double seconds = static_cast<double>(b.size()) / rate;
    // Longer clips get the longer window, which separates close frequencies better: at 44100 Hz a
    // bin is about 11 Hz wide instead of 43.
    const size_t n = seconds > 5 ? 4096 : 1024;
    // Frequency on a log scale from 50 Hz to the top, so octaves get equal room.
    const double lo = 50, hi = rate / 2.0;
    std::vector<unsigned char> img(static_cast<size_t>(width * height * 3), 0);
    for (int x = 0; x < width; ++x) {
        // Window starts are spread evenly, so the first column begins at sample 0 and the last one
        // ends with the clip. A clip no longer than the window uses start 0 for each column and is
        // padded with zeros.
        const size_t start = b.size() > n ? static_cast<size_t>(x) * (b.size() - n) /
                                                static_cast<size_t>(std::max(1, width - 1))
                                          : 0;
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; ++i) {
            // A Hann window fades the cut ends to zero, which keeps them from smearing energy over
            // other frequencies.
            const double win = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / (n - 1));
            a[i] = start + i < b.size() ? b[start + i] * win : 0.0;
        }
        Fft(a);
        for (int y = 0; y < height; ++y) {
            // Equal steps in y multiply the frequency. At a rate of 44100, halfway up is sqrt(50 *
            // 22050) = 1050 Hz.
            const double hz = lo * std::pow(hi / lo, static_cast<double>(y) / height);
            const size_t bin =
                std::min(n / 2 - 1, static_cast<size_t>(hz * static_cast<double>(n) / rate));
            // A full-scale sine centred on a bin reaches n / 4 after this window, so dividing by
            // that puts it at 0 dB.
            const double db = ToDb(std::abs(a[bin]) / (n / 4));
            const double v = std::clamp((db + 70) / 70, 0.0, 1.0);
            // Image rows run from the top down while y counts up from the lowest frequency, hence
            // the flip.
            unsigned char* p = &img[static_cast<size_t>(((height - 1 - y) * width + x) * 3)];
            // Rising level goes from black through blue and purple to yellow. At v = 0.5 the
            // channels are 0.5, 0 and 0.8; at v = 1 they are 1, 0.9 and 0.
            p[0] = static_cast<unsigned char>(255 * std::clamp(v * 1.8 - 0.4, 0.0, 1.0));
            p[1] = static_cast<unsigned char>(255 * std::clamp(v * 1.8 - 0.9, 0.0, 1.0));
            p[2] = static_cast<unsigned char>(255 *
                                              std::clamp(v < 0.5 ? v * 2 : 2 - v * 2.4, 0.0, 1.0));
        }
    }
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(img.data()), static_cast<long>(img.size()));
    return static_cast<bool>(out);
}

}  // namespace ks::soundgen
