/*
 * Launches a program in a forked child with its output captured through a pipe, measures pictures,
 * and makes empty folders for the tests' files. RunGame polls: it drains the pipe, asks whether
 * the child has ended, then checks the deadline, so a talkative child is not held up by a full
 * pipe and a hanging one is killed.
 */
#include "run_game.h"

#include "engine/sdl/svg_rasterizer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <set>
#include <thread>

namespace ks::e2e {

RunResult RunGame(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  int timeoutSeconds) {
    RunResult r;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 1);
        dup2(pipeFd[1], 2);
        close(pipeFd[0]);
        close(pipeFd[1]);
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // execv returns only on failure. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and 127 reaches the caller as an ordinary exit status.
        _exit(127);
    }
    close(pipeFd[1]);
    // Reads must return at once on an empty pipe, or a silent child would keep the loop from
    // reaching waitpid and the deadline check.
    fcntl(pipeFd[0], F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    bool done = false;
    char buf[4096];
    while (!done) {
        ssize_t n;
        while ((n = read(pipeFd[0], buf, sizeof buf)) > 0)
            r.output.append(buf, static_cast<size_t>(n));
        if (waitpid(pid, &status, WNOHANG) == pid) {
            done = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.output += "\n[killed: ran past its time limit]\n";
            close(pipeFd[0]);
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child may have written between the last drain and its exit, so the pipe is emptied once
    // more.
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) r.output.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

ImageStats ReadPng(const std::filesystem::path& path) {
    ImageStats st;
    const RgbaImage img = ks::ReadPng(path.string());
    if (img.empty()) return st;
    st.width = img.width;
    st.height = img.height;
    std::set<uint32_t> colours;
    double sum = 0;
    int count = 0;
    // Every seventh pixel of every seventh row is sampled: 1920x1080 gives 275 * 155 = 42625
    // samples.
    for (int y = 0; y < img.height; y += 7) {
        const uint8_t* row =
            img.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4;
        for (int x = 0; x < img.width; x += 7) {
            const uint8_t* p = row + 4 * x;
            // Each channel keeps its top five bits, so close shades count as one colour: 200 and
            // 207 both become 25, while 208 becomes 26.
            colours.insert(static_cast<uint32_t>(p[0] >> 3) << 10 |
                           static_cast<uint32_t>(p[1] >> 3) << 5 | (p[2] >> 3));
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    }
    st.distinctColours = static_cast<int>(colours.size());
    st.brightness = count ? sum / count : 0;
    return st;
}

std::filesystem::path TempFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("ks-e2e-" + std::to_string(getpid()) + "-" + name);
    // The process id in the name keeps test programs running side by side apart; leftovers of an
    // earlier process with the same id are cleared here.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace ks::e2e
