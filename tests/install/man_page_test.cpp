// --help and the manual page are both made from one option table, so they never disagree;
// the table itself must agree with the parser, and the page must be well-formed roff.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/options.h"
#include "engine/random.h"
#include "run_game.h"

namespace ks {
namespace {

// Counts overlapping finds as well, since the search goes on one character after the last: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Writes hyphens as roff wants them, "--seed" as "\-\-seed". The search resumes two characters on,
// past the backslash and the hyphen just written, or it would find the same hyphen forever.
std::string Roffed(std::string s) {
    for (size_t at = s.find('-'); at != std::string::npos; at = s.find('-', at + 2))
        s.replace(at, 1, "\\-");
    return s;
}

TEST(OptionTable, EveryOptionItListsIsOneTheParserTakes) {
    // Keyed by the argument names the option table uses. An option with a new argument name needs
    // a sample value here, or the test stops at it.
    const std::map<std::string, std::string> samples = {{"DIR", "/tmp/keepstone-saves"},
                                                        {"N", "5"},
                                                        {"WxH", "800x600"},
                                                        {"FILE", "shot.png"},
                                                        {"M", "2"},
                                                        {"NAME", "MapScreen"},
                                                        {"NODES", "1000"},
                                                        {"IDS", "4,16,5"},
                                                        {"VALUES", "3,13"}};
    for (const OptionHelp& o : OptionTable()) {
        // Headless, as the bot's options need it.
        std::vector<std::string> args = {"--headless", o.name};
        // An empty argument name marks a plain switch, which is passed without a value.
        if (*o.arg) {
            ASSERT_TRUE(samples.contains(o.arg)) << o.name << " takes an unknown " << o.arg;
            args.push_back(samples.at(o.arg));
        }
        std::string error;
        EXPECT_TRUE(ParseOptions(args, error).has_value()) << o.name << ": " << error;
    }
    // The counter-check: a parser that accepts anything would pass the loop above.
    std::string error;
    EXPECT_FALSE(ParseOptions({"--no-such-option"}, error).has_value());
}

TEST(OptionTable, HelpAndManualPageListEveryOptionOnce) {
    const std::string help = UsageText();
    const std::string man = ManPage("9.8.7", "2026-12-24");
    // The pattern finds both .B and .BI entries, as the second begins like the first.
    EXPECT_EQ(Count(man, ".TP\n.B"), OptionTable().size() + 1) << "one entry per option and "
                                                                  "one for the data folder";
    for (const OptionHelp& o : OptionTable()) {
        // The blanks on both sides keep a name from being counted inside a longer one.
        EXPECT_EQ(Count(help, std::string("  ") + o.name + " "), 1u) << o.name;
        EXPECT_EQ(Count(help, o.text), 1u) << o.name;
        // .BI sets its arguments in bold and italic by turns. The quotes keep the blank with the
        // bold name, so name and argument do not run together.
        const std::string entry = *o.arg ? ".BI \"" + Roffed(o.name) + " \" " + o.arg + "\n"
                                         : ".B " + Roffed(o.name) + "\n";
        EXPECT_EQ(Count(man, entry), 1u) << entry;
    }
    EXPECT_NE(man.find(".TH KEEPSTONE 6 \"2026-12-24\" \"Keepstone 9.8.7\""), std::string::npos);
}

TEST(ManualPage, GroffReadsItWithoutAWarning) {
    ASSERT_STRNE(KS_GROFF, "") << "groff is missing (scripts/setup)";
    const auto dir = e2e::TempFolder("ks-man");
    const auto page = dir / "keepstone.6";
    std::ofstream(page) << ManPage("1.0", "2026-12-24");
    // -ww turns on all warnings and -z drops the formatted page, so whatever is printed is a
    // complaint.
    const auto r = e2e::RunGame({KS_GROFF, "-man", "-ww", "-z", page.string()}, {}, 60);
    EXPECT_EQ(r.status, 0) << r.output;
    // The status alone is not enough, as groff can warn and still exit with 0.
    EXPECT_EQ(r.output, "");
    std::filesystem::remove_all(dir);
}

// A player's own game deals afresh at every start; whatever a tool, a test or a bot runs
// repeats unless it asks for a seed.
TEST(RunSeed, FreshOnlyForAPlayersOwnGame) {
    struct Case {
        std::vector<std::string> args;
        bool fresh;
    };
    const Case cases[] = {
        {{}, true},
        {{"--windowed", "--size", "800x600"}, true},
        {{"--level", "12"}, true},
        {{"--headless", "--frames", "10"}, false},
        {{"--headless", "--bot", "--level", "5"}, false},
        {{"--headless", "--replay", "game.jsonl"}, false},
    };
    // A known value handed in as the fresh seed, so the result shows which of the two seeds was
    // chosen.
    constexpr uint64_t kFresh = 0x1234567890abcdefull;
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Options> o = ParseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(RunSeed(*o, kFresh), c.fresh ? kFresh : Random::kDefaultSeed)
            << (c.args.empty() ? std::string("no options") : c.args[0]);
        // The same options once more with a seed asked for: 42 must win both where the fresh seed
        // and where the default applied.
        std::vector<std::string> seeded = c.args;
        seeded.insert(seeded.end(), {"--seed", "42"});
        ASSERT_TRUE(ParseOptions(seeded, error)) << error;
        EXPECT_EQ(RunSeed(*ParseOptions(seeded, error), kFresh), 42u);
    }
    // Two calls in a row must differ, which a seed taken from a clock of whole seconds would fail.
    EXPECT_NE(Random::FreshSeed(), Random::FreshSeed());
}

}  // namespace
}  // namespace ks
