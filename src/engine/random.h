#pragma once
// The one source of random numbers. Seed it (--seed N) to repeat a run exactly.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ks {

class Random {
  public:
    // The shared source used by the game.
    static Random& Shared();

    // The seed of a source nobody seeded.
    static constexpr uint64_t kDefaultSeed = 0x4b656570u;
    // A seed that differs from start to start (the system's entropy and the clock).
    static uint64_t FreshSeed();

    explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform float in [0, 1).
    float Value();

    // Takes uniformly chosen elements out of the remaining ones, one after another.
    template <class T>
    void Shuffle(std::vector<T>& v) {
        std::vector<T> rest = std::move(v);
        v.clear();
        v.reserve(rest.size());
        while (!rest.empty()) {
            const int i = Range(0, static_cast<int>(rest.size()));
            v.push_back(std::move(rest[static_cast<size_t>(i)]));
            rest.erase(rest.begin() + i);
        }
    }

  private:
    uint64_t Next();
    uint64_t seed_ = 0;
    uint64_t s_[4] = {};
};

}  // namespace ks
