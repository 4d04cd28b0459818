// The perfect win's payout: the tokens leave one after another, land in order at the gold
// counter, and the perfect-win effect waits for two seconds and for the last token.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine_test_util.h"
#include "features/card_to_cash.h"

namespace ks {
namespace {

// Gives a test an engine on a headless backend with one bare scene, so tokens fly only as far as
// Frames steps them. Loading runs the registered callback, which keeps the scene's root for the
// test to launch from. That callback captures this object, so the shared registry is cleared again
// on destruction and no later test can call into a dead Sky.
struct Sky {
    test::TempDir dir;
    HeadlessBackend backend{1920, 1080};
    Engine engine{backend, Resources(dir.path), Storage(dir.path)};
    Node* root = nullptr;
    Sky() {
        SceneRegistry::Shared().Clear();
        SceneRegistry::Shared().Register("Sky", [this](Scene& s) { root = &s.root(); });
        engine.LoadScene("Sky");
        engine.Step();
    }
    ~Sky() { SceneRegistry::Shared().Clear(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
};

TEST(CardToCash, TenTokensLandOneByOneAtTheCounter) {
    Sky sky;
    ASSERT_NE(sky.root, nullptr);
    std::vector<int> landed;
    for (int i = 0; i < 10; ++i)
        CardToCash::Launch(*sky.root, {-3.f + 0.1f * i, -3.8f, -1}, {7, -4, -1}, {}, i,
                           [&landed, i] { landed.push_back(i); });
    EXPECT_EQ(CardToCash::CountInFlight(), 10);
    sky.Frames(58);  // just under the first flight
    EXPECT_TRUE(landed.empty());
    // The flight takes 60 frames, so frame 64 is past the first landing while the tokens with
    // higher indices are still in the air.
    sky.Frames(6);
    ASSERT_GE(landed.size(), 1u);
    EXPECT_LT(landed.size(), 10u) << "the counter climbs, it does not jump";
    sky.Frames(40);
    EXPECT_EQ(landed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(CardToCash::CountInFlight(), 0);
}

TEST(CardToCash, TheBackTurnsToGoldHalfwayAndTheTokenTurnsHalfARound) {
    Sky sky;
    CardToCash& t = CardToCash::Launch(*sky.root, {0, 0, -1}, {6, 0, -1}, {}, 0, nullptr);
    // The gold face is a child with a sprite of its own, so the turn shows as two alphas swapping,
    // 1 and 0 to 0 and 1.
    Node* gold = t.node().Child("Gold");
    sky.Frames(12);  // a fifth of the way
    EXPECT_FLOAT_EQ(t.node().sprite()->alpha, 1);
    EXPECT_FLOAT_EQ(gold->sprite()->alpha, 0);
    EXPECT_GT(t.node().transform.localPosition.y, 0.5f) << "it rises first";
    sky.Frames(36);  // four fifths
    EXPECT_FLOAT_EQ(t.node().sprite()->alpha, 0);
    EXPECT_FLOAT_EQ(gold->sprite()->alpha, 1);
    // Half a round is 180 degrees, and an even turn would stand at 144 after four fifths.
    EXPECT_GT(t.node().transform.rotation, 130);
}

TEST(PerfectEffect, FireworksThriceAndOverAfterTwoSecondsOnceTheTokensHaveLanded) {
    Sky sky;
    PerfectEffect& e = sky.root->AddChild("Effect").Add<PerfectEffect>();
    int fireworks = 0;
    e.onFireworks = [&fireworks] { ++fireworks; };
    CardToCash::Launch(*sky.root, {0, 0, -1}, {6, 0, -1}, {}, 40, nullptr);  // leaves at 2 s
    sky.Frames(2);
    EXPECT_EQ(fireworks, 1);
    sky.Frames(70);
    EXPECT_EQ(fireworks, 3);
    EXPECT_FALSE(e.isOver()) << "a token is still on its way";
    // That makes 192 frames, enough for the start at 2 s and the 60 frames of flight after it.
    sky.Frames(120);
    EXPECT_TRUE(e.isOver());
}

}  // namespace
}  // namespace ks
