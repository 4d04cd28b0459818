// The fifty packaged layouts: each is what its source says, can be built tile by tile, fits
// the screen, and deals that can be cleared come up often enough.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/random.h"
#include "layout_designer.h"
#include "mahjong/mahjong_layout.h"
#include "mahjong/mahjong_solver.h"
#include "mahjong_levels_converter.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

constexpr int kLayouts = 50;
// baseX and baseY give the middle of a face, so a tile reaches half of kW and kH to each side of
// them.
constexpr int kW = MahjongLayout::kTileWidth, kH = MahjongLayout::kTileHeight;

// Binary mode keeps line ends as they are, which the comparisons of whole texts rely on. A file
// that cannot be opened gives an empty string rather than an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path SourceFolder() {
    return fs::path(KS_SOURCE_DIR) / "content" / "mahjong";
}

// Reports a failed parse but still returns whatever was read, so a test that indexes the tiles
// checks their number first.
std::vector<MahjongLayoutTile> Source(int n) {
    std::vector<MahjongLayoutTile> tiles;
    std::string error;
    EXPECT_TRUE(MahjongLevelsConverter::ParseSource(
        ReadFile(SourceFolder() / MahjongLevelsConverter::SourceName(n)), tiles, &error))
        << "layout " << n << ": " << error;
    return tiles;
}

// Faces overlap when they share some area, not just an edge.
bool FacesOverlap(const MahjongLayoutTile& a, const MahjongLayoutTile& b) {
    // Strictly less: two tiles exactly kW apart share only an edge and do not overlap.
    return std::abs(a.baseX - b.baseX) < kW && std::abs(a.baseY - b.baseY) < kH;
}

// Whether a point of the face of `t` sits on some tile of the layer below.
bool isHeldAt(const std::vector<MahjongLayoutTile>& tiles, const MahjongLayoutTile& t, double x,
              double y) {
    // Only the layer directly below can hold a point; a tile two layers down does not count.
    for (const auto& u : tiles)
        if (u.layer == t.layer - 1 && std::abs(u.baseX - x) < kW / 2.0 &&
            std::abs(u.baseY - y) < kH / 2.0)
            return true;
    return false;
}

TEST(MahjongContent, PackagedLayoutsAreTheirSources) {
    for (int n = 1; n <= kLayouts; ++n) {
        SCOPED_TRACE("layout " + std::to_string(n));
        const auto source = Source(n);
        const std::string bytes = ReadFile(fs::path(KS_BUILD_DATA_DIR) / "MahjongLevels" /
                                           MahjongLevelsConverter::OutputName(n));
        MahjongLevel level;
        std::string error;
        // The span only looks into `bytes`, so that string has to live until decoding is done.
        ASSERT_TRUE(serial::Decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), level, &error))
            << error;
        // The loop uses one index for both lists, so their sizes must agree first.
        ASSERT_EQ(level.tokens.size(), source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            const auto& token = *level.tokens[i];
            // The table position is worked out afresh from the source, so packaged files built
            // with other tile measures or another default size are noticed.
            const auto p = MahjongLayout::TablePosition(
                source[i].layer, source[i].baseX, source[i].baseY, MahjongLayout::kDefaultSizeX);
            EXPECT_EQ(token.layer, source[i].layer);
            EXPECT_EQ(token.baseX, source[i].baseX);
            EXPECT_EQ(token.baseY, source[i].baseY);
            EXPECT_FLOAT_EQ(token.x, p.x);
            EXPECT_FLOAT_EQ(token.y, p.y);
            EXPECT_FLOAT_EQ(token.z, p.z);
        }
    }
    // No file may follow the last layout. Adding one means raising kLayouts too.
    EXPECT_FALSE(fs::exists(fs::path(KS_BUILD_DATA_DIR) / "MahjongLevels" /
                            MahjongLevelsConverter::OutputName(kLayouts + 1)));
}

TEST(MahjongContent, SourcesAreWhatTheDesignerMakes) {
    // Hand edits would be lost the next time an author runs the designer.
    std::vector<DesignedLayout> designed;
    std::ostringstream report;
    ASSERT_TRUE(DesignLayouts(designed, report, false)) << report.str();
    // Guards the index n - 1 below.
    ASSERT_EQ(designed.size(), static_cast<size_t>(kLayouts));
    // A set drops repeats, so two layouts sharing a name leave it smaller than kLayouts.
    std::set<std::string> names;
    std::string listed;
    for (int n = 1; n <= kLayouts; ++n) {
        const auto& layout = designed[static_cast<size_t>(n - 1)];
        EXPECT_EQ(LayoutSourceText(layout.tiles),
                  ReadFile(SourceFolder() / MahjongLevelsConverter::SourceName(n)))
            << "layout " << n << " " << layout.name;
        names.insert(layout.name);
        // names.txt holds one line per layout, number and name with a bar between, in the order of
        // the numbers.
        listed += std::to_string(n) + "|" + layout.name + "\n";
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kLayouts)) << "names must differ";
    EXPECT_EQ(ReadFile(SourceFolder() / "names.txt"), listed);
}

TEST(MahjongContent, EveryLayoutCanBeBuiltTileByTile) {
    std::set<int> layerCounts;
    for (int n = 1; n <= kLayouts; ++n) {
        SCOPED_TRACE("layout " + std::to_string(n));
        const auto tiles = Source(n);
        ASSERT_EQ(tiles.size(), static_cast<size_t>(MahjongLayout::kTileCount));
        int layers = 0;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const auto& t = tiles[i];
            // Layers count from 0, so a top layer of 2 makes three layers.
            layers = std::max(layers, t.layer + 1);
            // Starting after i compares each pair of tiles once and no tile with itself.
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                if (tiles[j].layer == t.layer) {
                    EXPECT_FALSE(FacesOverlap(t, tiles[j])) << "tiles " << i << " and " << j;
                }
            }
            // An upper tile rests fully on the layer below: every part of its face is held.
            if (t.layer > 0) {
                // Sixteen points at the middles of a 4 by 4 grid over the face. Each may be held
                // by a different tile, so one resting across two or four tiles passes. Edges of
                // tiles shifted by a half or a quarter of a face fall between the points, not on
                // them.
                for (const double fx : {-0.375, -0.125, 0.125, 0.375}) {
                    for (const double fy : {-0.375, -0.125, 0.125, 0.375}) {
                        EXPECT_TRUE(isHeldAt(tiles, t, t.baseX + fx * kW, t.baseY + fy * kH))
                            << "tile " << i << " overhangs at " << fx << ", " << fy;
                    }
                }
            }
            // Drawn with its layer's shift, the tile stays inside the design.
            const int left = t.baseX - kW / 2 + MahjongLayout::kLayerShiftX * t.layer;
            // Higher layers are drawn further right and further up; y grows downwards, hence the
            // minus here.
            const int top = t.baseY - kH / 2 - MahjongLayout::kLayerShiftY * t.layer;
            EXPECT_TRUE(left >= 0 && top >= 0 && left + kW <= MahjongLayout::kDesignWidth &&
                        top + kH <= MahjongLayout::kDesignHeight)
                << "tile " << i << " leaves the screen";
        }
        EXPECT_GE(layers, 1);
        EXPECT_LE(layers, 5);
        layerCounts.insert(layers);
    }
    // The range check above would also pass if all the layouts were flat; this asks for each
    // height at least once.
    EXPECT_EQ(layerCounts, (std::set<int>{1, 2, 3, 4, 5})) << "from flat to five high";
}

TEST(MahjongContent, FreedomAgreesWithWhatThePlayerSees) {
    // Faces that touch side by side block each other; a face that covers part of a face on
    // the layer below lies on it. Nothing else counts.
    for (int n = 1; n <= kLayouts; ++n) {
        // Both loops run over all tiles, so each pair is seen in both orders. A pair with b on the
        // lower layer is not checked in that order, but when the two change places.
        SCOPED_TRACE("layout " + std::to_string(n));
        const auto tiles = Source(n);
        for (const auto& a : tiles)
            for (const auto& b : tiles) {
                // Compares addresses, so that two tiles with equal values would still be checked
                // against each other.
                if (&a == &b) continue;
                const int dx = std::abs(a.baseX - b.baseX), dy = std::abs(a.baseY - b.baseY);
                const auto rel = MahjongLayout::Relate(a, b);
                if (b.layer == a.layer) {
                    // Exactly one width apart with some height in common. If Relate still counts
                    // tiles with a small gap between them as neighbours, the layout fails here,
                    // because the player would see them apart.
                    const bool touching = dx == kW && dy < kH;
                    EXPECT_EQ(rel != MahjongRelation::NONE, touching)
                        << a.baseX << "," << a.baseY << " and " << b.baseX << "," << b.baseY;
                } else if (b.layer > a.layer) {
                    // Holds for any higher layer, not just the next one up.
                    EXPECT_EQ(rel == MahjongRelation::ABOVE, FacesOverlap(a, b))
                        << a.baseX << "," << a.baseY << " under " << b.baseX << "," << b.baseY;
                }
            }
    }
}

TEST(MahjongContent, RandomDealsCanUsuallyBeCleared) {
    // A handful of deals per layout, most of them cleared: enough to catch a
    // layout that traps many deals. The full rates come from mahjong-solve-rates.
    constexpr int kDeals = 8, kNeeded = 5;
    for (int n = 1; n <= kLayouts; ++n) {
        const MahjongLayout layout(Source(n));
        MahjongSolver solver(layout);
        // Bounds the search for a deal. Whatever does not end as SOLVED, for whichever reason,
        // counts as not cleared.
        solver.nodeLimit = 5000;
        int solved = 0;
        for (int d = 0; d < kDeals; ++d) {
            // Fixed seeds make each run judge the same deals: layout 3, deal 2 uses 3002. With
            // fewer than 1000 deals per layout no two share a seed.
            Random random(static_cast<uint64_t>(1000 * n + d));
            const auto kinds = MahjongLayout::DealKinds(random);
            const auto result = solver.Solve(kinds);
            if (result.outcome != MahjongSolveOutcome::SOLVED) continue;
            ++solved;
            // The solver's moves are replayed on a record kept here, so a wrong solution fails the
            // test instead of adding to the count.
            std::vector<bool> present(kinds.size(), true);
            for (const auto& [a, b] : result.moves) {
                ASSERT_TRUE(present[static_cast<size_t>(a)] && present[static_cast<size_t>(b)]);
                // Both tiles are judged while both still lie on the table. Taking one away first
                // could free the other and let a forbidden move pass.
                ASSERT_FALSE(layout.isBlocked(a, present) || layout.isBlocked(b, present));
                ASSERT_TRUE(MahjongLayout::AreKindsMatch(kinds[static_cast<size_t>(a)],
                                                         kinds[static_cast<size_t>(b)]));
                present[static_cast<size_t>(a)] = present[static_cast<size_t>(b)] = false;
            }
            // Each replayed move took two tiles that were still present, so half as many moves as
            // tiles means that the table is empty.
            ASSERT_EQ(result.moves.size(), kinds.size() / 2);
        }
        EXPECT_GE(solved, kNeeded)
            << "layout " << n << ": " << solved << " of " << kDeals << " deals cleared";
    }
}

}  // namespace
}  // namespace ks
