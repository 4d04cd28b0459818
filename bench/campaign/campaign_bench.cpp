// ks_campaign_bench [runs] [mode]: plays the standard campaign with the campaign bot
// (keepstone --headless --bot --campaign) `runs` times with seeds 1, 2, ... and prints the
// medians of the wall time and the processor time of a run, and each run's closing line.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the game as a child process once per seed, one run after another, and collects its standard
// output through a pipe. The clock covers everything from before the fork until the child is
// reaped, while processor time comes from the usage record the kernel returns for that child. The
// last campaign record in the output is printed per run, and the medians follow at the end.
double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Takes a copy because it sorts. For an even count it returns the upper of the two middle values:
// of 4 runs, the third smallest.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Text that isn't a number reads as 0 and is raised to 1, so the medians always have a value.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string mode = argc > 2 ? argv[2] : "0";
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const std::string seed = std::to_string(i + 1);
        const double start = Now();
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            close(fds[0]);
            execl(KS_GAME_BINARY, KS_GAME_BINARY, "--headless", "--bot", "--campaign", "--mode",
                  mode.c_str(), "--seed", seed.c_str(), static_cast<char*>(nullptr));
            // Reached only if the exec failed. _exit leaves without flushing the stdio buffers
            // copied from the parent, which could otherwise print earlier lines twice.
            _exit(127);
        }
        // The parent must drop its own write end, or the read loop would never see the end of the
        // output.
        close(fds[1]);
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        rusage ru{};
        // Reaped only after the pipe is drained: a child blocked on a full pipe would never exit.
        wait4(pid, &status, 0, &ru);
        wall.push_back(Now() - start);
        cpu.push_back(static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                      static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6);
        const auto last = out.rfind("{\"campaign\"");
        std::printf("seed %s: %s", seed.c_str(),
                    last == std::string::npos ? "(no closing line)\n" : out.substr(last).c_str());
    }
    std::printf("standard campaign, mode %s: wall %.2f s, processor %.2f s (medians of %d)\n",
                mode.c_str(), Median(wall), Median(cpu), runs);
    return 0;
}
