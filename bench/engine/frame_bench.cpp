// The cost of one frame (update and draw) of a screen of 500 sprites: headless (the draw
// list is built, sorted and compared, nothing is painted) and painted by the SDL software
// renderer at 1920x1080.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "art/svg.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/sdl_painter.h"

namespace ks {
namespace {

// Every sprite drifts a little each frame, so every frame really is drawn; one in ten
// also turns, as cards in flight do.
struct Drift : Behaviour {
    float phase;
    bool turns;
    Drift(float p, bool t) : phase(p), turns(t) {}
    void Update(float dt) override {
        phase += dt;
        node().transform.localPosition.x += std::sin(phase) * 0.01f;
        if (turns) node().transform.rotation += dt * 40;
    }
};

ImageRef CardImage(int i) {
    svg::Document d(250, 350);
    d.Add(svg::RoundRect(2, 2, 246, 346, 18,
                         {{"fill", "#fffdf6"}, {"stroke", "#333"}, {"stroke-width", "4"}}));
    d.Add(svg::Circle(125, 175, 60, {{"fill", i % 2 ? "#c0392b" : "#222"}}));
    return Image::FromSvg("card" + std::to_string(i % 8), d.str());
}

void Populate(Scene& s) {
    std::vector<ImageRef> images;
    for (int i = 0; i < 8; ++i) images.push_back(CardImage(i));
    for (int i = 0; i < 500; ++i) {
        Node& n = s.root().AddChild("sprite");
        n.SetLayer(i % 5 ? "game" : "flyingCards");
        n.transform.localPosition = {-8.f + static_cast<float>(i % 25) * 0.66f,
                                     -4.f + static_cast<float>(i / 25) * 0.42f,
                                     static_cast<float>(i % 7) * 0.1f};
        n.AddSprite(images[static_cast<size_t>(i) % images.size()], {0.9f, 1.26f});
        n.Add<Drift>(static_cast<float>(i), i % 10 == 0);
    }
}

void Frame500(benchmark::State& state, bool paint) {
    const auto data = std::filesystem::temp_directory_path() / "ks-bench-frame";
    std::unique_ptr<OffscreenPainter> painter;
    Resources res(KS_BUILD_DATA_DIR);
    if (paint) painter = OffscreenPainter::Create(1920, 1080, res);
    HeadlessBackend backend(1920, 1080, painter.get());
    backend.SetPaintEveryFrame(paint);
    Engine engine(backend, res, Storage(data));
    SceneRegistry::Shared().Register("Bench", &Populate);
    engine.LoadScene("Bench");
    for (int i = 0; i < 3; ++i) engine.Step();  // the first frames rasterize the pictures
    for (auto _ : state) engine.Step();
    state.counters["sprites"] = 500;
}

void BM_Frame500Headless(benchmark::State& state) {
    Frame500(state, false);
}
void BM_Frame500SoftwareRenderer(benchmark::State& state) {
    Frame500(state, true);
}

BENCHMARK(BM_Frame500Headless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame500SoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ks
