// ks_process_bench [runs]: runs the game under Xvfb (started here on a free display) and
// prints the medians of the time from process start to the first drawn frame, the resident
// memory at that frame, and the processor time of 10 seconds of a still title screen.
// Also the same start-up figures headless.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Sample {
    double firstFrameMs = -1, residentMiB = -1, cpuSeconds = -1;
};

// Runs the game; returns what it reported and the processor time it used.
Sample RunOnce(const std::vector<std::string>& args, const std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const long long start = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(fds[0]);
        setenv("KEEPSTONE_TIMING", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(KS_GAME_BINARY));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    Sample s;
    long long at = 0;
    long kb = 0;
    const auto pos = out.find("first-frame-monotonic-ns");
    if (pos != std::string::npos &&
        std::sscanf(out.c_str() + pos, "first-frame-monotonic-ns %lld resident-kb %ld", &at, &kb) ==
            2) {
        s.firstFrameMs = static_cast<double>(at - start) / 1e6;
        s.residentMiB = static_cast<double>(kb) / 1024.0;
    }
    s.cpuSeconds = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                   static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    return s;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string data = (std::filesystem::temp_directory_path() / "ks-process-bench").string();
    std::string display;
    pid_t xvfb = -1;
    for (int d = 160; d < 200 && xvfb < 0; ++d) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(d))) continue;
        display = ":" + std::to_string(d);
        xvfb = fork();
        if (xvfb == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(d));
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    auto startup = [&](const std::vector<std::string>& args, const char* what) {
        std::vector<double> ms, mib;
        RunOnce(args, display);  // warm the file cache
        for (int i = 0; i < runs; ++i) {
            Sample s = RunOnce(args, display);
            if (s.firstFrameMs >= 0) ms.push_back(s.firstFrameMs);
            if (s.residentMiB >= 0) mib.push_back(s.residentMiB);
        }
        std::printf("%-34s first frame %.1f ms (median of %zu), resident %.1f MiB\n", what,
                    Median(ms), ms.size(), Median(mib));
    };
    startup({"--windowed", "--size", "1280x720", "--frames", "2", "--data-dir", data},
            "windowed 1280x720 (Xvfb):");
    startup({"--windowed", "--size", "1280x720", "--software", "--frames", "2", "--data-dir", data},
            "windowed, software renderer:");
    startup({"--headless", "--frames", "2", "--data-dir", data}, "headless:");

    // A still title screen for 10 seconds (600 frames), after its one-second fade.
    std::vector<double> cpu;
    for (int i = 0; i < 3; ++i) {
        Sample idle = RunOnce(
            {"--windowed", "--size", "1280x720", "--frames", "60", "--data-dir", data}, display);
        Sample full = RunOnce(
            {"--windowed", "--size", "1280x720", "--frames", "660", "--data-dir", data}, display);
        cpu.push_back((full.cpuSeconds - idle.cpuSeconds) / 10.0 * 100.0);
    }
    std::printf("%-34s %.2f %% of one core (median of %zu)\n",
                "still title screen, 10 s:", Median(cpu), cpu.size());

    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return 0;
}
