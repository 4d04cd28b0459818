#include <malloc.h>

#include <cstring>

#include "app/app.h"
#include "engine/sdl/svg_helper.h"

int main(int argc, char** argv) {
    // A copy of the game started to draw pictures for it (engine/sdl/svg_helper.h) does that
    // and nothing else.
    if (argc == 2 && std::strcmp(argv[1], ks::kSvgHelperArgument) == 0) return ks::RunSvgHelper();
    // Pictures are large blocks that come and go (a picture is drawn, made into a texture,
    // let go when unused). A fixed threshold keeps every such block in memory of its own that
    // goes back to the system when it is freed; glibc's default raises the threshold to the
    // largest block freed so far and keeps the rest of them in the heap, where the holes they
    // leave stay resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    return ks::RunApp(argc, argv);
}
