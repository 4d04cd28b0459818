// What the checkout tells a developer where to find: the README names the path the save
// dumper is built at, and fuzz/run takes its seed streams from its own checkout however it
// is called.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "read_file.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

TEST(Checkout, TheReadmeNamesWhereTheDumperIsBuilt) {
    const fs::path dumper = fs::path(KS_BINARY_DIR) / "tools" / "nrbf_dump" / "nrbf-dump";
    const std::string readme = ReadFile(fs::path(KS_SOURCE_DIR) / "README.md");
    const std::string named =
        "build/release/" + fs::relative(dumper, fs::path(KS_BINARY_DIR)).generic_string();
    EXPECT_NE(readme.find("`" + named + " FILE`"), std::string::npos) << named;
    // The tool's own build file puts it there.
    const std::string build =
        ReadFile(fs::path(KS_SOURCE_DIR) / "tools" / "nrbf_dump" / "CMakeLists.txt");
    EXPECT_NE(build.find("add_executable(nrbf-dump"), std::string::npos);
}

TEST(Checkout, FuzzRunFindsItsStreamsFromItsOwnCheckout) {
    // Called through a link from a folder of its own, far from the checkout.
    const fs::path dir = fs::temp_directory_path() / ("ks-fuzz-link-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_symlink(fs::path(KS_SOURCE_DIR) / "fuzz" / "run", dir / "run");
    const std::string command =
        "cd / && env -u KS_SHARED_DIR '" + (dir / "run").string() + "' --sources";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        EXPECT_EQ(::pclose(p), 0);
    }
    fs::remove_all(dir);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 1u) << out;
    EXPECT_TRUE(
        fs::equivalent(lines[0], fs::path(KS_SOURCE_DIR) / "tests" / "records" / "fixtures"))
        << lines[0];
    const fs::path shared = fs::path(KS_SHARED_DIR) / "nrbf" / "fixtures";
    if (fs::exists(shared)) {
        ASSERT_EQ(lines.size(), 2u) << out;
        EXPECT_TRUE(fs::equivalent(lines[1], shared)) << lines[1];
    }
}

}  // namespace
}  // namespace ks
