/*
 * Makes repeatable pseudo-random numbers: Seed spreads one 64-bit value over four state words,
 * Next steps them, and the ranges and Value scale what Next returns. The same seed and the same
 * sequence of calls give the same numbers.
 */
#include "engine/random.h"

#include <chrono>
#include <random>

namespace ks {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    // k must lie between 1 and 63, since shifting by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Random& Random::Shared() {
    static Random shared;
    return shared;
}

uint64_t Random::FreshSeed() {
    std::random_device device;
    uint64_t x = (static_cast<uint64_t>(device()) << 32) ^ device();
    x ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return SplitMix(x);
}

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // The generator would stay at zero forever from an all-zero state; SplitMix gives distinct
    // words even for seed 0.
    for (auto& s : s_) s = SplitMix(x);
}

// xoshiro256**: fast, well distributed and the same on every platform.
uint64_t Random::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, because a range such as -2000000000 to 2000000000 overflows int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1 instead lets t reach 1, so max itself can come out.
    const float t = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

}  // namespace ks
