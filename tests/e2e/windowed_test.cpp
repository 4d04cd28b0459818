/*
 * Runs the real program in a window on a private virtual X display and checks the screenshot it
 * writes. Each test starts a display, hands its name to the child through DISPLAY and reads the
 * picture once the run is over. The display has to be up before RunGame is called and stay up
 * until it returns, which the scope of the Xvfb object sees to.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "run_game.h"

namespace ks::e2e {
namespace {

// A virtual X display for the test's lifetime.
class Xvfb {
  public:
    // Xvfb picks a free display itself and writes its number to a pipe once it listens, so
    // tests that start displays at the same moment never race for one.
    explicit Xvfb(const std::string& screen = "1280x720x24") {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // Xvfb's own messages are thrown away; the display number arrives on the separate
            // descriptor passed with -displayfd.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // With the parent's write end closed, the read loop below meets end of file if Xvfb exits
        // without writing a number, instead of waiting for ever.
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // A number of 99 gives ":99"; with no number the name stays empty and ok() returns false.
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting after the signal reaps the child, so no zombie process is left behind.
            waitpid(pid_, nullptr, 0);
        }
    }
    // Signal 0 delivers nothing and only asks whether the process still exists; the name is filled
    // in only after Xvfb has reported its number.
    bool ok() const { return pid_ > 0 && !display_.empty() && kill(pid_, 0) == 0; }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(Windowed, TheRealProgramDrawsItsTitleScreenInAWindow) {
    Xvfb x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start (scripts/setup installs it)";
    const auto dir = TempFolder("windowed");
    const auto shot = dir / "window.png";
    RunResult r = RunGame({KS_GAME_BINARY, "--windowed", "--size", "1280x720", "--frames", "150",
                           "--data-dir", (dir / "data").string(), "--screenshot", shot.string()},
                          {"DISPLAY=" + x.display()}, 90);
    ASSERT_EQ(r.status, 0) << r.output;
    const ImageStats st = ReadPng(shot);
    ASSERT_GT(st.width, 0) << "no screenshot was written";
    EXPECT_EQ(st.width, 1280);
    EXPECT_EQ(st.height, 720);
    EXPECT_GT(st.distinctColours, 50) << "the window shows a blank or uniform picture";
    EXPECT_GT(st.brightness, 20);
    std::filesystem::remove_all(dir);
}

// A screen smaller than the default window: the window starts smaller, keeping its shape.
TEST(Windowed, TheFirstWindowFitsASmallScreen) {
    Xvfb x("1024x600x24");
    ASSERT_TRUE(x.ok()) << "Xvfb did not start (scripts/setup installs it)";
    const auto dir = TempFolder("small-screen");
    const auto shot = dir / "window.png";
    RunResult r = RunGame({KS_GAME_BINARY, "--windowed", "--frames", "60", "--data-dir",
                           (dir / "data").string(), "--screenshot", shot.string()},
                          {"DISPLAY=" + x.display()}, 90);
    ASSERT_EQ(r.status, 0) << r.output;
    const ImageStats st = ReadPng(shot);
    ASSERT_GT(st.width, 0) << "no screenshot was written";
    // At 16:9 a width of 1024 gives a height of 1024 * 9 / 16 = 576, which fits into 600. Using
    // the full height would take about 1067 pixels of width, more than the screen has.
    EXPECT_EQ(st.width, 1024);
    EXPECT_EQ(st.height, 576);
    EXPECT_NE(r.output.find("window: 1024x576 to fit a 1024x600 screen"), std::string::npos)
        << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ks::e2e
