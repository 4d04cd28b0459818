#pragma once
// Builds test streams byte by byte, so a test can say exactly which bytes are wrong.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ks::serial::testing {

struct StreamBytes {
    std::vector<std::uint8_t> b;

    StreamBytes& u8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    StreamBytes& bytes(std::initializer_list<int> vs) {
        for (int v : vs) u8(v);
        return *this;
    }
    StreamBytes& i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) u8(static_cast<int>((u >> (8 * k)) & 0xFF));
        return *this;
    }
    // Length-prefixed; only short strings are needed here.
    StreamBytes& str(std::string_view s) {
        u8(static_cast<int>(s.size()));
        for (char c : s) u8(static_cast<unsigned char>(c));
        return *this;
    }
    // The header .NET writes: root id, header id -1, version 1.0.
    StreamBytes& header(std::int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    std::size_t size() const { return b.size(); }
};

}  // namespace ks::serial::testing
