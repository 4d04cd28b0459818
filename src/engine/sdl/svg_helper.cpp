#include "engine/sdl/svg_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace ks {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kDrawn = 0, kNotDrawn = 1;
// One picture, the helper's start included the first time (its linking and librsvg's
// opening take a few tens of milliseconds; the largest pictures well under a second).
constexpr double kAnswerSeconds = 10.0;
// How long a helper whose input was closed may take to end before it is killed.
constexpr double kEndSeconds = 1.0;

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(std::max(seconds, 0.0)));
}

bool SizeOk(uint32_t width, uint32_t height) {
    return width >= 1 && width <= kSvgMaxSide && height >= 1 && height <= kSvgMaxSide;
}

size_t PixelBytes(uint32_t width, uint32_t height) {
    return static_cast<size_t>(width) * height * 4;
}

enum class Io { kDone, kClosed, kTimedOut, kFailed };

// Waits until `fd` is ready for `events` (or hung up: the next read or write says so).
Io WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const int ms = static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, ms);
        if (n > 0) return Io::kDone;
        if (n == 0 && Clock::now() >= deadline) return Io::kTimedOut;
        if (n < 0 && errno != EINTR) return Io::kFailed;
    }
}

// The game's side never blocks past the deadline: a helper that stops reading or answering
// is killed rather than waited for.
Io SendAll(int fd, const void* data, size_t size, Clock::time_point deadline) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = send(fd, p, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            const Io waited = WaitFor(fd, POLLOUT, deadline);
            if (waited != Io::kDone) return waited;
        } else if (errno == EPIPE || errno == ECONNRESET) {
            return Io::kClosed;
        } else if (errno != EINTR) {
            return Io::kFailed;
        }
    }
    return Io::kDone;
}

Io RecvAll(int fd, void* data, size_t size, Clock::time_point deadline) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = recv(fd, p, size, MSG_DONTWAIT);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (n == 0 || errno == ECONNRESET) {
            return Io::kClosed;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            const Io waited = WaitFor(fd, POLLIN, deadline);
            if (waited != Io::kDone) return waited;
        } else if (errno != EINTR) {
            return Io::kFailed;
        }
    }
    return Io::kDone;
}

// The helper's side blocks: the game kills it if it takes too long.
enum class Read { kDone, kEnd, kBroken };

Read ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, p + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n == 0 || errno == ECONNRESET) {
            return done == 0 ? Read::kEnd : Read::kBroken;
        } else if (errno != EINTR) {
            return Read::kBroken;
        }
    }
    return Read::kDone;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    bool socket = true;
    while (size > 0) {
        const ssize_t n = socket ? send(fd, p, size, MSG_NOSIGNAL) : write(fd, p, size);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && errno == ENOTSOCK && socket) {
            socket = false;  // a pipe: SIGPIPE is ignored by RunSvgHelper instead
        } else if (n == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

std::string Describe(int status) {
    if (status == -1) return "cannot be waited for";
    if (WIFEXITED(status)) return "ended with code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("ended by ") + strsignal(WTERMSIG(status));
    return "ended";
}

}  // namespace

SvgHelper::SvgHelper(std::string program) : program_(std::move(program)) {}

SvgHelper::~SvgHelper() {
    if (running()) End(false);
}

bool SvgHelper::Start() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        Log(std::string("pictures: no socket for the drawing helper (") + strerror(errno) + ")");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // The asking thread may block signals (SDL's threads do); the helper should not inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    std::string argument = kSvgHelperArgument;
    char* argv[] = {program_.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int error = program_.empty() ? ENOENT
                                       : posix_spawn(&pid, program_.c_str(), &actions, &attributes,
                                                     argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (error != 0) {
        close(fds[0]);
        Log("pictures: cannot start the drawing helper '" + program_ + "' (" + strerror(error) +
            ")");
        return false;
    }
    pid_ = pid;
    fd_ = fds[0];
    return true;
}

SvgHelper::Outcome SvgHelper::Exchange(std::string_view svg, int width, int height,
                                       RgbaImage& out) {
    const auto deadline = After(kAnswerSeconds);
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    const uint32_t request[4] = {kSvgRequestMagic, w, h, static_cast<uint32_t>(svg.size())};
    Io io = SendAll(fd_, request, sizeof request, deadline);
    if (io == Io::kDone) io = SendAll(fd_, svg.data(), svg.size(), deadline);
    uint32_t answer[4] = {};
    if (io == Io::kDone) io = RecvAll(fd_, answer, sizeof answer, deadline);
    if (io == Io::kDone) {
        if (answer[0] != kSvgAnswerMagic) return Outcome::kBroken;
        if (answer[1] == kNotDrawn && answer[2] == 0 && answer[3] == 0) return Outcome::kAnswered;
        if (answer[1] != kDrawn || answer[2] != w || answer[3] != h) return Outcome::kBroken;
        RgbaImage image;
        image.width = width;
        image.height = height;
        image.pixels.resize(PixelBytes(w, h));
        io = RecvAll(fd_, image.pixels.data(), image.pixels.size(), deadline);
        if (io == Io::kDone) {
            out = std::move(image);
            return Outcome::kAnswered;
        }
    }
    if (io == Io::kClosed) return Outcome::kClosed;
    if (io == Io::kTimedOut) return Outcome::kTimedOut;
    return Outcome::kBroken;
}

int SvgHelper::End(bool kill) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    const pid_t pid = pid_;
    pid_ = -1;
    if (pid <= 0) return -1;
    if (kill) ::kill(pid, SIGKILL);
    // With its input closed the helper ends at once; one that does not is killed.
    const auto deadline = After(kEndSeconds);
    for (;;) {
        int status = 0;
        const pid_t reaped = waitpid(pid, &status, kill ? 0 : WNOHANG);
        if (reaped == pid) return status;
        if (reaped < 0 && errno != EINTR) return -1;
        if (reaped == 0 && Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            kill = true;
        } else if (reaped == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void SvgHelper::ReapIfEnded() {
    if (pid_ <= 0) return;
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped == pid_ || (reaped < 0 && errno == ECHILD)) {
        close(fd_);
        fd_ = -1;
        pid_ = -1;
    }
}

bool SvgHelper::Rasterize(std::string_view svg, int width, int height, RgbaImage& out) {
    out = RgbaImage{};
    if (width <= 0 || height <= 0) return true;  // as RasterizeSvg: nothing to draw
    // More than the helper takes: the caller draws it, and the helper is not to blame.
    if (!SizeOk(static_cast<uint32_t>(width), static_cast<uint32_t>(height)) ||
        svg.size() > kSvgMaxDocument) {
        return false;
    }
    if (givenUp()) return false;
    // A helper left idle long enough ends by itself.
    ReapIfEnded();
    for (bool again = false;; again = true) {
        const bool reused = running();
        if (!reused && !Start()) break;
        const Outcome outcome = Exchange(svg, width, height, out);
        if (outcome == Outcome::kAnswered) {
            failures_ = 0;
            lastUse_ = Clock::now();
            return true;
        }
        const int status = End(outcome != Outcome::kClosed);
        // One that had answered before and ended by itself, idle, just as this request went
        // out did nothing wrong: a new one is started.
        if (outcome == Outcome::kClosed && reused && !again && status != -1 && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0) {
            continue;
        }
        const char* what = outcome == Outcome::kClosed     ? "went away"
                           : outcome == Outcome::kTimedOut ? "did not answer in time"
                                                           : "answered wrongly";
        Log(std::string("pictures: the drawing helper ") + what + " and " + Describe(status));
        break;
    }
    ++failures_;
    if (givenUp()) Log("pictures: the drawing helper failed twice; the game draws them itself now");
    return false;
}

void SvgHelper::EndIfIdle(double idleSeconds) {
    if (!running()) return;
    if (Clock::now() - lastUse_ >= std::chrono::duration<double>(idleSeconds)) End(false);
}

std::string OwnProgramPath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n <= 0) return {};
        if (static_cast<size_t>(n) < path.size()) {
            path.resize(static_cast<size_t>(n));
            return path;
        }
        if (path.size() >= 65536) return {};
        path.resize(path.size() * 2);
    }
}

int ServeSvgRequests(int in, int out, double idleSeconds) {
    std::string document;
    for (;;) {
        const Io waited = WaitFor(in, POLLIN, After(idleSeconds));
        if (waited == Io::kTimedOut) return 0;
        if (waited != Io::kDone) return 1;
        uint32_t request[4];
        const Read head = ReadAll(in, request, sizeof request);
        if (head == Read::kEnd) return 0;
        if (head == Read::kBroken) return 1;
        // Past a wrong magic or an absurd length nothing that follows can be trusted.
        if (request[0] != kSvgRequestMagic || request[3] > kSvgMaxDocument) return 1;
        const uint32_t width = request[1], height = request[2];
        document.resize(request[3]);
        if (ReadAll(in, document.data(), document.size()) != Read::kDone) return 1;
        RgbaImage image;
        if (SizeOk(width, height)) {
            image = RasterizeSvg(document, static_cast<int>(width), static_cast<int>(height));
        }
        const bool drawn = !image.empty() && static_cast<uint32_t>(image.width) == width &&
                           static_cast<uint32_t>(image.height) == height &&
                           image.pixels.size() == PixelBytes(width, height);
        const uint32_t answer[4] = {kSvgAnswerMagic, drawn ? kDrawn : kNotDrawn, drawn ? width : 0,
                                    drawn ? height : 0};
        // A game that is gone no longer needs an answer.
        if (!WriteAll(out, answer, sizeof answer)) return 0;
        if (drawn && !WriteAll(out, image.pixels.data(), image.pixels.size())) return 0;
    }
}

int RunSvgHelper() {
    // The game's own descriptors (its window, sound, files) are not the helper's business.
    close_range(3, ~0U, 0);
    signal(SIGPIPE, SIG_IGN);
    // Answers go out on a descriptor of their own; standard output becomes standard error,
    // so that nothing a library prints can mix with the pixels.
    const int out = fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (out < 0) return 1;
    if (dup2(2, 1) < 0) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) dup2(null, 1);
        if (null >= 0) close(null);
    }
    const int code = ServeSvgRequests(0, out);
    close(out);
    return code;
}

}  // namespace ks
