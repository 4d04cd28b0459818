/*
 * Turns the text of the bonus games into BoSolVariant records and hands them out by index. Parse
 * works line by line: a "game" line opens a record, and the "pile", "pyramid" and rule lines after
 * it change the record opened last, so the order of lines matters. Parser reads the words of one
 * line, ParsePileKey and ParseGameKey match a key to its field, and AddPiles turns one line into a
 * group of piles. Shared parses the packaged text and keeps the result, from which Get picks a
 * single game.
 */
#include "bonus/bo_sol_variants.h"

#include <array>
#include <sstream>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/word_lines.h"

namespace ks {

namespace {

// The position of the word in the table becomes the enum value, so the tables below must keep the
// order of their enums: "KING_TO_ACE" stands at 2 in kSeq and gives the value 2. An unknown word
// returns false and leaves `out` as it was.
template <class E, size_t N>
bool ParseEnum(const std::array<const char*, N>& names, const std::string& word, E& out) {
    for (size_t i = 0; i < N; ++i)
        if (word == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

const std::array<const char*, 9> kColor = {
    "ALL",   "NONE",   "OPPOSITE_COLOR", "SAME_COLOR_GROUP", "SAME_COLOR", "CLOVER",
    "TILES", "HEARTS", "PIKES"};
const std::array<const char*, 10> kSeq = {"ALL",
                                          "NONE",
                                          "KING_TO_ACE",
                                          "ACE_TO_KING",
                                          "TWIN_QUEEN",
                                          "TWIN_QUEEN_REVERSED",
                                          "ALGERIAN_PATIENCE",
                                          "ACE_TO_KING_AND_BACK",
                                          "ACE_TO_KING_OR_KING_TO_ACE",
                                          "RESERVE_ONE_CARD"};
const std::array<const char*, 11> kForce = {
    "NONE",       "ACE_CLOVER",  "ACE_TILES",  "ACE_HEARTS", "ACE_PIKES", "KING_CLOVER",
    "KING_TILES", "KING_HEARTS", "KING_PIKES", "RANDOM",     "RANDOM_ACE"};
const std::array<const char*, 9> kImage = {"STANDARD", "ACE",   "KING",    "CLOVER", "TILES",
                                           "HEARTS",   "PIKES", "RESERVE", "NONE"};
const std::array<const char*, 5> kDistribution = {"TO_WASTE", "TO_EACH_TABLEU",
                                                  "TO_EACH_TABLEU_SPECIAL_AND_THEN_WASTE",
                                                  "TO_RESERVES", "SHUFFLE"};
const std::array<const char*, 5> kSpread = {"NONE", "VERTICAL", "HORIZONTAL", "VERTICAL_FLIP",
                                            "HORIZONTAL_FLIP"};
const std::array<const char*, 8> kKind = {"tab",     "pyramid_pile", "cell",  "osmosis_cell",
                                          "reserve", "stock",        "waste", "pyramid_waste"};
const std::array<const char*, 3> kWin = {"CELLS_FULL", "TABLEU_EMPTY", "ACES_UP"};
const std::array<const char*, 4> kHolding = {"ONE", "ALL", "AS_MUCH_AS_FREE_PILES", "ACES_UP"};
const std::array<const char*, 6> kRandomize = {
    "STANDARD", "NONE", "FOUR_COLORS", "MARTHA", "SPIDER_ONE_SUITE", "SPIDER_TWO_SUITES"};
const std::array<const char*, 2> kSide = {"FRONT", "REVERSE"};

// Reads one line from left to right; a key takes the words it needs and leaves the rest for the
// next key. Once a read fails the stream stays failed, so callers stop at the first false. If
// `error` is still empty then, Parse writes its general message.
struct Parser {
    std::istringstream words;
    std::string error;

    bool Word(std::string& w) { return static_cast<bool>(words >> w); }
    template <class T>
    bool Number(T& v) {
        return static_cast<bool>(words >> v);
    }
    bool Flag(bool& b) {
        int v = 0;
        if (!Number(v)) return false;
        b = v != 0;
        return true;
    }
    template <class E, size_t N>
    bool Enum(const std::array<const char*, N>& names, E& out) {
        std::string w;
        return Word(w) && ParseEnum(names, w, out);
    }
    // The list must be a single word, since reading stops at white space: "1,13" gives 1 and 13. A
    // list given again replaces the earlier one.
    bool List(std::vector<int>& out) {
        std::string w;
        if (!Word(w)) return false;
        out.clear();
        std::istringstream s(w);
        std::string item;
        while (std::getline(s, item, ',')) out.push_back(std::stoi(item));
        return true;
    }
};

// The settings of one "pile" line after its kind; fills `d` and the repeat values.
struct Repeat {
    int count = 1;
    float dx = 0, dy = 0;
    int cardsStep = 0;
    int forceStep = 0;
};

bool ParsePileKey(Parser& p, const std::string& key, BoSolPileDef& d, Repeat& r) {
    if (key == "at") return p.Number(d.x) && p.Number(d.y);
    if (key == "repeat") return p.Number(r.count);
    if (key == "step") return p.Number(r.dx) && p.Number(r.dy);
    if (key == "cards") return p.Number(d.cardsAtStart);
    if (key == "cards_step") return p.Number(r.cardsStep);
    if (key == "up") return p.Number(d.additionalCardsFaceUpAtStart);
    if (key == "side") return p.Enum(kSide, d.standardCardsSide);
    if (key == "spread") return p.Enum(kSpread, d.distanceSide) && p.Number(d.baseDistance);
    if (key == "put")
        return p.Enum(kColor, d.cardsColorPuttingAllowance) &&
               p.Enum(kSeq, d.cardsSeqPuttingAllowance);
    if (key == "hold")
        return p.Enum(kColor, d.cardsColorHoldingAllowance) &&
               p.Enum(kSeq, d.cardsSeqHoldingAllowance);
    if (key == "first") return p.List(d.firstCardSeqPuttingAllowed);
    if (key == "take") return p.Flag(d.cardsCanBeTaken);
    if (key == "one_at_once") return p.Flag(d.canAcceptOnlyOneCardAtOnce);
    if (key == "no_run_when_empty") return p.Flag(d.doNotAcceptSequenceOfCards);
    if (key == "force") return p.Enum(kForce, d.forceCardAtStart);
    if (key == "force_step") return p.Number(r.forceStep);
    if (key == "image") return p.Enum(kImage, d.imageType);
    if (key == "refill") return p.Flag(d.takeNewCardFromStockIfEmpty);
    if (key == "set_by_put") return p.Flag(d.isFullSetAccordingToPuttingPattern);
    if (key == "max") return p.Number(d.maxCards);
    if (key == "brigade") {
        d.reserveType = ReserveType::BRIGADE_RESERVE;
        return true;
    }
    if (key == "no_hint_here") return p.Flag(d.doNotAllowPlayerToPutCardsHere);
    if (key == "special") return p.Number(d.countSpecialDraws);
    if (key == "draws") return p.Number(d.drawsLeft);
    if (key == "distribution") return p.Enum(kDistribution, d.distributionType);
    if (key == "per_draw") return p.Number(d.cardsPerDraw);
    return false;
}

bool ParseGameKey(Parser& p, const std::string& key, BoSolVariant& v) {
    if (key == "decks") return p.Number(v.decks);
    if (key == "randomize") return p.Enum(kRandomize, v.randomizeType);
    if (key == "holding") return p.Enum(kHolding, v.holdingCardsType);
    if (key == "win") return p.Enum(kWin, v.winCondition);
    if (key == "size") return p.Number(v.width) && p.Number(v.height);
    if (key == "sets_to_waste") return p.Flag(v.sendFullSetsToWasteAutomaticaly);
    if (key == "sets_to_cells") return p.Flag(v.sendFullSetsToFreeCellAutomaticaly);
    if (key == "only_one_kind") return p.Flag(v.isOnlyOneKindAtCellsAllowed);
    return false;
}

// The whole line is gathered in `d` and `r` before the first pile is added, so the order of the
// keys does not matter and a bad key leaves the variant's piles untouched.
bool AddPiles(Parser& p, BoSolVariant& v, const std::string& kind) {
    BoSolPileDef d;
    Repeat r;
    int rows = 0;
    const bool pyramid = kind == "pyramid";
    if (!pyramid && !ParseEnum(kKind, kind, d.kind)) {
        p.error = "unknown pile kind '" + kind + "'";
        return false;
    }
    std::string key;
    while (p.Word(key)) {
        if (pyramid && key == "rows") {
            if (!p.Number(rows)) return false;
            continue;
        }
        if (!ParsePileKey(p, key, d, r)) {
            p.error = "bad pile setting '" + key + "'";
            return false;
        }
    }
    if (pyramid) {
        // Row by row from the top; the card at (row, i) is covered by (row + 1, i) and
        // (row + 1, i + 1).
        d.kind = BoSolPileKind::PIRAMID;
        // Child links are indexes into v.piles, so they have to count the piles that stood there
        // before this pyramid.
        const int base = static_cast<int>(v.piles.size());
        // Row `row` starts after 1 + 2 + ... + row piles. With base 0, the card at (1, 0) is pile
        // 1 and its children (2, 0) and (2, 1) are piles 3 and 4, which are added after the link
        // to them is written.
        auto at = [&](int row, int i) { return base + row * (row + 1) / 2 + i; };
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i <= row; ++i) {
                BoSolPileDef c = d;
                // Centres the row on d.x: the three piles of row 2 stand at -dx, 0 and +dx from
                // it.
                c.x = d.x + (static_cast<float>(i) - static_cast<float>(row) / 2.f) * r.dx;
                c.y = d.y + static_cast<float>(row) * r.dy;
                // Nothing covers the bottom row, which -1 marks.
                c.childPile1 = row + 1 < rows ? at(row + 1, i) : -1;
                c.childPile2 = row + 1 < rows ? at(row + 1, i + 1) : -1;
                v.piles.push_back(c);
            }
        return true;
    }
    // With "cards 1", "cards_step 1" and "repeat 7" the piles start with 1, 2 and so on up to 7
    // cards, each placed one step further than the last.
    for (int i = 0; i < r.count; ++i) {
        BoSolPileDef c = d;
        c.x = d.x + static_cast<float>(i) * r.dx;
        c.y = d.y + static_cast<float>(i) * r.dy;
        c.cardsAtStart = d.cardsAtStart + i * r.cardsStep;
        // Without this test a step would turn unforced piles into forced ones. From ACE_CLOVER
        // with a step of 1, four piles get the aces of clover, tiles, hearts and pikes in turn.
        if (d.forceCardAtStart != PileForceCard::NONE)
            c.forceCardAtStart =
                static_cast<PileForceCard>(static_cast<int>(d.forceCardAtStart) + i * r.forceStep);
        v.piles.push_back(c);
    }
    return true;
}

}  // namespace

std::optional<std::vector<BoSolVariant>> BoSolVariants::Parse(std::string_view text,
                                                              std::string& error) {
    std::vector<BoSolVariant> out;
    for (const WordLine& line : WordLines(text)) {
        std::string words;
        for (const std::string& w : line.words) words += w + ' ';
        Parser p{std::istringstream(words), {}};
        std::string key;
        p.Word(key);
        bool ok = true;
        if (key == "game") {
            BoSolVariant v;
            ok = p.Number(v.index) && p.Word(v.name);
            // Get uses the index as a position in the list, so a game's number must equal the
            // count of games before it, starting at 0.
            if (ok && v.index != static_cast<int>(out.size())) {
                p.error = "games must be listed by index";
                ok = false;
            }
            if (ok) out.push_back(std::move(v));
        } else if (out.empty()) {
            p.error = "a setting before the first game";
            ok = false;
        } else if (key == "pile") {
            std::string kind;
            ok = p.Word(kind) && AddPiles(p, out.back(), kind);
        } else if (key == "pyramid") {
            ok = AddPiles(p, out.back(), "pyramid");
        } else {
            ok = ParseGameKey(p, key, out.back());
            // A rule line holds one key, so a word left over is a fault: "decks 2x" reads 2 and
            // then finds "x".
            std::string rest;
            if (ok && p.Word(rest)) ok = false;
        }
        if (!ok) {
            error = line.Error(p.error.empty() ? "bad setting '" + key + "'" : p.error);
            return std::nullopt;
        }
    }
    // This needs a second pass: a game's piles may go on until the next "game" line, and the stock
    // can be judged only when they are all in and Index has run.
    for (BoSolVariant& v : out) {
        v.Index();
        if (v.stockPile < 0) {
            error = "game " + std::to_string(v.index) + " has no stock";
            return std::nullopt;
        }
    }
    return out;
}

const std::vector<BoSolVariant>& BoSolVariants::Shared() {
    // Read once the packaged data can be reached; a run without it asks again later.
    static std::vector<BoSolVariant> games;
    static bool loaded = false;
    if (loaded) return games;
    Engine* e = Engine::Current();
    if (!e) return games;
    // Set before the read, so that missing or damaged text is logged once and not tried again; the
    // list then stays empty for the rest of the run.
    loaded = true;
    auto text = e->resources().ReadText(kResource);
    if (!text) {
        Log("bonus games: " + std::string(kResource) + " is missing");
        return games;
    }
    std::string error;
    if (auto parsed = Parse(*text, error))
        games = std::move(*parsed);
    else
        Log("bonus games: " + error);
    return games;
}

// Points into the list kept by Shared, which is filled at most once, so the pointer stays good.
// Null for an index outside the list, and so for every index while the list is empty.
const BoSolVariant* BoSolVariants::Get(int index) {
    const auto& games = Shared();
    if (index < 0 || index >= static_cast<int>(games.size())) return nullptr;
    return &games[static_cast<size_t>(index)];
}

}  // namespace ks
