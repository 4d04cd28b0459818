/*
 * Builds the level markers of a campaign map and keeps their pictures in step with the profile.
 * Create makes all the pictures a marker could need as child nodes, and SetProfileData then
 * switches them on or off for the level's entry. The state is derived by look() from isPlayed and
 * isUnlocked, which the other methods read. Update animates the hover growth and the blinking of
 * an open level, and a click is handed to the MapManager.
 */
#include "map/map_level.h"

#include <algorithm>
#include <string>

#include "art/map/map_art.h"
#include "map/map_manager.h"
#include "profile/profile_manager.h"

namespace ks {

namespace {

ImageRef Svg(const std::string& key, std::string svg) {
    return Image::FromSvg("map-" + key, std::move(svg));
}

Node& Picture(Node& parent, const char* name, ImageRef image, Vec2 size, Vec3 at) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    n.AddSprite(std::move(image), size);
    return n;
}

}  // namespace

MapLevelPictures MapLevelPictures::Make() {
    using art::MarkerLook;
    MapLevelPictures p;
    p.locked = Svg("locked", art::MapMarkerSvg(MarkerLook::LOCKED));
    p.unlocked = Svg("open", art::MapMarkerSvg(MarkerLook::OPEN));
    // The order here is the one ModeIndex returns, and Create names its four mode nodes in the
    // same order. Change all three together.
    p.played = {Svg("normal", art::MapMarkerSvg(MarkerLook::NORMAL)),
                Svg("timed", art::MapMarkerSvg(MarkerLook::TIMED)),
                Svg("relaxed", art::MapMarkerSvg(MarkerLook::RELAXED)),
                Svg("hard", art::MapMarkerSvg(MarkerLook::HARD))};
    p.notAllEmeralds = Svg("not-all-emeralds", art::MapMarkerNotAllEmeraldsSvg());
    for (int i = 0; i < 3; ++i)
        p.stars[static_cast<size_t>(i)] =
            Svg("stars-" + std::to_string(i + 1), art::MapStarsBadgeSvg(i + 1));
    p.emeraldOn = Svg("emerald-on", art::MapEmeraldSvg(true));
    p.emeraldOff = Svg("emerald-off", art::MapEmeraldSvg(false));
    return p;
}

// --- Emeralds ---------------------------------------------------------------------------------

void MapLevelEmeraldImage::SetCollected(bool on) {
    collected_ = on;
    if (Sprite* s = node().sprite()) s->image = on ? collected : uncollected;
}

void MapLevelEmeralds::Build(const MapLevelPictures& pictures) {
    const int k = howManyEmeraldsAsAWhole;
    // Counts outside 1 to 5 get no row, which also keeps k - 1 a valid index into rows.
    if (k < 1 || k > kMaxRow) return;
    constexpr float kGem = 30, kGap = 31;
    auto& row = rows[static_cast<size_t>(k - 1)];
    for (int i = 0; i < k; ++i) {
        Node& gem = node().AddChild("Emerald");
        // Centres the row on the node: three gems lie at -31, 0 and 31, four at -46.5, -15.5, 15.5
        // and 46.5.
        gem.transform.localPosition = {(static_cast<float>(i) - (k - 1) / 2.f) * kGap, 0, 0};
        gem.AddSprite(pictures.emeraldOff, {kGem, kGem});
        MapLevelEmeraldImage& img = gem.Add<MapLevelEmeraldImage>();
        img.collected = pictures.emeraldOn;
        img.uncollected = pictures.emeraldOff;
        row.push_back(&img);
    }
    HideRow();
}

// Fills from the left by number, not by which emerald was found: Show(2) on a row of three lights
// the first two. Build must have run before, or there are no images to set.
void MapLevelEmeralds::Show(int collected) {
    node().SetActive(howManyEmeraldsAsAWhole >= 1 && howManyEmeraldsAsAWhole <= kMaxRow);
    for (auto& row : rows)
        for (size_t i = 0; i < row.size(); ++i)
            row[i]->SetCollected(static_cast<int>(i) < collected);
}

void MapLevelEmeralds::HideRow() {
    node().SetActive(false);
}

// The node's own active flag is the row's state, so a hidden parent makes no difference here.
bool MapLevelEmeralds::isRowShown() const {
    return node().isActiveSelf();
}

int MapLevelEmeralds::CountShownCollected() const {
    // The images keep their collected flags when the row is hidden, so without this test a hidden
    // row would still be counted.
    if (!isRowShown()) return 0;
    int n = 0;
    for (const auto& row : rows)
        for (const auto* img : row) n += img->isCollected() ? 1 : 0;
    return n;
}

// --- The marker -------------------------------------------------------------------------------

MapLevel& MapLevel::Create(Node& map, const MapLevelPictures& pictures, int levelId, int x, int y,
                           int emeraldsQ) {
    Node& n = map.AddChild("Level-" + std::to_string(levelId));
    n.transform.localPosition = {static_cast<float>(x), static_cast<float>(y), -1};
    n.AddCollider({kSize, kSize});
    MapLevel& m = n.Add<MapLevel>();
    m.levelId = levelId;
    m.emeraldsQ = emeraldsQ;
    const Vec2 size{kSize, kSize};
    m.imageLocked = &Picture(n, "Locked", pictures.locked, size, {0, 0, 0});
    m.imageUnlocked = &Picture(n, "Unlocked", pictures.unlocked, size, {0, 0, 0});
    static const char* const kModes[4] = {"Normal", "Timed", "Relaxed", "Hard"};
    // The mode pictures lie at -0.01, between the locked and unlocked pictures at 0 and the number
    // at -0.02, so a blinking mode fades over the unlocked picture without covering the number.
    for (size_t i = 0; i < 4; ++i)
        m.imagePlayed[i] = &Picture(n, kModes[i], pictures.played[i], size, {0, 0, -0.01f});
    m.imagePlayed_NotAllEmeralds =
        &Picture(n, "NotAllEmeralds", pictures.notAllEmeralds, size, {0, 0, -0.03f});
    for (size_t i = 0; i < 3; ++i)
        m.imageStars[i] = &Picture(n, "Stars", pictures.stars[i], {84, 28}, {0, 56, -0.03f});
    Node& number = n.AddChild("Number");
    number.transform.localPosition = {0, 3, -0.02f};
    // Numbers of three digits are set smaller to fit the marker.
    Text& t =
        number.AddText(std::to_string(levelId), levelId >= 100 ? 28.f : 32.f, Font::SANS_BOLD);
    t.color = Color::Hex(0xffffff);
    t.outline = 0.12f;
    t.outlineColor = Color::Hex(0x2a1a0c, 0.9f);
    m.number = &number;
    Node& row = n.AddChild("Emeralds");
    row.transform.localPosition = {0, -56, -0.02f};
    m.emeralds = &row.Add<MapLevelEmeralds>();
    m.emeralds->levelId = levelId;
    m.emeralds->howManyEmeraldsAsAWhole = emeraldsQ;
    m.emeralds->Build(pictures);
    // Starts the marker as locked. This has to come last, since it switches the pictures, the
    // number and the emerald row made above.
    m.SetProfileData(nullptr);
    return m;
}

int MapLevel::ModeIndex(ProfileGameMode mode) {
    switch (mode) {
        case ProfileGameMode::NORMAL:
            return 0;
        case ProfileGameMode::TIMED:
            return 1;
        case ProfileGameMode::HARD:
            return 3;
        default:
            return 2;
    }
}

MapLevel::Look MapLevel::look() const {
    if (isPlayed) return Look::WON;
    return isUnlocked ? Look::OPEN : Look::LOCKED;
}

// Copies the entry into the fields first, because look() depends on them and everything after that
// depends on look(). A played entry counts as unlocked even if its own flag isn't set.
void MapLevel::SetProfileData(const ProfileLevel* entry) {
    stars = entry ? entry->stars : 0;
    mode = entry ? entry->mode : ProfileGameMode::NORMAL;
    isPlayed = entry && entry->isPlayed;
    isUnlocked = entry && (entry->isUnlocked || entry->isPlayed);
    for (size_t i = 0; i < 3; ++i)
        imageStars[i]->SetActive(stars >= 1 && stars <= 3 && i == static_cast<size_t>(stars - 1));
    imageLocked->SetActive(look() == Look::LOCKED);
    imageUnlocked->SetActive(look() == Look::OPEN);
    imagePlayed_NotAllEmeralds->SetActive(false);
    currEmeraldsQ = 0;
    if (look() == Look::WON) {
        // WON needs isPlayed, which is set only when there is an entry, so entry isn't null here.
        currEmeraldsQ = std::max(0, Profile::EmeraldsCollected(*entry));
        if (emeraldsQ > 0)
            emeralds->Show(currEmeraldsQ);
        else
            emeralds->HideRow();
        // A level without emeralds compares 0 with 0 when none are collected, and the mark stays
        // off.
        imagePlayed_NotAllEmeralds->SetActive(currEmeraldsQ != emeraldsQ);
    } else {
        emeralds->HideRow();
    }
    if (number && number->text())
        number->text()->color = look() == Look::LOCKED ? Color::Hex(0xd8d4cc) : Color::White();
    UpdateGameMode();
}

void MapLevel::UpdateGameMode() {
    // -1 matches no picture, so a locked level shows no mode, and neither does an open one while
    // there is no profile.
    int shown = -1;
    if (look() == Look::WON) shown = ModeIndex(mode);
    if (look() == Look::OPEN && ProfileManager::profile)
        shown = ModeIndex(ProfileManager::profile->gameMode);
    for (size_t i = 0; i < 4; ++i) {
        imagePlayed[i]->SetActive(static_cast<int>(i) == shown);
        // The alpha is put back to 1 for other looks, or a level just won could stay half faded
        // from its last blink.
        if (Sprite* s = imagePlayed[i]->sprite()) s->alpha = look() == Look::OPEN ? pulse_ : 1.f;
    }
}

void MapLevel::Update(float dt) {
    // A marker that can be played grows a little under the pointer.
    const float want = hovered_ && look() != Look::LOCKED ? 1.f : 0.f;
    if (grow_ != want) {
        // Grows from 0 to 1 in an eighth of a second, to a scale of 1.12. The clamp lands exactly
        // on want, which is what lets the comparison above stop the work.
        grow_ = want > grow_ ? std::min(want, grow_ + 8 * dt) : std::max(want, grow_ - 8 * dt);
        node().transform.SetScale(1 + 0.12f * grow_);
    }
    if (look() != Look::OPEN) return;
    // The open level blinks the mode it will be played in, swinging at 2 per second.
    pulse_ += pulseDir_ * 2 * dt;
    // Clamps before turning: at 0.9 a step of 0.1 seconds gives 1.1, which becomes 1 and then
    // falls. Each way takes half a second.
    if (pulse_ >= 1) pulse_ = 1, pulseDir_ = -1;
    if (pulse_ <= 0) pulse_ = 0, pulseDir_ = 1;
    // Called each frame to apply the new alpha, which also picks up a change of the profile's game
    // mode.
    UpdateGameMode();
}

void MapLevel::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
}

void MapLevel::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
}

void MapLevel::OnPointerRelease(const PointerEvent& e) {
    // A release after the pointer has slid off the marker cancels the click. The look isn't tested
    // here, so locked markers are reported to the manager too.
    if (!e.isOver) return;
    if (MapManager* m = MapManager::instance) m->OnLevelClicked(*this);
}

}  // namespace ks
