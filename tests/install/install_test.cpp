// The game as a desktop installs it. The program finds its data from where it lies: beside
// it in the build tree, under the same prefix's share/keepstone/ once installed. An install
// to a prefix of the test's own and a package-style install under DESTDIR both run with no
// setting and no checkout to lean on; the desktop entry and the AppStream metadata pass the
// ecosystem's validators.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "read_file.h"
#include "run_game.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

void MakeDataFolder(const fs::path& dir) {
    fs::create_directories(dir / "local");
    std::ofstream(dir / "local" / "Languages.bytes") << "en|English|English\n";
}

TEST(DataFolder, FoundBesideTheProgramOrUnderItsPrefix) {
    const fs::path root = e2e::TempFolder("ks-data-folder");
    struct Case {
        const char* name;
        std::vector<const char*> dataFolders;   // with texts, relative to the case's folder
        std::vector<const char*> otherFolders;  // without texts
        const char* programDir;
        const char* expected;
    } cases[] = {
        {"build tree", {"build/data"}, {}, "build", "build/data"},
        {"installed", {"usr/share/keepstone"}, {}, "usr/bin", "usr/share/keepstone"},
        {"installed to /usr/local",
         {"usr/local/share/keepstone"},
         {},
         "usr/local/bin",
         "usr/local/share/keepstone"},
        {"both, the build tree wins",
         {"usr/bin/data", "usr/share/keepstone"},
         {},
         "usr/bin",
         "usr/bin/data"},
        {"neither", {}, {}, "opt/bin", "opt/bin/data"},
        {"a folder without texts", {}, {"usr/share/keepstone/Levels"}, "usr/bin", "usr/bin/data"},
    };
    for (const Case& c : cases) {
        const fs::path base = root / c.name;
        for (const char* d : c.dataFolders) MakeDataFolder(base / d);
        for (const char* d : c.otherFolders) fs::create_directories(base / d);
        fs::create_directories(base / c.programDir);
        EXPECT_EQ(Resources::FolderFromProgram(base / c.programDir).lexically_normal(),
                  (base / c.expected).lexically_normal())
            << c.name;
    }
    fs::remove_all(root);
}

class Installed : public ::testing::Test {
  protected:
    void SetUp() override {
        ::unsetenv("KEEPSTONE_DATA");  // the installed program must find its data alone
        root_ = e2e::TempFolder("ks-install");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // cmake --install of this build tree; returns false with the output on failure.
    void Install(const fs::path& prefix, const std::string& destdir = "") {
        std::vector<std::string> env;
        if (!destdir.empty()) env.push_back("DESTDIR=" + destdir);
        const auto r = e2e::RunGame(
            {KS_CMAKE, "--install", KS_BINARY_DIR, "--prefix", prefix.string()}, env, 120);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    static e2e::RunResult Run(const fs::path& program, std::vector<std::string> args,
                              int timeout = 60) {
        args.insert(args.begin(), program.string());
        return e2e::RunGame(args, {}, timeout);
    }
    // The installed program starts, knows its version and plays a level by itself.
    void ExpectRuns(const fs::path& program) {
        ASSERT_TRUE(fs::is_regular_file(program)) << program;
        const auto version = Run(program, {"--version"});
        EXPECT_EQ(version.status, 0) << version.output;
        EXPECT_NE(version.output.find(std::string("Keepstone ") + KS_VERSION), std::string::npos)
            << version.output;
        const auto bot = Run(program, {"--headless", "--bot", "--level", "5"}, 120);
        EXPECT_EQ(bot.status, 0) << bot.output;
        EXPECT_TRUE(std::regex_search(bot.output, std::regex(R"re("level": 5\b)re"))) << bot.output;
        EXPECT_TRUE(std::regex_search(bot.output, std::regex(R"re("stars": [1-3]\b)re")))
            << bot.output;
    }

    fs::path root_;
};

TEST_F(Installed, ToAPrefixItRunsFromItsOwnFolders) {
    const fs::path prefix = root_ / "usr" / "local";
    Install(prefix);
    if (HasFatalFailure()) return;
    for (const char* file :
         {"bin/keepstone", "share/keepstone/local/Languages.bytes",
          "share/keepstone/local/Texts-Desktop_pl.bytes", "share/keepstone/Levels/Level-5.bytes",
          "share/applications/keepstone.desktop",
          "share/metainfo/io.github.keepstone.Keepstone.metainfo.xml",
          "share/icons/hicolor/scalable/apps/keepstone.svg", "share/man/man6/keepstone.6.gz",
          "share/doc/keepstone/copyright"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    EXPECT_FALSE(fs::exists(prefix / "bin" / "data")) << "data belongs under share/";
    ExpectRuns(prefix / "bin" / "keepstone");

    // The title screen, drawn from the installed data: a full picture, not an empty one.
    const fs::path shot = root_ / "title.png";
    const auto r = Run(prefix / "bin" / "keepstone",
                       {"--headless", "--data-dir", (root_ / "saves").string(), "--size", "800x600",
                        "--frames", "90", "--screenshot", shot.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto stats = e2e::ReadPng(shot);
    EXPECT_EQ(stats.width, 800);
    EXPECT_GT(stats.distinctColours, 50) << "the picture is nearly blank";
}

TEST_F(Installed, AsAPackageUnderUsrItRunsFromTheStagingFolder) {
    const fs::path stage = root_ / "stage";
    Install("/usr", stage.string());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(fs::is_regular_file(stage / "usr/share/keepstone/local/Languages.bytes"));
    ExpectRuns(stage / "usr" / "bin" / "keepstone");
}

TEST_F(Installed, DesktopEntryIconAndMetadataPassTheirValidators) {
    const fs::path prefix = root_ / "usr";
    Install(prefix);
    if (HasFatalFailure()) return;
    const fs::path desktop = prefix / "share/applications/keepstone.desktop";
    const fs::path metainfo = prefix / "share/metainfo/io.github.keepstone.Keepstone.metainfo.xml";

    ASSERT_STRNE(KS_DESKTOP_FILE_VALIDATE, "")
        << "desktop-file-validate is missing (scripts/setup)";
    const auto d = e2e::RunGame({KS_DESKTOP_FILE_VALIDATE, desktop.string()}, {}, 60);
    EXPECT_EQ(d.status, 0) << d.output;
    EXPECT_EQ(d.output, "") << "no hints or warnings either";

    ASSERT_STRNE(KS_APPSTREAMCLI, "") << "appstreamcli is missing (scripts/setup)";
    const auto a =
        e2e::RunGame({KS_APPSTREAMCLI, "validate", "--no-net", metainfo.string()}, {}, 60);
    EXPECT_EQ(a.status, 0) << a.output;

    // What the validators leave to us: the entry starts the game by its command, with the
    // game's icon, among the card games, described in every language the game speaks.
    const std::string entry = ReadFile(desktop);
    for (const char* line : {"\nExec=keepstone\n", "\nIcon=keepstone\n", "\nTerminal=false\n",
                             "\nCategories=Game;CardGame;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    for (const char* lang : {"", "de", "fr", "es", "pl"}) {
        const std::string suffix = *lang ? std::string("\\[") + lang + "\\]" : "";
        EXPECT_TRUE(std::regex_search(entry, std::regex("\nComment" + suffix + "=[^\n]{10,}\n")))
            << "Comment " << lang;
        EXPECT_TRUE(std::regex_search(entry, std::regex("\nKeywords" + suffix + "=[^\n]+;\n")))
            << "Keywords " << lang;
    }
    const std::string meta = ReadFile(metainfo);
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">keepstone.desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(meta.find(std::string("<release version=\"") + KS_VERSION + "\""), std::string::npos);

    // The icon at the usual sizes, each the size its folder says.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const auto png = e2e::ReadPng(prefix / "share/icons/hicolor" / dim / "apps/keepstone.png");
        EXPECT_EQ(png.width, size) << dim;
        EXPECT_EQ(png.height, size) << dim;
        if (size >= 48) {
            EXPECT_GT(png.distinctColours, 20) << dim << " looks blank";
        }
    }
}

}  // namespace
}  // namespace ks
