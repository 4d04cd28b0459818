/*
 * Builds the mahjong gates of a map, each with a row of five levels below it, and shows their
 * state from the profile. SetFromProfile sets a gate's look without any effect, while Open shows
 * it open and plays the burst. The levels animate under the pointer and pass their clicks to the
 * MapManager. Whether a gate is open is not stored apart: it is read from which gate picture is
 * active.
 */
#include "map/map_mahjong_gate.h"

#include <algorithm>
#include <string>

#include "art/map/map_art.h"
#include "map/map_manager.h"
#include "profile/records/profile.h"

namespace ks {

namespace {

constexpr int kLevelsPerGate = 5;
constexpr float kLevelGap = 58;  // map units between the levels of a row

Node& Picture(Node& parent, const char* name, ImageRef image, Vec2 size, float z) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = {0, 0, z};
    n.AddSprite(std::move(image), size);
    return n;
}

// Levels count from 1 and the list from 0, so level 6 reads index 5. A level beyond the end of the
// list counts as not played.
bool isLevelPlayed(const Profile& p, int level) {
    const size_t i = static_cast<size_t>(level - 1);
    return level >= 1 && i < p.mahjongLevelsPlayed.size() && p.mahjongLevelsPlayed[i];
}

}  // namespace

const MahjongGatePictures& MahjongGatePictures::Get() {
    // Made on the first call and shared by all gates after that.
    static const MahjongGatePictures kPictures = [] {
        MahjongGatePictures p;
        using art::MahjongLevelLook;
        p.closed = Image::FromSvg("map-gate-closed", art::MapGateSvg(false));
        p.open = Image::FromSvg("map-gate-open", art::MapGateSvg(true));
        p.burst = Image::FromSvg("map-gate-burst", art::MapGateBurstSvg());
        p.locked =
            Image::FromSvg("map-mahjong-locked", art::MapMahjongLevelSvg(MahjongLevelLook::LOCKED));
        p.unplayed = Image::FromSvg("map-mahjong-unplayed",
                                    art::MapMahjongLevelSvg(MahjongLevelLook::UNPLAYED));
        p.played =
            Image::FromSvg("map-mahjong-played", art::MapMahjongLevelSvg(MahjongLevelLook::PLAYED));
        return p;
    }();
    return kPictures;
}

// --- A level of a gate ------------------------------------------------------------------------

void MahjongMapLevel::SetLook(bool unlocked, bool played) {
    unlocked_ = unlocked;
    played_ = played;
    // Exactly one of the three pictures is active after this. A locked level shows the lock even
    // if it was played, and hides its number.
    lockedImage->SetActive(!unlocked);
    playedButton->SetActive(unlocked && played);
    unplayedButton->SetActive(unlocked && !played);
    number->SetActive(unlocked);
}

void MahjongMapLevel::PlayLevel() {
    if (MapManager* m = MapManager::instance) m->OnMahjongLevelClicked(*this);
}

void MahjongMapLevel::Update(float dt) {
    const bool live = unlocked_ && MapManager::instance && MapManager::instance->isMahjongLive();
    auto fade = [dt](float& v, bool on) {
        const float want = on ? 1.f : 0.f;
        if (v == want) return false;
        // Rises at 8 per second and falls at 2, so a level swells in an eighth of a second and
        // settles back in half a second.
        v = want > v ? std::min(want, v + 2 * dt * 4) : std::max(want, v - 2 * dt);
        return true;
    };
    const bool moved = fade(hover_, live && hovered_);
    // Kept in its own variable so that both fades run in every frame; joined by || in one
    // expression, the second would be skipped while the first moves.
    const bool pressedMoved = fade(press_, live && pressed_ && hovered_);
    if (!moved && !pressedMoved) return;
    // Hovering alone gives 1.14, and holding the press brings it down to 1.08.
    node().transform.SetScale(1 + 0.14f * hover_ - 0.06f * press_);
}

void MahjongMapLevel::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
}

void MahjongMapLevel::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
}

void MahjongMapLevel::OnPointerPress(const PointerEvent&) {
    pressed_ = true;
}

void MahjongMapLevel::OnPointerRelease(const PointerEvent& e) {
    // A click needs both the press and the release on this level. The flag is cleared even when
    // the release is elsewhere, so an old press can't count towards a later release.
    const bool was = pressed_;
    pressed_ = false;
    if (was && e.isOver) PlayLevel();
}

// --- The burst --------------------------------------------------------------------------------

void MahjongGateBurst::Play() {
    time_ = 0;
    node().SetActive(true);
    // Applies the first look at once, scale 0.6 and full alpha, so the faded end of an earlier
    // burst doesn't show. time_ must be reset before, or Update would return early.
    Update(0);
}

void MahjongGateBurst::Update(float dt) {
    if (time_ >= kTime) return;
    time_ = std::min(kTime, time_ + dt);
    const float t = time_ / kTime;
    node().transform.SetScale(0.6f + 1.6f * t);
    if (Sprite* s = node().sprite()) s->alpha = 1 - t;
    // By now the scale is 2.2 and the alpha 0, so switching the node off isn't seen.
    if (time_ >= kTime) node().SetActive(false);
}

// --- The gate ---------------------------------------------------------------------------------

MahjongGate MahjongGate::Create(Node& map, int gate, Vec2 at) {
    const MahjongGatePictures& pics = MahjongGatePictures::Get();
    MahjongGate g;
    g.gateNumber = gate;
    Node& n = map.AddChild("MahjongGate-" + std::to_string(gate));
    n.transform.localPosition = {at.x, at.y, -0.5f};
    g.node = &n;
    const float size = static_cast<float>(art::kMahjongGateSize);
    g.gateClosed = &Picture(n, "Closed", pics.closed, {size, size}, 0);
    g.gateOpen = &Picture(n, "Open", pics.open, {size, size}, 0);
    Node& burst = Picture(n, "OpenEffect", pics.burst, {size * 1.3f, size * 1.3f}, -0.05f);
    g.openGateEffect = &burst.Add<MahjongGateBurst>();
    burst.SetActive(false);

    const float rowY = -static_cast<float>(art::kMahjongRowBelow);
    for (int i = 0; i < kLevelsPerGate; ++i) {
        // Levels are numbered on from gate to gate: gate 0 has 1 to 5, gate 2 has 11 to 15.
        const int level = gate * kLevelsPerGate + i + 1;
        Node& l = n.AddChild("Mahjong-" + std::to_string(level));
        // The 2 is the middle index of five, giving places from -116 to 116; it must change along
        // with kLevelsPerGate.
        l.transform.localPosition = {(static_cast<float>(i) - 2) * kLevelGap, rowY, -0.1f};
        const Vec2 tile{MahjongMapLevel::kWidth, MahjongMapLevel::kHeight};
        l.AddCollider(tile);
        MahjongMapLevel& m = l.Add<MahjongMapLevel>();
        m.levelNumber = level;
        m.lockedImage = &Picture(l, "Locked", pics.locked, tile, 0);
        m.playedButton = &Picture(l, "Played", pics.played, tile, 0);
        m.unplayedButton = &Picture(l, "Unplayed", pics.unplayed, tile, 0);
        Node& number = l.AddChild("Number");
        number.transform.localPosition = {-2, 1, -0.01f};
        Text& t = number.AddText(std::to_string(level), 24, Font::SANS_BOLD);
        t.color = Color::Hex(0x1f4a2a);
        m.number = &number;
        // Has to follow the pictures and the number, as SetLook uses all of them. The gate starts
        // closed and locked until SetFromProfile or Open is called.
        m.SetLook(false, false);
        g.levels.push_back(&m);
    }
    g.gateOpen->SetActive(false);
    return g;
}

bool MahjongGate::isOpen() const {
    return gateOpen && gateOpen->isActiveSelf();
}

void MahjongGate::SetFromProfile(const Profile& p) {
    const bool open = p.isMahjongGateUnlockedButNotAwaiting(gateNumber);
    gateOpen->SetActive(open);
    gateClosed->SetActive(!open);
    // The levels unlock with their gate, all together; the profile's list decides only which of
    // them show as played.
    for (MahjongMapLevel* l : levels) l->SetLook(open, isLevelPlayed(p, l->levelNumber));
}

// Doesn't ask the profile whether the gate is unlocked, so the caller decides when it opens; the
// profile is read just for the played levels.
void MahjongGate::Open(const Profile& p) {
    gateOpen->SetActive(true);
    gateClosed->SetActive(false);
    for (MahjongMapLevel* l : levels) l->SetLook(true, isLevelPlayed(p, l->levelNumber));
    if (openGateEffect) openGateEffect->Play();
}

}  // namespace ks
