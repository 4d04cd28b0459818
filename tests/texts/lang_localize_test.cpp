// Localized text elements on screens.
#include <gtest/gtest.h>

#include "engine/node.h"
#include "screen_test_util.h"
#include "texts/lang_localize.h"
#include "texts/language.h"

namespace ks {
namespace {

// Puts LangLocalize elements on small screens and reads back what their labels show. Each test
// calls StartLanguage first, so that the tables are there when Load builds the screen, then finds
// its labels by node name. An element's key comes from its own text or from the tag given to Add,
// and a later SetLanguage has to change the label in place. The version text and the level
// function are statics shared by the tests, so TearDown resets both.
class LangLocalizeTest : public ::testing::Test {
  protected:
    test::TextScreens s;
    Node* Label(const std::string& name) { return s.engine.scene()->root().FindDeep(name); }
    void TearDown() override {
        LangLocalize::versionText.clear();
        // The function set by a test holds a reference to a local of that test, so it must not
        // outlive it.
        LangLocalize::currentLevelNumber = nullptr;
    }
};

TEST_F(LangLocalizeTest, ElementTextIsTheKeyAndFollowsTheLanguage) {
    s.StartLanguage("en", "English");
    s.Load("Screen", [](Scene& sc) {
        Node& n = sc.root().AddChild("play");
        n.AddText("  Play \r", 0.4f);  // authored with stray blanks: the key is trimmed
        n.Add<LangLocalize>();
    });
    EXPECT_EQ(Label("play")->text()->text, "Play now");
    // The element keeps the trimmed key and not the shown text; that is what lets the same label
    // go from "Play now" to "Jetzt spielen" and then to "Jouer".
    EXPECT_EQ(Label("play")->Get<LangLocalize>()->textTag, "Play");

    Language::SetLanguage(*Language::FindLanguagePrefix("de"));
    EXPECT_EQ(Label("play")->text()->text, "Jetzt spielen");
    Language::SetLanguage(*Language::FindLanguagePrefix("fr"));
    EXPECT_EQ(Label("play")->text()->text, "Jouer");
}

TEST_F(LangLocalizeTest, OneCharacterTagIsAPlaceholderForTheElementText) {
    s.StartLanguage("en", "English");
    s.Load("Screen", [](Scene& sc) {
        Node& n = sc.root().AddChild("play");
        n.AddText("Play", 0.4f);
        // The tag "-" is one character long, so it is passed over and the element's text "Play" is
        // the key.
        n.Add<LangLocalize>("-");
    });
    EXPECT_EQ(Label("play")->text()->text, "Play now");
}

TEST_F(LangLocalizeTest, SpecialKeysGiveVersionAndLevel) {
    s.StartLanguage("en", "English");
    LangLocalize::versionText = "1.2.3";
    int level = 12;
    // Captured by reference, so a later change of the local is what the next call returns.
    LangLocalize::currentLevelNumber = [&level] { return level; };
    s.Load("Screen", [](Scene& sc) {
        sc.root().AddChild("version").AddText("#VERSION#", 0.4f);
        sc.root().FindDeep("version")->Add<LangLocalize>();
        Node& lv = sc.root().AddChild("level");
        lv.AddText("(LEVEL)", 0.4f);
        lv.Add<LangLocalize>();
        Node& other = sc.root().AddChild("other");
        other.AddText("", 0.4f);
        other.Add<LangLocalize>();
    });
    EXPECT_EQ(Label("version")->text()->text, "1.2.3");
    // The number takes the place the language gives it.
    EXPECT_EQ(Label("level")->text()->text, "Level 12");
    // UpdateLevelLabel asks the function again: "Level {0}" with 13 gives "Level 13".
    level = 13;
    Label("level")->Get<LangLocalize>()->UpdateLevelLabel();
    EXPECT_EQ(Label("level")->text()->text, "Level 13");
    // An empty element turns into the level label when asked to.
    Label("other")->Get<LangLocalize>()->UpdateLevelLabel();
    EXPECT_EQ(Label("other")->text()->text, "Level 13");
    // A change of language fills the number in again, this time into the French "Niveau {0}".
    Language::SetLanguage(*Language::FindLanguagePrefix("fr"));
    EXPECT_EQ(Label("level")->text()->text, "Niveau 13");
}

TEST_F(LangLocalizeTest, ElementWithoutTextIsLoggedByName) {
    s.StartLanguage("en", "English");
    s.Load("Screen", [](Scene& sc) { sc.root().AddChild("bare").Add<LangLocalize>("Play"); });
    EXPECT_EQ(s.sandbox.logLines.back(), "LangLocalize: no text on 'bare'");
}

TEST_F(LangLocalizeTest, SceneLoadFillsBeforeTheFirstFrame) {
    s.StartLanguage("de", "English");
    std::string seenAtLoad;
    // The text is copied inside the load handler, so a label filled only by a later frame would
    // leave the raw key "Play" here and fail the test.
    s.engine.onSceneLoaded.Connect([&](Scene& sc) {
        TextManager::OnSceneLoaded();
        seenAtLoad = sc.root().FindDeep("play")->text()->text;
    });
    SceneRegistry::Shared().Register("Screen", [](Scene& sc) {
        Node& n = sc.root().AddChild("play");
        n.AddText("Play", 0.4f);
        n.Add<LangLocalize>();
    });
    s.engine.LoadScene("Screen");
    s.Frames(1);
    EXPECT_EQ(seenAtLoad, "Jetzt spielen");
}

TEST_F(LangLocalizeTest, ElementsLeaveWithTheirScreen) {
    s.StartLanguage("en", "English");
    s.Load("First", [](Scene& sc) {
        for (const char* name : {"a", "b"}) {
            Node& n = sc.root().AddChild(name);
            n.AddText("Play", 0.4f);
            n.Add<LangLocalize>();
        }
    });
    EXPECT_EQ(TextManager::allTexts.size(), 2u);
    s.Load("Second", [](Scene& sc) {
        Node& n = sc.root().AddChild("c");
        n.AddText("Play", 0.4f);
        n.Add<LangLocalize>();
    });
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(TextManager::allTexts.size(), 1u);
    EXPECT_EQ(&TextManager::allTexts.front()->node(), Label("c"));
    Language::SetLanguage(*Language::FindLanguagePrefix("de"));  // must not touch the old ones
    EXPECT_EQ(Label("c")->text()->text, "Jetzt spielen");
}

}  // namespace
}  // namespace ks
