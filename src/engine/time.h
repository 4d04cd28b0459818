#pragma once
#include <cstdint>

namespace ks {

// Frame time in seconds, time since the start of the run, frames run so far.
struct Time {
    float deltaTime = 0;
    double time = 0;
    uint64_t frameCount = 0;
};

}  // namespace ks
