// Labels with numbers come from one text key with its placeholder ("Cards: {0}"): a text
// looked up by key and joined to a number in code ("Cards" + ": " + n) would fix the
// punctuation and the word order of every language to those of English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace ks::house {
namespace {

// The statements of a source text (split at semicolons) that join a looked-up text and a
// number with "+".
std::vector<std::string> JoinedLabels(const std::string& source) {
    // A text lookup by a literal key: TextManager::GetText("K"), UiHooks::Text("K"), or the
    // screens' short T("K", "fallback").
    static const std::string lookup =
        R"((?:\w+::)*(?:\bGetText|\bText|\bT)\s*\(\s*"[^"]*"\s*(?:,\s*"[^"]*"\s*)?\))";
    static const std::regex lookupThenPlus(lookup + R"(\s*\)*\s*\+)");
    static const std::regex plusThenLookup(R"(\+\s*(?:\w+\s*\()*\s*)" + lookup);
    static const std::regex number(R"(\bto_string\s*\(|\bstd::format\s*\(|%d)");
    std::vector<std::string> found;
    std::string statement;
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        for (char c : line) {
            statement += c;
            if (c != ';' && c != '{' && c != '}') continue;
            if (std::regex_search(statement, number) &&
                (std::regex_search(statement, lookupThenPlus) ||
                 std::regex_search(statement, plusThenLookup)))
                found.push_back(statement);
            statement.clear();
        }
        statement += ' ';
    }
    return found;
}

TEST(JoinedLabels, TheScanFindsALabelJoinedInCodeAndPassesAPlaceholder) {
    struct Case {
        const char* source;
        bool joined;
    };
    const Case cases[] = {
        {R"(SetText(cardsLabel, T("Cards", "Cards") + ": " + std::to_string(n));)", true},
        {R"(label = TextManager::GetText("LevelText") + " " + std::to_string(level);)", true},
        {"line = std::string(UiHooks::Text(\"Gold\"))\n        + \" \" + std::to_string(gold);",
         true},
        {R"(s = std::to_string(n) + " " + TextManager::GetText("Stars");)", true},
        {R"(SetText(cardsLabel, T("CardsCount", "Cards: {0}", l.cardsPlayed));)", false},
        {R"(s = FormatText(TextManager::GetText("LevelNumber"), {std::to_string(level)});)", false},
        {R"(Log("level " + std::to_string(n) + ": " + why);)", false},
        {R"(line = UiHooks::Text("Players") + " " + name;)", false},
        {"// T(\"Cards\") + \": \" + std::to_string(n) in a comment is no code", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!JoinedLabels(c.source).empty(), c.joined) << c.source;
}

TEST(JoinedLabels, NoSourceJoinsATextAndANumber) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(KS_SOURCE_DIR) / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        for (const std::string& s : JoinedLabels(text.str()))
            found.push_back(fs::relative(e.path(), KS_SOURCE_DIR).string() + ": " + s);
    }
    std::string all;
    for (const auto& s : found) all += s + "\n";
    EXPECT_TRUE(found.empty()) << "use one key with a placeholder (\"Cards: {0}\") and "
                                  "FormatText instead:\n"
                               << all;
}

}  // namespace
}  // namespace ks::house
