#pragma once
// A headless engine for tests: fixed 1/60 s frames, a temporary data folder.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"

namespace ks::test {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("ks-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    static int& counter() {
        static int c = 0;
        return c;
    }
};

struct HeadlessEngine {
    TempDir dir;
    HeadlessBackend backend{1920, 1080};
    Engine engine{backend, Resources(KS_BUILD_DATA_DIR), Storage(dir.path)};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Screen pixel of a world point.
    Vec2 Screen(Vec2 world) { return engine.camera().WorldToScreen(world); }
    // Click at a world point and run the frames it takes.
    void ClickWorld(Vec2 world) {
        backend.Click(Screen(world));
        Frames(3);
    }
};

}  // namespace ks::test
