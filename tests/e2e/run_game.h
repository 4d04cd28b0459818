#pragma once
// Runs the game program as a separate process and looks at what it left behind.
#include <filesystem>
#include <string>
#include <vector>

namespace ks::e2e {

struct RunResult {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string output;  // standard output and error
};

// Runs argv (argv[0] is the program) with extra environment entries ("NAME=value") and a
// time limit in seconds; a run past its limit is killed and reported with status -1.
RunResult RunGame(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  int timeoutSeconds);

struct ImageStats {
    int width = 0, height = 0;
    int distinctColours = 0;  // among a sample of pixels
    double brightness = 0;    // mean, 0..255
};
// Reads a PNG; width 0 when it cannot be read.
ImageStats ReadPng(const std::filesystem::path& path);

std::filesystem::path TempFolder(const std::string& name);

}  // namespace ks::e2e
