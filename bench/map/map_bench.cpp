// The standard map: how long it takes to open (the screen built, and its first frame
// painted at 1920x1080 with the tiles in view rasterized), and one painted frame of the
// view scrolling along the road at 1920x1080.
#include <benchmark/benchmark.h>

#include "art/map/map_art.h"
#include "campaign_run.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/svg_rasterizer.h"

namespace ks {
namespace {

void BM_MapOpenHeadless(benchmark::State& state) {
    test::CampaignRun run;
    for (auto _ : state) {
        run.engine->LoadScene("MapScreen");
        run.Frames(2);  // the load at the end of the first frame, the opening in the next
    }
    state.counters["markers"] = static_cast<double>(run.map().mapLevels.size());
}

void BM_MapOpenPainted1920(benchmark::State& state) {
    const Resources resources(KS_BUILD_DATA_DIR);
    auto painter = OffscreenPainter::Create(1920, 1080, resources);
    test::CampaignRun run(false, 1920, 1080, painter.get());
    run.backend.SetPaintEveryFrame(true);
    for (auto _ : state) {
        run.engine->LoadScene("MapScreen");
        run.Frames(2);
    }
}

void BM_MapScrollFrame1920(benchmark::State& state) {
    const Resources resources(KS_BUILD_DATA_DIR);
    auto painter = OffscreenPainter::Create(1920, 1080, resources);
    test::CampaignRun run(false, 1920, 1080, painter.get());
    run.backend.SetPaintEveryFrame(true);
    run.Open("MapScreen");
    MapScroll& view = *run.map().mapScroller;
    // Back and forth over the first few screens of the road, 15 map units a frame.
    float x = 960, step = 15;
    for (auto _ : state) {
        x += step;
        if (x > 5000 || x < 960) step = -step;
        view.CenterOn({x, 540});
        run.Frames(1);
    }
}

// The first opening of a run also draws the landscape: the scenery placed and every tile's
// picture written (they are rasterized only when they come into view).
void BM_MapLandscapeFirstBuild(benchmark::State& state) {
    test::CampaignRun run;
    const auto& data = run.global().levelData_Standard;
    art::MapLandscape land;
    for (const MapLevelData& d : data)
        land.road.push_back({static_cast<double>(d.x), static_cast<double>(d.y)});
    land.width = 18500;
    land.castles = {land.road[20], land.road[60], land.road[100], land.road[140], land.road[180]};
    size_t bytes = 0;
    for (auto _ : state) {
        const art::MapScenery scenery = art::BuildMapScenery(land);
        bytes = 0;
        for (int i = 0; i < scenery.tiles; ++i) bytes += art::MapTileSvg(scenery, i).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["svgKB"] = static_cast<double>(bytes) / 1024;
}

// One tile (half a screen wide) rasterized at 1920x1080: what a tile coming into view costs
// once.
void BM_MapTileRaster1920(benchmark::State& state) {
    test::CampaignRun run;
    art::MapLandscape land;
    for (const MapLevelData& d : run.global().levelData_Standard)
        land.road.push_back({static_cast<double>(d.x), static_cast<double>(d.y)});
    land.width = 18500;
    const art::MapScenery scenery = art::BuildMapScenery(land);
    const std::string svg = art::MapTileSvg(scenery, 3);
    for (auto _ : state) benchmark::DoNotOptimize(RasterizeSvg(svg, 544, 1080));
}

BENCHMARK(BM_MapLandscapeFirstBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapTileRaster1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapOpenHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapOpenPainted1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapScrollFrame1920)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ks
