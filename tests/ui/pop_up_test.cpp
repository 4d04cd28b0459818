/*
 * Runs pop-ups on a headless engine, stepping frames by hand and checking how they stack, slide,
 * darken the screen and answer clicks and Escape. Each test starts with SetUp, which loads a scene
 * whose builder fills the fixture's pointers; the tests then show and hide pop-ups that report to
 * one container. The scene registry and the slide direction are static, so they are reset around
 * the tests. Timing rests on sixty frames to the one-second slide, which is why waits for a
 * finished slide run a few frames longer.
 */
#include <gtest/gtest.h>

#include "engine_test_util.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/scene_fader.h"
#include "ui/ui_container.h"

namespace ks {
namespace {

// A screen with its container, a darker, a button, two plain pop-ups and a confirmation.
class PopUpTest : public ::testing::Test {
  protected:
    // The scenes must be registered before LoadScene, which runs Build by name; until then the
    // screen, button and pop-up pointers are null.
    void SetUp() override {
        SceneRegistry::Shared().Clear();
        SceneRegistry::Shared().Register("Screen", [this](Scene& s) { Build(s); });
        SceneRegistry::Shared().Register("Other", [](Scene&) {});
        // The direction is static and moves on with each show, so without this reset the expected
        // sides would depend on which tests ran before.
        PopUp::currShowingDir = 0;
        fader = &SceneFader::Create(h.engine.persistent());
        h.engine.LoadScene("Screen");
        h.Frames(70);  // the first screen clears from dark in one second
        // Show does nothing during a fade, so a test that began before the fade ended could not
        // open its pop-ups.
        ASSERT_FALSE(SceneFader::isFading());
    }
    // The registered builder captures this fixture, so it must not stay in the shared registry
    // after the fixture is gone.
    void TearDown() override { SceneRegistry::Shared().Clear(); }

    void Build(Scene& s) {
        Node& canvas = s.root().AddChild("Canvas");
        canvas.SetLayer("UI");
        screen = &canvas.Add<UIContainer>();
        screen->darker = &Darker::Create(canvas, -0.005f);
        play = &Button::Create(canvas, "play", "Play", {2, 1}, ButtonLook::PRIMARY,
                               [this] { ++plays; });
        never = &Button::Create(canvas, "never", "Never", {2, 1}, ButtonLook::PRIMARY, nullptr);
        // Starts unusable so that the stacking test can tell "unlock everything" from "restore
        // what was there before".
        never->interactable = false;
        never->node().transform.localPosition.x = 5;
        first = MakePopUp(canvas, "first");
        second = MakePopUp(canvas, "second");
        info = &InfoPopUp::Create(canvas, *screen);
    }
    // The root is set and the close button added before StartPopUp, which leaves the pop-up
    // hidden. The button must be named "close", because CloseOf looks it up by that name.
    PopUp* MakePopUp(Node& parent, const char* name) {
        Node& n = parent.AddChild(name);
        n.AddSprite().size = {4, 3};
        PopUp& p = n.Add<PopUp>();
        p.root = screen;
        Button::Create(n, "close", "Close", {1.5f, 0.6f}, ButtonLook::SECONDARY,
                       [&p] { p.StartHide(); });
        p.StartPopUp();
        return &p;
    }
    Button* CloseOf(PopUp* p) { return p->node().Child("close")->Get<Button>(); }
    // Needs a pop-up that is free to show and no fade running. The 65 frames outlast the 60 of the
    // slide, so the pop-up is fully in on return.
    void Open(PopUp* p) {
        p->Show();
        h.Frames(65);
        ASSERT_TRUE(p->isWorking());
    }
    // Call it only on a pop-up that has finished sliding in, since StartHide is ignored during the
    // way in and the state check would then fail.
    void Close(PopUp* p) {
        p->StartHide();
        h.Frames(65);
        ASSERT_EQ(p->state, PopUpState::HIDDEN);
    }

    // The engine owns the scene and its nodes; the pointers below only refer into it and are good
    // while that scene is loaded.
    test::HeadlessEngine h;
    SceneFader* fader = nullptr;
    UIContainer* screen = nullptr;
    Button *play = nullptr, *never = nullptr;
    PopUp *first = nullptr, *second = nullptr;
    InfoPopUp* info = nullptr;
    int plays = 0;
};

TEST_F(PopUpTest, StackLocksOnlyWhatIsBelowTheTop) {
    EXPECT_FALSE(first->node().isActiveSelf()) << "hidden until shown";
    Open(first);
    EXPECT_TRUE(first->node().isActiveSelf());
    EXPECT_FALSE(play->interactable) << "the screen is locked by the first pop-up";
    EXPECT_TRUE(CloseOf(first)->interactable);
    EXPECT_TRUE(screen->isAnyPopUp());
    Open(second);
    EXPECT_FALSE(CloseOf(first)->interactable) << "the first is locked by the second";
    EXPECT_TRUE(CloseOf(second)->interactable);
    EXPECT_EQ(screen->GetLastPopUp(), second);
    // A smaller world depth is nearer to the viewer.
    EXPECT_LT(second->node().WorldDepth(), first->node().WorldDepth())
        << "each new pop-up lies in front";
    Close(second);
    EXPECT_TRUE(CloseOf(first)->interactable);
    EXPECT_FALSE(play->interactable) << "closing the second unlocks the first only";
    Close(first);
    EXPECT_TRUE(play->interactable);
    EXPECT_TRUE(never->interactable)
        << "unlocking makes every button usable, even one that was not";
    EXPECT_FALSE(screen->isAnyPopUp());
}

TEST_F(PopUpTest, PopUpsComeFromEachSideInTurnAndLeaveOnTheOpposite) {
    // Both come from startPoint, which Show sets to where the pop-up enters and StartHide
    // overwrites with where it leaves, so each must be copied before the next call.
    struct Seen {
        Vec3 start, hide;
    };
    std::vector<Seen> seen;
    // Five rounds for four sides: the fifth comes from the left again, which shows that the
    // direction wraps.
    for (int i = 0; i < 5; ++i) {
        first->Show();
        const Vec3 start = first->startPoint;
        h.Frames(65);
        first->StartHide();
        const Vec3 hide = first->startPoint;
        h.Frames(65);
        seen.push_back({start, hide});
    }
    const Vec3 c = first->centerAnchor;
    // Names the side of the centre a point lies on, with one unit of slack. Left and right are
    // tested first, so a point shifted both ways counts as sideways, and one near the centre gives
    // '?', which fails the string comparison.
    auto side = [&](Vec3 p) {
        if (p.x < c.x - 1) return 'L';
        if (p.x > c.x + 1) return 'R';
        if (p.y > c.y + 1) return 'U';
        if (p.y < c.y - 1) return 'D';
        return '?';
    };
    std::string from, to;
    for (auto& s : seen) {
        from += side(s.start);
        to += side(s.hide);
    }
    EXPECT_EQ(from, "LURDL");
    EXPECT_EQ(to, "RDLUR");
    EXPECT_FLOAT_EQ(seen[0].start.x, c.x - PopUp::kStepX);
    EXPECT_FLOAT_EQ(seen[1].start.y, c.y + PopUp::kStepY);
}

// The vertical directions are turned into sideways ones: 0 stays left, 1 (up) becomes right, 2
// stays right and 3 (down) becomes left. The exit is still the opposite side.
TEST_F(PopUpTest, ConstrainedSlideMovesOnlySideways) {
    first->isShowAnimConstrained = true;
    std::string from, to;
    for (int i = 0; i < 4; ++i) {
        first->Show();
        from += first->startPoint.x > 0 ? 'R' : 'L';
        EXPECT_FLOAT_EQ(first->startPoint.y, first->centerAnchor.y);
        h.Frames(65);
        first->StartHide();
        to += first->startPoint.x > 0 ? 'R' : 'L';
        h.Frames(65);
    }
    EXPECT_EQ(from, "LRRL");  // directions 0..3
    EXPECT_EQ(to, "RLLR");
}

TEST_F(PopUpTest, SlideIsEasedAndTakesOneSecond) {
    first->Show();
    EXPECT_EQ(first->state, PopUpState::SHOWING);
    h.Frames(30);
    const float x = first->node().WorldPosition().x;
    // Halfway in time is halfway on the eased path.
    EXPECT_NEAR(x, first->startPoint.x / 2, 0.3f);
    EXPECT_FALSE(first->isWorking());
    // Together with the 30 frames above this makes 61, just past the full second.
    h.Frames(31);
    EXPECT_TRUE(first->isWorking());
    EXPECT_NEAR(first->node().WorldPosition().x, first->centerAnchor.x, 1e-4);
}

TEST_F(PopUpTest, HideWhileSlidingInAndShowDuringAFadeDoNothing) {
    first->Show();
    h.Frames(10);
    first->StartHide();
    EXPECT_EQ(first->state, PopUpState::SHOWING);
    // With the 10 frames before the ignored hide this makes 70, enough for the slide in to finish
    // undisturbed.
    h.Frames(60);
    EXPECT_TRUE(first->isWorking());
    Close(first);
    ASSERT_TRUE(fader->ChangeScene("Other"));
    // Two frames are enough to be inside the fade while the old scene, and with it the second
    // pop-up, still exists.
    h.Frames(2);
    ASSERT_TRUE(SceneFader::isFading());
    second->Show();
    EXPECT_EQ(second->state, PopUpState::HIDDEN);
}

// Covers a show during the way in and one during the way out. A second entry in the list would
// outlive the single close, leaving the list filled and the screen locked.
TEST_F(PopUpTest, ShowingTwiceNeverListsAPopUpTwice) {
    first->Show();
    first->Show();
    h.Frames(65);
    first->StartHide();
    h.Frames(20);
    first->Show();  // turned around on its way out
    h.Frames(65);
    EXPECT_EQ(std::count(screen->popUps.begin(), screen->popUps.end(), first), 1);
    EXPECT_TRUE(first->isWorking());
    Close(first);
    EXPECT_TRUE(screen->popUps.empty());
    EXPECT_TRUE(play->interactable);
}

TEST_F(PopUpTest, DarkerFollowsTheStack) {
    Open(first);
    EXPECT_NEAR(screen->darker->node().sprite()->alpha, 0.65f, 1e-4);
    Open(second);
    second->StartHide();
    h.Frames(30);
    EXPECT_NEAR(screen->darker->show.value, 1, 1e-4) << "still one pop-up open";
    h.Frames(35);
    first->StartHide();
    h.Frames(30);
    // Had the fade waited for the slide to end, the value would still be 1 after these 30 frames.
    EXPECT_LT(screen->darker->show.value, 0.6f) << "the last one closing fades the darker at once";
    h.Frames(40);
    EXPECT_FALSE(screen->darker->node().sprite()->visible);
}

TEST_F(PopUpTest, DarkerSwallowsClicksBehindAnOpenPopUp) {
    const Vec2 at = play->node().WorldPosition().xy();
    // This first click proves that the point hits the button, so the unchanged count after opening
    // the pop-up means something.
    h.ClickWorld(at);
    EXPECT_EQ(plays, 1);
    Open(first);
    // The pop-up is 4 wide, so at x 6 it no longer covers the button and cannot take the click
    // itself.
    first->node().transform.localPosition.x = 6;  // out of the way
    h.ClickWorld(at);
    EXPECT_EQ(plays, 1);
}

// The two flags choose which buttons the confirmation has; the want fields count how often each
// action must run after one Escape.
struct EscapeCase {
    const char* name;
    bool ok, cancel;
    bool otherOnTop;
    int wantOk, wantCancel;
};

TEST_F(PopUpTest, EscapeOnTheConfirmation) {
    const EscapeCase cases[] = {
        {"OK and Cancel: Cancel", true, true, false, 0, 1},
        {"OK only: OK", true, false, false, 1, 0},
        {"another pop-up on top: nothing", true, true, true, 0, 0},
    };
    for (const EscapeCase& c : cases) {
        int oks = 0, cancels = 0;
        // Set anew each round, because the actions refer to counters that live for one round only.
        info->SetData(
            "SureToLeave", c.ok, c.cancel, [&] { ++oks; }, [&] { ++cancels; });
        Open(info);
        if (c.otherOnTop) Open(first);
        h.backend.TapKey(Key::ESCAPE);
        // Enough for the key to be handled, yet far too few for the slide out to end, so the state
        // can still be seen as HIDING.
        h.Frames(3);
        EXPECT_EQ(oks, c.wantOk) << c.name;
        EXPECT_EQ(cancels, c.wantCancel) << c.name;
        if (c.otherOnTop) {
            EXPECT_TRUE(info->isWorking()) << c.name;
            // Closed from the top down, so that the confirmation is the top one again before it
            // hides.
            Close(first);
            Close(info);
        } else {
            EXPECT_EQ(info->state, PopUpState::HIDING) << c.name;
            // Lets the hide finish, so the next round opens from HIDDEN.
            h.Frames(65);
        }
    }
}

// Two buttons use the side pair, while a single one uses its centred twin. SetData alone decides
// this; the pop-up is never shown here. Repeated calls on one pop-up also check that the earlier
// choice is undone.
TEST_F(PopUpTest, ConfirmationShowsTheRightButtons) {
    info->SetData("SureToLeave", true, true, nullptr, nullptr);
    EXPECT_TRUE(info->buttonOK->node().isActiveSelf());
    EXPECT_TRUE(info->buttonCancel->node().isActiveSelf());
    EXPECT_FALSE(info->buttonOKCenter->node().isActiveSelf());
    info->SetData("CELocked", true, false, nullptr, nullptr);
    EXPECT_TRUE(info->buttonOKCenter->node().isActiveSelf());
    EXPECT_FALSE(info->buttonOK->node().isActiveSelf());
    EXPECT_FALSE(info->buttonCancelCenter->node().isActiveSelf());
    info->SetData("x", false, true, nullptr, nullptr);
    EXPECT_TRUE(info->buttonCancelCenter->node().isActiveSelf());
    EXPECT_FALSE(info->buttonOKCenter->node().isActiveSelf());
}

TEST_F(PopUpTest, ClickingOkRunsItsActionOnce) {
    int oks = 0;
    info->SetData(
        "SureToLeave", true, true, [&] { ++oks; }, nullptr);
    Open(info);
    h.ClickWorld(info->buttonOK->node().WorldPosition().xy());
    EXPECT_EQ(oks, 1);
    // The position is read again because the pop-up may have begun to slide away since the first
    // click.
    h.ClickWorld(info->buttonOK->node().WorldPosition().xy());
    EXPECT_EQ(oks, 1) << "a hiding pop-up's buttons do nothing";
}

}  // namespace
}  // namespace ks
