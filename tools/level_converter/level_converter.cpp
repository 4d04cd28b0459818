/*
 * Turns text level sources into encoded level records, one for each number from `startLevel` to
 * `endLevel`. Run parses and checks a source, has BuildLevel lay it out and stores the result; it
 * stops at the first failure, while records already written stay. BuildLevel shuffles a full deck
 * first and then follows the source lines in order, so the order of lines decides which card lands
 * where. The random numbers depend only on the seed and the stored level number, so a rerun deals
 * the same cards.
 */
#include "level_converter.h"

#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/storage.h"
#include "serial/record_codec.h"

namespace ks {

namespace {

std::shared_ptr<LevelCard> MakeRecord(int code) {
    switch (code) {
        case kSourceCodeSickle:
            return std::make_shared<LevelSickleCard>();
        case kSourceCodeKey:
            return std::make_shared<LevelKeyCard>();
        case kSourceCodeLock:
            return std::make_shared<LevelLockCard>();
        case kSourceCodeHammer:
            return std::make_shared<LevelHammerCard>();
        default:
            break;
    }
    // Codes from kSourceCodeResource upwards carry the resource type as their distance from it.
    // The special cards are matched first, so their codes are not taken for resources.
    if (code >= kSourceCodeResource) {
        auto res = std::make_shared<LevelRes>();
        res->type = code - kSourceCodeResource;
        return res;
    }
    return nullptr;  // a playing card
}

CardCoverType CoverFromSource(int cover) {
    switch (cover) {
        case kSourceCoverBush:
            return CardCoverType::BUSH;
        case kSourceCoverIce:
            return CardCoverType::ICE;
        case kSourceCoverScissors:
            return CardCoverType::SCISSORS;
        default:
            return CardCoverType::NONE;
    }
}

// The anchor of the k-th seal (in slot order) for a card made with `maxSeals` seals.
int SealAnchor(int maxSeals, int k) {
    // `k` counts the seals present, not the slots. A card made for two seals puts the first at
    // anchor 1 and the second at 3; any beyond that number fall back to anchor 0.
    static const int one[] = {0};
    static const int two[] = {1, 3};
    static const int three[] = {1, 0, 3};
    static const int four[] = {1, 2, 3, 4};
    switch (maxSeals) {
        case 1:
            return k < 1 ? one[k] : 0;
        case 2:
            return k < 2 ? two[k] : 0;
        case 3:
            return k < 3 ? three[k] : 0;
        case 4:
            return k < 4 ? four[k] : 0;
        default:
            return 0;
    }
}

// Multiplying by an odd 64-bit number never maps two levels to the same value, so under one seed
// each level gets its own, and neighbouring levels get seeds far apart.
std::uint64_t LevelSeed(std::uint64_t seed, int storedLevel) {
    return seed ^ (static_cast<std::uint64_t>(storedLevel) * 0x9e3779b97f4a7c15ull);
}

}  // namespace

std::filesystem::path LevelConverter::SourcePath(int sourceNumber) const {
    return inputFolder / ("Level-" + std::to_string(sourceNumber) + ".txt");
}

// Sources are named by source number and records by stored number, so the two file names of a
// level may differ.
std::filesystem::path LevelConverter::OutputPath(int sourceNumber) const {
    return outputFolder / ("Level-" + std::to_string(StoredLevelNumber(sourceNumber)) + ".bytes");
}

void LevelConverter::MakeShuffledDeck(Level& level, Random& rng) {
    level.deck.clear();
    for (int color = 0; color < 4; ++color) {
        for (int seq = 0; seq < 13; ++seq) {
            auto card = std::make_shared<LevelCard>();
            card->color = color;
            card->seq = seq;
            level.deck.push_back(card);
        }
    }
    // Take a uniformly chosen card out of the rest, one after another.
    std::vector<std::shared_ptr<LevelCard>> rest = std::move(level.deck.items());
    std::vector<std::shared_ptr<LevelCard>> shuffled;
    shuffled.reserve(rest.size());
    while (!rest.empty()) {
        // Relies on Range leaving out its upper bound, as an index equal to the size would lie
        // past the end. Changing the number or order of these draws changes the levels made from a
        // given seed.
        const int i = rng.Range(0, static_cast<int>(rest.size()));
        shuffled.push_back(rest[static_cast<size_t>(i)]);
        rest.erase(rest.begin() + i);
    }
    level.deck.items() = std::move(shuffled);
}

Level LevelConverter::BuildLevel(const LevelSource& source, int sourceNumber) const {
    Random rng(LevelSeed(seed, StoredLevelNumber(sourceNumber)));
    return BuildLevel(source, sourceNumber, rng);
}

Level LevelConverter::BuildLevel(const LevelSource& source, int sourceNumber, Random& rng) const {
    Level level;
    MakeShuffledDeck(level, rng);
    // Each level has a hundred ids: standard level 7 starts at 701, collector's level 7 at 20701.
    // Standard level 200 ends at 20100, right before collector's level 1 begins at 20101.
    int nextResId = isCE ? sourceNumber * 100 + 20001 : sourceNumber * 100 + 1;

    for (const LevelSourceLine& line : source.lines) {
        std::shared_ptr<LevelCard> card = MakeRecord(line.code);
        // Sickle, key, lock and hammer cards have no suit or rank, and -1 keeps them from passing
        // for color 0, seq 0.
        if (card && !dynamic_cast<LevelRes*>(card.get())) {
            card->color = -1;
            card->seq = -1;
        }
        // A code of 0 or less means a card dealt from the top of the shuffled deck; it is removed
        // so that no card is dealt twice.
        if (!card && line.code <= 0 && !level.deck.empty()) {
            card = level.deck.front();
            level.deck.erase(level.deck.begin());
        }
        // Any other positive code is a fixed Ace of clover off the deck. A dealt card once
        // the deck has run out becomes one as well (Run refuses such sources).
        if (!card) card = std::make_shared<LevelCard>();
        if (auto* res = dynamic_cast<LevelRes*>(card.get())) {
            res->resId = nextResId++;
            if (!quiet)
                Log("Adding Resource (" + std::to_string(res->type) +
                    ") = " + std::to_string(res->resId));
        }
        card->id = line.code;
        // Source positions are pixels on a 1920 x 1080 picture with y downwards; level positions
        // have their origin in the middle and y upwards. Pixel x 960 becomes 0, and pixel y 270
        // becomes 810 / 1080 * 10 - 5 = 2.5.
        card->x = sizeX * (static_cast<float>(line.x) / 1920.0f) - sizeX / 2.0f;
        card->y = static_cast<float>(1080 - line.y) / 1080.0f * 10.0f - 5.0f;
        // Turning the y axis over reverses the sense of rotation, so the angle changes its sign.
        card->rotation = -line.angle;
        card->currRibbons = line.ribbons;
        card->maxRibbons = line.maxRibbons;
        card->currChains = line.chains;
        card->maxChains = line.maxChains;
        card->maxSeals = line.maxSeals;
        card->seals = serial::Array<int>::Sized(4);
        card->sealsPoint = serial::Array<int>::Sized(4);
        int k = 0;
        for (size_t slot = 0; slot < 4; ++slot) {
            card->seals[slot] = line.seals[slot];
            // `k` moves on only at a filled slot: with seals in slots 0 and 2 of a two-seal card,
            // slot 0 gets anchor 1 and slot 2 gets anchor 3.
            if (line.seals[slot] > 0) card->sealsPoint[slot] = SealAnchor(line.maxSeals, k++);
        }
        card->coverType = CoverFromSource(line.cover);
        level.cards.push_back(card);
    }
    return level;
}

bool LevelConverter::Run(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(outputFolder, ec);
    Storage out(outputFolder);
    for (int i = startLevel; i <= endLevel; ++i) {
        const auto path = SourcePath(i);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (error) *error = path.string() + ": cannot read the level source";
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        LevelSource source;
        if (!ParseLevelSource(text.str(), path.string(), source, error)) return false;
        int dealt = 0;
        // Counts by the same test BuildLevel uses to draw from the deck, so a source that passes
        // cannot run it empty.
        for (const auto& line : source.lines) dealt += line.code <= 0 ? 1 : 0;
        if (dealt > 52) {
            if (error)
                *error = path.string() + ": " + std::to_string(dealt) +
                         " dealt cards, but a deck has 52";
            return false;
        }
        const Level level = BuildLevel(source, i);
        // Storage was already given the output folder, so only the file name is passed on.
        const std::string name = "/" + OutputPath(i).filename().string();
        if (!out.Write(name, serial::Encode(level))) {
            if (error) *error = OutputPath(i).string() + ": cannot write the level record";
            return false;
        }
    }
    Log("Levels saved");
    return true;
}

}  // namespace ks
