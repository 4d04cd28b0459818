/*
 * Copies a pattern in a single pass, swapping numbered placeholders for arguments; inserted text
 * is not scanned again, so an argument containing "{0}" comes out unchanged.
 */
#include "texts/text_format.h"

namespace ks {

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = pattern.substr(i + 1, close - i - 1);
                size_t index = 0;
                bool isNumber = true;
                for (char c : digits) {
                    if (c < '0' || c > '9') {
                        isNumber = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (isNumber && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // A brace that opens no usable placeholder is copied alone and scanning resumes right
        // after it: "{{0}" with the argument "5" gives "{5".
        out += pattern[i++];
    }
    return out;
}

}  // namespace ks
