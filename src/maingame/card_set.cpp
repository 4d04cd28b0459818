/*
 * Turns a request for a table picture into an image drawn from the set's SVG art, once per
 * picture. A getter brings its arguments into range where it has a rule for that, packs them into
 * one number and gives Cached a field name, that number and a maker. Values out of range thus
 * share the entry of the value they are mapped to instead of adding to the cache, which is never
 * emptied here.
 */
#include "maingame/card_set.h"

#include <algorithm>

#include "art/cards/butterfly.h"
#include "art/cards/card_backs.h"
#include "art/cards/card_faces.h"
#include "art/cards/card_size.h"
#include "art/cards/cover_effects.h"
#include "art/cards/covers.h"
#include "art/cards/pieces.h"
#include "art/cards/ribbons.h"
#include "art/cards/seals.h"
#include "art/cards/special_cards.h"
#include "art/cards/table_panels.h"
#include "art/cards/wild_cards.h"

namespace ks {

// Calls make only on a miss, so the SVG text is built once per picture. Two pictures with the same
// field and index would be taken for one, so each getter needs its own field name and a number
// that differs for each of its pictures. In set 2, face 31 is named set2-face-31.
template <class Make>
ImageRef CardSet::Cached(const char* field, int index, Make make) {
    auto key = std::make_pair(std::string(field), index);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    ImageRef img = Image::FromSvg(
        "set" + std::to_string(set_) + "-" + field + "-" + std::to_string(index), make());
    cache_.emplace(std::move(key), img);
    return img;
}

ImageRef CardSet::Face(int color, int seq) {
    // One bad argument resets both, so color 5 with seq 7 gives color 0, seq 0. With 13 faces to a
    // color, color 2 and seq 5 make index 2 * 13 + 5 = 31.
    if (color < 0 || color > 3 || seq < 0 || seq > 12) color = seq = 0;
    return Cached("face", color * 13 + seq, [&] { return art::CardFaceSvg(set_, color, seq); });
}

int CardSet::ReverseCount() const {
    return art::CardBackCount(set_);
}

ImageRef CardSet::Reverse(int back) {
    if (back < 0 || back >= ReverseCount()) back = 0;
    return Cached("reverse", back, [&] { return art::CardBackSvg(set_, back); });
}

ImageRef CardSet::WildCard(int value) {
    if (value < 0 || value >= art::kWildCardValues) value = 0;
    return Cached("wild", value, [&] { return art::WildCardSvg(set_, value); });
}

ImageRef CardSet::Seal(int sealType) {
    // sealType is passed on as it comes, so each different value gets its own entry.
    return Cached("seal", sealType, [&] { return art::SealSvg(set_, sealType); });
}

ImageRef CardSet::Ribbon(int which, int frame) {
    which = which == 0 ? 0 : 1;
    // The top frame is kRibbonFrames itself, so each ribbon has one picture more than that number.
    // In the key, which 1 and frame 4 give 104.
    frame = std::clamp(frame, 0, art::kRibbonFrames);
    return Cached("ribbon", which * 100 + frame,
                  [&] { return art::RibbonSvg(set_, which, frame); });
}

ImageRef CardSet::Butterfly(int frame) {
    // Wraps both ways, since the remainder in C++ keeps the sign: with 8 frames, -1 becomes 7 and
    // 9 becomes 1.
    frame = ((frame % art::kButterflyFrames) + art::kButterflyFrames) % art::kButterflyFrames;
    return Cached("butterfly", frame, [&] { return art::ButterflySvg(set_, frame); });
}

ImageRef CardSet::SealFragment(bool dark, int variant, int frame) {
    variant = variant == 1 ? 1 : 0;
    frame = std::clamp(frame, 0, art::kSealFragmentFrames - 1);
    // Thousands hold dark, hundreds the variant and the rest the frame: dark, variant 1, frame 5
    // gives 1105. Frames must stay under 100 for the keys to stay apart.
    return Cached("fragment", (dark ? 1000 : 0) + variant * 100 + frame,
                  [&] { return art::SealFragmentSvg(set_, dark, variant, frame); });
}

ImageRef CardSet::ChainBreak(int frame) {
    frame = std::clamp(frame, 0, art::kChainBreakFrames - 1);
    return Cached("chainBreak", frame, [&] { return art::ChainBreakSvg(set_, frame); });
}

ImageRef CardSet::VineBreak(int frame) {
    frame = std::clamp(frame, 0, art::kVineBreakFrames - 1);
    return Cached("vineBreak", frame, [&] { return art::VineBreakSvg(set_, frame); });
}

ImageRef CardSet::IceDroplet(int index) {
    if (index < 0 || index >= art::kIceDroplets) index = 0;
    return Cached("droplet", index, [&] { return art::IceDropletSvg(set_, index); });
}

ImageRef CardSet::KeyAnim(int frame) {
    frame = std::clamp(frame, 0, art::kKeyAnimFrames - 1);
    return Cached("keyAnim", frame, [&] { return art::KeyAnimSvg(set_, frame); });
}

ImageRef CardSet::Coin() {
    return Cached("coin", 0, [&] { return art::CoinSvg(set_); });
}

ImageRef CardSet::Emerald(int frame) {
    frame = std::clamp(frame, 0, art::kEmeraldFrames - 1);
    return Cached("emerald", frame, [&] { return art::EmeraldSvg(set_, frame); });
}

ImageRef CardSet::Chain() {
    return Cached("chain", 0, [&] { return art::ChainSvg(set_); });
}
ImageRef CardSet::Deck() {
    return Cached("deck", 0, [&] { return art::DeckSvg(set_); });
}
ImageRef CardSet::ComboPanel() {
    return Cached("combo", 0, [&] { return art::ComboPanelSvg(set_); });
}
ImageRef CardSet::Hammer() {
    return Cached("hammer", 0, [&] { return art::HammerSvg(set_); });
}
ImageRef CardSet::Ice() {
    return Cached("ice", 0, [&] { return art::IceSvg(set_); });
}
ImageRef CardSet::Bush() {
    return Cached("bush", 0, [&] { return art::BushSvg(set_); });
}
ImageRef CardSet::Sickle() {
    return Cached("sickle", 0, [&] { return art::SickleSvg(set_); });
}
ImageRef CardSet::Key() {
    return Cached("key", 0, [&] { return art::KeySvg(set_); });
}
ImageRef CardSet::Lock() {
    return Cached("lock", 0, [&] { return art::LockSvg(set_); });
}
ImageRef CardSet::Scissors() {
    return Cached("scissors", 0, [&] { return art::ScissorsSvg(set_); });
}

}  // namespace ks
