/*
 * Turns the two source texts and the sprite table into the parts and scenery of a castle. Convert
 * reads the prices first, then goes through the coordinate lines once, sending each valid one to a
 * part or to the scenery by its name. Bad input is noted in problems_ and the work goes on.
 * FindSprite records the names it finds, so UnusedSprites has a meaning only after Convert has
 * run.
 */
#include "castle_converter.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/log.h"

namespace ks {

namespace {

// The picture's y axis points up; sources count from the top.
constexpr float kFlipY = 1053;

// The results are views into `text`, which must outlive them. Blank lines in the middle are kept
// so that positions still match the file: "a\n\nb\n" gives "a", "" and "b", while empty lines at
// the end are dropped.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    // A final line feed does not start another line.
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// Succeeds only if the whole text is one integer: "-3" passes, while "", " 5" and "12x" fail.
bool ParseInt(std::string_view s, int& v) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

// The second test covers the two-digit names "l10" to "l19". So "l2_gate" and "l12_x" are parts,
// while "l20_x", "l0_x" and "lamp" are scenery.
bool CastleConverter::isPartImage(std::string_view name) {
    if (name.size() < 3 || name[0] != 'l') return false;
    if (name[1] >= '1' && name[1] <= '9' && name[2] == '_') return true;
    return name[1] == '1' && name[2] >= '0' && name[2] <= '9';
}

std::string CastleConverter::PartName(std::string_view imageName) {
    const size_t n = imageName.size();
    if (n >= 2 && imageName[n - 2] == '_' && imageName[n - 1] >= 'a' && imageName[n - 1] <= 'i')
        return std::string(imageName.substr(0, n - 2));
    return std::string(imageName);
}

// Does not check that the character is a digit, so pass only names that isPartImage accepts.
// PartName keeps those first two characters.
int CastleConverter::PhaseOf(std::string_view name) {
    return name.size() >= 2 ? name[1] - '0' : 0;
}

const CastleSpriteSource* CastleConverter::FindSprite(std::string_view name) {
    const auto it = sprites.find(name);
    Log(it != sprites.end() ? "SPRITE FOUND" : "NO SPRITE!");
    if (it == sprites.end()) return nullptr;
    // A name used on several lines is recorded several times; the set in UnusedSprites merges
    // them.
    used_.emplace_back(name);
    return &it->second;
}

std::vector<std::string> CastleConverter::UnusedSprites() const {
    const std::set<std::string, std::less<>> used(used_.begin(), used_.end());
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites)
        if (!used.count(name)) out.push_back(name);
    return out;
}

void CastleConverter::Convert() {
    problems_.clear();
    used_.clear();
    if (!currCastle) {
        problems_.push_back("no castle to build");
        return;
    }
    Castle& castle = *currCastle;
    castle.objects.clear();
    castle.masks.clear();

    std::vector<int> prices;
    int priceLine = 0;
    for (std::string_view line : Lines(pricesFile)) {
        ++priceLine;
        int v = 0;
        if (!ParseInt(line, v)) {
            problems_.push_back("prices line " + std::to_string(priceLine) +
                                ": not a number: " + std::string(line));
            // ParseInt may already have stored a leading number, such as 12 for "12x", so the
            // value is reset. The line still adds an entry, because dropping it would shift all
            // later prices to the wrong parts.
            v = 0;
        }
        prices.push_back(v);
    }

    const auto lines = Lines(coordsFile);
    Log("lines: " + std::to_string(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string where = "coordinates line " + std::to_string(i + 1);
        const size_t blank = line.find(' ');
        const std::string_view name = line.substr(0, blank);
        const std::string_view xy =
            blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        // The full stop joining x and y; a leading minus belongs to x.
        const size_t stop = xy.find('.', xy.empty() || xy[0] != '-' ? 0 : 1);
        int x = 0, y = 0;
        // The full stop separates two integers and is not a decimal point: "l2_gate_b 640.300"
        // means x = 640 and y = 300.
        if (name.empty() || stop == std::string_view::npos || !ParseInt(xy.substr(0, stop), x) ||
            !ParseInt(xy.substr(stop + 1), y)) {
            problems_.push_back(where + ": expected \"name x.y\": " + std::string(line));
            continue;
        }
        CastleBase placed;
        placed.name = std::string(name);
        placed.x = static_cast<float>(x);
        // With y = 300 the image lands at 753.
        placed.y = kFlipY - static_cast<float>(y);
        // Uses the line index, so skipped lines leave a gap in depth but do not change the order
        // of the rest.
        placed.z = -0.01f * static_cast<float>(i);
        placed.line = static_cast<int>(i);

        if (!isPartImage(name)) {
            CastleMask mask;
            // Copies just the shared base fields: name, position and line.
            static_cast<CastleBase&>(mask) = placed;
            if (const CastleSpriteSource* sp = FindSprite(name)) {
                mask.width = sp->width;
                mask.height = sp->height;
                mask.svg = sp->svg;
            } else {
                Log("No NAME: " + std::string(name));
                problems_.push_back(where + ": no image named " + std::string(name));
                continue;
            }
            if (name.substr(0, 5) == "cloud") mask.anim = "drift";
            castle.masks.push_back(std::move(mask));
            continue;
        }

        const std::string partName = PartName(name);
        CastleObject* part = castle.FindObject(partName);
        if (!part) {
            CastleObject made;
            made.name = partName;
            // Numbering starts at 1, which leaves 0 free to mean scenery.
            made.objectId = static_cast<int>(castle.objects.size()) + 1;
            made.phase = PhaseOf(partName);
            // Taken before the push, so k is objectId - 1 and part 1 gets the first price.
            const size_t k = castle.objects.size();
            if (k < prices.size()) {
                made.price = prices[k];
            } else {
                problems_.push_back(where + ": part " + partName + " has no price (part " +
                                    std::to_string(k + 1) + ")");
            }
            if (const auto icon = icons.find(partName); icon != icons.end())
                made.icon = icon->second;
            Log("Crateing Castle Object: " + partName);
            castle.objects.push_back(std::move(made));
            // Taken after push_back, since adding an object may move the others in memory. The
            // pointer is not kept beyond this coordinate line for the same reason.
            part = &castle.objects.back();
        }
        CastleImage image;
        static_cast<CastleBase&>(image) = placed;
        image.objectId = part->objectId;
        // The part already exists at this point, so a missing image still leaves it with its
        // number and price, and later parts keep theirs.
        if (const CastleSpriteSource* sp = FindSprite(name)) {
            image.width = sp->width;
            image.height = sp->height;
            image.svg = sp->svg;
            part->images.push_back(std::move(image));
        } else {
            Log("No NAME: " + std::string(name));
            problems_.push_back(where + ": no image named " + std::string(name));
        }
    }
    // Only surplus prices are reported here; a shortage was noted above for each part concerned.
    if (prices.size() > castle.objects.size())
        problems_.push_back("prices file has " + std::to_string(prices.size()) + " lines for " +
                            std::to_string(castle.objects.size()) + " parts");
    // Runs last, once all parts, images and scenery have been added.
    castle.Init();
}

}  // namespace ks
