#pragma once
// Pictures drawn from SVG in a short-lived helper process. Once librsvg is opened it stays in
// the process for good, with glib, gio, pango, libxml2 and ICU behind it (about 13 MiB
// resident, and none of it can be unloaded), so the game hands its documents to a copy of
// itself started for the purpose and lets that copy end when there is nothing left to draw.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sdl/svg_rasterizer.h"

namespace ks {

// The argument that makes the game's own program serve picture requests (see main.cpp).
inline constexpr const char* kSvgHelperArgument = "--svg-helper";

// What goes over the helper's socket, in native byte order. A request is four uint32 (the
// request magic, width, height, the document's length) and the document; an answer is four
// uint32 (the answer magic, 0 drawn or 1 not drawn, width, height: 0x0 when not drawn) and,
// when drawn, width * height * 4 bytes laid out as RgbaImage::pixels.
inline constexpr uint32_t kSvgRequestMagic = 0x4b535652;  // "RVSK" in memory
inline constexpr uint32_t kSvgAnswerMagic = 0x4b535641;   // "AVSK" in memory
inline constexpr uint32_t kSvgMaxSide = 16384;
inline constexpr size_t kSvgMaxDocument = size_t{64} << 20;

// Draws SVG documents in a helper process, so that librsvg and the libraries behind it never
// load into the game. The helper is a program started with kSvgHelperArgument (the game's
// own); it starts when the first picture must be drawn and ends once it has had nothing to do
// for a while. Not thread-safe: one thread asks for the pictures.
class SvgHelper {
  public:
    explicit SvgHelper(std::string program);  // absolute path of the program
    ~SvgHelper();                             // ends the helper if running
    SvgHelper(const SvgHelper&) = delete;
    SvgHelper& operator=(const SvgHelper&) = delete;

    // Draws the document in the helper. False when the helper cannot be used (it could not
    // start, died, answered wrongly or too late, or the request is larger than the helper
    // takes): the caller then draws it itself. True with an empty `out` when the helper could
    // not draw this document (bad SVG) or the size is not positive.
    bool Rasterize(std::string_view svg, int width, int height, RgbaImage& out);
    // Ends the helper when nothing was asked of it for `idleSeconds`.
    void EndIfIdle(double idleSeconds = 3.0);
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }  // the running helper's, else -1
    // True once the helper failed twice in a row: every later Rasterize is false at once.
    bool givenUp() const { return failures_ >= kFailuresBeforeGivingUp; }

  private:
    static constexpr int kFailuresBeforeGivingUp = 2;
    enum class Outcome { kAnswered, kClosed, kTimedOut, kBroken };

    bool Start();
    Outcome Exchange(std::string_view svg, int width, int height, RgbaImage& out);
    // Closes our end and reaps the helper, killing it if it does not end by itself soon.
    // Returns its wait status, or -1 when it could not be had.
    int End(bool kill);
    // Reaps the helper if it has already ended (it ends by itself when idle long enough).
    void ReapIfEnded();

    std::string program_;
    pid_t pid_ = -1;
    int fd_ = -1;
    int failures_ = 0;
    std::chrono::steady_clock::time_point lastUse_{};
};

// The game's own path (readlink of /proc/self/exe), empty when unknown.
std::string OwnProgramPath();

// The helper's side: answers requests read from `in` on `out` until the end of input or
// `idleSeconds` without a request; returns the process's exit code (0, or 1 on a request
// that breaks the protocol).
int ServeSvgRequests(int in, int out, double idleSeconds = 10.0);

// The helper program's main: drops the descriptors it inherited from the game beyond 0..2,
// ignores SIGPIPE, then serves requests on standard input and output.
int RunSvgHelper();

}  // namespace ks
