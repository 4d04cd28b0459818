// Every text of every screen the game has, in every language, at the smallest and a large
// window, lies inside the box it is drawn on (its button, plaque or panel) and inside the
// window, measured with the fonts the window draws with; and every pop-up keeps its pieces
// within its own step of the pop-up stack. The screens are walked node by node,
// with every pop-up they hold opened in turn, so a new screen is covered by its line in
// kScreens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "debug/cheats_panel.h"
#include "extras/music_pop_up.h"
#include "extras/wallpapers_pop_up.h"
#include "features/awards_pop_up.h"
#include "features/summary.h"
#include "features/tutorial_pop_up.h"
#include "game_screens.h"
#include "mahjong/screen/mahjong_game.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_ui.h"
#include "maingame/records/level.h"
#include "profile/award_hooks.h"
#include "profile/constants.h"
#include "profile/profile_manager.h"
#include "texts/language.h"
#include "texts/starting_language_selector.h"
#include "texts/text_format.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"

namespace ks {
namespace {

// Opens an awards list on a page, over the screen that has the confirmation pop-up.
void OpenAwardsPage(bool collectors, int page) {
    if (collectors) {
        Profile& p = *ProfileManager::profile;
        p.GetCastle(ProfileFlow::STANDARD, 5).isBuilt = true;
        p.GetProfileLevelWithCreation(200, ProfileFlow::STANDARD).isPlayed = true;
    }
    AwardHooks::OpenAwardsList(*InfoPopUp::instance->root, collectors);
    if (AwardsPopUp::instance) AwardsPopUp::instance->ShowPage(page);
}

// Opens the lessons on a page over the level; the last page with the tips switched off, so the
// switch that brings them back is shown too.
void OpenLesson(int page) {
    if (page == TutorialPopUp::kPages - 1) GlobalObject::instance->isTutorial = false;
    TutorialPopUp::Open(*MainGameUI::instance);
    TutorialPopUp::instance->ShowLesson(page, true);
}

// Lets the screen's tip of that id come again (with the missed-card flag a main game tip
// asks for), so its text shows over the screen.
void ShowTip(int tipId) {
    auto& seen = ProfileManager::profile->tipsShowed.items();
    seen.erase(std::remove(seen.begin(), seen.end(), tipId), seen.end());
    if (GameLogic::instance) GameLogic::instance->tutorial.isCardMissed = true;
}

struct ScreenCase {
    const char* screen;
    const char* state;  // what is shown besides the screen and its pop-ups
    bool firstStart;    // the run starts with no language chosen
    std::function<void()> prepare;
};

// Every screen the game registers, as a player reaches it. A screen that is added gets a line
// here (the test below fails until it has one).
const ScreenCase kScreens[] = {
    {"TitleScreen", "", false, nullptr},
    {"TitleScreen", "first start", true, nullptr},
    {"MainGame", "", false, nullptr},
    {"MainGame", "result", false, [] { MainGameUI::instance->ShowResult(3, true); }},
    {"MainGame", "summary", false,
     [] {
         Summary::Result r;
         r.level = std::make_shared<Level>();
         r.level->cardsPlayed = 123;
         r.level->currMulti = 19;
         r.stars = 3;
         Summary::instance->Show(*ProfileManager::profile, r);
     }},
    {"MainGame", "tip", false, [] { ShowTip(5); }},
    {"MainGame", "debug mode", false,
     [] {
         Constants::isCheatsOn = true;
         CheatsPanel::AttachTo(Engine::Get().scene()->root(), [](int stars) {
             return WinNowResult{WinNowResult::Outcome::TOO_FEW_CARDS, stars};
         });
         Constants::isCheatsOn = false;
         CheatsPanel::instance->WinNow(0);
     }},
    {"MapScreen", "", false, nullptr},
    {"MapScreen", "tip", false, [] { ShowTip(25); }},
    {"CEMap", "campaign locked", false, nullptr},
    {"CastleScreen", "", false, nullptr},
    {"CastleScreen", "tip", false, [] { ShowTip(28); }},
    {"CastleScreen", "debug mode", false,
     [] {
         Constants::isCheatsOn = true;
         CheatsPanel::AttachTo(Engine::Get().scene()->root());
         Constants::isCheatsOn = false;
         CheatsPanel::instance->status->text =
             FormatText(UiHooks::Text("CheatEmeraldsDone"), {"20", "1234"});
     }},
    {"CEScreen", "", false, nullptr},
    {"CEScreen", "music playing", false,
     [] {
         MusicPopUp::instance->Show();
         MusicPopUp::instance->player.PlayTrack(4);
     }},
    {"CEScreen", "wallpaper saved", false,
     [] {
         WallpapersPopUp& w = *WallpapersPopUp::instance;
         w.Show();
         w.ShowPicture(7);
         const std::string path = Wallpaper::TempFolder() + "/" + Wallpaper::kFileName;
         w.message->text = FormatText(UiHooks::Text("CEWallpaperSaved"), {path}) + " " +
                           UiHooks::Text("CEWallpaperHowTo");
     }},
    {"CEScreen", "wallpaper failed", false,
     [] {
         WallpapersPopUp& w = *WallpapersPopUp::instance;
         w.Show();
         w.message->text = FormatText(UiHooks::Text("CEWallpaperFailed"),
                                      {"/tmp/keepstone-wallpaper.jpg", "Permission denied"});
     }},
    {"EndingScreen", "", false, nullptr},
    {"CEEndingScreen", "", false, nullptr},
    {"BonusSolitaires", "", false, nullptr},
    // The award pop-up with one of the longest descriptions, and every page of both lists.
    {"MainGame", "award", false, [] { ProfileManager::profile->GiveAward(13); }},
    {"TitleScreen", "awards page 1", false, [] { OpenAwardsPage(false, 0); }},
    {"TitleScreen", "awards page 2", false, [] { OpenAwardsPage(false, 1); }},
    {"TitleScreen", "awards page 3", false, [] { OpenAwardsPage(false, 2); }},
    {"TitleScreen", "awards page 4", false, [] { OpenAwardsPage(false, 3); }},
    {"TitleScreen", "awards page 5", false, [] { OpenAwardsPage(false, 4); }},
    {"CEScreen", "collector's awards", false, [] { OpenAwardsPage(true, 0); }},
    {"MainGame", "lessons page 1", false, [] { OpenLesson(0); }},
    {"MainGame", "lessons page 3", false, [] { OpenLesson(2); }},
    {"MainGame", "lessons page 5", false, [] { OpenLesson(4); }},
    {"MainGame", "lessons page 6, tips off", false, [] { OpenLesson(5); }},
    {"Mahjong", "", false, nullptr},
    {"Mahjong", "help", false, [] { MahjongGame::instance->GoHelp(); }},
};

// The questions the confirmation pop-up asks on these screens.
const char* const kQuestions[] = {
    "SureToLeave",
    "SureToGoToMap",
    "SettingsSureToReplay",
    "SureToGoExtras",
    "AreYouSureToStartNew",
    "SureToDelete",
    "SureToReplay",
    "CELocked",
    "NotAllCastles",
    "NotAllCastlesCE",
    "AreYouSureToStartNewMini",
    "AreYouSureBackMini",
    "MiniResetAreYouSure",
    "TimerOffInfo",
    "TimerOnInfo",
};

const char* const kLanguages[] = {"en", "de", "fr", "es", "pl"};

struct Box {
    float x0, y0, x1, y1;
    bool Holds(const Box& b, float slack) const {
        return b.x0 >= x0 - slack && b.x1 <= x1 + slack && b.y0 >= y0 - slack && b.y1 <= y1 + slack;
    }
};

std::string PathOf(const Node& n) {
    std::string path = n.name;
    for (const Node* p = n.parent(); p && p->parent(); p = p->parent()) path = p->name + "/" + path;
    return path;
}

std::string Describe(const Box& b) {
    std::ostringstream s;
    s.precision(3);
    s << "[" << b.x0 << ", " << b.x1 << "] x [" << b.y0 << ", " << b.y1 << "]";
    return s.str();
}

Box SpriteBox(const Node& n) {
    const Sprite& s = *n.sprite();
    const Affine2 m = n.WorldMatrix();
    const Vec2 a = m.Apply({-s.pivot.x * s.size.x, -s.pivot.y * s.size.y});
    const Vec2 b = m.Apply({(1 - s.pivot.x) * s.size.x, (1 - s.pivot.y) * s.size.y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The box a text is drawn on: its own picture (a badge) or the nearest enclosing one.
const Node* BoxOf(const Node& text) {
    for (const Node* p = &text; p; p = p->parent())
        if (const Sprite* s = p->sprite(); s && s->visible && s->alpha > 0.001f && s->size.x > 0)
            return p;
    return nullptr;
}

class LabelsFit : public ::testing::TestWithParam<std::tuple<std::pair<int, int>, const char*>> {
  protected:
    std::vector<std::string> faults;

    // Every drawn text under `root` against its box and the window.
    void Check(test::GameScreens& run, const Node& root, const std::string& where) {
        Engine& e = *run.engine;
        const Camera& cam = e.camera();
        const Box window{cam.position.x - cam.width() / 2, cam.position.y - cam.height / 2,
                         cam.position.x + cam.width() / 2, cam.position.y + cam.height / 2};
        const float slack = 1.5f / cam.pixelsPerUnit();  // a pixel and a half of rounding
        auto walk = [&](auto&& self, const Node& n) -> void {
            if (!n.isActiveSelf()) return;
            // A map's landscape scrolls under the window: its markers are cut by the window's
            // edge by design (the map's bars and pop-ups are checked as everywhere).
            if (n.name == "Map" && n.parent() == &run.root()) return;
            if (const Text* t = n.text();
                t && t->visible && t->alpha > 0.001f && !t->text.empty()) {
                const float scale = n.WorldMatrix().ScaleY();
                const Vec2 size = e.MeasureText(*t, scale) * scale;
                const Vec3 at = n.WorldPosition();
                float x0 = at.x - size.x / 2;
                if (t->align == TextAlign::LEFT) x0 = at.x;
                if (t->align == TextAlign::RIGHT) x0 = at.x - size.x;
                const Box drawn{x0, at.y - size.y / 2, x0 + size.x, at.y + size.y / 2};
                const Node* boxNode = BoxOf(n);
                const Box box = boxNode ? SpriteBox(*boxNode) : window;
                auto fault = [&](const std::string& what, const Box& outer) {
                    faults.push_back(where + ": " + PathOf(n) + " \"" + t->text + "\" " +
                                     Describe(drawn) + " " + what + " " + Describe(outer));
                };
                if (!box.Holds(drawn, slack))
                    fault("outside " + (boxNode ? PathOf(*boxNode) : std::string("the window")),
                          box);
                else if (!window.Holds(drawn, slack))
                    fault("outside the window", window);
                if (t->fitWidth > 0 && t->wrapWidth <= 0 && size.x > t->fitWidth * scale + slack)
                    fault("wider than its fit width", box);
            }
            for (const auto& c : n.children()) self(self, *c);
        };
        walk(walk, root);
    }

    // A pop-up's pieces lie within one step of the stack in front of it (and not behind it),
    // so the darkening behind the next pop-up never falls between them.
    void CheckDepths(PopUp& p, const std::string& where) {
        const float at = p.node().WorldDepth();
        const float front = at - (0.01f - 2 * Darker::kGap), back = at + Darker::kGap / 2;
        auto walk = [&](auto&& self, const Node& n) -> void {
            if (!n.isActiveSelf()) return;
            const float d = n.WorldDepth();
            if ((n.sprite() || n.text()) && (d < front || d > back))
                faults.push_back(where + " + " + p.node().name + ": " + PathOf(n) + " at depth " +
                                 std::to_string(d - at) + " from its pop-up, outside (" +
                                 std::to_string(front - at) + ", " + std::to_string(back - at) +
                                 ")");
            for (const auto& c : n.children()) self(self, *c);
        };
        walk(walk, p.node());
    }

    void CheckWithPopUps(test::GameScreens& run, const std::string& where) {
        Check(run, run.root(), where);
        std::vector<PopUp*> popUps;
        run.root().GetInChildren(popUps);
        for (PopUp* p : popUps) {
            if (p->isShowed()) continue;  // already open, checked with the screen
            if (p == InfoPopUp::instance) {
                for (const char* key : kQuestions)
                    for (bool cancel : {true, false}) {
                        InfoPopUp::instance->SetData(key, true, cancel, nullptr, nullptr);
                        ASSERT_TRUE(run.Open(*p)) << key;
                        Check(run, run.root(), where + " + question " + key);
                        CheckDepths(*p, where);
                        run.Close(*p);
                    }
                continue;
            }
            ASSERT_TRUE(run.Open(*p)) << p->node().name;
            Check(run, run.root(), where + " + " + p->node().name);
            CheckDepths(*p, where);
            run.Close(*p);
        }
    }
};

TEST_P(LabelsFit, EveryTextLiesInsideItsBoxAndTheWindow) {
    const auto [size, language] = GetParam();
    for (const ScreenCase& c : kScreens) {
        test::GameScreens run(size.first, size.second, c.firstStart ? "" : language);
        ASSERT_TRUE(run.painter) << "no off-screen painter";
        run.Load(c.screen);
        ASSERT_EQ(run.engine->scene()->name(), c.screen);
        if (c.firstStart) {
            ASSERT_TRUE(StartingLanguageSelector::instance &&
                        StartingLanguageSelector::instance->isShown());
            Language::SetLanguage(*Language::FindLanguagePrefix(language));
        }
        if (c.prepare) c.prepare();
        run.Frames(90);
        std::string where =
            std::string(c.screen) + (*c.state ? " (" : "") + c.state + (*c.state ? ")" : "");
        CheckWithPopUps(run, where);
    }
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all;
}

const std::pair<int, int> kSizes[] = {{800, 600}, {1920, 1080}};

std::string CaseName(const ::testing::TestParamInfo<LabelsFit::ParamType>& param) {
    const auto& [size, language] = param.param;
    return std::to_string(size.first) + "x" + std::to_string(size.second) + "_" + language;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, LabelsFit,
                         ::testing::Combine(::testing::ValuesIn(kSizes),
                                            ::testing::ValuesIn(kLanguages)),
                         CaseName);

TEST(LabelsFitScreens, EveryRegisteredScreenIsWalked) {
    test::GameScreens run(800, 600, "en");
    for (const std::string& name : SceneRegistry::Shared().Names()) {
        const bool listed = std::any_of(std::begin(kScreens), std::end(kScreens),
                                        [&](const ScreenCase& c) { return name == c.screen; });
        EXPECT_TRUE(listed) << "screen \"" << name << "\" has no line in kScreens";
    }
}

}  // namespace
}  // namespace ks
