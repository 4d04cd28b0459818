/*
 * Turns level source text into LevelSource records and back. Parsing walks the text line by line:
 * the first line becomes the header, and each later line that isn't blank is split at the bars,
 * read as integers and appended as one object. The first bad line ends the parse with a message
 * that names the file and line. Formatting writes the same fields in the same order, so its output
 * can be parsed again.
 */
#include "level_source.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace ks {

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal integer with an optional sign, nothing else around it but blanks.
bool ParseInt(std::string_view field, int& out) {
    field = Trim(field);
    // from_chars accepts a minus sign but not a plus, so a leading plus is dropped first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Both tests are needed: from_chars stops without an error at the first character it can't
    // use, so "12a" gives 12 with `end` short of the field's end.
    if (ec != std::errc() || end != field.data() + field.size()) return false;
    // The value is read in 64 bits and then narrowed: 3000000000 parses but is refused here. `out`
    // is written only on success.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

std::string Where(std::string_view fileName, size_t lineNumber) {
    return std::string(fileName) + ":" + std::to_string(lineNumber) + ": ";
}

}  // namespace

bool ParseLevelSource(std::string_view text, std::string_view fileName, LevelSource& out,
                      std::string* error) {
    out = LevelSource{};
    size_t lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack a line end. `end` is then the text size, which is what the checks
        // below use to leave the loop.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            out.header = std::string(Trim(raw));
            if (end == text.size()) break;
            continue;
        }
        const std::string_view line = Trim(raw);
        // Blank lines are skipped but still counted, which keeps the reported line numbers equal
        // to those in an editor.
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        int fields[kSourceFieldCount] = {};
        int count = 0;
        size_t start = 0;
        while (true) {
            const size_t bar = line.find('|', start);
            const std::string_view field = line.substr(
                start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
            // Fields past the fourteenth are counted but not read, so they can't overrun the
            // array.
            if (count < kSourceFieldCount) {
                if (!ParseInt(field, fields[count])) {
                    // The field number in the message counts from 0: a bad angle is reported as
                    // field 3.
                    if (error)
                        *error = Where(fileName, lineNumber) + "field " + std::to_string(count) +
                                 " is not an integer: \"" + std::string(Trim(field)) + "\"";
                    return false;
                }
            }
            ++count;
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        // A line such as "0|960|540" reads three good integers and fails here with a count of 3.
        if (count < kSourceFieldCount) {
            if (error)
                *error = Where(fileName, lineNumber) + "expected " +
                         std::to_string(kSourceFieldCount) + " fields separated by '|', found " +
                         std::to_string(count);
            return false;
        }
        LevelSourceLine l;
        l.code = fields[0];
        l.x = fields[1];
        l.y = fields[2];
        l.angle = fields[3];
        l.ribbons = fields[4];
        l.maxRibbons = fields[5];
        l.chains = fields[6];
        l.maxChains = fields[7];
        l.maxSeals = fields[8];
        // The four seal slots take fields 9 to 12, which leaves 13 for the cover.
        for (int i = 0; i < 4; ++i) l.seals[static_cast<size_t>(i)] = fields[9 + i];
        l.cover = fields[13];
        out.lines.push_back(l);
        if (end == text.size()) break;
    }
    return true;
}

std::string FormatLevelSourceLine(const LevelSourceLine& l) {
    // This order must match the indexes used in ParseLevelSource, or a written line would read
    // back with its values swapped.
    const int fields[kSourceFieldCount] = {
        l.code,      l.x,        l.y,        l.angle,    l.ribbons,  l.maxRibbons, l.chains,
        l.maxChains, l.maxSeals, l.seals[0], l.seals[1], l.seals[2], l.seals[3],   l.cover};
    std::string s;
    for (int i = 0; i < kSourceFieldCount; ++i) {
        if (i) s += '|';
        s += std::to_string(fields[i]);
    }
    return s;
}

std::string FormatLevelSource(const LevelSource& source) {
    std::string s = source.header + "\n";
    for (const auto& l : source.lines) s += FormatLevelSourceLine(l) + "\n";
    return s;
}

}  // namespace ks
