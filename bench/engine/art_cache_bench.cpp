// The title's backdrop at 1280x720: drawn from its SVG document, and read back from the
// picture cache instead.
#include <benchmark/benchmark.h>

#include "art/ui/ui_art.h"
#include "engine/art_cache.h"
#include "engine/sdl/svg_rasterizer.h"

namespace ks {
namespace {

void BM_TitleBackdropDrawn(benchmark::State& state) {
    const std::string doc = art::TitleBackdropSvg();
    for (auto _ : state) benchmark::DoNotOptimize(RasterizeSvg(doc, 1280, 720));
}
BENCHMARK(BM_TitleBackdropDrawn)->Unit(benchmark::kMillisecond);

void BM_TitleBackdropFromCache(benchmark::State& state) {
    const std::string doc = art::TitleBackdropSvg();
    const auto dir = std::filesystem::temp_directory_path() / "ks-bench-art-cache";
    ArtCache cache(dir, RasterizerName());
    cache.Store(doc, 1280, 720, RasterizeSvg(doc, 1280, 720).pixels);
    std::vector<uint8_t> px;
    for (auto _ : state) benchmark::DoNotOptimize(cache.Load(doc, 1280, 720, px));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TitleBackdropFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ks
