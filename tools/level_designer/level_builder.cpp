/*
 * Turns one plan row into a finished board by random trial. BuildLevelBoard lays out the row's
 * shape, then in each attempt copies it into a Placer, whose Run assigns locks, keys, tools and
 * covers, and has PlacePiece tuck emeralds and coins under the cards. A board is accepted once the
 * geometry, the piece rules, a simulated clearing and CompareCounts find nothing wrong. One random
 * stream runs through all attempts, so adding, removing or reordering a draw can change the boards
 * of existing rows.
 */
#include "level_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "board_analysis.h"
#include "engine/random.h"
#include "shape_catalogue.h"

namespace ks::design {

namespace {

constexpr int kAttempts = 80;
constexpr int kMinBareCards = 4;  // room for the wild-card and butterfly chances

// One attempt at dressing the shape, on its own copy of the layout. The row and the random source
// are references and must outlive it. Run changes kinds and covers but moves nothing, so the
// graph, depths and counts made in the constructor hold throughout.
struct Placer {
    const PlanRow& row;
    Random& rng;
    BoardLayout layout;
    CoverGraph graph;
    std::vector<int> depth;
    std::vector<int> below;  // how many objects lie (transitively) under each
    double hardness;         // 0 gentle .. 1 hard

    Placer(const PlanRow& r, Random& g, const BoardLayout& shape) : row(r), rng(g), layout(shape) {
        graph = BuildCoverGraph(layout);
        depth = graph.Depths();
        for (size_t i = 0; i < layout.size(); ++i) {
            const auto d = graph.Descendants(static_cast<int>(i));
            below.push_back(static_cast<int>(std::count(d.begin(), d.end(), true)));
        }
        hardness = std::clamp(row.difficulty / 100.0, 0.0, 1.0);
    }

    int Deepest() const {
        return depth.empty() ? 0 : *std::max_element(depth.begin(), depth.end());
    }

    // The index among `candidates` with the lowest score, random among near ties.
    int Pick(const std::vector<int>& candidates, const std::function<double(int)>& score) {
        if (candidates.empty()) return -1;
        int best = -1;
        double bestScore = 1e18;
        for (int c : candidates) {
            // A random share is added to each candidate's score, so close scores can swap places.
            // This draws once per candidate, so a changed filter also shifts the later draws of
            // the same seed.
            const double s = score(c) + rng.Value() * 1.5;
            if (s < bestScore) bestScore = s, best = c;
        }
        return best;
    }

    // Run writes a chosen kind into the layout at once, so a card turned into a lock or tool is
    // not offered again by the next call.
    std::vector<int> Free(const std::function<bool(int)>& ok) const {
        std::vector<int> v;
        for (size_t i = 0; i < layout.size(); ++i) {
            const BoardObject& o = layout[i];
            if (o.isPlainCard() && ok(static_cast<int>(i))) v.push_back(static_cast<int>(i));
        }
        return v;
    }

    // How deep a tool should lie: near the top on a gentle level, further down on a hard one.
    double ToolDepth() const { return std::round(hardness * std::min(3, Deepest())); }

    bool IsBare(int i) const { return layout[static_cast<size_t>(i)].isBare(); }

    // Special cards come first because the covers must know where the tools lie. On failure it
    // sets why and returns false with the layout half filled, so the Placer must then be thrown
    // away.
    bool Run(std::string& why) {
        // Locks guard a group of cards; their keys lie elsewhere, neither over nor under them.
        std::vector<int> locks, keys, hammers;
        int sickle = -1;
        for (int k = 0; k < row.locks; ++k) {
            const int lock =
                Pick(Free([&](int i) { return below[static_cast<size_t>(i)] >= 2; }), [&](int i) {
                    // Best is a card near the top with about four objects beneath. Four beneath at
                    // depth 0 scores 0; six beneath at depth 1 scores 2 + 2 = 4.
                    return std::abs(below[static_cast<size_t>(i)] - 4) +
                           2.0 * depth[static_cast<size_t>(i)];
                });
            if (lock < 0) return why = "no card to lock", false;
            layout[static_cast<size_t>(lock)].kind = ObjectKind::LOCK;
            locks.push_back(lock);
        }
        // One key per lock, placed after all locks so that no key takes a card a later lock could
        // use. A key beneath its own lock could not be reached before the lock is opened.
        for (int lock : locks) {
            const auto over = graph.Ancestors(lock), under = graph.Descendants(lock);
            const int key = Pick(
                Free([&](int i) {
                    return !over[static_cast<size_t>(i)] && !under[static_cast<size_t>(i)];
                }),
                [&](int i) { return std::abs(depth[static_cast<size_t>(i)] - ToolDepth()) * 2.0; });
            if (key < 0) return why = "no place for a key", false;
            layout[static_cast<size_t>(key)].kind = ObjectKind::KEY;
            keys.push_back(key);
        }
        // Depth weighs most; the count beneath only settles near ties. With difficulty 50 and a
        // deepest card at 4, ToolDepth is round(0.5 * 3) = 2, so with six beneath a card at depth
        // 2 scores 0.3 and one at depth 3 scores 2.3.
        const auto toolScore = [&](int i) {
            return std::abs(depth[static_cast<size_t>(i)] - ToolDepth()) * 2.0 +
                   below[static_cast<size_t>(i)] * 0.05;
        };
        if (row.sickles) {
            sickle = Pick(Free([](int) { return true; }), toolScore);
            if (sickle < 0) return why = "no place for the sickle", false;
            layout[static_cast<size_t>(sickle)].kind = ObjectKind::SICKLE;
        }
        for (int k = 0; k < row.hammers; ++k) {
            const int h = Pick(Free([](int) { return true; }), toolScore);
            if (h < 0) return why = "no place for a hammer", false;
            layout[static_cast<size_t>(h)].kind = ObjectKind::HAMMER;
            hammers.push_back(h);
        }
        // Covers that need a tool never lie over that tool.
        const auto overAny = [&](const std::vector<int>& tools) {
            // Joins the ancestors of all the given tools. A bush over the only sickle would have
            // to be cleared before the tool that clears it.
            std::vector<bool> over(layout.size(), false);
            for (int t : tools) {
                const auto a = graph.Ancestors(t);
                for (size_t i = 0; i < a.size(); ++i) over[i] = over[i] || a[i];
            }
            return over;
        };
        // Gentle levels keep one cover per card; hard ones may stack them.
        const bool stackCovers = row.difficulty >= 70;
        // Lower is better. At difficulty 50 the favoured depth is 1, so a bare card there with
        // four beneath scores -2, and the same card with a cover already on it scores 4.
        const auto coverScore = [&](int i) {
            // Covers on cards that hold others back matter; on the topmost they are seen first.
            return (IsBare(i) ? 0.0 : 6.0) - std::min(below[static_cast<size_t>(i)], 4) * 0.5 +
                   std::abs(depth[static_cast<size_t>(i)] - hardness * 2) * 0.7;
        };
        // Below difficulty 70 a card that already has a cover is refused outright; from 70 on it
        // is only made unattractive by the 6 in coverScore.
        const auto canTake = [&](int i) { return IsBare(i) || stackCovers; };

        std::vector<bool> overSickle =
            sickle >= 0 ? overAny({sickle}) : std::vector<bool>(layout.size(), false);
        // Bush, scissors and ice share the one cover field, so even where stacking is allowed the
        // field must be NONE first. Chains, ribbons and seals have counters of their own.
        for (int k = 0; k < row.bushes; ++k) {
            const int c = Pick(Free([&](int i) {
                                   const auto& o = layout[static_cast<size_t>(i)];
                                   return !overSickle[static_cast<size_t>(i)] &&
                                          o.cover == Cover::NONE && canTake(i);
                               }),
                               coverScore);
            if (c < 0) return why = "no card for a bush", false;
            layout[static_cast<size_t>(c)].cover = Cover::BUSH;
        }
        const auto overHammers = overAny(hammers);
        for (int k = 0; k < row.chainCards; ++k) {
            const int c = Pick(Free([&](int i) {
                                   const auto& o = layout[static_cast<size_t>(i)];
                                   return !overHammers[static_cast<size_t>(i)] &&
                                          o.maxChains == 0 && canTake(i);
                               }),
                               coverScore);
            if (c < 0) return why = "no card for chains", false;
            // The first card takes the planned maximum so that the board reaches it; the rest get
            // 1 up to that maximum, as Range leaves out its upper end. With mostChains 3, the
            // first gets 3 and the others 1, 2 or 3.
            const int n = k == 0 ? row.mostChains : rng.Range(1, row.mostChains + 1);
            layout[static_cast<size_t>(c)].chains = layout[static_cast<size_t>(c)].maxChains = n;
        }
        // Scissors are both a cover and a tool: they take only a bare card, are scored by
        // ToolDepth, and must be in place before the ribbons, which keep off the cards over them.
        std::vector<int> scissors;
        for (int k = 0; k < row.scissors; ++k) {
            const int c = Pick(Free([&](int i) { return IsBare(i); }), [&](int i) {
                return std::abs(depth[static_cast<size_t>(i)] - ToolDepth()) * 2.0;
            });
            if (c < 0) return why = "no card for scissors", false;
            layout[static_cast<size_t>(c)].cover = Cover::SCISSORS;
            scissors.push_back(c);
        }
        const auto overScissors = overAny(scissors);
        for (int k = 0; k < row.ribbonCards; ++k) {
            const int c = Pick(Free([&](int i) {
                                   const auto& o = layout[static_cast<size_t>(i)];
                                   return !overScissors[static_cast<size_t>(i)] &&
                                          o.maxRibbons == 0 && o.cover != Cover::SCISSORS &&
                                          canTake(i);
                               }),
                               coverScore);
            if (c < 0) return why = "no card for ribbons", false;
            const int n = k == 0 ? row.mostRibbons : rng.Range(1, row.mostRibbons + 1);
            layout[static_cast<size_t>(c)].ribbons = layout[static_cast<size_t>(c)].maxRibbons = n;
        }
        // Seals: every sealed card gets one, the rest of the row's seals go to random ones.
        std::vector<int> sealed;
        // Gives a card without seals its first one. The added 0.4 per object beneath works against
        // coverScore's reward: four beneath give -2 + 1.6, ten give -2 + 4, so cards holding many
        // others are avoided.
        const auto sealCard = [&](bool group) {
            const int c =
                Pick(Free([&](int i) {
                         const auto& o = layout[static_cast<size_t>(i)];
                         return o.maxSeals == 0 && o.cover != Cover::BUSH && canTake(i);
                     }),
                     [&](int i) { return coverScore(i) + below[static_cast<size_t>(i)] * 0.4; });
            if (c < 0) return false;
            auto& o = layout[static_cast<size_t>(c)];
            o.seals[0] = group
                             ? (rng.Range(0, 2) ? 1 : 5)
                             : std::array<int, 4>{2, 3, 4, 6}[static_cast<size_t>(rng.Range(0, 4))];
            o.maxSeals = 1;
            sealed.push_back(c);
            return true;
        };
        // sealCard skips cards that have a seal, so no card ends up in both the colour and the
        // group count.
        for (int k = 0; k < row.colourSealCards; ++k)
            if (!sealCard(false)) return why = "no card for a colour seal", false;
        for (int k = 0; k < row.groupSealCards; ++k)
            if (!sealCard(true)) return why = "no card for a group seal", false;
        int extra = row.seals - static_cast<int>(sealed.size());
        // The guard ends the loop when every sealed card is full. One card with 6 seals planned
        // leaves 5 extra, of which 3 fit; the other draws do nothing and the attempt fails below.
        for (int guard = 0; extra > 0 && guard < 200; ++guard) {
            auto& o = layout[static_cast<size_t>(
                sealed[static_cast<size_t>(rng.Range(0, static_cast<int>(sealed.size())))])];
            if (o.maxSeals >= 4) continue;
            // A second seal of the card's own kind, so a card stays a colour or a group card.
            const bool group = o.seals[0] == 1 || o.seals[0] == 5;
            o.seals[static_cast<size_t>(o.maxSeals)] =
                group ? (rng.Range(0, 2) ? 1 : 5)
                      : std::array<int, 4>{2, 3, 4, 6}[static_cast<size_t>(rng.Range(0, 4))];
            ++o.maxSeals;
            --extra;
        }
        if (extra > 0) return why = "too many seals for the sealed cards", false;
        // Ice comes last and takes what bushes and scissors left over. The extra 0.5 per step of
        // depth draws it towards the top.
        for (int k = 0; k < row.ice; ++k) {
            const int c =
                Pick(Free([&](int i) {
                         return layout[static_cast<size_t>(i)].cover == Cover::NONE && canTake(i);
                     }),
                     [&](int i) { return coverScore(i) + depth[static_cast<size_t>(i)] * 0.5; });
            if (c < 0) return why = "no card for ice", false;
            layout[static_cast<size_t>(c)].cover = Cover::ICE;
        }
        return true;
    }
};

// A coin or emerald peeking out from under the cards, as deep as wanted.
bool PlacePiece(BoardLayout& pieces, const BoardLayout& cards, const CoverGraph& graph,
                const std::vector<int>& depth, ObjectKind kind, double wantDepth, Random& rng) {
    // All 500 tries are used and the best spot kept; pieces changes only when one was found.
    double bestScore = 1e18;
    BoardObject best;
    bool found = false;
    for (int attempt = 0; attempt < 500; ++attempt) {
        const size_t c = static_cast<size_t>(rng.Range(0, static_cast<int>(cards.size())));
        const Outline o = cards[c].outline();
        // A spot near the card's edge, inside or just outside it.
        const double lx = rng.Range(-1.0f, 1.0f) * (kCardWidth / 2 + 24);
        const double ly = rng.Range(-1.0f, 1.0f) * (kCardHeight / 2 + 24);
        const Point p = o.ToLayout(lx, ly);
        BoardObject piece;
        piece.kind = kind;
        piece.x = std::round(p.x);
        piece.y = std::round(p.y);
        BoardLayout trial;
        trial.push_back(piece);
        trial.insert(trial.end(), pieces.begin(), pieces.end());
        trial.insert(trial.end(), cards.begin(), cards.end());
        // Only this piece's own rules matter here; the cards were checked already.
        const Outline po = piece.outline();
        if (!InsideBoard(po)) continue;
        bool ok = true, covered = false;
        int pieceDepth = 0;
        // Depth is negative for a gap, so this keeps pieces at least 14 apart.
        for (const auto& other : pieces)
            if (OverlapDepth(po, other.outline()) > -14) ok = false;
        std::vector<Outline> above;
        for (size_t j = 0; ok && j < cards.size(); ++j) {
            const Outline co = cards[j].outline();
            const double d = OverlapDepth(po, co);
            // A card at least kMinGap away is ignored. Between that and an overlap of 14 the spot
            // is refused, as the card would neither clearly cover the piece nor clearly miss it: 5
            // is refused, 20 counts if Collide agrees.
            if (d <= -kMinGap) continue;
            if (d < 14 || !Collide(po, co)) {
                ok = false;
                break;
            }
            covered = true;
            above.push_back(co);
            // One below the deepest card over it: cards at depths 0 and 2 put the piece at 3.
            pieceDepth = std::max(pieceDepth, depth[j] + 1);
        }
        if (!ok || !covered) continue;
        const double visible = VisibleFraction(po, above.begin(), above.end());
        if (visible < 0.3 || visible > 0.8) continue;
        (void)graph;
        // A whole step of depth costs 1, while visibility can cost at most 0.35 (0.8 against
        // 0.45), so the wanted depth comes first.
        const double score =
            std::abs(pieceDepth - wantDepth) + std::abs(visible - 0.45) + rng.Value() * 0.3;
        if (score < bestScore) bestScore = score, best = piece, found = true;
    }
    if (found) pieces.push_back(best);
    return found;
}

}  // namespace

std::string LevelSourceHeader(const PlanRow& row) {
    return "Keepstone level " + std::to_string(row.level) + " (" + CampaignName(row.campaign) +
           " " + std::to_string(row.source) + "): " + row.family + " " + row.variant + ", seed " +
           std::to_string(row.seed);
}

// Gives the first difference in table order. A count added to PlanRow goes unchecked until it is
// in this table and in CountBoard.
std::string CompareCounts(const PlanRow& plan, const PlanRow& board) {
    const struct {
        const char* name;
        int PlanRow::*field;
    } fields[] = {{"cards", &PlanRow::cards},
                  {"stock", &PlanRow::stock},
                  {"ice", &PlanRow::ice},
                  {"bushes", &PlanRow::bushes},
                  {"sickles", &PlanRow::sickles},
                  {"scissors", &PlanRow::scissors},
                  {"ribbon cards", &PlanRow::ribbonCards},
                  {"most ribbons", &PlanRow::mostRibbons},
                  {"chain cards", &PlanRow::chainCards},
                  {"most chains", &PlanRow::mostChains},
                  {"hammers", &PlanRow::hammers},
                  {"keys", &PlanRow::keys},
                  {"locks", &PlanRow::locks},
                  {"colour seal cards", &PlanRow::colourSealCards},
                  {"group seal cards", &PlanRow::groupSealCards},
                  {"seals", &PlanRow::seals},
                  {"coins", &PlanRow::coins},
                  {"emeralds", &PlanRow::emeralds}};
    for (const auto& f : fields) {
        if (plan.*(f.field) != board.*(f.field))
            return std::string(f.name) + ": planned " + std::to_string(plan.*(f.field)) +
                   ", found " + std::to_string(board.*(f.field));
    }
    return {};
}

PlanRow CountBoard(const BoardLayout& layout) {
    PlanRow r;
    for (const BoardObject& o : layout) {
        switch (o.kind) {
            case ObjectKind::CARD:
                ++r.cards;
                break;
            case ObjectKind::SICKLE:
                ++r.sickles;
                break;
            case ObjectKind::KEY:
                ++r.keys;
                break;
            case ObjectKind::LOCK:
                ++r.locks;
                break;
            case ObjectKind::HAMMER:
                ++r.hammers;
                break;
            case ObjectKind::COIN:
                ++r.coins;
                break;
            case ObjectKind::EMERALD:
                ++r.emeralds;
                break;
        }
        if (!o.isPlainCard()) continue;
        r.ice += o.cover == Cover::ICE ? 1 : 0;
        r.bushes += o.cover == Cover::BUSH ? 1 : 0;
        r.scissors += o.cover == Cover::SCISSORS ? 1 : 0;
        if (o.ribbons > 0) ++r.ribbonCards, r.mostRibbons = std::max(r.mostRibbons, o.ribbons);
        if (o.chains > 0) ++r.chainCards, r.mostChains = std::max(r.mostChains, o.chains);
        r.colourSealCards += o.HasColourSeal() ? 1 : 0;
        r.groupSealCards += o.HasGroupSeal() ? 1 : 0;
        r.seals += o.SealCount();
    }
    // One deck of 52: 30 plain cards leave a stock of 22. Locks, tools, coins and emeralds take no
    // card from it.
    r.stock = 52 - r.cards;
    return r;
}

// Writes out only on success; error may be null.
bool BuildLevelBoard(const PlanRow& row, BoardLayout& out, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = "level " + std::to_string(row.level) + ": " + why;
        return false;
    };
    BoardLayout shape;
    std::string why;
    if (!BuildShape({row.family, row.variant}, shape, &why)) return fail(why);
    // The two opening cards of standard level 2 are not part of its shape, so with 30 cards and no
    // specials planned the shape must have 28 places.
    const bool openingEmerald = row.campaign == Campaign::STANDARD && row.level == 2;
    if (static_cast<int>(shape.size()) + (openingEmerald ? 2 : 0) != row.cards + row.Specials())
        return fail("the shape has " + std::to_string(shape.size()) + " places for " +
                    std::to_string(row.cards + row.Specials()) + " cards");
    if (openingEmerald) {
        // Make room at the top for the two opening cards and their emerald.
        double top = 1e9, bottom = -1e9;
        for (const auto& c : shape)
            for (const Point& q : c.outline().Corners())
                top = std::min(top, q.y), bottom = std::max(bottom, q.y);
        // Layout y grows downwards. A shape whose highest corner is 40 above the line moves down
        // by 40; one already below it stays.
        const double shift = std::max(0.0, kBoardTop + kCardHeight + 60 - top);
        if (bottom + shift > kBoardBottom)
            return fail("the shape leaves no room for the opening emerald");
        for (auto& c : shape) c.y += std::round(shift);
    }
    // The level sits in the low 16 bits and the row's seed above it, so equal seeds on two levels
    // still give different streams.
    Random rng(0x4b53000000000000ull ^ (static_cast<uint64_t>(row.seed) << 16) ^
               static_cast<uint64_t>(row.level));
    std::string lastWhy = "no attempt";
    // The stream is not restarted between attempts; otherwise each would fail in the same way.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Placer placer(row, rng, shape);
        if (!placer.Run(lastWhy)) continue;
        BoardLayout cards = placer.layout;
        BoardLayout pieces;
        if (openingEmerald) {
            // The fixed deal of this level gives its first two cards the two values the
            // emerald tip counts on, so those two cards, and only they, cover its emerald.
            {
                BoardObject emerald;
                emerald.kind = ObjectKind::EMERALD;
                BoardObject left, right;
                left.x = kSourceCentreX - 76, right.x = kSourceCentreX + 76;
                left.y = right.y = std::round(kBoardTop + kCardHeight / 2 + 12);
                left.angle = -4, right.angle = 4;
                // Between the two cards, peeking out below them.
                emerald.x = kSourceCentreX;
                emerald.y = left.y + kCardHeight / 2 - 10;
                pieces.push_back(emerald);
                // Added after Run, so these two stay without covers and the Placer's indexes still
                // match the shape.
                cards.insert(cards.begin(), {left, right});
            }
        }
        // Built anew, since the opening cards may have joined and PlacePiece looks depths up by
        // index in cards.
        const CoverGraph graph = BuildCoverGraph(cards);
        const auto depth = graph.Depths();
        const int deepest = depth.empty() ? 0 : *std::max_element(depth.begin(), depth.end());
        const double hard = std::clamp(row.difficulty / 100.0, 0.0, 1.0);
        bool placed = true;
        const int wantEmeralds = row.emeralds - static_cast<int>(pieces.size());
        // Later emeralds go deeper on hard levels. At difficulty 100 with a deepest card at 4 and
        // two emeralds, the first aims for 1 + round(4 * 0.5) = 3 and the second for 1 + round(4 *
        // 0.75) = 4.
        for (int k = 0; k < wantEmeralds && placed; ++k)
            placed = PlacePiece(
                pieces, cards, graph, depth, ObjectKind::EMERALD,
                1 + std::round(hard * deepest * (0.5 + 0.5 * k / std::max(1, wantEmeralds))), rng);
        // Coins aim for depth 1, right under a topmost card, at any difficulty.
        for (int k = 0; k < row.coins && placed; ++k)
            placed = PlacePiece(pieces, cards, graph, depth, ObjectKind::COIN, 1, rng);
        if (!placed) {
            lastWhy = "no room for the coins and emeralds";
            continue;
        }
        BoardLayout board = pieces;
        board.insert(board.end(), cards.begin(), cards.end());
        auto problems = CheckLayoutGeometry(board);
        const auto more = CheckPieces(board);
        problems.insert(problems.end(), more.begin(), more.end());
        const ClearResult cleared = SimulateClearing(board);
        problems.insert(problems.end(), cleared.problems.begin(), cleared.problems.end());
        int bare = 0;
        for (const auto& o : board) bare += o.isBare() ? 1 : 0;
        if (bare < kMinBareCards)
            problems.push_back("fewer than " + std::to_string(kMinBareCards) + " bare cards");
        // Catches a row the steps cannot meet, such as one with different numbers of keys and
        // locks, since Run makes one key per lock.
        const std::string mismatch = CompareCounts(row, CountBoard(board));
        if (!mismatch.empty()) problems.push_back(mismatch);
        if (!problems.empty()) {
            lastWhy = problems.front();
            continue;
        }
        out = std::move(board);
        return true;
    }
    return fail(lastWhy);
}

}  // namespace ks::design
