/*
 * Steps SceneFader through a headless engine frame by frame and checks the opacity, the current
 * scene and whether a request is accepted. The fixture registers three scenes and loads "A", so a
 * test begins with the opening clear still to run. Tests that need an idle fader first step 62
 * frames, the count after which the first test finds the fade over.
 */
#include "ui/scene_fader.h"

#include <gtest/gtest.h>

#include "engine_test_util.h"
#include "ui/screen_size_sensitive.h"

namespace ks {
namespace {

// Writes into a vector owned by the fixture, so the reported sizes can still be read after the
// probe's scene is gone.
struct SizeProbe : ScreenSizeSensitive {
    std::vector<std::pair<int, int>>* seen;
    explicit SizeProbe(std::vector<std::pair<int, int>>* s) : seen(s) {}
    void OnScreenSize(int w, int hgt, Vec3) override { seen->emplace_back(w, hgt); }
};

class FaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneRegistry::Shared().Clear();
        for (const char* name : {"A", "B", "C"})
            SceneRegistry::Shared().Register(
                name, [this](Scene& s) { s.root().AddChild("probe").Add<SizeProbe>(&sizes); });
        // Created under engine.persistent() and not in a scene, because the tests go on using this
        // one pointer after "A" has been replaced.
        fader = &SceneFader::Create(h.engine.persistent());
        h.engine.LoadScene("A");
    }
    // The registered callbacks capture this fixture, so they must not stay in the shared registry
    // once it is destroyed.
    void TearDown() override { SceneRegistry::Shared().Clear(); }
    std::string Current() { return h.engine.scene() ? h.engine.scene()->name() : ""; }

    test::HeadlessEngine h;
    SceneFader* fader = nullptr;
    std::vector<std::pair<int, int>> sizes;
};

TEST_F(FaderTest, RunStartsDarkAndClearsInOneSecond) {
    h.Frames(1);
    EXPECT_TRUE(SceneFader::isFading());
    h.Frames(59);
    EXPECT_TRUE(SceneFader::isFading());
    h.Frames(2);
    EXPECT_FALSE(SceneFader::isFading());
}

TEST_F(FaderTest, ChangeDarkensLoadsAndClears) {
    h.Frames(62);
    ASSERT_TRUE(fader->ChangeScene("B"));
    h.Frames(30);
    EXPECT_EQ(Current(), "A") << "still darkening";
    EXPECT_NEAR(fader->opacity(), 0.5f, 0.02f);
    h.Frames(32);
    EXPECT_EQ(Current(), "B");
    h.Frames(62);
    EXPECT_FALSE(SceneFader::isFading());
}

// The frame a screen arrives on is drawn wholly dark: nothing of it is painted yet.
TEST_F(FaderTest, TheFrameAScreenIsLoadedOnStaysDark) {
    h.Frames(1);
    EXPECT_FLOAT_EQ(fader->opacity(), 1.f) << "the run's first frame";
    h.Frames(1);
    EXPECT_LT(fader->opacity(), 1.f);
    h.Frames(60);
    // ASSERT matters here: if the request were refused, the loop below would wait for "B" forever.
    ASSERT_TRUE(fader->ChangeScene("B"));
    while (Current() != "B") h.Frames(1);
    EXPECT_FLOAT_EQ(fader->opacity(), 1.f);
    h.Frames(1);
    EXPECT_LT(fader->opacity(), 1.f);
}

TEST_F(FaderTest, RequestsDuringAFadeAreDroppedButASecondInTheSameFrameWins) {
    h.Frames(62);
    ASSERT_TRUE(fader->ChangeScene("B"));
    EXPECT_TRUE(fader->ChangeScene("C")) << "the opacity has not moved yet";
    h.Frames(1);
    EXPECT_FALSE(fader->ChangeScene("B")) << "dropped once the layer darkens";
    // 70 frames outlast the darkening but not the clearing that follows; the 60 further down bring
    // the total to 131, past both.
    h.Frames(70);
    EXPECT_EQ(Current(), "C");
    EXPECT_FALSE(fader->ChangeScene("B")) << "still clearing";
    h.Frames(60);
    EXPECT_TRUE(fader->ChangeScene("B"));
}

TEST_F(FaderTest, UnknownScreenIsRefused) {
    h.Frames(62);
    EXPECT_FALSE(fader->ChangeScene("Nowhere"));
    EXPECT_FALSE(SceneFader::isFading());
}

TEST_F(FaderTest, SizeSensitiveObjectsHearOfLoadsAndResizes) {
    h.Frames(3);
    // Exactly one entry after three frames shows that the size is reported once per load, not once
    // per frame.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], std::make_pair(1920, 1080));
    h.backend.Resize(1280, 1024);
    h.Frames(2);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1], std::make_pair(1280, 1024));
}

}  // namespace
}  // namespace ks
