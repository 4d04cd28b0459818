// The shipped languages list and text tables: every key the game asks for is in every
// table, the tables agree with each other, and their texts are well formed.
//
// Which keys the game asks for is found by scanning the source tree, by this convention
// (code that builds a key at run time must follow one of the families listed below):
//   C++ under src/:
//     - a string literal that is the whole argument of GetText("Key") or Text("Key")
//       (TextManager::GetText, UiHooks::Text);
//     - a string literal that is the first argument of SetData("Key", ...) (the
//       confirmation pop-up takes a key);
//     - a string literal given to a LangLocalize: Add<LangLocalize>("Key");
//     - a string literal assigned to, or initialising, a field whose name ends in
//       TextTag, textTag, TextKey, textKey or captionText (tipTextTag = "Tip4").
//   Design data under content/ (the tables in content/local excepted): every member named
//     "key", or whose name ends in "Key" or "Tag", with a string value ("tipTextTag": "Tip4").
//   Families built from a prefix and a number: ShopItem1..23, ShopItemDes1..23,
//     CEShopItem1..5 + Title/Descr, CEShopNo1..4, MiniSol_0..17 and their help pages
//     MiniSolHelp_<i>_1/_2, CastleName1..8, Award<id>Title/Descr for every "awardId" of
//     the design data (the award plan 1..36 while there is none), and the planned tips
//     Tip1..30 while no design data names a tip key.
//   "#VERSION#" and "(LEVEL)" are answered by LangLocalize itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "read_file.h"
#include "texts/language.h"
#include "texts/text_manager.h"
#include "texts/text_tag.h"
#include "texts_test_util.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

void AddMatches(const std::string& text, const std::regex& re, std::set<std::string>& out) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        out.insert((*it)[1].str());
}

// Keys named in C++ source text.
std::set<std::string> KeysInCode(const std::string& code) {
    static const std::regex call(R"re(\b(?:GetText|Text)\(\s*"([^"\\]*)"\s*\))re");
    static const std::regex setData(R"re(\bSetData\(\s*"([^"\\]*)"\s*,)re");
    static const std::regex localize(R"re(\bLangLocalize>?\(\s*"([^"\\]*)"\s*\))re");
    static const std::regex field(
        R"re(\b\w*(?:TextTag|textTag|TextKey|textKey|captionText)\s*(?:=|\{|\()\s*"([^"\\]*)")re");
    std::set<std::string> keys;
    for (const std::regex* re : {&call, &setData, &localize, &field}) AddMatches(code, *re, keys);
    return keys;
}

// Keys named in design data.
std::set<std::string> KeysInData(const std::string& data) {
    static const std::regex member(R"re("(?:key|\w*Key|\w*Tag)"\s*:\s*"([^"\\]*)")re");
    std::set<std::string> keys;
    AddMatches(data, member, keys);
    return keys;
}

std::set<int> AwardIdsInData(const std::string& data) {
    static const std::regex id(R"re("awardId"\s*:\s*(\d+))re");
    std::set<std::string> found;
    AddMatches(data, id, found);
    std::set<int> ids;
    for (const auto& s : found) ids.insert(std::stoi(s));
    return ids;
}

TEST(KeyScan, FindsEveryConventionAndNothingElse) {
    const std::string code = R"cpp(
        label = TextManager::GetText("Players");
        b.SetLabel(UiHooks::Text("OK"));
        info->SetData("SureToLeave", true, true, ok, cancel);
        node.Add<LangLocalize>("LevelText");
        tip.tipTextTag = "Tip4";
        caption.captionText{"CastleBuilt"};
        title = GetText("ShopItem" + std::to_string(id));  // a family, not a key
        AddText("Keepstone", 1.5f);                        // a literal shown as is
        Log("Text(\"NotAKey\")");
        SetData(key, true, false, ok, nullptr);
    )cpp";
    EXPECT_EQ(KeysInCode(code), (std::set<std::string>{"CastleBuilt", "LevelText", "OK", "Players",
                                                       "SureToLeave", "Tip4"}));
    const std::string data = R"json({"tips": [{"tipId": 4, "tipTextTag": "Tip4"},
        {"titleKey": "Award5Title", "key": "Loose", "name": "NotAKey", "keys": "No"}],
        "awards": [{"awardId": 5}, {"awardId" : 20}]})json";
    EXPECT_EQ(KeysInData(data), (std::set<std::string>{"Award5Title", "Loose", "Tip4"}));
    EXPECT_EQ(AwardIdsInData(data), (std::set<int>{5, 20}));
}

bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 9;
        if (extra == 9 || c > 0xF4 || i + extra >= s.size() + (extra ? 0 : 1)) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// "{0}" style placeholders, in order of appearance.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex ph(R"re(\{\d+(?::[^}]*)?\})re");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ph); it != std::sregex_iterator();
         ++it)
        out.insert(it->str());
    return out;
}

using Table = test::ShippedTable;

class ShippedTables : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::TextsSandbox::Reset();
        tables_ = test::LoadShippedTables(Resources{fs::path(KS_BUILD_DATA_DIR)}, &languages_);
    }

    void SetUp() override {
        ASSERT_FALSE(languages_.empty()) << "no packaged languages file in " << KS_BUILD_DATA_DIR;
    }

    static std::set<std::string> RequiredKeys(std::vector<std::string>* origins = nullptr);

    static inline std::vector<Language> languages_;
    static inline std::vector<Table> tables_;
};

std::set<std::string> ShippedTables::RequiredKeys(std::vector<std::string>* origins) {
    std::set<std::string> keys = {"BaseName",
                                  "Players",
                                  "PlayersBase",
                                  "LevelText",
                                  "Of",
                                  "OK",
                                  "Cancel",
                                  "SureToLeave",
                                  "SureToReplay",
                                  "SureToGoToMap",
                                  "SureToDelete",
                                  "AreYouSureToStartNew",
                                  "AreYouSureToStartNewMini",
                                  "AreYouSureBackMini",
                                  "MiniResetAreYouSure",
                                  "SettingsSureToReplay",
                                  "SureToGoExtras",
                                  "TimerOffInfo",
                                  "TimerOnInfo",
                                  "CELocked",
                                  "MiniPairs",
                                  "MiniTiles"};
    for (int i = 1; i <= 23; ++i) {
        keys.insert("ShopItem" + std::to_string(i));
        keys.insert("ShopItemDes" + std::to_string(i));
    }
    for (int i = 1; i <= 5; ++i) {
        keys.insert("CEShopItem" + std::to_string(i) + "Title");
        keys.insert("CEShopItem" + std::to_string(i) + "Descr");
    }
    for (int i = 1; i <= 4; ++i) keys.insert("CEShopNo" + std::to_string(i));
    for (int i = 0; i <= 17; ++i) {
        keys.insert("MiniSol_" + std::to_string(i));
        keys.insert("MiniSolHelp_" + std::to_string(i) + "_1");
        keys.insert("MiniSolHelp_" + std::to_string(i) + "_2");
    }
    for (int i = 1; i <= 8; ++i) keys.insert("CastleName" + std::to_string(i));

    const fs::path root(KS_SOURCE_DIR);
    std::set<int> awardIds;
    bool tipsInData = false;
    auto scan = [&](const fs::path& dir, bool isCode) {
        if (!fs::is_directory(dir)) return;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            const fs::path& p = e.path();
            if (!isCode && p.parent_path() == root / "content" / "local") continue;
            const std::string ext = p.extension().string();
            if (isCode && ext != ".h" && ext != ".cpp") continue;
            if (!isCode && ext != ".json") continue;
            const std::string text = ReadFile(p);
            const auto found = isCode ? KeysInCode(text) : KeysInData(text);
            for (const auto& k : found) {
                if (!isCode && k.starts_with("Tip")) tipsInData = true;
                if (keys.insert(k).second && origins)
                    origins->push_back(k + " (" + fs::relative(p, root).string() + ")");
            }
            if (!isCode) awardIds.merge(AwardIdsInData(text));
        }
    };
    scan(root / "src", true);
    scan(root / "content", false);
    // Until the tip table exists as design data, the tables carry the planned tips.
    if (!tipsInData)
        for (int i = 1; i <= 30; ++i) keys.insert("Tip" + std::to_string(i));
    if (awardIds.empty())
        for (int i = 1; i <= 36; ++i) awardIds.insert(i);
    awardIds.insert({5, 20});  // the replay and credits awards always exist
    for (int id : awardIds) {
        keys.insert("Award" + std::to_string(id) + "Title");
        keys.insert("Award" + std::to_string(id) + "Descr");
    }
    keys.erase("#VERSION#");
    keys.erase("(LEVEL)");
    return keys;
}

std::set<std::string> KeySet(const Table& t) {
    std::set<std::string> s;
    for (const auto& tag : t.tags) s.insert(tag.tag);
    return s;
}

std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : ", ") + s;
    return out;
}

TEST_F(ShippedTables, ListsEveryLanguageWithItsPlatformNameAndTable) {
    std::map<std::string, std::string> platformNames;
    for (const Language& l : languages_) {
        EXPECT_EQ(l.prefix.size(), 2u) << l.prefix;
        EXPECT_FALSE(l.title.empty()) << l.prefix;
        EXPECT_TRUE(
            platformNames.emplace(l.prefix, std::string(TrimWhitespace(l.systemTitle))).second)
            << "prefix listed twice: " << l.prefix;
    }
    // The platform reports these names; a language the game ships must match one.
    EXPECT_EQ(platformNames, (std::map<std::string, std::string>{{"en", "English"},
                                                                 {"de", "German"},
                                                                 {"fr", "French"},
                                                                 {"es", "Spanish"},
                                                                 {"pl", "Polish"}}));
    for (const Table& t : tables_) EXPECT_FALSE(t.tags.empty()) << "no table for " << t.prefix;
}

TEST_F(ShippedTables, EveryKeyTheGameUsesIsInEveryTable) {
    std::vector<std::string> scanned;
    const auto required = RequiredKeys(&scanned);
    ASSERT_GT(required.size(),
              200u);  // the families alone are this many; a smaller set means the scan broke
    for (const Table& t : tables_) {
        const auto have = KeySet(t);
        std::vector<std::string> missing;
        for (const auto& k : required) {
            if (have.contains(ToUpperAscii(k))) continue;
            auto origin = std::find_if(scanned.begin(), scanned.end(), [&](const std::string& s) {
                return s.starts_with(k + " (");
            });
            missing.push_back(origin != scanned.end() ? *origin : k);
        }
        EXPECT_TRUE(missing.empty()) << t.prefix << " lacks: " << Join(missing);
    }
}

TEST_F(ShippedTables, TablesHoldTheSameKeysInTheSameOrder) {
    const Table& first = tables_.front();
    const auto firstKeys = KeySet(first);
    for (const Table& t : tables_) {
        const auto keys = KeySet(t);
        std::vector<std::string> lacks, extra;
        for (const auto& k : firstKeys)
            if (!keys.contains(k)) lacks.push_back(k);
        for (const auto& k : keys)
            if (!firstKeys.contains(k)) extra.push_back(k);
        EXPECT_TRUE(lacks.empty()) << t.prefix << " lacks: " << Join(lacks);
        EXPECT_TRUE(extra.empty())
            << t.prefix << " has keys " << first.prefix << " lacks: " << Join(extra);
        if (!lacks.empty() || !extra.empty()) continue;
        for (size_t i = 0; i < t.tags.size(); ++i) {
            if (t.tags[i].tag == first.tags[i].tag) continue;
            ADD_FAILURE() << t.prefix << " entry " << i + 1 << " is " << t.tags[i].tag << ", "
                          << first.prefix << " has " << first.tags[i].tag << " there";
            break;
        }
    }
}

TEST_F(ShippedTables, NoTableListsAKeyTwice) {
    for (const Table& t : tables_) {
        std::set<std::string> seen;
        for (const auto& tag : t.tags)
            EXPECT_TRUE(seen.insert(tag.tag).second) << t.prefix << ": " << tag.tag << " twice";
    }
}

TEST_F(ShippedTables, TextsAreWellFormedAndKeepTheirPlaceholders) {
    std::map<std::string, std::multiset<std::string>> reference;
    for (const auto& tag : tables_.front().tags) reference[tag.tag] = Placeholders(tag.text);
    static const std::regex strayBrace(R"re([{}])re");
    static const std::regex placeholder(R"re(\{\d+(?::[^}]*)?\})re");
    for (const Table& t : tables_) {
        for (const auto& tag : t.tags) {
            const std::string where = t.prefix + " " + tag.tag;
            EXPECT_FALSE(tag.text.empty()) << where;
            EXPECT_TRUE(IsUtf8(tag.text)) << where;
            EXPECT_EQ(tag.text.find('\r'), std::string::npos) << where;
            EXPECT_EQ(tag.text, std::string(TrimWhitespace(tag.text)))
                << where << ": blank at an end";
            EXPECT_EQ(tag.tag.find_first_of(" \t"), std::string::npos) << where;
            if (auto ref = reference.find(tag.tag); ref != reference.end()) {
                EXPECT_EQ(Placeholders(tag.text), ref->second) << where;
            }
            const std::string bare = std::regex_replace(tag.text, placeholder, "");
            EXPECT_FALSE(std::regex_search(bare, strayBrace)) << where << ": a brace outside {n}";
        }
    }
}

// Keepstone is played with a mouse: no table tells the player to tap or touch. German
// "Tipp"/"Tipps" (a hint, the tutorial tips) is a noun and stays allowed; the verb goes.
TEST_F(ShippedTables, NoTableSaysTapOrTouch) {
    const std::map<std::string, std::regex> touchWords = {
        {"en", std::regex(R"re(\b(tap|taps|tapped|tapping|touch\w*)\b)re", std::regex::icase)},
        {"de",
         std::regex(R"re(\b(tipp(e|en|st|t)|antipp\w*|angetippt|berühr\w*))re", std::regex::icase)},
        {"fr", std::regex(R"re(\b(touche[rsz]?|touchant|touché\w*))re", std::regex::icase)},
        {"es", std::regex(R"re(\b(t(o|ó)c\w*|toqu\w*))re", std::regex::icase)},
        {"pl", std::regex(R"re(\b(dotk\w*|dotyk\w*))re", std::regex::icase)},
    };
    // The patterns catch what they are meant to (and not the German noun).
    EXPECT_TRUE(std::regex_search("Tippe auf den Stapel", touchWords.at("de")));
    EXPECT_FALSE(std::regex_search("Tipps beim Spielen zeigen", touchWords.at("de")));
    EXPECT_TRUE(std::regex_search("Tócala para abrir", touchWords.at("es")));
    EXPECT_TRUE(std::regex_search("Touche-la", touchWords.at("fr")));
    for (const Table& t : tables_) {
        auto words = touchWords.find(t.prefix);
        ASSERT_NE(words, touchWords.end()) << "no touch words known for " << t.prefix;
        for (const auto& tag : t.tags)
            EXPECT_FALSE(std::regex_search(tag.text, words->second))
                << t.prefix << " " << tag.tag << ": " << tag.text;
    }
}

// French puts a no-break space before ! ? : ; and Spanish opens every question and
// exclamation with ¿ and ¡.
TEST_F(ShippedTables, FrenchAndSpanishPunctuationIsComplete) {
    static const std::regex placeholder(R"re(\{\d+(?::[^}]*)?\})re");
    auto count = [](const std::string& s, std::string_view what) {
        size_t n = 0;
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    };
    bool sawFrench = false, sawSpanish = false;
    for (const Table& t : tables_) {
        for (const auto& tag : t.tags) {
            const std::string text = std::regex_replace(tag.text, placeholder, "");
            const std::string where = t.prefix + " " + tag.tag + ": " + tag.text;
            if (t.prefix == "fr") {
                sawFrench = true;
                for (size_t i = 0; i < text.size(); ++i) {
                    if (std::string_view("!?:;").find(text[i]) == std::string_view::npos) continue;
                    const bool nbsp = i >= 2 && text.compare(i - 2, 2, "\xC2\xA0") == 0;
                    const bool narrow = i >= 3 && text.compare(i - 3, 3, "\xE2\x80\xAF") == 0;
                    const bool repeated = i >= 1 && text[i - 1] == text[i];
                    EXPECT_TRUE(nbsp || narrow || repeated) << where;
                }
            } else if (t.prefix == "es") {
                sawSpanish = true;
                EXPECT_EQ(count(text, "¿"), count(text, "?")) << where;
                EXPECT_EQ(count(text, "¡"), count(text, "!")) << where;
            }
        }
    }
    EXPECT_TRUE(sawFrench && sawSpanish);
}

TEST_F(ShippedTables, GermanDeviceGetsTheGermanTableAtFirstStart) {
    test::TextsSandbox sandbox;
    const Resources res{fs::path(KS_BUILD_DATA_DIR)};
    TextManager::resources = &res;
    EXPECT_EQ(Language::Init(res, "", "German"), "");
    TextManager::Init();
    ASSERT_NE(Language::current, nullptr);
    EXPECT_EQ(Language::current->prefix, "de");
    const Table& de = *std::find_if(tables_.begin(), tables_.end(),
                                    [](const Table& t) { return t.prefix == "de"; });
    const Table& en = tables_.front();
    for (const char* key : {"BaseName", "SureToLeave", "MiniSol_2"}) {
        auto pick = [&](const Table& t) {
            return std::find_if(t.tags.begin(), t.tags.end(),
                                [&](const TextTag& x) { return x.tag == ToUpperAscii(key); })
                ->text;
        };
        EXPECT_EQ(TextManager::GetText(key), pick(de));
        EXPECT_NE(TextManager::GetText(key), pick(en)) << key << " reads the same in both";
    }
}

}  // namespace
}  // namespace ks
