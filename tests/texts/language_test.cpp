// Choosing the language at the start of the run, and changing it later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/language.h"
#include "texts/text_manager.h"
#include "texts_test_util.h"

namespace ks {
namespace {

// Checks how the current language is chosen from the languages list, the saved prefix and the
// device's language name, and how texts follow it. The parameterized cases and the list tests work
// on strings passed to ParseList and Choose, while the LanguageFiles tests read real files from a
// folder of their own through Language::Init and TextManager::Init, in that order. The language
// list, the current language and the loaded table are static state, so each test holds a
// TextsSandbox. The last tests cover listeners and what happens when a table, the list or the
// resources are absent.
std::vector<Language> TwoLanguages() {
    return Language::ParseList("en|English|English\nde|Deutsch|German\n");
}

// A case gives the three inputs and two results, which can differ: a language picked by the device
// becomes current while the returned prefix stays empty.
struct ChoiceCase {
    const char* name;
    std::string list;      // languages file
    std::string saved;     // saved prefix
    std::string device;    // the device's language name
    std::string current;   // prefix of the language that becomes current ("" for none)
    std::string returned;  // what the settings' prefix holds afterwards
};

class ChooseLanguage : public ::testing::TestWithParam<ChoiceCase> {
  protected:
    test::TextsSandbox sandbox;
};

TEST_P(ChooseLanguage, PicksTheExpectedLanguage) {
    const ChoiceCase& c = GetParam();
    // A two-letter saved prefix decides before the device does. With "pt" saved and only en, de
    // and fr listed, the first language becomes current and "en" is returned, although the device
    // is German.
    const std::string prefix = Language::Choose(Language::ParseList(c.list), c.saved, c.device);
    // With an empty list there is no current language, so the pointer is tested before its prefix
    // is read.
    EXPECT_EQ(Language::current ? Language::current->prefix : "", c.current);
    EXPECT_EQ(prefix, c.returned);
}

// Each line holds prefix, title and platform name; the device's language is matched against the
// third field, not the title.
const char* kTwo = "en|English|English\nde|Deutsch|German\n";
const char* kThree = "en|English|English\nde|Deutsch|German\nfr|Français|French\n";

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLanguage,
    ::testing::Values(
        ChoiceCase{"GermanDeviceFirstStart", kTwo, "", "German", "de", ""},
        ChoiceCase{"UnknownDeviceTakesFirst", kTwo, "", "Japanese", "en", ""},
        ChoiceCase{"SavedPrefixWins", kThree, "fr", "German", "fr", "fr"},
        ChoiceCase{"SavedPrefixNotListedFallsBackToFirst", kThree, "pt", "German", "en", "en"},
        // Only two-letter prefixes are honoured; anything else lets the device decide and
        // stays as it was.
        ChoiceCase{"ThreeLetterPrefixIgnored", kThree, "deu", "French", "fr", "deu"},
        ChoiceCase{"OneLetterPrefixIgnored", kThree, "d", "German", "de", "d"},
        ChoiceCase{"LoneLanguageNeedsNoMatch", "pl|Polski|Polish\n", "", "German", "pl", ""},
        ChoiceCase{"LoneLanguageKeepsSavedPrefixEmpty", "pl|Polski|Polish\n", "", "Polish", "pl",
                   ""},
        // Lines split at line feeds only: the carriage return ends up in the platform name,
        // which is trimmed before matching.
        ChoiceCase{"CarriageReturnsInTheList", "en|English|English\r\nde|Deutsch|German\r\n", "",
                   "German", "de", ""},
        ChoiceCase{"BlankLinesSkipped", "\n  \nen|English|English\n\nde|Deutsch|German\n", "",
                   "German", "de", ""},
        ChoiceCase{"FirstMatchWins", "a1|One|German\na2|Two|German\n", "", "German", "a1", ""},
        ChoiceCase{"NoLanguages", "\n", "de", "German", "", "de"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LanguageList, FieldsSplitAtBarsAndMissingOnesAreEmpty) {
    test::TextsSandbox sandbox;
    const auto list = Language::ParseList("en|English|English\r\nxx|Only title\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].prefix, "en");
    EXPECT_EQ(list[0].title, "English");
    // Parsing keeps the carriage return; it is dropped only when the name is compared with the
    // device's.
    EXPECT_EQ(list[0].systemTitle, "English\r");
    EXPECT_EQ(list[1].title, "Only title");
    EXPECT_EQ(list[1].systemTitle, "");
}

TEST(LanguageList, UnknownPrefixIsLogged) {
    test::TextsSandbox sandbox;
    // The list holds en and de only, so looking up "it" gives null and logs the prefix that was
    // asked for.
    Language::Choose(TwoLanguages(), "it", "English");
    EXPECT_EQ(Language::FindLanguagePrefix("it"), nullptr);
    ASSERT_FALSE(sandbox.logLines.empty());
    EXPECT_EQ(sandbox.logLines.back(), "No language with prefix: 'it' found!");
    EXPECT_NE(Language::FindLanguagePrefix("de"), nullptr);
}

// The resources are made from the data folder, so the folder has to be declared first. A test may
// rewrite or remove files after SetUp, as long as it does so before calling Init.
class LanguageFiles : public ::testing::Test {
  protected:
    test::TextsSandbox sandbox;
    test::DataFolder data;
    Resources resources = data.resources();

    void SetUp() override {
        data.Write("local/Languages.bytes", "en|English|English\nde|Deutsch|German\n");
        // {Only} is left out of the German table, so its text tells which table was loaded.
        data.Write("local/Texts-Desktop_en.bytes", "{Play} Play\n{Only} english only\n");
        data.Write("local/Texts-Desktop_de.bytes", "{Play} Spielen\n");
        TextManager::resources = &resources;
    }
};

TEST_F(LanguageFiles, GermanDeviceReadsTheGermanTable) {
    // The device picked German, but nothing had been saved, so the returned prefix stays empty.
    EXPECT_EQ(Language::Init(resources, "", "German"), "");
    TextManager::Init();
    // The key is written {Play} in the file and asked for as "play": letter case does not matter.
    EXPECT_EQ(TextManager::GetText("play"), "Spielen");
    // A key absent from a loaded table gives the marker text; it is not looked up in the first
    // language.
    EXPECT_EQ(TextManager::GetText("Only"), "(NO TAG)");
}

TEST_F(LanguageFiles, SetLanguageReportsThePrefixReloadsAndTellsListeners) {
    Language::Init(resources, "de", "English");
    TextManager::Init();
    ASSERT_EQ(TextManager::GetText("Play"), "Spielen");

    std::vector<std::string> chosen;
    Language::onPrefixChosen = [&](const std::string& p) { chosen.push_back(p); };
    int refreshed = 0, removedCalls = 0;
    const int keep = Language::AddListener([&] { ++refreshed; });
    const int gone = Language::AddListener([&] { ++removedCalls; });
    // Removed before the switch, so only the other listener may count it.
    Language::RemoveListener(gone);

    Language::SetLanguage(Language::languages[0]);
    EXPECT_EQ(Language::current->prefix, "en");
    EXPECT_EQ(chosen, std::vector<std::string>{"en"});
    // The new table is already in use after SetLanguage, with no further call to
    // TextManager::Init.
    EXPECT_EQ(TextManager::GetText("Play"), "Play");
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(removedCalls, 0);
    // The listener refers to locals of this test, so it is taken out before they go.
    Language::RemoveListener(keep);
}

TEST_F(LanguageFiles, ListenerRemovedDuringARefreshIsNotCalled) {
    Language::Init(resources, "en", "English");
    int second = 0;
    int secondId = 0;
    // The id is captured by reference because it is known only after the second AddListener. On
    // the switch the first listener runs, removes the second, and the count stays at 0.
    const int firstId = Language::AddListener([&] { Language::RemoveListener(secondId); });
    secondId = Language::AddListener([&] { ++second; });
    Language::SetLanguage(Language::languages[1]);
    EXPECT_EQ(second, 0);
    Language::RemoveListener(firstId);
}

TEST_F(LanguageFiles, MissingTableFallsBackToTheFirstLanguage) {
    // Replaces the list from SetUp with one that names Italian, for which no table file exists.
    // Italian stays current, yet the texts come from the English table, the first in the list.
    data.Write("local/Languages.bytes", "en|English|English\nit|Italiano|Italian\n");
    Language::Init(resources, "it", "English");
    TextManager::Init();
    EXPECT_EQ(Language::current->prefix, "it");
    EXPECT_EQ(TextManager::GetText("Play"), "Play");
    ASSERT_FALSE(sandbox.logLines.empty());
    EXPECT_EQ(sandbox.logLines.back(), "Texts missing for language 'it'");
}

TEST_F(LanguageFiles, MissingLanguagesFileFallsBackToEnglish) {
    // Only the list is removed. English is then current without being listed, and its table is
    // still found in the folder.
    std::filesystem::remove(data.path / "local/Languages.bytes");
    EXPECT_EQ(Language::Init(resources, "", "German"), "");
    ASSERT_NE(Language::current, nullptr);
    EXPECT_EQ(Language::current->prefix, "en");
    TextManager::Init();
    EXPECT_EQ(TextManager::GetText("Only"), "english only");
}

TEST_F(LanguageFiles, NoResourcesMeansNoTexts) {
    // The languages file can still be read through the argument of Init; it is the text manager
    // that has no source, so its table stays empty and lookups give the marker.
    TextManager::resources = nullptr;
    Language::Init(resources, "de", "German");
    TextManager::Init();
    EXPECT_TRUE(TextManager::tags.empty());
    EXPECT_EQ(TextManager::GetText("Play"), "(NO TAG)");
}

}  // namespace
}  // namespace ks
