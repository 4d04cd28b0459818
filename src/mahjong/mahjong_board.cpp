/*
 * Keeps the table as parallel arrays under one tile index, which stays valid for the board's life
 * because a removed tile is only marked absent. Whatever changes presence or kinds ends in
 * Recompute, which rebuilds the free flags, the tile count and the pair list that clicks, hints
 * and keyboard travel read. A match first pushes a snapshot for undo; undo and redo then pass
 * whole snapshots between two stacks.
 */
#include "mahjong/mahjong_board.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/random.h"

namespace ks {

namespace {

// Skips null tokens exactly as KindsOf does, so that entry i of both lists describes the same
// token.
std::vector<MahjongLayoutTile> PlacesOf(const MahjongLevel& level) {
    std::vector<MahjongLayoutTile> out;
    for (const auto& t : level.tokens)
        if (t) out.push_back({t->layer, t->baseX, t->baseY});
    return out;
}

std::vector<int> KindsOf(const MahjongLevel& level) {
    std::vector<int> out;
    for (const auto& t : level.tokens)
        if (t) out.push_back(t->index);
    return out;
}

}  // namespace

MahjongBoard::MahjongBoard(const MahjongLevel& level)
    : MahjongBoard(PlacesOf(level), KindsOf(level)) {
    // Keep the record's own table positions (the converter's, for its table width).
    size_t i = 0;
    // i advances only on non-null tokens, in step with the tiles the delegated constructor has
    // just made.
    for (const auto& t : level.tokens)
        if (t) tiles_[i++].pos = {t->x, t->y, t->z};
}

MahjongBoard::MahjongBoard(std::vector<MahjongLayoutTile> places, const std::vector<int>& kinds)
    : layout_(places) {
    tiles_.resize(places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        MahjongTile& t = tiles_[i];
        t.place = places[i];
        t.pos = MahjongLayout::TablePosition(t.place.layer, t.place.baseX, t.place.baseY,
                                             MahjongLayout::kDefaultSizeX);
        t.kind = i < kinds.size() ? kinds[i] : 0;
        t.tokenId = static_cast<int>(i) + 1;
    }
    present_.assign(tiles_.size(), true);
    Recompute();
}

// Absent tiles keep the false set here, so a free tile is also a present one. Four free tiles of
// one kind give six pairs, since each pairing is listed.
void MahjongBoard::Recompute() {
    free_.assign(tiles_.size(), false);
    left_ = 0;
    for (int i = 0; i < size(); ++i) {
        if (!present_[Idx(i)]) continue;
        ++left_;
        free_[Idx(i)] = !layout_.isBlocked(i, present_);
    }
    // Each unordered pair once, the earlier tile first.
    pairs_.clear();
    for (int a = 0; a < size(); ++a) {
        if (!free_[Idx(a)]) continue;
        for (int b = a + 1; b < size(); ++b)
            if (free_[Idx(b)] && AreTokensMatch(tiles_[Idx(a)].kind, tiles_[Idx(b)].kind))
                pairs_.push_back({a, b});
    }
    // Keeps the rule that a selected tile is free. A shuffle leaves the places alone, so the
    // selection survives it with a new kind.
    if (picked_ >= 0 && !free_[Idx(picked_)]) picked_ = -1;
}

// Indexes close up in the record: with tiles 0 and 3 gone, tile 1 becomes token 0. The tokens are
// new objects, so changing them leaves the board alone.
MahjongLevel MahjongBoard::GetCurrState() const {
    MahjongLevel level;
    for (int i = 0; i < size(); ++i) {
        if (!present_[Idx(i)]) continue;
        const MahjongTile& t = tiles_[Idx(i)];
        auto r = std::make_shared<MahjongLevelToken>();
        r->x = t.pos.x;
        r->y = t.pos.y;
        r->z = t.pos.z;
        r->layer = t.place.layer;
        r->index = t.kind;
        r->baseX = t.place.baseX;
        r->baseY = t.place.baseY;
        level.tokens.push_back(r);
    }
    return level;
}

MahjongClick MahjongBoard::Click(int i) {
    if (i < 0 || i >= size() || !present_[Idx(i)] || !free_[Idx(i)]) return MahjongClick::IGNORED;
    if (picked_ == i) {
        picked_ = -1;
        return MahjongClick::UNSELECTED;
    }
    if (picked_ >= 0 && AreTokensMatch(tiles_[Idx(picked_)].kind, tiles_[Idx(i)].kind)) {
        // MakeMatch's result needs no check: i was tested above, the picked tile is free by
        // Recompute's rule, and the two differ and match.
        const int a = picked_;
        picked_ = -1;
        MakeMatch(a, i);
        return MahjongClick::MATCHED;
    }
    picked_ = i;
    return MahjongClick::SELECTED;
}

// All tests come before the first change, so a refused match leaves the table, the selection and
// the history as they were.
bool MahjongBoard::MakeMatch(int a, int b) {
    if (a == b || a < 0 || b < 0 || a >= size() || b >= size()) return false;
    if (!present_[Idx(a)] || !present_[Idx(b)] || !free_[Idx(a)] || !free_[Idx(b)]) return false;
    if (!AreTokensMatch(tiles_[Idx(a)].kind, tiles_[Idx(b)].kind)) return false;
    // The snapshot must be taken before the tiles go. Tables waiting for redo followed from a
    // different move, so they are dropped.
    undos_.push_back(Save());
    redos_.clear();
    present_[Idx(a)] = present_[Idx(b)] = false;
    if (picked_ == a || picked_ == b) picked_ = -1;
    Recompute();
    return true;
}

std::optional<MahjongPair> MahjongBoard::Hint(Random& random) const {
    // An empty list has no index to draw. The draw relies on Range leaving out its upper end:
    // three pairs give index 0, 1 or 2.
    if (pairs_.empty()) return std::nullopt;
    return pairs_[static_cast<size_t>(random.Range(0, static_cast<int>(pairs_.size())))];
}

void MahjongBoard::Shuffle(Random& random) {
    std::vector<int> kinds;
    for (int i = 0; i < size(); ++i)
        if (present_[Idx(i)]) kinds.push_back(tiles_[Idx(i)].kind);
    random.Shuffle(kinds);
    // Both loops visit the same present tiles, so k ends exactly at the number of kinds collected.
    size_t k = 0;
    for (int i = 0; i < size(); ++i)
        if (present_[Idx(i)]) tiles_[Idx(i)].kind = kinds[k++];
    // A table that was undone to holds the old kinds; stepping forward into it would undo
    // the shuffle behind the player's back.
    redos_.clear();
    Recompute();
}

// Kinds are saved along with presence because a shuffle may come between a match and its undo.
// Places never change after construction and are left out.
MahjongBoard::Saved MahjongBoard::Save() const {
    Saved s;
    s.present = present_;
    s.kinds.reserve(tiles_.size());
    for (const MahjongTile& t : tiles_) s.kinds.push_back(t.kind);
    return s;
}

void MahjongBoard::Restore(const Saved& s) {
    present_ = s.present;
    for (size_t i = 0; i < tiles_.size(); ++i) tiles_[i].kind = s.kinds[i];
    picked_ = -1;
    Recompute();
}

bool MahjongBoard::Undo() {
    if (undos_.empty()) return false;
    redos_.push_back(Save());
    // Copied, not referenced, because pop_back destroys the stack's entry before Restore reads it.
    const Saved s = undos_.back();
    undos_.pop_back();
    Restore(s);
    return true;
}

bool MahjongBoard::Redo() {
    if (redos_.empty()) return false;
    undos_.push_back(Save());
    const Saved s = redos_.back();
    redos_.pop_back();
    Restore(s);
    return true;
}

void MahjongBoard::ClearUndo() {
    undos_.clear();
    redos_.clear();
}

// Only a missing or absent `from` starts at the corner; a present but blocked tile still serves as
// the origin.
int MahjongBoard::NextFree(int from, int dx, int dy) const {
    if (from < 0 || from >= size() || !present_[Idx(from)]) {
        // The free tile nearest the top-left corner.
        int best = -1;
        for (int i = 0; i < size(); ++i) {
            if (!free_[Idx(i)]) continue;
            const auto& p = tiles_[Idx(i)].place;
            // With no best yet, b stands in as p itself to keep the reference valid; the best < 0
            // test decides first.
            const auto& b = best >= 0 ? tiles_[Idx(best)].place : p;
            if (best < 0 || p.baseY < b.baseY || (p.baseY == b.baseY && p.baseX < b.baseX))
                best = i;
        }
        return best;
    }
    const auto& o = tiles_[Idx(from)].place;
    int best = -1;
    double bestScore = std::numeric_limits<double>::max();
    for (int i = 0; i < size(); ++i) {
        if (i == from || !free_[Idx(i)]) continue;
        const auto& p = tiles_[Idx(i)].place;
        const double ax = p.baseX - o.baseX, ay = p.baseY - o.baseY;
        const double along = ax * dx + ay * dy;
        if (along <= 0) continue;
        // Going right, a tile 100 ahead scores 100, while one 60 ahead and 40 down scores 60 + 2.5
        // * 40 = 160 and loses. Equal scores keep the lower index.
        const double across = std::fabs(ax * dy - ay * dx);
        // Straight ahead wins over a little nearer but far to the side.
        const double score = along + 2.5 * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace ks
