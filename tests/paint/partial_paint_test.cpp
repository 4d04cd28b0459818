// Painting only what changed must leave exactly the pixels that painting everything would:
// a level in play (its playable cards pulse) with a card flying, turning or upright, over
// the board, painted both ways frame after frame and compared pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sdl/sdl_painter.h"
#include "engine_test_util.h"
#include "maingame/card_geometry.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_screen.h"

namespace ks {
namespace {

std::vector<uint8_t> Pixels(SdlPainter& p, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    EXPECT_EQ(
        SDL_RenderReadPixels(p.renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), w * 4), 0);
    return px;
}

// The first pixel where two pictures differ, or -1.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i / 4);
    return -1;
}

TEST(PartialPaint, LeavesTheSamePixelsAsPaintingEverything) {
    constexpr int W = 1280, H = 720;
    test::TempDir dir;
    const Resources res(KS_BUILD_DATA_DIR);
    auto partial = OffscreenPainter::Create(W, H, res);
    auto whole = OffscreenPainter::Create(W, H, res);
    ASSERT_TRUE(partial && whole);
    whole->painter().SetPartialPaint(false);
    HeadlessBackend backend(W, H, partial.get());
    backend.SetPaintEveryFrame(true);
    Engine engine(backend, res, Storage(dir.path));
    MainGameScreen::Register();
    MainGameBot::Options o;
    o.level = 1;
    Profile profile = MainGameBot::MakeProfile(o);
    MainGameProfile::SetOverride(&profile);
    engine.LoadScene("MainGame");
    // The opening plays, painted both ways; then the pictures that were growing or
    // shrinking settle (by the clock) and are drawn at their exact size.
    auto step = [&] {
        const int before = backend.presents();
        engine.Step();
        if (backend.presents() == before) return false;
        whole->Paint(engine.lastDrawList(), engine.camera());
        return true;
    };
    for (int i = 0; i < 400; ++i) step();
    SDL_Delay(300);
    engine.ForceRepaint();
    step();

    ImageRef face;
    for (const DrawItem& it : engine.lastDrawList().items)
        if (it.sprite && it.sprite->image &&
            it.sprite->image->key().find("-face-") != std::string::npos)
            face = it.sprite->image;
    ASSERT_TRUE(face);
    Node& flyer = engine.scene()->root().AddChild("flyer");
    flyer.SetLayer("flyingCards");
    flyer.AddSprite(face, {card_geometry::kCardWidth, card_geometry::kCardHeight});

    int partialFrames = 0;
    for (int f = 0; f < 90; ++f) {
        const float t = static_cast<float>(f) / 30.f;
        flyer.transform.localPosition = {std::sin(t) * 6.f, std::cos(t * 0.7f) * 3.f, 0};
        // Turning for a second, then upright (copied as it is, what it hides not painted).
        flyer.transform.rotation = (f / 30) % 2 ? 0.f : t * 50.f;
        flyer.SetActive(f % 40 < 35);  // it also leaves the screen now and then
        if (!step()) continue;
        const auto& damage = partial->painter().lastDamage();
        if (damage.size() != 1 || damage[0].area() < static_cast<long long>(W) * H) ++partialFrames;
        if (f % 3) continue;
        const long at =
            FirstDifference(Pixels(partial->painter(), W, H), Pixels(whole->painter(), W, H));
        ASSERT_EQ(at, -1) << "frame " << f << ": first difference at x " << at % W << ", y "
                          << at / W;
    }
    EXPECT_GT(partialFrames, 40) << "most frames should repaint only a part of the window";
    MainGameProfile::SetOverride(nullptr);
}

// Something that moves within the same whole pixels changes nothing on screen: the painter
// repaints nothing for it, and tells how far the fastest edge moved when it does repaint.
TEST(PartialPaint, AMoveWithinTheSameWholePixelsRepaintsNothing) {
    const Resources res(KS_BUILD_DATA_DIR);
    auto off = OffscreenPainter::Create(200, 100, res);
    ASSERT_TRUE(off);
    SdlPainter& painter = off->painter();
    Camera camera;  // 10 pixels a unit
    camera.SetViewport(200, 100);
    Sprite backdrop, box, picture;
    backdrop.size = {20, 10};
    backdrop.color = {0.2f, 0.3f, 0.2f, 1};
    box.size = {2, 2};
    box.color = {0.9f, 0.1f, 0.1f, 1};
    picture.image = Image::FromSvg("test-square",
                                   "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                   "<rect width='10' height='10' fill='#2040c0'/></svg>");
    picture.size = {3, 3};
    auto paint = [&](float boxX, float pictureX) {
        DrawList list;
        list.items.push_back({DrawItem::Kind::SPRITE, {}, 0, 0, 0, &backdrop, nullptr});
        list.items.push_back(
            {DrawItem::Kind::SPRITE, Affine2::Translate(boxX, 1), 0, 0, 1, &box, nullptr});
        list.items.push_back(
            {DrawItem::Kind::SPRITE, Affine2::Translate(pictureX, -2), 0, 0, 2, &picture, nullptr});
        painter.Paint(list, camera);
    };
    paint(-3.01f, 4.01f);
    paint(-3.01f, 4.01f);
    EXPECT_TRUE(painter.lastDamage().empty()) << "nothing changed";
    paint(-3.04f, 4.04f);  // a third of a pixel each: the same whole pixels
    EXPECT_TRUE(painter.lastDamage().empty()) << "moved within its pixels";
    paint(-3.21f, 4.04f);  // two pixels to the left
    ASSERT_FALSE(painter.lastDamage().empty());
    EXPECT_EQ(painter.lastMotion(), 2);
    paint(-3.21f, 4.16f);  // the picture a pixel to the right
    ASSERT_FALSE(painter.lastDamage().empty());
    EXPECT_EQ(painter.lastMotion(), 1);
    box.color = {0.1f, 0.9f, 0.1f, 1};  // changed in place
    paint(-3.21f, 4.16f);
    ASSERT_FALSE(painter.lastDamage().empty());
    EXPECT_EQ(painter.lastMotion(), 0);
}

// A tinted picture is tinted once per colour, not at each copy. A pulse through many shades
// keeps one texture, tinted again at each step; a picture painted in two colours at once keeps
// one for each; the pixels are the tinted picture's, and the shades go once unused.
TEST(PartialPaint, ATintedPictureKeepsOneShadePerColourInUse) {
    const Resources res(KS_BUILD_DATA_DIR);
    auto off = OffscreenPainter::Create(100, 100, res);
    ASSERT_TRUE(off);
    SdlPainter& painter = off->painter();
    Camera camera;
    camera.SetViewport(100, 100);
    Sprite picture, twin;
    picture.image = Image::FromSvg("test-tinted",
                                   "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                   "<rect width='10' height='10' fill='#2040c0'/></svg>");
    picture.size = twin.size = {4, 4};
    twin.image = picture.image;
    auto paint = [&](Color tint, const Color* twinTint = nullptr) {
        picture.color = tint;
        DrawList list;
        list.items.push_back({DrawItem::Kind::SPRITE, {}, 0, 0, 0, &picture, nullptr});
        if (twinTint) {
            twin.color = *twinTint;
            list.items.push_back(
                {DrawItem::Kind::SPRITE, Affine2::Translate(-4, 0), 0, 0, 1, &twin, nullptr});
        }
        painter.Paint(list, camera);
    };
    auto pixel = [&](int x, int y) {
        uint8_t px[4] = {};
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(painter.renderer(), &at, SDL_PIXELFORMAT_ABGR8888, px, 4),
                  0);
        return std::vector<int>{px[0], px[1], px[2]};
    };
    paint(Color::White());
    const size_t plain = painter.cachedBytes();
    ASSERT_GT(plain, 0u);
    for (int shade = 1; shade < 20; ++shade) {
        paint({1 - shade / 40.f, 1, 1, 1});
        EXPECT_EQ(painter.cachedBytes(), plain * 2) << "one shade beside the picture";
    }
    paint({128 / 255.f, 1, 1, 1});
    EXPECT_EQ(pixel(50, 50), (std::vector<int>{0x20 * 128 / 255, 0x40, 0xc0}));
    // Two colours in one paint, again and again (the whole window each time): one texture
    // each, neither tinted at every paint into the other's colour.
    const Color green{1, 64 / 255.f, 1, 1};
    for (int i = 0; i < 3; ++i) {
        painter.Invalidate();
        paint({128 / 255.f, 1, 1, 1}, &green);
    }
    EXPECT_EQ(painter.cachedBytes(), plain * 3);
    EXPECT_EQ(pixel(50, 50), (std::vector<int>{0x20 * 128 / 255, 0x40, 0xc0}));
    EXPECT_EQ(pixel(10, 50), (std::vector<int>{0x20, 0x40 * 64 / 255, 0xc0}));
    for (int i = 0; i < 200; ++i) paint(Color::White());
    painter.ReleaseUnused(true);
    EXPECT_EQ(painter.cachedBytes(), plain) << "the shades are gone, the picture stays";
}

}  // namespace
}  // namespace ks
