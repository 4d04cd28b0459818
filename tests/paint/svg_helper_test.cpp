// Pictures drawn in the helper process: the game's own program started as the helper gives the
// pixels the game would draw itself, a broken helper costs two tries and then nothing, and
// the helper's side refuses requests that break the protocol.
#include "engine/sdl/svg_helper.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/svg_rasterizer.h"
#include "engine_test_util.h"

namespace ks {
namespace {

// Shapes over a gradient, half of them see-through, so that premultiplied and straight
// alpha, rounding and scaling all show in the pixels.
constexpr const char* kPicture =
    R"s(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)s"
    R"s(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">)s"
    R"s(<stop offset="0" stop-color="#c03020"/>)s"
    R"s(<stop offset="1" stop-color="#2040d0" stop-opacity="0.3"/></linearGradient></defs>)s"
    R"s(<rect x="2" y="2" width="30" height="22" rx="4" fill="url(#g)"/>)s"
    R"s(<circle cx="28" cy="18" r="9" fill="#30a050" fill-opacity="0.6"/>)s"
    R"s(<path d="M4 28 L20 6 L36 28 Z" fill="none" stroke="#101010" stroke-opacity="0.8"/>)s"
    "</svg>";

bool HasSeeThroughPixels(const RgbaImage& image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] > 0 && image.pixels[i] < 255) return true;
    }
    return false;
}

bool Gone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

TEST(SvgHelper, DrawsTheSamePixelsAsTheGameThroughOneHelper) {
    SvgHelper helper(KS_GAME_PROGRAM);
    pid_t first = -1;
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{48, 36}, {17, 61}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const RgbaImage expected = RasterizeSvg(kPicture, w, h);
        ASSERT_EQ(expected.width, w);
        ASSERT_TRUE(HasSeeThroughPixels(expected));
        RgbaImage got;
        ASSERT_TRUE(helper.Rasterize(kPicture, w, h, got));
        EXPECT_EQ(got.width, w);
        EXPECT_EQ(got.height, h);
        EXPECT_TRUE(got.pixels == expected.pixels);
        ASSERT_TRUE(helper.running());
        if (first == -1) first = helper.pid();
        EXPECT_EQ(helper.pid(), first);
    }
}

TEST(SvgHelper, BadDocumentsAreNotDrawnAndTheHelperServesOn) {
    SvgHelper helper(KS_GAME_PROGRAM);
    RgbaImage good;
    ASSERT_TRUE(helper.Rasterize(kPicture, 8, 6, good));
    ASSERT_FALSE(good.empty());
    const pid_t pid = helper.pid();
    for (const char* bad : {"", "not a picture", "<svg xmlns=\"http://www.w3.org/2000/svg\""}) {
        SCOPED_TRACE(bad);
        RgbaImage out = good;
        EXPECT_TRUE(helper.Rasterize(bad, 8, 6, out));
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(out.pixels.empty());
    }
    RgbaImage again;
    ASSERT_TRUE(helper.Rasterize(kPicture, 8, 6, again));
    EXPECT_TRUE(again.pixels == good.pixels);
    EXPECT_EQ(helper.pid(), pid);
}

TEST(SvgHelper, SizesTheHelperDoesNotTakeStartNoHelperAndAreNoFault) {
    SvgHelper helper("/nonexistent/program");
    struct Case {
        int width, height;
        bool result;  // true: nothing to draw; false: the caller draws it
    };
    for (const Case c : {Case{0, 10, true}, Case{10, -1, true}, Case{16385, 10, false},
                         Case{10, 20000, false}, Case{10, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RgbaImage out;
        EXPECT_EQ(helper.Rasterize(kPicture, c.width, c.height, out), c.result);
        EXPECT_TRUE(out.empty());
    }
    EXPECT_FALSE(helper.running());
    EXPECT_FALSE(helper.givenUp());
}

// Programs that are not the helper: after two failures the class stops starting them.
TEST(SvgHelper, ABrokenHelperIsTriedTwiceThenNoMore) {
    const test::TempDir dir;
    const std::string starts = (dir.path / "starts").string();
    // Answers for the 4x4 picture asked below, with all 64 bytes of pixels, each wrong in one
    // field: the magic (in memory order "AVSK"), the size, the status.
    const std::string pixels = "; head -c 64 /dev/zero; exec sleep 60";
    const std::string wrongMagic = R"(printf '\101\126\123\114\0\0\0\0\4\0\0\0\4\0\0\0')" + pixels;
    const std::string wrongSize = R"(printf '\101\126\123\113\0\0\0\0\4\0\0\0\3\0\0\0')" + pixels;
    const std::string wrongStatus = R"(printf '\101\126\123\113\2\0\0\0\4\0\0\0\4\0\0\0')" + pixels;
    struct Case {
        const char* name;
        std::string script;  // empty: a program that does not exist
        int startsExpected;
    };
    for (const Case& c : {Case{"missing", "", 0}, Case{"ends at once", "exit 0", 2},
                          Case{"crashes", "kill -SEGV $$", 2}, Case{"wrong magic", wrongMagic, 2},
                          Case{"wrong size", wrongSize, 2}, Case{"wrong status", wrongStatus, 2}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(starts);
        std::string program = (dir.path / "missing").string();
        if (!c.script.empty()) {
            program = (dir.path / "helper.sh").string();
            std::ofstream(program) << "#!/bin/sh\necho start >> '" << starts << "'\n"
                                   << c.script << "\n";
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
        SvgHelper helper(program);
        for (int attempt = 1; attempt <= 3; ++attempt) {
            RgbaImage out;
            EXPECT_FALSE(helper.Rasterize(kPicture, 4, 4, out)) << "attempt " << attempt;
            EXPECT_TRUE(out.empty());
            EXPECT_FALSE(helper.running());
            EXPECT_EQ(helper.givenUp(), attempt >= 2) << "attempt " << attempt;
        }
        std::ifstream lines(starts);
        int started = 0;
        for (std::string line; std::getline(lines, line);) ++started;
        EXPECT_EQ(started, c.startsExpected);
    }
}

// Only failures in a row count: a helper that fails on every other start is never given up.
TEST(SvgHelper, OnlyFailuresInARowGiveUp) {
    const test::TempDir dir;
    const std::string starts = (dir.path / "starts").string();
    const std::string program = (dir.path / "helper.sh").string();
    std::ofstream(program) << "#!/bin/sh\necho start >> '" << starts << "'\n"
                           << "[ $(($(wc -l < '" << starts << "') % 2)) = 1 ] && exit 0\n"
                           << "exec '" << KS_GAME_PROGRAM << "' \"$@\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    SvgHelper helper(program);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        RgbaImage out;
        EXPECT_FALSE(helper.Rasterize(kPicture, 6, 6, out));
        EXPECT_TRUE(helper.Rasterize(kPicture, 6, 6, out));
        EXPECT_FALSE(out.empty());
        helper.EndIfIdle(0);
    }
    EXPECT_FALSE(helper.givenUp());
}

// A helper that ended while it had nothing to do (its own idle end, or killed) is replaced
// without counting against it.
TEST(SvgHelper, AHelperThatEndedWhileIdleIsReplaced) {
    SvgHelper helper(KS_GAME_PROGRAM);
    RgbaImage out;
    ASSERT_TRUE(helper.Rasterize(kPicture, 10, 10, out));
    for (int round = 0; round < 3; ++round) {
        const pid_t ended = helper.pid();
        ASSERT_EQ(kill(ended, SIGKILL), 0);
        siginfo_t info{};
        ASSERT_EQ(waitid(P_PID, static_cast<id_t>(ended), &info, WEXITED | WNOWAIT), 0);
        ASSERT_TRUE(helper.Rasterize(kPicture, 10, 10, out));
        EXPECT_FALSE(out.empty());
        EXPECT_NE(helper.pid(), ended);
        EXPECT_TRUE(Gone(ended));
    }
    EXPECT_FALSE(helper.givenUp());
}

TEST(SvgHelper, EndsWhenIdleAndStartsAgainWhenAsked) {
    SvgHelper helper(KS_GAME_PROGRAM);
    RgbaImage out;
    ASSERT_TRUE(helper.Rasterize(kPicture, 10, 10, out));
    const pid_t first = helper.pid();
    helper.EndIfIdle(3600);
    EXPECT_TRUE(helper.running());
    helper.EndIfIdle(0);
    EXPECT_FALSE(helper.running());
    EXPECT_TRUE(Gone(first));  // ended and reaped, not left a zombie
    ASSERT_TRUE(helper.Rasterize(kPicture, 10, 10, out));
    EXPECT_FALSE(out.empty());
    EXPECT_TRUE(helper.running());
    EXPECT_NE(helper.pid(), first);
}

TEST(SvgHelper, EndingTheClassEndsTheHelper) {
    pid_t pid = -1;
    {
        SvgHelper helper(KS_GAME_PROGRAM);
        RgbaImage out;
        ASSERT_TRUE(helper.Rasterize(kPicture, 10, 10, out));
        pid = helper.pid();
    }
    EXPECT_TRUE(Gone(pid));
}

// The helper's side alone, served in a thread over a socketpair.
struct Server {
    int fds[2] = {-1, -1};
    std::thread thread;
    std::future<int> code;
    explicit Server(double idleSeconds = 10) {
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        // A server that fails to answer fails the test instead of hanging it.
        const timeval limit{10, 0};
        setsockopt(fds[0], SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        std::promise<int> done;
        code = done.get_future();
        thread = std::thread([this, idleSeconds, done = std::move(done)]() mutable {
            done.set_value(ServeSvgRequests(fds[1], fds[1], idleSeconds));
        });
    }
    ~Server() {
        if (thread.joinable()) Stop(true);
        close(fds[0]);
        close(fds[1]);
    }
    // The server's exit code once it stops, by itself or (endInput) at the end of its input;
    // -1 when it does not stop.
    int Stop(bool endInput) {
        if (endInput) shutdown(fds[0], SHUT_WR);
        const bool stopped = code.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!stopped) shutdown(fds[0], SHUT_RDWR);  // to let the thread go
        thread.join();
        return stopped ? code.get() : -1;
    }
    void Send(uint32_t magic, uint32_t w, uint32_t h, const std::string& doc) {
        const uint32_t head[4] = {magic, w, h, static_cast<uint32_t>(doc.size())};
        ASSERT_EQ(send(fds[0], head, sizeof head, 0), static_cast<ssize_t>(sizeof head));
        ASSERT_EQ(send(fds[0], doc.data(), doc.size(), 0), static_cast<ssize_t>(doc.size()));
    }
    bool Receive(void* data, size_t size) {
        auto* p = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = recv(fds[0], p, size, 0);
            if (n <= 0) return false;
            p += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    // Nothing more was written (the server is done).
    bool NothingMore() {
        char c;
        return recv(fds[0], &c, 1, MSG_DONTWAIT) <= 0;
    }
};

// A drawn answer: the header in the agreed layout, then the pixels RasterizeSvg gives.
void ExpectDrawn(Server& server, uint32_t w, uint32_t h) {
    uint32_t answer[4] = {};
    ASSERT_TRUE(server.Receive(answer, sizeof answer));
    EXPECT_EQ(answer[0], kSvgAnswerMagic);
    EXPECT_EQ(answer[1], 0u);
    EXPECT_EQ(answer[2], w);
    EXPECT_EQ(answer[3], h);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    ASSERT_TRUE(server.Receive(pixels.data(), pixels.size()));
    EXPECT_TRUE(pixels == RasterizeSvg(kPicture, static_cast<int>(w), static_cast<int>(h)).pixels);
}

TEST(SvgHelper, ServerAnswersRefusedSizesAsNotDrawnAndServesOn) {
    Server server;
    server.Send(kSvgRequestMagic, 5, 3, kPicture);
    ExpectDrawn(server, 5, 3);
    for (const auto& [w, h] : std::vector<std::pair<uint32_t, uint32_t>>{
             {kSvgMaxSide + 1, 3}, {5, 0}, {0xffffffff, 3}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        server.Send(kSvgRequestMagic, w, h, kPicture);
        uint32_t answer[4] = {};
        ASSERT_TRUE(server.Receive(answer, sizeof answer));
        EXPECT_EQ(answer[0], kSvgAnswerMagic);
        EXPECT_EQ(answer[1], 1u);
        EXPECT_EQ(answer[2], 0u);
        EXPECT_EQ(answer[3], 0u);
    }
    // The refused documents were read past: the next request is understood.
    server.Send(kSvgRequestMagic, 4, 7, kPicture);
    ExpectDrawn(server, 4, 7);
    EXPECT_EQ(server.Stop(true), 0);
    EXPECT_TRUE(server.NothingMore());
}

TEST(SvgHelper, ServerStopsOnARequestItCannotTrust) {
    struct Case {
        const char* name;
        uint32_t magic, length;  // the document's length the request claims
        size_t sent;             // bytes of the request sent: its header, then 10 of document
        bool endInput;           // false: the server must stop without waiting for more
    };
    for (const Case& c :
         {Case{"wrong magic", kSvgRequestMagic ^ 1, 10, 26, false},
          Case{"document too long", kSvgRequestMagic, uint32_t{kSvgMaxDocument} + 1, 26, false},
          Case{"document cut short", kSvgRequestMagic, 1000, 26, true},
          Case{"header cut short", kSvgRequestMagic, 10, 10, true}}) {
        SCOPED_TRACE(c.name);
        Server server;
        const uint32_t head[4] = {c.magic, 5, 3, c.length};
        std::string request(reinterpret_cast<const char*>(head), sizeof head);
        request += "<svg/>    ";
        ASSERT_EQ(send(server.fds[0], request.data(), c.sent, 0), static_cast<ssize_t>(c.sent));
        EXPECT_EQ(server.Stop(c.endInput), 1);
        EXPECT_TRUE(server.NothingMore());
    }
}

TEST(SvgHelper, ServerEndsCleanlyAtTheEndOfInputOrWhenIdle) {
    {
        Server server;
        EXPECT_EQ(server.Stop(true), 0);
    }
    {
        Server server(0);
        EXPECT_EQ(server.Stop(false), 0);
    }
}

TEST(SvgHelper, OwnProgramPathIsThisProgram) {
    const std::string path = OwnProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
}

// The painter hands its pictures to the helper: the window shows what it would have drawn
// itself, and the helper is the one that drew them.
TEST(SvgHelper, ThePainterDrawsItsPicturesThroughTheHelper) {
    const Resources res(KS_BUILD_DATA_DIR);
    auto helped = OffscreenPainter::Create(80, 60, res);
    auto alone = OffscreenPainter::Create(80, 60, res);
    ASSERT_TRUE(helped && alone);
    SvgHelper helper(KS_GAME_PROGRAM);
    helped->painter().SetSvgHelper(&helper);
    Camera camera;
    camera.SetViewport(80, 60);
    Sprite picture;
    picture.image = Image::FromSvg("test-helped", kPicture);
    picture.size = {8, 6};
    DrawList list;
    list.items.push_back({DrawItem::Kind::SPRITE, {}, 0, 0, 0, &picture, nullptr});
    auto pixels = [](SdlPainter& p) {
        std::vector<uint8_t> px(80 * 60 * 4);
        EXPECT_EQ(SDL_RenderReadPixels(p.renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(),
                                       80 * 4),
                  0);
        return px;
    };
    helped->Paint(list, camera);
    alone->Paint(list, camera);
    EXPECT_TRUE(helper.running()) << "the helper drew the picture";
    EXPECT_EQ(pixels(helped->painter()), pixels(alone->painter()));
}

}  // namespace
}  // namespace ks
