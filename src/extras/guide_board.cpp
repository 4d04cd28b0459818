/*
 * Turns a packaged level into a still picture of its opening board. FindLevel tries levels through
 * Load until one shows the wanted feature, and Build draws a level scaled to a box, asking
 * isUncovered whether each card shows its face or its back. The order of the level's card list
 * stands for the stacking throughout: later cards lie on top of earlier ones.
 */
#include "extras/guide_board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/cards/card_backs.h"
#include "art/cards/card_faces.h"
#include "art/cards/covers.h"
#include "art/cards/pieces.h"
#include "art/cards/special_cards.h"
#include "engine/image.h"
#include "engine/resources.h"
#include "maingame/records/level_res.h"
#include "maingame/records/level_special_card.h"
#include "serial/record_codec.h"

namespace ks {

namespace {

// A card on the board, in board units (the board's cards are laid out at these sizes).
constexpr float kCardW = 130.f / 108.f, kCardH = 182.f / 108.f;

bool Overlaps(const LevelCard& a, const LevelCard& b) {
    return std::fabs(a.x - b.x) < kCardW * 0.95f && std::fabs(a.y - b.y) < kCardH * 0.95f;
}

// A card's kind is carried by its class, hence the runtime type tests. A new kind of special card
// has to be added both here and in FaceOf, or it is drawn as an ordinary face and not counted.
bool isSpecial(const LevelCard& c) {
    return dynamic_cast<const LevelKeyCard*>(&c) || dynamic_cast<const LevelLockCard*>(&c) ||
           dynamic_cast<const LevelHammerCard*>(&c) || dynamic_cast<const LevelSickleCard*>(&c);
}

ImageRef FaceOf(const LevelCard& c) {
    if (dynamic_cast<const LevelKeyCard*>(&c)) return Image::FromSvg("guide-key", art::KeySvg(0));
    if (dynamic_cast<const LevelLockCard*>(&c))
        return Image::FromSvg("guide-lock", art::LockSvg(0));
    if (dynamic_cast<const LevelHammerCard*>(&c))
        return Image::FromSvg("guide-hammer", art::HammerSvg(0));
    if (dynamic_cast<const LevelSickleCard*>(&c))
        return Image::FromSvg("guide-sickle", art::SickleSvg(0));
    // Clamping keeps the picture within the faces used here whatever the level holds: a seq of 20
    // is drawn as 13. Both values go into the image name, so different faces never share one.
    const int color = std::clamp(c.color, 0, 3), seq = std::clamp(c.seq, 0, 13);
    return Image::FromSvg("guide-face-" + std::to_string(color) + "-" + std::to_string(seq),
                          art::CardFaceSvg(0, color, seq));
}

ImageRef CoverOf(CardCoverType t) {
    switch (t) {
        case CardCoverType::ICE:
            return Image::FromSvg("guide-ice", art::IceSvg(0));
        case CardCoverType::BUSH:
            return Image::FromSvg("guide-bush", art::BushSvg(0));
        case CardCoverType::CHAIN:
            return Image::FromSvg("guide-chain", art::ChainSvg(0));
        case CardCoverType::SCISSORS:
            return Image::FromSvg("guide-scissors", art::ScissorsSvg(0));
        // Null stands for no cover, and Build then adds no cover node.
        default:
            return nullptr;
    }
}

}  // namespace

// A missing file and one that does not decode give the same empty result, so callers need a single
// test.
std::optional<Level> GuideBoard::Load(const Resources& resources, int level) {
    auto bytes = resources.ReadBytes("Levels/Level-" + std::to_string(level));
    if (!bytes) return std::nullopt;
    Level l;
    if (!serial::Decode(*bytes, l)) return std::nullopt;
    return l;
}

int GuideBoard::FindLevel(const Resources& resources, Feature feature, int from) {
    // Ends at 200 because the collector's levels begin at 201. Each step reads and decodes a whole
    // level, so a late match costs more than an early one.
    for (int n = std::max(1, from); n <= 200; ++n) {
        const std::optional<Level> l = Load(resources, n);
        if (!l) continue;
        int count = 0;
        for (const auto& c : l->cards) {
            if (!c) continue;
            if (feature == Feature::ANY) ++count;
            if (feature == Feature::SPECIAL_CARDS && isSpecial(*c)) ++count;
            if (feature == Feature::COVERS && c->coverType != CardCoverType::NONE) ++count;
        }
        // ANY is content with one card, while the other features need two: a level with a single
        // key is passed over, one with a key and a lock is taken.
        if (count >= (feature == Feature::ANY ? 1 : 2)) return n;
    }
    return 0;
}

// An index past the end or an empty slot counts as not uncovered. Only later cards are tested,
// since earlier ones lie beneath.
bool GuideBoard::isUncovered(const Level& level, size_t index) {
    const auto& cards = level.cards;
    if (index >= cards.size() || !cards[index]) return false;
    for (size_t j = index + 1; j < cards.size(); ++j)
        if (cards[j] && Overlaps(*cards[index], *cards[j])) return false;
    return true;
}

Node& GuideBoard::Build(Node& parent, const Level& level, Vec2 box, float depth) {
    Node& board = parent.AddChild("board");
    // The bounds start inside out so that the first card replaces all four. With no cards they
    // stay that way, and the test after the loop returns an empty board before anything is
    // divided.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& c : level.cards) {
        if (!c) continue;
        x0 = std::min(x0, c->x - kCardW / 2);
        x1 = std::max(x1, c->x + kCardW / 2);
        y0 = std::min(y0, c->y - kCardH / 2);
        y1 = std::max(y1, c->y + kCardH / 2);
    }
    if (x1 <= x0 || y1 <= y0) return board;
    // The smaller ratio keeps the proportions and fits both ways: a board of 10 by 6 in a box of
    // 5.2 by 4.6 gives 0.52 and 0.77, so 0.52 is used.
    const float scale = std::min(box.x / (x1 - x0), box.y / (y1 - y0));
    const Vec2 mid{(x0 + x1) / 2, (y0 + y1) / 2};
    board.transform.localPosition.z = depth;
    const ImageRef back = Image::FromSvg("guide-back", art::CardBackSvg(0, 0));
    // The cards share 0.004 of depth however many there are: with 40 cards each step is -0.0001.
    // Later cards come nearer, in agreement with isUncovered.
    const float step = -0.004f / static_cast<float>(std::max<size_t>(1, level.cards.size()));
    for (size_t i = 0; i < level.cards.size(); ++i) {
        const LevelCard* c = level.cards[i].get();
        if (!c) continue;
        Node& card = board.AddChild("card");
        card.transform.localPosition = {(c->x - mid.x) * scale, (c->y - mid.y) * scale,
                                        step * static_cast<float>(i)};
        card.transform.rotation = static_cast<float>(c->rotation);
        const bool up = isUncovered(level, i);
        card.AddSprite(up ? FaceOf(*c) : back, {kCardW * scale, kCardH * scale});
        if (ImageRef cover = CoverOf(c->coverType)) {
            Node& over = card.AddChild("cover");
            // Half a step places the cover in front of its own card but still behind the next one
            // in the list.
            over.transform.localPosition.z = step * 0.5f;
            over.AddSprite(cover, {kCardW * scale, kCardH * scale});
        }
        // The piece is drawn only on a face-up card, so a covered one does not give away what it
        // holds. Type 1 is an emerald, and any other type is shown as a coin.
        if (const auto* res = dynamic_cast<const LevelRes*>(c); res && up) {
            Node& piece = card.AddChild("piece");
            piece.transform.localPosition = {0, -kCardH * scale * 0.25f, step * 0.5f};
            piece.AddSprite(res->type == 1 ? Image::FromSvg("guide-emerald", art::EmeraldSvg(0, 0))
                                           : Image::FromSvg("guide-coin", art::CoinSvg(0)),
                            {kCardW * scale * 0.5f, kCardW * scale * 0.5f});
        }
    }
    return board;
}

}  // namespace ks
