/*
 * Turns a packaged layout into a deal: the record is read by number and decoded, then each token
 * present gets a kind. The kinds come from a shuffled full set or from a search that takes free
 * pairs off the full table, with the shuffled set as its fallback. Kinds are matched to tokens by
 * position among the non-null ones, so Places and the filling loops must skip nulls alike.
 */
#include "mahjong/mahjong_deal.h"

#include <map>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "serial/record_codec.h"

namespace ks {

std::string MahjongDeal::ResourceName(int levelNumber) {
    return "MahjongLevels/Level-" + std::to_string(levelNumber);
}

std::optional<MahjongLevel> MahjongDeal::ReadLevel(const Resources& resources, int levelNumber) {
    const std::string name = ResourceName(levelNumber);
    const auto bytes = resources.ReadBytes(name);
    if (!bytes) {
        Log("mahjong: layout missing: " + name);
        return std::nullopt;
    }
    MahjongLevel level;
    std::string error;
    if (!serial::Decode(*bytes, level, &error)) {
        Log("mahjong: layout unreadable: " + name + ": " + error);
        return std::nullopt;
    }
    return level;
}

std::vector<MahjongLayoutTile> MahjongDeal::Places(const MahjongLevel& level) {
    std::vector<MahjongLayoutTile> out;
    for (const auto& t : level.tokens)
        if (t) out.push_back({t->layer, t->baseX, t->baseY});
    return out;
}

void MahjongDeal::Randomize(MahjongLevel& level, Random& random) {
    const std::vector<int> kinds = MahjongLayout::DealKinds(random);
    size_t k = 0;
    // Tokens beyond the end of the set get kind 0.
    for (auto& t : level.tokens)
        if (t) t->index = k < kinds.size() ? kinds[k++] : 0;
}

std::vector<int> MahjongDeal::SolvableKinds(const MahjongLayout& layout, Random& random,
                                            int attempts) {
    const int n = layout.size();
    // A full table gives as many tile pairs as the set has kind pairs, so kindPairs[p] below
    // exists for each entry of order.
    if (n != MahjongLayout::kTileCount) return {};
    // The matching pairs of a full set: within each group, its kinds in random order, two by two.
    std::map<int, std::vector<int>> groups;
    // Every group has an even count, 16 for kinds 30 to 33 and 4 for the others, so pairing two by
    // two leaves none over.
    for (const int k : MahjongLayout::SetKinds()) groups[MahjongLayout::MatchGroup(k)].push_back(k);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::vector<bool> present(static_cast<size_t>(n), true);
        std::vector<std::pair<int, int>> order;
        int left = n;
        while (left > 0) {
            std::vector<int> free = layout.FreeTiles(present);
            // Tiles can remain with fewer than two free, such as a last stack of two; left then
            // stays above zero and the next attempt starts from a full table.
            if (free.size() < 2) break;
            const int i = random.Range(0, static_cast<int>(free.size()));
            const int a = free[static_cast<size_t>(i)];
            // Taking a out of the list keeps b from being the same tile. Both were free on the
            // same table, so neither waits for the other.
            free.erase(free.begin() + i);
            const int b = free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
            present[static_cast<size_t>(a)] = present[static_cast<size_t>(b)] = false;
            order.emplace_back(a, b);
            left -= 2;
        }
        if (left > 0) continue;
        std::vector<std::pair<int, int>> kindPairs;
        for (auto& [group, kinds] : groups) {
            std::vector<int> mixed = kinds;
            random.Shuffle(mixed);
            for (size_t j = 0; j + 1 < mixed.size(); j += 2)
                kindPairs.emplace_back(mixed[j], mixed[j + 1]);
        }
        // Without this the pairs would stay in group order, and the tiles taken first would get
        // the lowest kinds.
        random.Shuffle(kindPairs);
        std::vector<int> out(static_cast<size_t>(n), 0);
        for (size_t p = 0; p < order.size(); ++p) {
            out[static_cast<size_t>(order[p].first)] = kindPairs[p].first;
            out[static_cast<size_t>(order[p].second)] = kindPairs[p].second;
        }
        return out;
    }
    return {};
}

// False means the record was still filled, but by the plain random deal, which may have no way to
// be cleared.
bool MahjongDeal::RandomizeSolvable(MahjongLevel& level, Random& random) {
    const MahjongLayout layout(Places(level));
    const std::vector<int> kinds = SolvableKinds(layout, random);
    if (kinds.empty()) {
        Randomize(level, random);
        return false;
    }
    size_t k = 0;
    for (auto& t : level.tokens)
        if (t) t->index = kinds[k++];
    return true;
}

// Even with `solvable` set, the result can be a plain random deal, through RandomizeSolvable's
// fallback.
std::optional<MahjongLevel> MahjongDeal::LoadLevel(const Resources& resources, int levelNumber,
                                                   Random& random, bool solvable) {
    auto level = ReadLevel(resources, levelNumber);
    if (!level) return std::nullopt;
    if (solvable)
        RandomizeSolvable(*level, random);
    else
        Randomize(*level, random);
    return level;
}

}  // namespace ks
