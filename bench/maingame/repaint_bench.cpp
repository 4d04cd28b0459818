// What painting a level costs on the SDL software renderer at 1920x1080: the whole window
// (with the still backdrop kept, and from nothing), and a frame in which only one card flies
// over the board while the rest is still; and what a second of a level at rest costs, with
// its small animations (the first tip's arrow, the pulse of the playable cards) running.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/sdl/sdl_painter.h"
#include "engine_test_util.h"
#include "maingame/card_geometry.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_screen.h"

namespace ks {
namespace {

struct PaintedLevel {
    test::TempDir dir;
    Resources res{KS_BUILD_DATA_DIR};
    std::unique_ptr<OffscreenPainter> painter;
    HeadlessBackend backend;
    Engine engine{backend, res, Storage(dir.path)};
    Profile profile;
    Node* flyer = nullptr;

    explicit PaintedLevel(int level, int width = 1920, int height = 1080, bool tips = false)
        : painter(OffscreenPainter::Create(width, height, res)),
          backend(width, height, painter.get()) {
        backend.SetPaintEveryFrame(true);
        MainGameScreen::Register();
        MainGameBot::Options o;
        o.level = level;
        o.tips = tips;
        profile = MainGameBot::MakeProfile(o);
        MainGameProfile::SetOverride(&profile);
        engine.LoadScene("MainGame");
        // The opening and its caption, then a few seconds of rest.
        for (int i = 0; i < 600; ++i) engine.Step();
        // A card of the board, flown over it by hand.
        for (const DrawItem& it : engine.lastDrawList().items)
            if (it.sprite && it.sprite->image &&
                it.sprite->image->key().find("face") != std::string::npos) {
                Node& n = engine.scene()->root().AddChild("flyer");
                n.SetLayer("flyingCards");
                n.AddSprite(it.sprite->image,
                            {card_geometry::kCardWidth, card_geometry::kCardHeight});
                flyer = &n;
                break;
            }
        engine.Step();
    }
    ~PaintedLevel() { MainGameProfile::SetOverride(nullptr); }
};

void BM_RepaintLevelWhole(benchmark::State& state) {
    PaintedLevel l(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        l.engine.ForceRepaint();
        l.painter->Invalidate();
        l.engine.Step();
    }
}
BENCHMARK(BM_RepaintLevelWhole)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// The whole window with nothing kept from before: the backdrop's pictures are painted too.
void BM_RepaintLevelWholeFromNothing(benchmark::State& state) {
    PaintedLevel l(static_cast<int>(state.range(0)));
    l.painter->painter().SetPartialPaint(false);
    for (auto _ : state) {
        l.engine.ForceRepaint();
        l.engine.Step();
    }
}
BENCHMARK(BM_RepaintLevelWholeFromNothing)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_RepaintLevelOneFlyingCard(benchmark::State& state) {
    PaintedLevel l(static_cast<int>(state.range(0)));
    if (!l.flyer) {
        state.SkipWithError("no card face found on the board");
        return;
    }
    float t = 0;
    const int before = l.backend.presents();
    for (auto _ : state) {
        t += 1.f / 60.f;
        l.flyer->transform.localPosition = {std::sin(t) * 5.f, std::cos(t * 0.7f) * 2.f, 0};
        l.flyer->transform.rotation = t * 30.f;
        l.engine.Step();
    }
    state.counters["painted"] = l.backend.presents() - before;
}
BENCHMARK(BM_RepaintLevelOneFlyingCard)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// One second of a new player's level at rest (60 frames): its first tip is up, with the
// arrow bobbing and, on level 1, the playable cards pulsing. The time per iteration is the
// share of a core the level takes at rest, less what the window system does with the frames.
void BM_LevelAtRestOneSecond(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    PaintedLevel l(level, height * 16 / 9, height, true);
    const int before = l.backend.presents();
    for (auto _ : state)
        for (int i = 0; i < 60; ++i) l.engine.Step();
    state.counters["painted/s"] = static_cast<double>(l.backend.presents() - before) /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelAtRestOneSecond)
    ->Args({1, 720})
    ->Args({1, 1080})
    ->Args({20, 720})
    ->Args({20, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ks
