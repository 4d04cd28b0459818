#pragma once
// Measures of a finished clip, used to check what the synthesizer makes: its length, level,
// clipping and, for loops, how smoothly the end joins the start.
#include <filesystem>

#include "dsp.h"

namespace ks::soundgen {

struct ClipReport {
    double seconds = 0;
    float peak = 0;
    double rmsDb = -120;      // over the whole clip
    double loudestDb = -120;  // the loudest 50 ms
    int clipped = 0;          // samples at or past full scale
    double dcOffset = 0;
    // Loops: the step from the last sample to the first, against the largest step the
    // music makes anywhere else (a seam click shows as a ratio far above 1).
    double seamJump = 0;
    double largestJump = 0;
    // Loops: level of the last 100 ms against the first 100 ms, in dB.
    double seamLevelDb = 0;
};

ClipReport Analyze(const Buffer& b, int rate);

// How hard the join from the last sample back to the first kicks, against the hardest kicks
// inside the loop (the 99.9th percentile of the second difference). A clean loop stays near
// or under 1; a seam that cuts a wave shows as many times that.
double SeamClickRatio(const Buffer& b);
double ToDb(double amplitude);

// Spectrogram as a colour picture (PPM): time left to right, 50 Hz at the bottom to half the
// rate at the top on a log scale, brightness by level over a 70 dB range.
bool WriteSpectrogram(const std::filesystem::path& path, const Buffer& b, int rate, int width,
                      int height);

}  // namespace ks::soundgen
