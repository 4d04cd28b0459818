// ks_process_bench [runs] [rest-seconds] [start|cold]: measures the real program as a player meets
// it, on a virtual display (Xvfb, started here on a free display number):
//
// - first drawn content: the time from starting the process to the moment the window's
//   pixels on the screen first differ from the white root window, read from the X server
//   (not what the program says about itself), with the sound device chosen as usual and
//   with SDL's dummy sound driver;
// - resident memory and processor time of a level at rest (after its opening has played)
//   at 1280x720 and 1920x1080, and of the title screen (as on the first start, under the
//   language choice, and as on every later one), read from /proc: the processor time of
//   all the process's threads in nanoseconds, from their scheduler statistics.
//
// Every figure is the median of `runs` runs (default 7 for the start, 3 for the rest);
// "start" measures the start only; "cold" measures the start only, each run after the
// system's page cache was dropped (needs root; it slows everything else on the machine for a
// moment). KS_GAME=program measures another program instead (an
// older build, or a plain SDL program for comparison).
// The repaint costs of a level are in ks_maingame_bench (BM_RepaintLevel...).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "profile/records/settings_save.h"
#include "serial/record_codec.h"

namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// "median unit (min to max, n runs)" with `decimals` places.
std::string Range(const std::vector<double>& v, int decimals, const char* unit) {
    if (v.empty()) return "no result";
    auto num = [&](double d) {
        char b[64];
        std::snprintf(b, sizeof b, "%.*f", decimals, d);
        return std::string(b);
    };
    return num(Median(v)) + " " + unit + " (" + num(*std::min_element(v.begin(), v.end())) +
           " to " + num(*std::max_element(v.begin(), v.end())) + ", " + std::to_string(v.size()) +
           " runs)";
}

struct Game {
    pid_t pid = -1;
    long long startNs = 0;
};

// Starts the game on the display; its output goes nowhere.
// Every run shares one picture cache (`cacheDir`), as the starts of one player do.
Game Start(const std::vector<std::string>& args, const std::string& display, bool dummySound,
           const std::string& dataDir, const std::string& cacheDir) {
    Game g;
    g.startNs = NowNs();
    g.pid = fork();
    if (g.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", display.c_str(), 1);
        if (dummySound)
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        setenv("XDG_CACHE_HOME", cacheDir.c_str(), 1);
        // KS_GAME names another build of the game (one kept aside to compare with).
        const char* game = std::getenv("KS_GAME") ? std::getenv("KS_GAME") : KS_GAME_BINARY;
        std::vector<std::string> all = {game, "--data-dir", dataDir};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return g;
}

void Stop(Game& g) {
    if (g.pid <= 0) return;
    kill(g.pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(g.pid, nullptr, WNOHANG) == g.pid) {
            g.pid = -1;
            return;
        }
        Sleep(0.01);
    }
    kill(g.pid, SIGKILL);
    waitpid(g.pid, nullptr, 0);
    g.pid = -1;
}

// Seconds of processor time the threads running now have used so far (the scheduler's
// nanoseconds: clock ticks are too coarse for a screen that uses a fraction of a percent).
double CpuSeconds(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    long long ns = 0;
    bool any = false;
    for (std::filesystem::directory_iterator it(tasks, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::ifstream in(it->path() / "schedstat");
        long long onCpu = 0;
        if (in >> onCpu) {
            ns += onCpu;
            any = true;
        }
    }
    return any ? static_cast<double>(ns) / 1e9 : -1;
}

double ResidentMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

// Milliseconds from the start of the process until any of a few points of the window
// (centred on the screen) is no longer the white of the root window; -1 after 10 s.
double FirstContentMs(Display* dpy, const Game& g, int winW, int winH) {
    const Window root = DefaultRootWindow(dpy);
    const int x0 = (kScreenW - winW) / 2, y0 = (kScreenH - winH) / 2;
    const int points[][2] = {{winW / 2, winH / 2},
                             {winW / 4, winH / 4},
                             {3 * winW / 4, winH / 4},
                             {winW / 4, 3 * winH / 4},
                             {3 * winW / 4, 3 * winH / 4}};
    while (NowNs() - g.startNs < 10'000'000'000LL) {
        for (const auto& p : points) {
            XImage* img = XGetImage(dpy, root, x0 + p[0], y0 + p[1], 1, 1, AllPlanes, ZPixmap);
            if (!img) continue;
            const unsigned long px = XGetPixel(img, 0, 0) & 0xffffff;
            XDestroyImage(img);
            if (px != 0xffffff) return static_cast<double>(NowNs() - g.startNs) / 1e6;
        }
        if (waitpid(g.pid, nullptr, WNOHANG) == g.pid) return -1;
        Sleep(0.0005);
    }
    return -1;
}

struct Xvfb {
    pid_t pid = -1;
    std::string display;
    Xvfb() {
        for (int d = 160; d < 200; ++d) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(d)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(d) + "-lock"))
                continue;
            display = ":" + std::to_string(d);
            pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGTERM);  // the display goes with the bench
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                // A white root window, so the game's first (dark) frame stands out.
                execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1920x1080x24", "-wr",
                       "-nolisten", "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(d))) return;
                Sleep(0.05);
            }
        }
    }
    ~Xvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const double restSeconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 8.0;
    const std::string data =
        (std::filesystem::temp_directory_path() / ("ks-process-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(data);
    Xvfb x;
    Display* dpy = nullptr;
    for (int i = 0; i < 50 && !dpy; ++i) {
        dpy = XOpenDisplay(x.display.c_str());
        if (!dpy) Sleep(0.1);
    }
    if (!dpy) {
        std::fprintf(stderr, "ks_process_bench: no virtual display (is Xvfb installed?)\n");
        return 1;
    }

    // A data folder whose settings say a language was chosen, for the title as a player
    // sees it after the first start.
    const std::string chosen = data + "/chosen";
    std::filesystem::create_directories(chosen);
    {
        ks::SettingsSave settings;
        settings.langPrefix = "en";
        const ks::serial::Bytes bytes = ks::serial::Encode(settings);
        std::ofstream out(chosen + "/settings.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    const bool cold = argc > 3 && std::string(argv[3]) == "cold";
    // Dirty pages written first, so that dropping the cache drops the program's files too.
    auto dropPageCache = [] {
        sync();
        std::ofstream drop("/proc/sys/vm/drop_caches");
        drop << "3\n";
        drop.flush();
        return static_cast<bool>(drop);
    };
    if (cold && !dropPageCache()) {
        std::fprintf(stderr, "ks_process_bench: cannot drop the page cache (not root?)\n");
        return 1;
    }
    auto firstContent = [&](bool dummySound, const char* what) {
        std::vector<double> ms;
        for (int i = cold ? 1 : 0; i <= runs; ++i) {
            if (cold) dropPageCache();
            Game g = Start({"--windowed", "--size", "1280x720"}, x.display, dummySound, data,
                           data + "/cache");
            const double t = FirstContentMs(dpy, g, 1280, 720);
            Stop(g);
            if (i > 0 && t >= 0) ms.push_back(t);  // a warm start's first run warms the cache
            Sleep(0.3);
        }
        std::printf("%-44s %s\n", what, Range(ms, 1, "ms").c_str());
        std::fflush(stdout);
    };
    firstContent(false, "first drawn content, title, usual sound:");
    firstContent(true, "first drawn content, title, dummy sound:");
    if (argc > 3 && (std::string(argv[3]) == "start" || cold)) return 0;  // the start only

    // A screen at rest: processor time over restSeconds after `settle` seconds.
    auto rest = [&](const std::vector<std::string>& args, double settle, const char* what,
                    const std::string& folder) {
        std::vector<double> cpu, mib;
        const int restRuns = std::max(1, std::min(runs, 3));
        for (int i = 0; i < restRuns; ++i) {
            Game g = Start(args, x.display, true, folder, data + "/cache");
            Sleep(settle);
            const double c0 = CpuSeconds(g.pid);
            Sleep(restSeconds);
            const double c1 = CpuSeconds(g.pid);
            const double m = ResidentMiB(g.pid);
            Stop(g);
            if (c0 >= 0 && c1 >= 0) cpu.push_back((c1 - c0) / restSeconds * 100.0);
            if (m > 0) mib.push_back(m);
        }
        std::printf("%-44s cpu %s, resident %s\n", what, Range(cpu, 2, "%").c_str(),
                    Range(mib, 1, "MiB").c_str());
        std::fflush(stdout);
    };
    rest({"--windowed", "--size", "1280x720"}, 4, "title, first start (language), 1280x720:", data);
    rest({"--windowed", "--size", "1280x720"}, 4, "title screen, 1280x720:", chosen);
    rest({"--windowed", "--size", "1280x720", "--level", "1"}, 6,
         "level 1 at rest, 1280x720:", data);
    rest({"--windowed", "--size", "1920x1080", "--level", "1"}, 6,
         "level 1 at rest, 1920x1080:", data);
    rest({"--windowed", "--size", "1280x720", "--level", "20"}, 6,
         "level 20 at rest, 1280x720:", data);
    rest({"--windowed", "--size", "1920x1080", "--level", "20"}, 6,
         "level 20 at rest, 1920x1080:", data);

    XCloseDisplay(dpy);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}
