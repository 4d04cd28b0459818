// The pictures of a kept backdrop are let go once it is painted whole into a picture of its
// own; when the backdrop changes they are made again (from the picture cache, or drawn), and
// every frame has exactly the pixels of a painter that never lets anything go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art_cache.h"
#include "engine/camera.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/svg_rasterizer.h"
#include "engine_test_util.h"

namespace ks {
namespace {

constexpr int W = 640, H = 360;

std::vector<uint8_t> Pixels(SdlPainter& p) {
    std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4);
    EXPECT_EQ(
        SDL_RenderReadPixels(p.renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), W * 4), 0);
    return px;
}

std::string Layer(const std::string& body) {
    return R"s(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="900" viewBox="0 0 1600 900">)s" +
           body + "</svg>";
}

// A sky, hills with soft edges and a dark frame, each over the whole window, and a small
// card that moves over them.
struct Table {
    Node root{"root"};
    Node* hills = nullptr;
    Node* card = nullptr;
    Table() {
        root.AddChild("sky").AddSprite(
            Image::FromSvg("test-sky",
                           Layer(R"s(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)s"
                                 R"s(<stop offset="0" stop-color="#203060"/>)s"
                                 R"s(<stop offset="1" stop-color="#e0a070"/></linearGradient>)s"
                                 R"s(</defs><rect width="1600" height="900" fill="url(#g)"/>)s")),
            {16, 9});
        hills = &root.AddChild("hills");
        hills->transform.localPosition.z = -0.1f;
        hills->AddSprite(
            Image::FromSvg("test-hills",
                           Layer(R"s(<path d="M0 600 Q400 380 800 560 T1600 520 V900 H0 Z" )s"
                                 R"s(fill="#2f5a30" fill-opacity="0.85"/>)s")),
            {16, 9});
        Node& frame = root.AddChild("frame");
        frame.transform.localPosition.z = -0.2f;
        frame.AddSprite(
            Image::FromSvg(
                "test-frame",
                Layer(R"s(<defs><radialGradient id="v"><stop offset="0.6" stop-opacity="0"/>)s"
                      R"s(<stop offset="1" stop-opacity="0.7"/></radialGradient></defs>)s"
                      R"s(<rect width="1600" height="900" fill="url(#v)"/>)s")),
            {16, 9});
        card = &root.AddChild("card");
        card->transform.localPosition.z = -0.3f;
        card->AddSprite(Image::FromSvg("test-card", R"s(<svg xmlns="http://www.w3.org/2000/svg" )s"
                                                    R"s(width="50" height="70"><rect x="2" y="2" )s"
                                                    R"s(width="46" height="66" rx="6" )s"
                                                    R"s(fill="#fffbe8" stroke="#333"/></svg>)s"),
                        {1, 1.4f});
    }
    DrawList List() const {
        DrawList list;
        uint32_t order = 0;
        CollectDrawItems(root, list, order);
        SortDrawList(list);
        return list;
    }
};

TEST(ReleasedPictures, ComeBackWhenTheBackdropChangesAndDrawTheSame) {
    for (const bool withCache : {true, false}) {
        SCOPED_TRACE(withCache ? "from the picture cache" : "drawn again");
        test::TempDir dir;
        ArtCache cache(dir.path, RasterizerName());
        const Resources res(KS_BUILD_DATA_DIR);
        auto keeping = OffscreenPainter::Create(W, H, res);
        auto plain = OffscreenPainter::Create(W, H, res);
        ASSERT_TRUE(keeping && plain);
        if (withCache) keeping->painter().SetArtCache(&cache);
        plain->painter().SetPartialPaint(false);
        Camera camera;
        camera.SetViewport(W, H);
        Table table;
        int frame = 0;
        auto paintBoth = [&] {
            const float t = static_cast<float>(frame++);
            table.card->transform.localPosition = {-6.f + 0.1f * t, 2.f - 0.03f * t, -0.3f};
            const DrawList list = table.List();
            keeping->Paint(list, camera);
            plain->Paint(list, camera);
            return Pixels(keeping->painter()) == Pixels(plain->painter());
        };
        // The card moves over a still backdrop, which is soon kept whole.
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(paintBoth()) << "frame " << frame;
        const size_t held = keeping->painter().textureCount();
        EXPECT_GT(keeping->painter().ReleaseUnused(true), 0u);
        EXPECT_EQ(keeping->painter().textureCount(), held - 3) << "the three layers go";
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(paintBoth()) << "frame " << frame;
        EXPECT_EQ(keeping->painter().textureCount(), held - 3) << "and stay gone while still";

        // The hills fade a little: the backdrop is painted again from its pictures.
        table.hills->sprite()->alpha = 0.8f;
        ASSERT_TRUE(paintBoth()) << "frame " << frame;
        // The three layers are back; the kept backdrop goes until it holds still again.
        EXPECT_EQ(keeping->painter().textureCount(), held - 1) << "the pictures came back";
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(paintBoth()) << "frame " << frame;
        EXPECT_GT(keeping->painter().ReleaseUnused(true), 0u) << "kept whole again, let go";
        ASSERT_TRUE(paintBoth()) << "frame " << frame;
    }
}

// A caption that grows opens its font at each size it passes through; once it holds still,
// the fonts are closed (what it shows is a picture already) and open again for a new text.
TEST(ReleasedPictures, FontsOfAGrowingCaptionAreClosedOnceUnused) {
    const Resources res(KS_BUILD_DATA_DIR);
    auto off = OffscreenPainter::Create(W, H, res);
    ASSERT_TRUE(off);
    SdlPainter& painter = off->painter();
    Camera camera;
    camera.SetViewport(W, H);
    Node root("root");
    Node& caption = root.AddChild("caption");
    caption.AddText("Level 20", 0.5f, Font::SERIF_BOLD);
    auto paint = [&] {
        DrawList list;
        uint32_t order = 0;
        CollectDrawItems(root, list, order);
        painter.Paint(list, camera);
    };
    for (int step = 0; step < 12; ++step) {
        const float grown = 1.f + 0.25f * static_cast<float>(step);
        caption.transform.scale = {grown, grown};
        paint();
    }
    EXPECT_GE(painter.openFontCount(), 10u) << "a size per step";
    paint();
    painter.ReleaseUnused(true);
    EXPECT_EQ(painter.openFontCount(), 0u);
    caption.text()->text = "Level 21";
    paint();
    EXPECT_EQ(painter.openFontCount(), 1u) << "the size the new text is drawn at";
}

}  // namespace
}  // namespace ks
