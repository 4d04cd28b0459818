/*
 * Splits a table file's text into lines and, separately, turns one line into a key and a text, or
 * into nothing when no key is left. The split lines are views into the caller's buffer, so that
 * buffer must outlive them, while a parsed entry owns its strings.
 */
#include "texts/text_tag.h"

namespace ks {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
}  // namespace

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string_view TrimWhitespace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<TextTag> ParseTextLine(std::string_view line) {
    // For "{Ok} Yes" the brace is at 3, so the key becomes "OK", the space at 4 is skipped and the
    // text starts at 5 as "Yes".
    const size_t close = line.find('}');
    std::string key;
    TextTag entry;
    if (close == std::string_view::npos) {
        for (char c : line)
            if (c != '{') key += c;
    } else {
        for (char c : line.substr(0, close))
            if (c != '{') key += c;
        key = ToUpperAscii(key);
        // The separator after the brace is skipped whatever it is; a brace at the very end
        // leaves an empty text.
        const size_t textStart = close + 2;
        if (textStart < line.size()) entry.text = std::string(line.substr(textStart));
    }
    entry.tag = std::string(TrimWhitespace(key));
    if (entry.tag.empty()) return std::nullopt;
    return entry;
}

std::vector<std::string_view> SplitPackagedLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The test is <= so that an empty rest still counts as a line: "a\n" gives "a" and "", and an
    // empty text gives one empty line.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace ks
