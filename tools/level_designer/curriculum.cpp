#include "curriculum.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board_analysis.h"
#include "engine/random.h"
#include "fixed_deals.h"
#include "level_builder.h"
#include "level_converter.h"
#include "playtest.h"
#include "shape_catalogue.h"

namespace ks::design {

namespace {

enum Feature { ICE, BUSH, RIBBON, CHAIN, LOCK, COLOUR, GROUP, FEATURES };

const char* kFeatureNames[FEATURES] = {"ice",           "bushes+sickle", "ribbons+scissors",
                                       "chains+hammer", "key+lock",      "colour seals",
                                       "group seals"};
// Each comes in alone on a gentle level, a few levels after the one before.
const int kIntroLevel[FEATURES] = {6, 11, 16, 22, 28, 35, 43};

// Within each run of ten levels: a breather first, a big level last.
const int kWave[10] = {-5, -1, 1, 3, -3, 2, 5, 0, 4, 8};

struct Want {
    int level = 0;
    bool ce = false;
    double hardness = 0;  // 0..1
    int difficulty = 0;
    int cards = 0;  // playing cards wanted on the board
    std::string introduces = "-";
};

// How many of each cover a level of this hardness gets.
void AddFeature(Feature f, bool intro, const Want& w, PlanRow& r, Random& rng) {
    const double h = w.hardness;
    const int ce = w.ce ? 1 : 0;
    const auto scale = [&](double span) { return static_cast<int>(std::lround(span * h)); };
    switch (f) {
        case ICE:
            r.ice = intro ? 3 : 2 + scale(3) + ce;
            break;
        case BUSH:
            r.bushes = intro ? 3 : 2 + scale(3) + ce;
            r.sickles = 1;
            break;
        case RIBBON:
            r.ribbonCards = intro ? 2 : 2 + scale(2) + ce;
            r.mostRibbons = intro ? 1 : std::min(w.ce ? 3 : 2, 1 + scale(w.ce ? 2.2 : 1.4));
            r.scissors = r.mostRibbons;
            break;
        case CHAIN:
            r.chainCards = intro ? 2 : 2 + scale(2) + ce;
            r.mostChains = intro ? 1 : std::min(w.ce ? 3 : 2, 1 + scale(w.ce ? 2.2 : 1.4));
            r.hammers = r.mostChains;
            break;
        case LOCK:
            r.keys = r.locks = (w.ce && h > 0.86 && rng.Range(0, 2)) ? 2 : 1;
            break;
        case COLOUR:
        case GROUP: {
            const int cards = intro ? 2 : 2 + scale(2) + ce;
            const int extra =
                intro ? 0 : static_cast<int>(std::lround(cards * h * (w.ce ? 0.6 : 0.4)));
            (f == COLOUR ? r.colourSealCards : r.groupSealCards) = cards;
            r.seals += cards + extra;
            break;
        }
        default:
            break;
    }
}

int Emeralds(const Want& w) {
    const int l = w.level;
    if (!w.ce) {
        if (l == 1) return 0;
        if (l <= 4) return 1;
        if (w.introduces != "-") return 1;
        if (l % 20 == 7) return 0;
        int e = 1 + (w.difficulty >= 30) + (w.difficulty >= 55);
        e += l % 10 == 0 ? 2 : (l % 5 == 0 ? 1 : 0);
        return std::min(5, e);
    }
    if (l % 10 == 0) return 5;
    if (l % 20 == 13) return 1;
    // Rewards grow along the campaign and with the wave of ten, apart from how hard the
    // board is (the castles' prices are set from these counts).
    const double worth = 68 + 32.0 * (l - 201) / 119 + kWave[(l - 201) % 10];
    int e = 2 + (std::lround(worth) >= 72);
    e += l % 5 == 0 ? 1 : 0;
    return std::min(5, e);
}

int Coins(const Want& w) {
    const int l = w.level;
    if (!w.ce) {
        if (l <= 2) return 0;
        if (l == 3) return 1;
        return 1 + (l % 3 == 0) + (w.difficulty >= 50 && l % 2 == 0);
    }
    return 1 + (l % 3 == 0) + (l % 4 == 0);
}

// Families open up as the campaign goes on, the classic ones first.
std::vector<std::string> FamiliesFor(int level) {
    std::vector<std::string> f = {"peaks", "pyramid", "rows", "stacks", "letters"};
    if (level >= 8) f.push_back("arches");
    if (level >= 12) f.push_back("rings");
    if (level >= 18) f.push_back("fans");
    if (level >= 25) f.push_back("spiral");
    return f;
}

struct Candidate {
    ShapeSpec spec;
    int cards;
    double score;
};

// A shape without its side ornaments, so the same shape is not used again soon with other
// ornaments.
std::string BaseVariant(const std::string& variant) {
    auto params = ParseVariant(variant);
    params.erase("side");
    params.erase("sidek");
    return FormatVariant(params);
}

// The record the converter makes of a board.
Level Convert(const BoardLayout& board, const PlanRow& row) {
    LevelSource source;
    for (const auto& o : board) source.lines.push_back(ToSourceLine(o));
    LevelConverter converter;
    converter.isCE = row.campaign == Campaign::COLLECTORS;
    converter.quiet = true;
    return converter.BuildLevel(source, row.source);
}

}  // namespace

const std::vector<Introduction>& Introductions() {
    static const std::vector<Introduction> list = [] {
        std::vector<Introduction> v;
        for (int f = 0; f < FEATURES; ++f) v.push_back({kFeatureNames[f], kIntroLevel[f]});
        return v;
    }();
    return list;
}

bool MakeCampaignPlan(std::uint64_t seed, CampaignPlan& plan, std::string* error,
                      const std::function<void(const PlanRow&)>& onRow) {
    Random rng(seed);
    plan.rows.clear();
    std::map<std::string, int> lastFamilyUse;
    std::map<std::string, int> lastUsedSpec;  // "family variant" -> level
    int lastUse[FEATURES] = {};

    for (int level = 1; level <= kStandardLevels + kCollectorsLevels; ++level) {
        Want w;
        w.level = level;
        w.ce = level > kStandardLevels;
        double d = 0;
        if (!w.ce)
            d = 8 + 62.0 * (level - 1) / (kStandardLevels - 1) + kWave[(level - 1) % 10];
        else
            // The collector's campaign climbs through the standard one's middle and late
            // hardness again, with more covers: its castles ask for most of its emeralds, so a
            // careful player must be able to free them.
            d = 22 + 32.0 * (level - 201) / (kCollectorsLevels - 1) + kWave[(level - 201) % 10];
        // The features of this level.
        std::vector<Feature> features;
        int intro = -1;
        for (int f = 0; f < FEATURES && !w.ce; ++f)
            if (kIntroLevel[f] == level) intro = f;
        if (intro >= 0) {
            features.push_back(static_cast<Feature>(intro));
            w.introduces = kFeatureNames[intro];
            d = std::max(5.0, d - 12);
        } else if (level > 2) {
            std::vector<Feature> open;
            for (int f = 0; f < FEATURES; ++f)
                if (w.ce || kIntroLevel[f] < level) open.push_back(static_cast<Feature>(f));
            int k = 0;
            if (!open.empty()) {
                if (w.ce)
                    k = level < 240 ? 2 + rng.Range(0, 2) : (level < 290 ? 3 : 3 + rng.Range(0, 2));
                else if (level < 30)
                    k = 1;
                else if (level < 60)
                    k = 1 + rng.Range(0, 2);
                else if (level < 110)
                    k = 2;
                else if (level < 160)
                    k = 2 + rng.Range(0, 2);
                else
                    k = 3;
                // A breather every ten levels keeps to one cover.
                if (!w.ce && (level - 1) % 10 == 0) k = std::min(k, 1);
            }
            k = std::min<int>(k, static_cast<int>(open.size()));
            // The newest feature comes back on the levels right after it came in.
            for (Feature f : open)
                if (!w.ce && level - kIntroLevel[f] <= 3 && static_cast<int>(features.size()) < k)
                    features.push_back(f);
            while (static_cast<int>(features.size()) < k) {
                // The feature unused for longest, with a little chance.
                Feature best = open.front();
                double bestScore = 1e9;
                for (Feature f : open) {
                    if (std::find(features.begin(), features.end(), f) != features.end()) continue;
                    const double s = lastUse[f] + rng.Value() * 4;
                    if (s < bestScore) bestScore = s, best = f;
                }
                features.push_back(best);
            }
        }
        if (level == 3) w.introduces = "coins";
        if (level == 2) w.introduces = "emeralds";
        if (level == 1) w.introduces = "board";
        d = std::clamp(d, 0.0, 100.0);
        w.hardness = d / 100;
        w.difficulty = static_cast<int>(std::lround(d));
        if (!w.ce)
            w.cards = static_cast<int>(std::lround(20 + 0.16 * d));
        else
            w.cards = std::min(40, static_cast<int>(std::lround(28 + 0.08 * d)));
        if (intro >= 0) w.cards = std::min(w.cards, 24);
        // Level 1 is small: its fixed deal has values for 43 board and stock cards, and the
        // more cards are dealt, the fewer Aces and 2s leave the stock to make room.
        if (level == 1) w.cards = 18;
        if (level == 2) w.cards = 26;

        PlanRow row;
        row.level = level;
        row.campaign = w.ce ? Campaign::COLLECTORS : Campaign::STANDARD;
        row.source = w.ce ? level - kStandardLevels : level;
        row.difficulty = w.difficulty;
        row.introduces = w.introduces;
        for (Feature f : features) {
            AddFeature(f, f == intro, w, row, rng);
            lastUse[f] = level;
        }
        row.emeralds = Emeralds(w);
        row.coins = Coins(w);

        // Shape: about the wanted cards, about as many layers as the level's hardness asks.
        const int specials = row.Specials();
        const int slots = w.cards + specials - (level == 2 ? 2 : 0);
        const double wantLayers = 2 + 4 * w.hardness;
        std::vector<std::string> families =
            level == 1   ? std::vector<std::string>{"peaks"}
            : level == 2 ? std::vector<std::string>{"peaks", "pyramid", "rows"}
                         : FamiliesFor(level);
        // Families take turns: the one laid out longest ago goes first. Plain rows and
        // stacks wait longer between turns, so the boards keep changing shape.
        std::vector<std::pair<double, std::string>> order;
        for (const auto& family : families) {
            const auto last = lastFamilyUse.find(family);
            double stale = last == lastFamilyUse.end() ? 1000 : level - last->second;
            if (family == "rows" || family == "stacks") stale -= 6;
            if (family == "rings") stale -= 3;
            order.push_back({-stale - rng.Value() * 2, family});
        }
        std::sort(order.begin(), order.end());
        // Among the boards that can be built, the one a greedy player clears about as well
        // as the level's hardness asks; the first close enough is taken.
        const double wantCleared = 1 - 0.65 * w.hardness * w.hardness;
        bool built = false;
        double bestMiss = 1e9;
        int builds = 0;
        std::string why = "no shape with about " + std::to_string(slots) + " places";
        for (size_t fi = 0; fi < order.size() && bestMiss > 0.12 && builds < 12; ++fi) {
            const std::string& family = order[fi].second;
            std::vector<Candidate> candidates;
            for (const auto& e : ShapeCatalogue(family)) {
                const int cards = e.cards - specials + (level == 2 ? 2 : 0);
                // A board of one layer is a row of open cards, not a board to read.
                if (std::abs(e.cards - slots) > 3 || cards > 42 || cards < 14 || e.layers < 2)
                    continue;
                const auto used = lastUsedSpec.find(family + " " + BaseVariant(e.spec.variant));
                double score = std::abs(e.cards - slots) + std::fabs(e.layers - wantLayers) +
                               rng.Value() * 2.5;
                // The first level is the classic three peaks.
                if (level == 1 && e.spec.variant != "foot=0;inv=0;p=3;r=3;shared=1") score += 100;
                if (used != lastUsedSpec.end() && level - used->second < 60) score += 8;
                candidates.push_back({e.spec, cards, score});
            }
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
            for (size_t c = 0; c < candidates.size() && c < 4 && bestMiss > 0.12; ++c) {
                for (int attempt = 0; attempt < 2 && bestMiss > 0.12; ++attempt) {
                    PlanRow trial = row;
                    trial.family = candidates[c].spec.family;
                    trial.variant = candidates[c].spec.variant;
                    trial.cards = candidates[c].cards;
                    trial.stock = 52 - trial.cards;
                    trial.seed = static_cast<unsigned>(rng.Range(1, 1 << 30));
                    BoardLayout board;
                    if (!BuildLevelBoard(trial, board, &why)) continue;
                    const Level record = Convert(board, trial);
                    if (level == 1 && LevelOneValuesNeeded(record) > kLevelOneValues) {
                        why = "level 1 needs more fixed values than its table holds";
                        break;
                    }
                    ++builds;
                    const double miss =
                        std::fabs(Playtest(record, 16, trial.seed).cleared - wantCleared);
                    if (miss < bestMiss) {
                        bestMiss = miss;
                        row = trial;
                        built = true;
                    }
                }
            }
        }
        if (!built) {
            if (error) *error = "level " + std::to_string(level) + ": " + why;
            return false;
        }
        lastFamilyUse[row.family] = level;
        lastUsedSpec[row.family + " " + BaseVariant(row.variant)] = level;
        plan.rows.push_back(row);
        if (onRow) onRow(row);
    }
    return true;
}

}  // namespace ks::design
