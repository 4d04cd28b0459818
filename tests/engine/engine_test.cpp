/*
 * Drives the engine frame by frame on a headless backend and checks the calls it makes on scenes,
 * nodes and behaviours. Probes append tagged entries to a log owned by the fixture, and tests
 * compare its content and order; others read the engine's own state, such as quitting, quietness,
 * the sleep it would take and the number of frames presented. Tests that need a scene load one and
 * run a frame first, because a scene appears only when a frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_util.h"

namespace ks {
namespace {

// Records what happens to it, for checking the engine's calls.
struct Probe : Behaviour {
    // Not owned: it points at the fixture's log, which has to outlive the probe because OnDestroy
    // still writes to it.
    std::vector<std::string>* log;
    std::string tag;
    Probe(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Start() override { log->push_back(tag + ":start"); }
    void Update(float) override { log->push_back(tag + ":update"); }
    void LateUpdate(float) override { log->push_back(tag + ":late"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
    void OnPointerEnter(const PointerEvent&) override { log->push_back(tag + ":enter"); }
    void OnPointerExit(const PointerEvent&) override { log->push_back(tag + ":exit"); }
    void OnPointerOver(const PointerEvent&) override { log->push_back(tag + ":over"); }
    void OnPointerPress(const PointerEvent&) override { log->push_back(tag + ":press"); }
    void OnPointerDrag(const PointerEvent&) override { log->push_back(tag + ":drag"); }
    void OnPointerRelease(const PointerEvent& e) override {
        log->push_back(tag + (e.isOver ? ":release-over" : ":release-away"));
    }
};

// Keeps the order of the log. Matching the end of an entry lets the caller pick one probe's event,
// as with "kid:update", or that event from every probe, as with ":start".
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& s : log)
        if (s.ends_with(suffix)) out.push_back(s);
    return out;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneRegistry::Shared().Clear();
        SceneRegistry::Shared().Register(
            "A", [this](Scene& s) { s.root().AddChild("thing").Add<Probe>(&log, "a"); });
        SceneRegistry::Shared().Register(
            "B", [this](Scene& s) { s.root().AddChild("other").Add<Probe>(&log, "b"); });
    }
    // The registry is shared by the whole process and its functions hold `this`, so they must not
    // outlive the fixture.
    void TearDown() override { SceneRegistry::Shared().Clear(); }
    // Declared before the engine and so destroyed after it: a probe that logs while the engine is
    // torn down still finds the log alive.
    std::vector<std::string> log;
    test::HeadlessEngine h;
};

TEST_F(EngineTest, SceneLoadsAtTheFrameBoundaryAndTakesEverythingWithIt) {
    Node& keeper = h.engine.persistent().AddChild("keeper");
    keeper.Add<Probe>(&log, "run");
    ASSERT_TRUE(h.engine.LoadScene("A"));
    EXPECT_EQ(h.engine.scene(), nullptr);  // not before the frame ends
    h.Frames(1);
    ASSERT_NE(h.engine.scene(), nullptr);
    EXPECT_EQ(h.engine.scene()->name(), "A");
    h.Frames(2);
    // A NodeRef turns false once its node is freed, so it can be tested after the next load, where
    // a plain pointer would dangle.
    NodeRef thing = h.engine.scene()->root().Child("thing");
    ASSERT_TRUE(thing);
    h.engine.LoadScene("B");
    h.Frames(1);
    EXPECT_FALSE(thing) << "the old screen's objects are freed";
    EXPECT_EQ(h.engine.scene()->name(), "B");
    EXPECT_NE(std::find(log.begin(), log.end(), "a:destroy"), log.end());
    // The run-wide object kept updating through the load.
    EXPECT_EQ(Only(log, ":start").front(), "run:start");
    // 1 + 2 + 1 frames have run, and the keeper updated in each, including the two that ended with
    // a change of scene.
    EXPECT_EQ(Only(log, "run:update").size(), 4u);
    EXPECT_TRUE(h.engine.persistent().Child("keeper"));
}

TEST_F(EngineTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(h.engine.LoadScene("NoSuchScreen"));
    // A refused load must leave nothing pending that the end of the frame would carry out.
    h.Frames(1);
    EXPECT_EQ(h.engine.scene(), nullptr);
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstUpdateThenUpdateBeforeLate) {
    h.engine.LoadScene("A");
    // Three frames give only two updates, since the first one merely brings the scene in at its
    // end.
    h.Frames(3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:start", "a:update", "a:late", "a:update", "a:late"}));
}

TEST_F(EngineTest, DelayedDestroyWaitsItsTime) {
    h.engine.LoadScene("A");
    h.Frames(1);
    Node& root = h.engine.scene()->root();
    NodeRef now = &root.AddChild("now");
    NodeRef later = &root.AddChild("later");
    NodeRef child = &later->AddChild("child");
    h.engine.Destroy(now.get());
    h.engine.Destroy(later.get(), 0.5f);
    h.Frames(1);
    EXPECT_FALSE(now);
    EXPECT_TRUE(later);
    h.Frames(28);  // 29 frames of 1/60 s: not yet half a second
    EXPECT_TRUE(later);
    // Now 31 frames have passed, about 0.517 s. Going a frame beyond the half second keeps
    // rounding in the summed time from deciding the result. The child has to go with its parent.
    h.Frames(2);
    EXPECT_FALSE(later);
    EXPECT_FALSE(child);
}

TEST_F(EngineTest, InactiveNodesAndDisabledBehavioursDoNotUpdate) {
    h.engine.LoadScene("A");
    h.Frames(1);
    Node& root = h.engine.scene()->root();
    Node& parent = root.AddChild("parent");
    parent.AddChild("kid").Add<Probe>(&log, "kid");
    Probe& off = root.AddChild("off").Add<Probe>(&log, "off");
    off.enabled = false;
    // The kid stays active itself; its inactive parent is what has to stop it.
    parent.SetActive(false);
    h.Frames(2);
    EXPECT_TRUE(Only(log, "kid:update").empty());
    EXPECT_TRUE(Only(log, "off:update").empty());
    parent.SetActive(true);
    h.Frames(1);
    // One frame gives one update: those missed while inactive are not made up for.
    EXPECT_EQ(Only(log, "kid:update").size(), 1u);
}

TEST_F(EngineTest, PointerEventSequence) {
    h.engine.LoadScene("A");
    h.Frames(1);
    Node& root = h.engine.scene()->root();
    Node& button = root.AddChild("button");
    button.transform.localPosition = {2, 0, 0};
    button.AddCollider({2, 2});
    button.Add<Probe>(&log, "btn");
    // Drops the entries of scene A's first frame; the button's own start and updates are filtered
    // out further down.
    log.clear();
    h.backend.MovePointer(h.Screen({-5, 0}));    // away
    h.backend.MovePointer(h.Screen({2, 0}));     // over: enter
    h.backend.MovePointer(h.Screen({2.5f, 0}));  // still over
    h.backend.PressButton();
    h.backend.MovePointer(h.Screen({2.2f, 0.5f}));  // drag
    h.backend.ReleaseButton();                      // release over it
    h.backend.PressButton();
    h.backend.MovePointer(h.Screen({-6, 0}));  // dragged away: exit, still dragging
    h.backend.ReleaseButton();                 // release away
    // Nine pointer actions are queued before any frame runs, and they must not collapse into the
    // last position. Taken one a frame, the second gives enter alone, the third over, the fourth
    // over and press, the fifth over and drag, the sixth over and release-over, the seventh over
    // and press, the eighth exit and drag, the ninth release-away.
    h.Frames(10);
    std::vector<std::string> seen;
    for (const auto& s : log)
        if (s.starts_with("btn:") && s != "btn:update" && s != "btn:late" && s != "btn:start")
            seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<std::string>{"btn:enter", "btn:over", "btn:over", "btn:press",
                                              "btn:over", "btn:drag", "btn:over",
                                              "btn:release-over", "btn:over", "btn:press",
                                              "btn:exit", "btn:drag", "btn:release-away"}));
}

TEST_F(EngineTest, PointerEventsArriveBeforeUpdate) {
    h.engine.LoadScene("A");
    h.Frames(1);
    Node& b = h.engine.scene()->root().AddChild("b");
    b.AddCollider({20, 20});
    b.Add<Probe>(&log, "b");
    // Lets the new probe start first, so that after the log is cleared it holds just the frame in
    // which the pointer moves.
    h.Frames(1);
    log.clear();
    h.backend.MovePointer(h.Screen({0, 0}));
    h.Frames(1);
    EXPECT_EQ(Only(log, "enter").size(), 1u);
    EXPECT_LT(std::find(log.begin(), log.end(), "b:enter"),
              std::find(log.begin(), log.end(), "b:update"));
}

TEST_F(EngineTest, QuitRequestCanBeRefusedAndQuitFiresOnce) {
    int asked = 0, quitting = 0;
    // Counting before comparing refuses the first request (1 > 1 is false) and grants the second
    // (2 > 1).
    h.engine.events.wantsToQuit = [&] { return ++asked > 1; };
    h.engine.events.onQuitting.Connect([&] { ++quitting; });
    h.backend.AskToQuit();
    h.Frames(1);
    EXPECT_FALSE(h.engine.isQuitting());
    h.backend.AskToQuit();
    h.Frames(1);
    EXPECT_TRUE(h.engine.isQuitting());
    EXPECT_EQ(quitting, 1);
    // A further frame after quitting must not fire the signal again.
    h.Frames(1);
    EXPECT_EQ(quitting, 1);
}

TEST_F(EngineTest, RunStopsAfterMaxFramesThroughQuit) {
    int quitting = 0;
    h.engine.events.onQuitting.Connect([&] { ++quitting; });
    // Reaching the frame limit has to go through the normal quit path, so onQuitting fires here
    // without any request from the backend.
    EXPECT_EQ(h.engine.Run(5), 5u);
    EXPECT_EQ(quitting, 1);
    EXPECT_EQ(h.engine.time.frameCount, 5u);
    EXPECT_NEAR(h.engine.time.time, 5.0 / 60.0, 1e-6);
}

// Counts time in its update and so is never quiet, unless it says so while it waits.
struct Ticker : Behaviour {
    bool waiting = false;
    // Negative means no request; otherwise every update asks for a frame that many seconds ahead.
    float requestIn = -1;
    void Update(float) override {
        if (requestIn >= 0) Engine::Get().RequestFrameIn(requestIn);
    }
    bool IsQuiet() const override { return waiting; }
};
// Handles presses but has no Update, so the engine is expected to count it as quiet although it
// does not override IsQuiet.
struct Silent : Behaviour {
    int presses = 0;
    void OnPointerPress(const PointerEvent&) override { ++presses; }
};

TEST_F(EngineTest, AScreenIsQuietOnlyWhenEveryRunningBehaviourIs) {
    h.engine.LoadScene("A");
    h.Frames(1);
    Node& root = h.engine.scene()->root();
    root.Find("thing")->SetActive(false);  // the probe updates: it is not quiet
    Node& silent = root.AddChild("silent");
    silent.Add<Silent>();
    EXPECT_FALSE(h.engine.isQuiet()) << "a behaviour not yet started starts in the next frame";
    h.Frames(1);
    EXPECT_TRUE(h.engine.isQuiet()) << "no update of its own: quiet";
    Ticker& ticker = root.AddChild("ticker").Add<Ticker>();
    h.Frames(1);
    EXPECT_FALSE(h.engine.isQuiet()) << "an update of its own: not quiet by default";
    ticker.waiting = true;
    // No frame runs in between: isQuiet asks the behaviours as they are at the moment of the call,
    // so a changed flag shows at once.
    EXPECT_TRUE(h.engine.isQuiet());
    ticker.waiting = false;
    ticker.enabled = false;
    EXPECT_TRUE(h.engine.isQuiet()) << "a disabled behaviour does not run";
    ticker.enabled = true;
    ticker.node().SetActive(false);
    EXPECT_TRUE(h.engine.isQuiet()) << "nor does one on an inactive node";
    h.engine.persistent().AddChild("run-wide").Add<Ticker>();
    // The frame lets the new ticker start, so the answer below comes from its update and not from
    // a start still to come.
    h.Frames(1);
    EXPECT_FALSE(h.engine.isQuiet()) << "the run-wide objects count too";
}

TEST_F(EngineTest, AFrameAskedForCountsFromTheMomentOfTheFrameBeingRun) {
    h.engine.LoadScene("A");
    h.Frames(1);
    Node& root = h.engine.scene()->root();
    root.Find("thing")->SetActive(false);
    Ticker& ticker = root.AddChild("ticker").Add<Ticker>();
    ticker.waiting = true;
    ticker.requestIn = 0.25f;
    // A long frame (after a sleep): the request is 0.25 s after its end, not after its start.
    h.backend.SetFrameTime(0.5f);
    h.Frames(1);
    // The time is already the end of the 0.5 s frame, so the full 0.25 s is left. Counted from the
    // frame's start, the request would be 0.25 s overdue.
    EXPECT_NEAR(h.engine.pacer().SleepBefore(h.engine.time.time), 0.25, 1e-6);
    // Quiet, the loop sleeps at once even after a painted frame, and long without requests.
    ticker.requestIn = -1;
    root.AddChild("moved").AddSprite();
    // This frame brings the time to the moment the earlier request was due, so that request no
    // longer shortens the sleep; the new sprite gives the frame something to paint.
    h.backend.SetFrameTime(0.25f);
    h.Frames(1);
    EXPECT_EQ(h.engine.pacer().SleepBefore(h.engine.time.time), FramePacer::kQuietLongestSleep);
    ticker.waiting = false;
    h.Frames(1);
    EXPECT_EQ(h.engine.pacer().SleepBefore(h.engine.time.time), 0) << "not quiet: the old rule";
}

TEST_F(EngineTest, StillScreenIsNotRepainted) {
    h.engine.LoadScene("A");
    h.Frames(1);
    Node& n = h.engine.scene()->root().AddChild("n");
    n.AddSprite();
    h.Frames(1);
    // Earlier frames have presented already, so only the increase from here on is compared.
    const int before = h.backend.presents();
    h.Frames(30);
    EXPECT_EQ(h.backend.presents(), before);
    // The field is written directly, with no call to announce the change: the engine has to notice
    // the move by itself.
    n.transform.localPosition.x = 1;
    h.Frames(1);
    EXPECT_EQ(h.backend.presents(), before + 1);
    // A new window size alone must cause one repaint, though no node has changed.
    h.backend.Resize(1280, 720);
    h.Frames(1);
    EXPECT_EQ(h.backend.presents(), before + 2);
}

}  // namespace
}  // namespace ks
