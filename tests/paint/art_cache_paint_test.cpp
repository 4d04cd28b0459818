// The title's backdrop painted with the picture cache: the first paint stores it, a later
// painter takes it from there, and a damaged entry is drawn again; the pixels are the same
// every time.
#include <gtest/gtest.h>

#include <fstream>

#include "art/ui/ui_art.h"
#include "engine/art_cache.h"
#include "engine/camera.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/svg_rasterizer.h"
#include "engine_test_util.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> PaintBackdrop(ArtCache& cache, const ImageRef& image) {
    constexpr int W = 640, H = 360;
    const Resources res(KS_BUILD_DATA_DIR);
    auto painter = OffscreenPainter::Create(W, H, res);
    EXPECT_TRUE(painter);
    if (!painter) return {};
    painter->painter().SetArtCache(&cache);
    Node root("root");
    root.AddSprite(image, {17.7778f, 10});
    DrawList list;
    uint32_t order = 0;
    CollectDrawItems(root, list, order);
    Camera camera;
    camera.SetViewport(W, H);
    painter->Paint(list, camera);
    std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4);
    SDL_RenderReadPixels(painter->painter().renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888,
                         px.data(), W * 4);
    return px;
}

size_t Entries(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        n += it->path().extension() == ".px";
    return n;
}

TEST(ArtCachePaint, APictureFromTheCacheIsTheSameAsOneDrawnAgain) {
    test::TempDir dir;
    ArtCache cache(dir.path, RasterizerName());
    const ImageRef backdrop = Image::FromSvg("title-backdrop", art::TitleBackdropSvg());
    const auto drawn = PaintBackdrop(cache, backdrop);
    ASSERT_EQ(Entries(dir.path), 1u) << "the backdrop takes long enough to draw to be kept";
    const auto kept = PaintBackdrop(cache, backdrop);
    EXPECT_EQ(kept, drawn);
    // Damage every entry: the picture is drawn again, the same, and kept anew.
    for (const auto& e : fs::directory_iterator(dir.path)) {
        std::fstream io(e.path(), std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(4000);
        io.write("damage", 6);
    }
    const auto redrawn = PaintBackdrop(cache, backdrop);
    EXPECT_EQ(redrawn, drawn);
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    for (const auto& e : fs::directory_iterator(dir.path)) {
        ASSERT_EQ(std::sscanf(e.path().filename().string().c_str(), "%*16s-%dx%d", &w, &h), 2);
    }
    EXPECT_TRUE(cache.Load(art::TitleBackdropSvg(), w, h, out)) << "kept again, whole";
}

}  // namespace
}  // namespace ks
