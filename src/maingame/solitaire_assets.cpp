/*
 * Builds the cards and covers of the table from level records and hands out the pictures they are
 * drawn with. ToCard picks a factory by the record's class; the factory adds a child node under
 * the given parent, fills in the card's fields, builds its parts and then attaches the covers.
 * Each cover is a child node with its own sprite, made by NewCover and handed to the card with
 * AddCover. The ribbon, chain and seal builders read maxima and anchor points from the card
 * itself, so those fields must be set before a cover is added. Picture getters go through
 * CurrentSet and so follow the set chosen in the profile.
 */
#include "maingame/solitaire_assets.h"

#include "art/cards/card_size.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "maingame/card.h"
#include "maingame/card_cover.h"
#include "maingame/card_geometry.h"
#include "maingame/main_game_profile.h"
#include "maingame/resource.h"
#include "maingame/special_card.h"
#include "serial/record_codec.h"

namespace ks {

namespace {

// One art unit in board units: the card pictures are kCardWidth units wide.
constexpr float kArtUnit = card_geometry::kCardWidth / static_cast<float>(art::kCardWidth);
// Covers over a whole card have the card's own size.
constexpr Vec2 kCoverSize{card_geometry::kCardWidth, card_geometry::kCardHeight};
// Scales both sides by the same factor, derived from the card width, so cover art keeps its
// proportions. A picture half as wide as the card art comes out half of card_geometry::kCardWidth
// wide.
Vec2 ArtSize(double w, double h) {
    return {static_cast<float>(w) * kArtUnit, static_cast<float>(h) * kArtUnit};
}

// Common path for the tool and lock cards. The base rotation is stored before BuildParts, while
// the node itself is turned only afterwards. Type-specific fields are left to the caller.
template <class T>
T& NewCard(Node& parent, const char* name, Vec3 position, int rotation) {
    Node& n = parent.AddChild(name);
    T& c = n.Add<T>();
    c.baseRot = rotation;
    n.transform.localPosition = position;
    c.BuildParts();
    n.transform.rotation = static_cast<float>(rotation);
    n.transform.SetScale(1);
    return c;
}

// Hangs a cover on the given node, else on the card's gfxHandle, else on the card's own node. The
// sprite starts without a picture and the cover is not yet registered: the caller must still pass
// it to AddCover. The z offsets keep the kinds layered: seals from -0.00001 to -0.00004, ice and
// bush at -0.0002, scissors at -0.00025, ribbons from -0.00031, chains from -0.00051 and the
// butterfly at -0.0007. A new kind needs a depth that fits this order.
template <class T>
T& NewCover(Card& c, const char* name, Vec2 size, float z, Node* on = nullptr) {
    Node& parent = on ? *on : (c.gfxHandle ? *c.gfxHandle : c.node());
    Node& n = parent.AddChild(name);
    n.transform.localPosition.z = z;
    Sprite& s = n.AddSprite({}, size);
    T& cover = n.Add<T>();
    cover.image = &s;
    return cover;
}

// Short arrays are padded with zeros and entries past the fourth are dropped: {3, 1} becomes {3,
// 1, 0, 0}. In the seal types a zero means an empty slot.
std::array<int, 4> ToArray(const serial::Array<int>& a) {
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4 && i < a.size(); ++i) out[i] = a[i];
    return out;
}

}  // namespace

// The position in the vector equals the number given to the CardSet, and CurrentSet relies on that
// when it indexes by the profile's choice.
SolitaireAssets::SolitaireAssets() : SingleInstance(this) {
    for (int i = 0; i < 3; ++i) cardSet.push_back(std::make_unique<CardSet>(i));
}

SolitaireAssets::~SolitaireAssets() = default;

// Returns no level in three cases: no running engine, a missing resource, or bytes that do not
// decode. The last two are logged with the resource name; the first is silent. A partly decoded
// level never leaves this method.
std::optional<Level> SolitaireAssets::LoadLevelResource(const std::string& name) {
    Engine* e = Engine::Current();
    if (!e) return std::nullopt;
    auto bytes = e->resources().ReadBytes(name);
    if (!bytes) {
        Log("level resource missing: " + name);
        return std::nullopt;
    }
    Level level;
    std::string error;
    if (!serial::Decode(*bytes, level, &error)) {
        Log("level resource unreadable: " + name + " (" + error + ")");
        return std::nullopt;
    }
    return level;
}

// The number goes into the name without padding, so level 7 reads "Levels/Level-7". The
// collectors' levels use the same scheme below "CE/".
std::optional<Level> SolitaireAssets::LoadStandardLevel(int level) {
    return LoadLevelResource("Levels/Level-" + std::to_string(level));
}

std::optional<Level> SolitaireAssets::LoadCollectorsLevel(int level) {
    return LoadLevelResource("CE/Levels/Level-" + std::to_string(level));
}

// Reads the profile on each call, so a changed choice applies to the next picture fetched, while
// image references already handed out are not updated here. A choice outside the vector falls back
// to set 0, which must therefore exist.
CardSet& SolitaireAssets::CurrentSet() {
    int set = MainGameProfile::Get().currCardSet;
    if (set < 0 || set >= static_cast<int>(cardSet.size())) set = 0;
    return *cardSet[static_cast<size_t>(set)];
}

// A colour outside 0 to 3 resets both values, so (-1, 7) gives the face for (0, 0), not for (0,
// 7). The sequence value alone is not checked here.
ImageRef SolitaireAssets::GetCardImage(int color, int seq) {
    if (color < 0 || color > 3) color = seq = 0;
    return CurrentSet().Face(color, seq);
}
ImageRef SolitaireAssets::GetReverseImage() {
    return CurrentSet().Reverse(MainGameProfile::Get().currReverseSet);
}
ImageRef SolitaireAssets::GetWildCardImage(int seq) {
    return CurrentSet().WildCard(seq);
}
ImageRef SolitaireAssets::GetSealImage(int whichSeal) {
    return CurrentSet().Seal(whichSeal);
}
// Any number other than 0 selects ribbon 1, so callers may pass values above 1.
ImageRef SolitaireAssets::GetRibbonImage(int ribbonNumber, int frame) {
    return CurrentSet().Ribbon(ribbonNumber == 0 ? 0 : 1, frame);
}
ImageRef SolitaireAssets::GetButterflyImage(int frame) {
    return CurrentSet().Butterfly(frame);
}
// The frame matters only for emeralds; coins have a single picture. Any type other than 0 counts
// as an emerald.
ImageRef SolitaireAssets::GetResourceImage(int resType, int resFrame) {
    return resType == 0 ? CurrentSet().Coin() : CurrentSet().Emerald(resFrame);
}
// Seal types share two families of fragments: 0, 1 and 5 break into the dark ones, the other types
// into the light ones.
ImageRef SolitaireAssets::GetSealImageArray(int sealType, int variant, int frame) {
    const bool dark = sealType == 0 || sealType == 1 || sealType == 5;
    return CurrentSet().SealFragment(dark, variant, frame);
}
ImageRef SolitaireAssets::GetVineImageArray(int frame) {
    return CurrentSet().VineBreak(frame);
}
ImageRef SolitaireAssets::GetChainImageArray(int frame) {
    return CurrentSet().ChainBreak(frame);
}
ImageRef SolitaireAssets::GetIceDropletImage(int index) {
    return CurrentSet().IceDroplet(index);
}
ImageRef SolitaireAssets::GetKeyAnimImage(int ind) {
    return CurrentSet().KeyAnim(ind);
}
ImageRef SolitaireAssets::GetIceImage() {
    return CurrentSet().Ice();
}
ImageRef SolitaireAssets::GetBushImage() {
    return CurrentSet().Bush();
}
ImageRef SolitaireAssets::GetHammerImage() {
    return CurrentSet().Hammer();
}
ImageRef SolitaireAssets::GetSickleImage() {
    return CurrentSet().Sickle();
}
ImageRef SolitaireAssets::GetKeyImage() {
    return CurrentSet().Key();
}
ImageRef SolitaireAssets::GetLockImage() {
    return CurrentSet().Lock();
}
ImageRef SolitaireAssets::GetScissorsImage() {
    return CurrentSet().Scissors();
}
ImageRef SolitaireAssets::GetChainImage() {
    return CurrentSet().Chain();
}
ImageRef SolitaireAssets::GetDeckImage() {
    return CurrentSet().Deck();
}
ImageRef SolitaireAssets::GetComboPanelImage() {
    return CurrentSet().ComboPanel();
}

// Order matters here. The maxima and seal arrays go onto the card first, because the ribbon, chain
// and seal builders read them back. The cover type adds at most one of scissors, bush or ice;
// seals, ribbons and chains are added independently of it, and a butterfly comes only from the
// flag, as its cover type falls into the default branch. A maximum of 0 suppresses that kind even
// when the current count is positive. The node is turned last, after the parts and covers are in
// place.
Card& SolitaireAssets::CreateCard(int color, int seq, int rotation, Node& parent,
                                  CardCoverType cover, Vec3 position, int maxSeals,
                                  const std::array<int, 4>& seals,
                                  const std::array<int, 4>& sealsPoint, int chains, int maxChains,
                                  int ribbons, int maxRibbons, bool isButterfly) {
    Node& n = parent.AddChild("Card");
    Card& c = n.Add<Card>();
    c.baseRot = rotation;
    n.transform.localPosition = position;
    c.maxRibbons = maxRibbons;
    c.maxChains = maxChains;
    c.maxSeals = maxSeals;
    c.color = color;
    c.seq = seq;
    c.sealsArray = seals;
    c.sealsPointsInArray = sealsPoint;
    c.BuildParts();
    if (isButterfly) CreateButterfly(c);
    switch (cover) {
        case CardCoverType::SCISSORS:
            CreateScissors(c);
            break;
        case CardCoverType::BUSH:
            CreateBush(c);
            break;
        case CardCoverType::ICE:
            CreateIce(c);
            break;
        default:
            break;
    }
    if (maxSeals > 0) CreateCardSeals(c, seals, sealsPoint);
    if (maxRibbons > 0) CreateCardRibbons(c, ribbons);
    if (maxChains > 0) CreateCardChains(c, chains);
    n.transform.rotation = static_cast<float>(rotation);
    n.transform.SetScale(1);
    return c;
}

// With zero maxima and no cover type, none of the cover builders run, so this gives a bare card.
Card& SolitaireAssets::CreateCard(int color, int seq, Vec3 position, int rotation, Node& parent) {
    return CreateCard(color, seq, rotation, parent, CardCoverType::NONE, position, 0, {}, {}, 0, 0,
                      0, 0, false);
}

// Both draws come from the shared generator, colour first. Swapping them would change which card a
// given random sequence produces.
Card& SolitaireAssets::CreateRandomCard(Vec3 position, int rotation, Node& parent) {
    Random& r = Random::Shared();
    const int color = r.Range(0, 4);
    const int seq = r.Range(0, 13);
    return CreateCard(color, seq, position, rotation, parent);
}

// The wild flag, the sequence value and the colour of -1 are set before BuildParts, so the parts
// are built for a card already known to be wild.
Card& SolitaireAssets::CreateWildCard(int seq, Vec3 position, int rotation, Node& parent) {
    Node& n = parent.AddChild("WildCard");
    Card& c = n.Add<Card>();
    c.isWildCard = true;
    c.seq = seq;
    c.color = -1;
    c.baseRot = rotation;
    n.transform.localPosition = position;
    c.BuildParts();
    n.transform.rotation = static_cast<float>(rotation);
    return c;
}

// The copy becomes a sibling of the original, so the local position can be reused as it is; the
// original must have a parent. CreateCard takes a whole angle, so a card at 12.5 degrees is first
// built at 12 and then given its exact rotation and scale, while baseRot stays 12. Covers are not
// copied. The reference back to the original marks the copy as temporary.
Card& SolitaireAssets::CreateIceCopyCard(Card& c) {
    Node& parent = *c.node().parent();
    Card& copy = CreateCard(c.color, c.seq, c.node().transform.localPosition,
                            static_cast<int>(c.node().transform.rotation), parent);
    copy.node().transform.rotation = c.node().transform.rotation;
    copy.node().transform.scale = c.node().transform.scale;
    copy.ShowFrontNow();
    copy.isTemporaryIceCard = NodeRef(&c.node());
    return copy;
}

Card& SolitaireAssets::CreateSickleCard(Vec3 position, int rotation, Node& parent) {
    return NewCard<SickleCard>(parent, "Sickle", position, rotation);
}
Card& SolitaireAssets::CreateHammerCard(Vec3 position, int rotation, Node& parent) {
    return NewCard<HammerCard>(parent, "Hammer", position, rotation);
}
Card& SolitaireAssets::CreateKeyCard(Vec3 position, int rotation, Node& parent) {
    return NewCard<KeyCard>(parent, "Key", position, rotation);
}
Card& SolitaireAssets::CreateLockCard(Vec3 position, int rotation, Node& parent) {
    LockCard& lock = NewCard<LockCard>(parent, "Lock", position, rotation);
    // Converts the keyhole from art coordinates, which start at the top-left corner with y down,
    // to board units from the card's centre with y up. A point at the middle of the art gives (0,
    // 0), and one above the middle gets a positive y. KeyCard aims its flight at this point.
    lock.keyPoint = {static_cast<float>(art::kLockKeyPointX - art::kCardWidth / 2) * kArtUnit,
                     static_cast<float>(art::kCardHeight / 2 - art::kLockKeyPointY) * kArtUnit};
    return lock;
}

Card& SolitaireAssets::CreateResource(Vec3 position, int rotation, int type, int resId,
                                      Node& parent) {
    Node& n = parent.AddChild(type == 0 ? "Coin" : "Emerald");
    Resource& r = n.Add<Resource>();
    r.resType = type;
    r.resId = resId;
    r.baseRot = rotation;
    // Minus one marks the piece as having neither colour nor sequence value.
    r.color = r.seq = -1;
    n.transform.localPosition = position;
    r.BuildParts();
    // A resource is never pressed, so its collider is switched off once the parts have been built.
    if (BoxCollider* col = n.collider()) col->enabled = false;
    n.transform.rotation = static_cast<float>(rotation);
    return r;
}

// The record's dynamic class decides, not a field, so a new record class needs its own test before
// the plain card branch or it will be built as an ordinary card. Resources, tools and locks return
// early and do not take over isForcedFront. A wild card keeps only its sequence value, position
// and rotation; covers and counts in its record are ignored. A butterfly may be stored either as a
// flag or as the cover type, and both lead to the same card.
Card& SolitaireAssets::ToCard(const LevelCard& rec, Node& parent) {
    const Vec3 pos{rec.x, rec.y, 0};
    if (auto* res = dynamic_cast<const LevelRes*>(&rec))
        return CreateResource(pos, rec.rotation, res->type, res->resId, parent);
    if (dynamic_cast<const LevelSickleCard*>(&rec))
        return CreateSickleCard(pos, rec.rotation, parent);
    if (dynamic_cast<const LevelHammerCard*>(&rec))
        return CreateHammerCard(pos, rec.rotation, parent);
    if (dynamic_cast<const LevelKeyCard*>(&rec)) return CreateKeyCard(pos, rec.rotation, parent);
    if (dynamic_cast<const LevelLockCard*>(&rec)) return CreateLockCard(pos, rec.rotation, parent);
    Card* c;
    if (rec.isWildCard) {
        c = &CreateWildCard(rec.seq, pos, rec.rotation, parent);
    } else {
        c = &CreateCard(rec.color, rec.seq, rec.rotation, parent, rec.coverType, pos, rec.maxSeals,
                        ToArray(rec.seals), ToArray(rec.sealsPoint), rec.currChains, rec.maxChains,
                        rec.currRibbons, rec.maxRibbons,
                        rec.isButterfly || rec.coverType == CardCoverType::BUTTERFLY);
    }
    c->isForcedFront = rec.isForcedFront;
    return *c;
}

void SolitaireAssets::CreateIce(Card& c) {
    c.AddCover(NewCover<Ice>(c, "Ice", kCoverSize, -0.0002f));
}

void SolitaireAssets::CreateBush(Card& c) {
    c.AddCover(NewCover<Bush>(c, "Bush", kCoverSize, -0.0002f));
}

// The cover's node inherits the card's turn, so it is given the opposite angle: on a card with
// baseRot 30 it gets -30 and the two cancel out.
void SolitaireAssets::CreateScissors(Card& c) {
    Scissors& s = NewCover<Scissors>(c, "Scissors", kCoverSize, -0.00025f);
    // Scissors keep upright whatever the card's angle.
    s.node().transform.rotation = -static_cast<float>(c.baseRot);
    c.AddCover(s);
}

// Slots keep their index when others are empty: types {2, 0, 3, 0} create seals in slots 0 and 2.
// The anchor point is stored on the card before CreateSeal, which reads it from there and not from
// a parameter.
void SolitaireAssets::CreateCardSeals(Card& c, const std::array<int, 4>& seals,
                                      const std::array<int, 4>& sealsPoint) {
    for (int i = 0; i < 4; ++i) {
        if (seals[static_cast<size_t>(i)] <= 0) continue;
        c.sealsPointsInArray[static_cast<size_t>(i)] = sealsPoint[static_cast<size_t>(i)];
        CreateSeal(c, seals[static_cast<size_t>(i)], i);
    }
}

// The slot chooses the entry in sealsPointsInArray, and that entry chooses the anchor. An anchor
// number out of range becomes 0 on the seal, while the card's array keeps the raw value. Each slot
// has its own depth, so slot 2 lies at -0.00003 and overlapping seals do not share a plane.
void SolitaireAssets::CreateSeal(Card& c, int sealType, int slot) {
    const auto anchors = card_geometry::SealAnchors();
    int point = c.sealsPointsInArray[static_cast<size_t>(slot)];
    if (point < 0 || point >= static_cast<int>(anchors.size())) point = 0;
    const Vec2 size = ArtSize(art::kSealSize, art::kSealSize);
    Seal& s = NewCover<Seal>(c, "Seal", size, -0.00001f - 0.00001f * static_cast<float>(slot));
    s.node().transform.localPosition.x = anchors[static_cast<size_t>(point)].x;
    s.node().transform.localPosition.y = anchors[static_cast<size_t>(point)].y;
    s.sealType = sealType;
    s.sealPointIndex = point;
    s.slot = slot;
    c.AddCover(s);
}

// Numbers ribbons from 1 and stops at the smaller of the maximum and the current count. With a
// maximum of 3 and 2 left, ribbon 1 uses picture 0 and ribbon 2 uses picture 1.
void SolitaireAssets::CreateCardRibbons(Card& c, int ribbons) {
    for (int k = 1; k <= c.maxRibbons && k <= ribbons; ++k) CreateRibbon(c, k, k % 2 == 1 ? 0 : 1);
}

// The layout depends on the card's maximum, not on how many ribbons are left, so each ribbon keeps
// its place when others have gone. The number k starts at 1 and is clamped to the layout, which
// must hold at least one place: with three places, k = 5 uses the third. The depth still uses the
// unclamped k.
void SolitaireAssets::CreateRibbon(Card& c, int k, int whichRibbon) {
    const auto layout = card_geometry::RibbonLayout(c.maxRibbons);
    const auto& place =
        layout[static_cast<size_t>(std::clamp(k, 1, static_cast<int>(layout.size())) - 1)];
    Ribbon& r =
        NewCover<Ribbon>(c, "Ribbon", kCoverSize, -0.0003f - 0.00001f * static_cast<float>(k));
    r.node().transform.localPosition.x = place.offset.x;
    r.node().transform.localPosition.y = place.offset.y;
    r.node().transform.rotation = place.angle;
    r.whichRibbon = whichRibbon;
    c.AddCover(r);
}

void SolitaireAssets::CreateCardChains(Card& c, int chains) {
    for (int k = 1; k <= c.maxChains && k <= chains; ++k) CreateChain(c, k);
}

// Follows the same rules as CreateRibbon, with maxChains choosing the layout. Chain 2 lies at
// depth -0.00052, so later chains are offset further than earlier ones.
void SolitaireAssets::CreateChain(Card& c, int k) {
    const auto layout = card_geometry::ChainLayout(c.maxChains);
    const auto& place =
        layout[static_cast<size_t>(std::clamp(k, 1, static_cast<int>(layout.size())) - 1)];
    Chain& ch =
        NewCover<Chain>(c, "Chain", kCoverSize, -0.0005f - 0.00001f * static_cast<float>(k));
    ch.node().transform.localPosition.x = place.offset.x;
    ch.node().transform.localPosition.y = place.offset.y;
    ch.node().transform.rotation = place.angle;
    c.AddCover(ch);
}

// Attached to the card's own node even when the card has a gfxHandle, unlike the other covers. It
// sits slightly above the centre with a fixed tilt relative to the card.
void SolitaireAssets::CreateButterfly(Card& c) {
    Butterfly& b = NewCover<Butterfly>(
        c, "Butterfly", ArtSize(art::kButterflyWidth, art::kButterflyHeight), -0.0007f, &c.node());
    b.node().transform.localPosition.y = 0.25f;
    b.node().transform.rotation = -15;
    c.AddCover(b);
}

}  // namespace ks
