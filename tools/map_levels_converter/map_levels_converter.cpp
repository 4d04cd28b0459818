/*
 * Joins two texts line by line into one container of map levels, and reads such a container back
 * for use. Run loads both texts, lets Build check and combine them, and writes the encoded result
 * only if that succeeds. Line i of either text belongs to level i, so the line order carries
 * meaning. ReadMapLevels goes the other way and is where y is flipped and the CE ids are assigned;
 * Build stores the numbers as they stand in the text.
 */
#include "map_levels_converter.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/storage.h"
#include "serial/record_codec.h"

namespace ks {

namespace {

// Returns views into text, which must outlive them. Blank lines are kept so that an index still
// matches its level: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    // A last line end does not start another (empty) line.
    return lines;
}

// Takes the whole field or nothing: spaces are not trimmed, so " 5" fails, as do an empty field
// and a number too large for int.
bool ParseInt(std::string_view s, int& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Callers pass a line number counted from 1, as editors show it.
std::string Where(std::string_view file, size_t line) {
    return std::string(file) + ":" + std::to_string(line) + ": ";
}

// Unlike an empty file, which succeeds with empty text, a file that cannot be opened returns
// false.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

bool MapLevelsConverter::Build(std::string_view levelsText, std::string_view emeraldsText,
                               MapLevelsDataContainer& out, std::string* error) const {
    const auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    // Must precede the casts to size_t below, where -1 would become a huge count.
    if (levels < 0) return fail("the number of levels is negative");
    const auto emeraldLines = Lines(emeraldsText);
    // Too many emerald lines are an error, but too few are allowed: with 3 lines for 5 levels the
    // last two levels keep 0 emeralds.
    if (emeraldLines.size() > static_cast<size_t>(levels))
        return fail("MapLevelsEmeralds.txt: " + std::to_string(emeraldLines.size()) +
                    " lines for " + std::to_string(levels) + " levels");
    std::vector<int> emeralds(static_cast<size_t>(levels), 0);
    for (size_t i = 0; i < emeraldLines.size(); ++i) {
        if (!ParseInt(emeraldLines[i], emeralds[i]))
            return fail(Where("MapLevelsEmeralds.txt", i + 1) + "not an integer: \"" +
                        std::string(emeraldLines[i]) + "\"");
    }
    const auto levelLines = Lines(levelsText);
    // Here the rule is reversed: every level needs a line, and lines beyond the last level are
    // ignored without being parsed.
    if (levelLines.size() < static_cast<size_t>(levels))
        return fail("MapLevels.txt: " + std::to_string(levelLines.size()) + " lines for " +
                    std::to_string(levels) + " levels");

    MapLevelsDataContainer container;
    container.levels.items();  // an empty list, not a null one
    for (size_t i = 0; i < static_cast<size_t>(levels); ++i) {
        const std::string_view line = levelLines[i];
        int fields[3] = {};
        size_t start = 0;
        // The first two fields end at a comma and the third takes the rest of the line. A fourth
        // value therefore fails as well: "1,2,3,4" leaves "3,4" for the last field, which is not
        // an integer.
        for (int f = 0; f < 3; ++f) {
            const size_t comma = line.find(',', start);
            const bool last = f == 2;
            if (!last && comma == std::string_view::npos)
                return fail(Where("MapLevels.txt", i + 1) + "expected \"id,x,y\", found \"" +
                            std::string(line) + "\"");
            const std::string_view field =
                last ? line.substr(start) : line.substr(start, comma - start);
            if (!ParseInt(field, fields[f]))
                return fail(Where("MapLevels.txt", i + 1) + "expected \"id,x,y\", found \"" +
                            std::string(line) + "\"");
            start = comma + 1;
        }
        auto data = std::make_shared<MapLevelData>();
        data->levelId = fields[0];
        data->x = fields[1];
        data->y = fields[2];
        data->emeralds = emeralds[i];
        if (!quiet) {
            if (isCE)
                Log("Level: " + std::to_string(data->x) + ", " + std::to_string(data->y));
            else
                Log("Level " + std::to_string(data->levelId) + "  xy: " + std::to_string(data->x) +
                    ", " + std::to_string(data->y) +
                    "  emeralds: " + std::to_string(data->emeralds));
        }
        container.levels.push_back(data);
    }
    // Assigned only once every line has passed, so a failure leaves the caller's container as it
    // was.
    out = std::move(container);
    return true;
}

bool MapLevelsConverter::Run(std::string* error) const {
    std::string levelsText, emeraldsText;
    const auto levelsPath = inputFolder / "MapLevels.txt";
    const auto emeraldsPath = inputFolder / "MapLevelsEmeralds.txt";
    if (!ReadFile(levelsPath, levelsText)) {
        if (error) *error = levelsPath.string() + ": cannot read";
        return false;
    }
    if (!ReadFile(emeraldsPath, emeraldsText)) {
        if (error) *error = emeraldsPath.string() + ": cannot read";
        return false;
    }
    MapLevelsDataContainer container;
    std::string why;
    if (!Build(levelsText, emeraldsText, container, &why)) {
        // Build's messages about a text begin with its file name, so the folder in front completes
        // the path.
        if (error) *error = inputFolder.string() + "/" + why;
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(outputFile.parent_path(), ec);
    Storage out(outputFile.parent_path());
    if (!out.Write("/" + outputFile.filename().string(), serial::Encode(container))) {
        if (error) *error = outputFile.string() + ": cannot write";
        return false;
    }
    return true;
}

// Decodes packaged levels into plain records with y measured from the opposite edge of the map: a
// stored y of 0 becomes kMapHeight. The order of the levels is kept.
bool ReadMapLevels(const std::vector<std::uint8_t>& bytes, bool isCE,
                   std::vector<MapLevelData>& out, std::string* error) {
    MapLevelsDataContainer container;
    // Returns before out is cleared, so a failed decode keeps the caller's old levels.
    if (!serial::Decode(bytes, container, error)) return false;
    out.clear();
    for (size_t i = 0; i < container.levels.size(); ++i) {
        const auto& entry = container.levels[i];
        // A null entry becomes a default record instead of being dropped, which would shift the
        // levels after it.
        MapLevelData data = entry ? *entry : MapLevelData{};
        data.y = kMapHeight - data.y;
        // CE ids come from the position and replace the stored ones: the first level is 201 and
        // the 120th is 320.
        if (isCE) data.levelId = static_cast<int>(i) + 201;
        out.push_back(data);
    }
    return true;
}

}  // namespace ks
