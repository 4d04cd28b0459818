/*
 * Compares and shortens names one code point at a time. Both jobs walk the UTF-8 text with the
 * same decoder, which rejects malformed bytes; the callers then step over one byte and go on, so
 * damaged text still gets through. Upper-casing takes each code point through the C library's case
 * table, or through a small built-in table when no Unicode locale can be opened, and encodes it
 * again.
 */
#include "profile/player_name.h"

#include <locale.h>

#include <cstdint>
#include <cwctype>
#include <vector>

namespace ks {

namespace {

// Reads one code point at `at`; false (and nothing consumed) for bytes that are not UTF-8.
bool DecodeOne(std::string_view s, size_t& at, char32_t& cp) {
    // No bounds check here: the caller must pass `at` inside the text, and later bytes are read
    // only after the length check below.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[at + k]); };
    const unsigned char c = b(0);
    size_t len = 0;
    if (c < 0x80) {
        cp = c;
        len = 1;
    } else if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        len = 2;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        len = 3;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        len = 4;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Indexed by length, the least value that needs that many bytes. The bytes C0 80 decode to 0,
    // below 0x80, so this overlong form is refused, as are surrogates and values past 0x10FFFF.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    at += len;
    return true;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The C library's Unicode case table, independent of the process's own locale.
locale_t UnicodeLocale() {
    // Looked up once and kept for the whole run; null when none of the names can be opened, which
    // sends Upper to the built-in table.
    static const locale_t l = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t found = ::newlocale(LC_CTYPE_MASK, name, locale_t(nullptr))) return found;
        return locale_t(nullptr);
    }();
    return l;
}

// Without a Unicode locale: the Latin letters of the game's languages, Greek and Cyrillic.
char32_t UpperWithoutLocale(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // 0xF7 is the division sign; 32 below it stands the multiplication sign, not a capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        // Capitals and small letters alternate in this block, but which one is odd changes. In
        // these two ranges the capital is odd (0x13A gives 0x139); elsewhere it is even (0x101
        // gives 0x100).
        const bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

char32_t Upper(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 32 : c;
    if (locale_t l = UnicodeLocale()) {
        const std::wint_t u = ::towupper_l(static_cast<std::wint_t>(c), l);
        return static_cast<char32_t>(u);
    }
    return UpperWithoutLocale(c);
}

}  // namespace

std::string UpperCaseName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    size_t at = 0;
    while (at < name.size()) {
        char32_t cp = 0;
        if (DecodeOne(name, at, cp)) {
            Encode(Upper(cp), out);
        } else {
            // Moving on by one byte keeps the loop going and lets decoding pick up again at the
            // next valid character.
            out += name[at++];
        }
    }
    return out;
}

bool isSameName(std::string_view a, std::string_view b) {
    return UpperCaseName(a) == UpperCaseName(b);
}

std::string ShortenWithEllipsis(const std::string& text, float maxWidth,
                                const std::function<float(const std::string&)>& measure) {
    if (measure(text) <= maxWidth) return text;
    static const std::string kEllipsis = "\u2026";
    // The cut points between whole code points, longest first.
    std::vector<size_t> cuts;
    size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        // A malformed byte counts as one cut point of its own.
        if (!DecodeOne(text, at, cp)) ++at;
        cuts.push_back(at);
    }
    // Binary search for the longest start that fits.
    size_t lo = 0, hi = cuts.size();  // answer in [0, hi): cuts[k-1] is the end of k points
    // Blanks before the cut are dropped so the ellipsis follows a visible character; the final cut
    // below trims the same way, so the string returned is the one measured here.
    auto fits = [&](size_t points) {
        const size_t end = points == 0 ? 0 : cuts[points - 1];
        std::string s = text.substr(0, end);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return measure(s + kEllipsis) <= maxWidth;
    };
    // lo is 0 or a count that fitted, hi the lowest count ruled out. With 8 points the first try
    // is 4. If no try fits, lo stays 0 and the ellipsis stands alone.
    while (lo + 1 < hi) {
        const size_t mid = (lo + hi) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    std::string s = text.substr(0, lo == 0 ? 0 : cuts[lo - 1]);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s + kEllipsis;
}

}  // namespace ks
