/*
 * Reads numbers, counts, strings and characters from the front of a byte span, moving one position
 * forward. The reads are protected, so a reader derives from ByteCursor and calls them in the
 * order of the wire format. Fixed-width values go through Raw, which checks with Need before it
 * copies; Count, String and Char build on it and add their own rules. Each takes a short
 * description of what is being read, or has one built in, for the fault's text.
 */
#pragma once
// Bounds-checked little-endian reads from a byte span. Every read that the remaining bytes
// cannot satisfy throws a Fault naming the offset; the reader turns it into a ReadError.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>

namespace ks::serial::detail {

// Raw copies wire bytes straight into integers without swapping them, which is right only on such
// a machine.
static_assert(std::endian::native == std::endian::little, "the reader assumes little-endian");

// Thrown by value; the text leaves out the offset, so whoever catches it must add that.
struct Fault {
    std::size_t offset;
    std::string text;
};

class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  protected:
    [[noreturn]] static void Fail(std::size_t at, std::string text) {
        throw Fault{at, std::move(text)};
    }

    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Compares against what is left instead of adding n to the position, so a huge n cannot wrap
    // around and pass.
    void Need(std::size_t n, const char* what) {
        if (n > Remaining()) [[unlikely]] {
            Truncated(n, what);
        }
    }

    // Kept out of line and marked cold so that building the message does not weigh on the inlined
    // check in every read.
    [[noreturn, gnu::noinline, gnu::cold]] void Truncated(std::size_t n, const char* what) {
        Fail(pos_, std::string("truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                       std::to_string(Remaining()) + " left");
    }

    template <class T>
    T Raw(const char* what) {
        Need(sizeof(T), what);
        T v;
        // memcpy because the position may not be aligned for T; T must be trivially copyable.
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }

    std::uint8_t U8(const char* what = "a record type") { return Raw<std::uint8_t>(what); }
    std::int32_t I32(const char* what) { return Raw<std::int32_t>(what); }

    // A count that must be >= 0 and that `minBytesEach` bytes per element must still fit.
    std::uint32_t Count(const char* what, std::size_t minBytesEach) {
        // Remembered before reading, so a fault points at the count itself and not past it.
        const std::size_t at = pos_;
        const std::int32_t n = I32(what);
        if (n < 0) Fail(at, std::string("negative ") + what + " " + std::to_string(n));
        // Stops a false count before the caller sizes anything by it: 1000 elements of at least 4
        // bytes with 100 bytes left fails, as 4000 > 100. The product is taken in 64 bits; a
        // minimum of 0 turns the check off.
        if (minBytesEach > 0 && static_cast<std::uint64_t>(n) * minBytesEach > Remaining()) {
            Fail(at, std::string(what) + " " + std::to_string(n) + " is more than the " +
                         std::to_string(Remaining()) + " bytes left can hold");
        }
        return static_cast<std::uint32_t>(n);
    }

    std::string String(const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        // 7 bits per byte, at most 5 bytes, and the value must fit in 31 bits.
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = Raw<std::uint8_t>(what);
            // The fifth byte may add only bits 28 to 30. The mask also covers its continuation
            // bit, so the loop cannot go on to a sixth.
            if (shift == 28 && (b & 0xF8) != 0) {
                Fail(at, std::string("length of ") + what + " does not fit in 31 bits");
            }
            // Low bits come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        Need(length, what);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // A Char is written as the UTF-8 bytes of one character.
    std::uint32_t Char() {
        const std::size_t at = pos_;
        const std::uint8_t lead = Raw<std::uint8_t>("a Char");
        int extra = 0;
        std::uint32_t cp = lead;
        if (lead < 0x80) return cp;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            Fail(at, "a Char that is not UTF-8");
        }
        // Each following byte adds six bits: 0xE2 0x82 0xAC goes 0x02, 0x82, 0x20AC.
        for (int k = 0; k < extra; ++k) {
            const std::uint8_t b = Raw<std::uint8_t>("a Char");
            if ((b & 0xC0) != 0x80) Fail(at, "a Char that is not UTF-8");
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    // Not owned: the bytes must outlive the cursor.
    std::span<const std::uint8_t> bytes_;
    // Never beyond the end of bytes_, or Remaining() would wrap to a huge number.
    std::size_t pos_ = 0;
};

}  // namespace ks::serial::detail
