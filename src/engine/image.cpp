/*
 * Builds shared images, giving each its own number and, for SVG, an aspect read from the text once
 * at construction. Both factories go through the one constructor; a resource keeps the default
 * aspect of 1.
 */
#include "engine/image.h"

#include <atomic>
#include <cstdlib>
#include <regex>

namespace ks {

namespace {
// Atomic, so images made on different threads still get different ids.
std::atomic<uint64_t> nextId{1};

// Reads the aspect from the first viewBox="x y w h" of a document.
float SvgAspect(const std::string& svg) {
    const auto at = svg.find("viewBox=\"");
    if (at == std::string::npos) return 1;
    // 9 is the length of the text searched for, quote included, so p starts at the first number.
    const char* p = svg.c_str() + at + 9;
    char* end = nullptr;
    double v[4];
    for (double& x : v) {
        x = std::strtod(p, &end);
        if (end == p) return 1;
        p = end;
        while (*p == ' ' || *p == ',') ++p;
    }
    // "0 0 200 100" gives 2; a height of zero or less gives 1.
    return v[3] > 0 ? static_cast<float>(v[2] / v[3]) : 1.f;
}
}  // namespace

Image::Image(Kind kind, std::string key, std::string data)
    : kind_(kind), key_(std::move(key)), data_(std::move(data)), id_(nextId++) {
    if (kind_ == Kind::SVG) aspect_ = SvgAspect(data_);
}

ImageRef Image::FromSvg(std::string key, std::string svg) {
    return std::make_shared<Image>(Kind::SVG, std::move(key), std::move(svg));
}

ImageRef Image::FromResource(std::string name) {
    std::string key = name;
    return std::make_shared<Image>(Kind::RESOURCE, std::move(key), std::move(name));
}

}  // namespace ks
