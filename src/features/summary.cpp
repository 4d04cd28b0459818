/*
 * Builds the end-of-level panel in code and settles the finished level with the player's profile.
 * Show is the entry: it takes the result, pays the card gold and fills the labels in SetData, then
 * frees the profile's level in progress and rewrites the held wild cards. While the panel is
 * showing, Update grows it, and OnStartWork then sends the stars flying, each one moved by its own
 * Update. The two buttons end the pop-up by changing the scene: GoContinue moves the profile to
 * its next level first, GoRestart asks before DoRestart loads the level again. Create must have
 * run before Show, which uses the titles and stars without checking them.
 */
#include "features/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/map/map_art.h"
#include "art/ui/ui_art.h"
#include "castles/castle_object_price_manager.h"
#include "engine/curves.h"
#include "engine/engine.h"
#include "maingame/records/level.h"
#include "profile/global_object.h"
#include "profile/records/profile.h"
#include "sound/sound_manager.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

// Caps the next level in GoContinue and is also the level at which CheckIfShowNotAllCastles looks
// for unbuilt castles.
constexpr int kLastCollectorsLevel = 320;

// Stays silent when there is no sound manager or it finds no clip of that name, so the summary
// also works without sound.
void PlaySound(const char* name) {
    if (SoundManager* s = SoundManager::instance)
        if (ClipRef* clip = s->FindSound(name)) s->PlaySound(*clip);
}

// A cubic Bezier curve on plain numbers: t = 0 gives a, t = 1 gives d, and b and c only pull the
// way between. The star's turn and the panel's scale both use it.
float CubicValue(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

void SetText(Node* n, const std::string& s) {
    if (n && n->text()) n->text()->text = s;
}

// Prefers the global object's scene change and loads directly through the engine only when there
// is no global object.
void ChangeTo(const std::string& scene) {
    if (GlobalObject* g = GlobalObject::instance)
        g->ChangeScene(scene);
    else
        Engine::Get().LoadScene(scene);
}

bool isScreenThere(const std::string& name) {
    return SceneRegistry::Shared().Has(name);
}

}  // namespace

// --- Stars ------------------------------------------------------------------------------------

void SummaryStar::ShowStar(float delayTime, int index) {
    isActive = true;
    // The slot is read from where the node stands now, so the star must be resting in its slot
    // when this is called, not part of the way through a flight.
    targetPos = node().transform.localPosition;
    if (flyPer >= 1 && waitTime <= 0 && startPos.x == 0 && startPos.y == 0) startPos = targetPos;
    const Vec3 t = targetPos;
    // The index is the star's turn in the row of flights, not its slot: the first comes from below
    // left, the second from the right, the third from the left. With two stars the left slot
    // therefore gets index 0.
    if (index == 0) {
        startPos = {t.x - 16, t.y - 16, t.z};
        mod1 = {t.x, t.y - 16, t.z};
    } else {
        startPos = {index == 1 ? t.x + 16 : t.x - 16, t.y, t.z};
        mod1 = {t.x, t.y - 8, t.z};
    }
    mod2 = t;
    flyPer = 0;
    waitTime = delayTime;
    // Only a delayed star plays the fly-in sound, at the end of its wait; a star with no delay
    // sets off without it.
    soundOnStart_ = delayTime > 0;
    node().SetActive(true);
    node().transform.localPosition = startPos;
    if (trail) trail->SetActive(true);
    if (particles) particles->SetActive(true);
}

// Sets the progress to its end and the wait to zero as well, so that isWorking is false and a
// hidden star cannot hold up GoRestart.
void SummaryStar::HideStar() {
    isActive = false;
    flyPer = 1;
    waitTime = 0;
    node().SetActive(false);
}

void SummaryStar::Update(float dt) {
    if (!isActive || flyPer >= 1) return;
    if (waitTime > 0) {
        // The wait runs out before any movement. With the delays of PrepareStars (0, 0.25 and 0.5
        // s) and a flight of 2 s, the third star lands about 2.5 s after the first one started.
        waitTime -= dt;
        if (waitTime > 0) return;
        waitTime = 0;
        if (soundOnStart_) PlaySound("starsFlyIn");
    }
    flyPer = std::min(1.f, flyPer + kFlySpeed * dt);
    node().transform.localPosition = Cubic(startPos, mod1, mod2, targetPos, flyPer);
    // The turn swings one way and then the other: about -101 degrees at a quarter of the flight, 0
    // at the half, 101 at three quarters, and 0 again on landing.
    node().transform.rotation = CubicValue(0, -360, 360, 0, flyPer);
    if (flyPer >= 1) {
        // Sets the exact slot and no turn, so that no rounding from the curve remains in the
        // resting star.
        node().transform.localPosition = targetPos;
        node().transform.rotation = 0;
        if (trail) trail->SetActive(false);
        PlaySound("star");
    }
}

// --- The pop-up -------------------------------------------------------------------------------

Summary::Summary() : SingleInstance(this) {}
Summary::~Summary() = default;

Summary& Summary::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = parent.AddChild("Summary");
    Summary& s = n.Add<Summary>();
    s.root = &rootContainer;
    s.showPer = ValueVar(0, 0.5f);
    Node& handle = n.AddChild("Handle");
    s.handle = &handle;
    const Vec2 size{10.4f, 7.6f};
    handle.AddSprite(Image::FromSvg("summary-panel", art::PanelSvg(size.x * 100, size.y * 100)),
                     size);
    handle.AddCollider(size);

    auto text = [&](Node& parent2, const char* name, Vec3 at, float h, unsigned colour,
                    TextAlign align, Font font) {
        Node& t = parent2.AddChild(name);
        t.transform.localPosition = at;
        Text& tx = t.AddText("", h, font);
        tx.color = Color::Hex(colour);
        tx.align = align;
        return &t;
    };
    s.titleVictory = text(handle, "TitleVictory", {0, 3.05f, -0.001f}, 0.78f, 0x8a3a12,
                          TextAlign::CENTER, Font::SERIF_BOLD);
    SetText(s.titleVictory, UiHooks::Text("SummaryVictory"));
    s.titleSolved = text(handle, "TitleSolved", {0, 3.05f, -0.001f}, 0.78f, 0x3d2610,
                         TextAlign::CENTER, Font::SERIF_BOLD);
    SetText(s.titleSolved, UiHooks::Text("SummarySolved"));

    // The star slots: an empty socket each, and the star that flies into it.
    const ImageRef starImage = Image::FromSvg("summary-star", art::MapIconSvg("star"));
    // The order is middle, left, right and must match the star array, since PrepareStars picks
    // stars by these indices.
    const Vec3 slots[3] = {{0, 1.75f, -0.003f}, {-1.85f, 1.35f, -0.003f}, {1.85f, 1.35f, -0.003f}};
    const float sizes[3] = {1.55f, 1.25f, 1.25f};
    for (size_t i = 0; i < 3; ++i) {
        Node& socket = handle.AddChild("Socket");
        socket.transform.localPosition = {slots[i].x, slots[i].y, -0.001f};
        Sprite& sp = socket.AddSprite(starImage, {sizes[i], sizes[i]});
        sp.color = Color::Hex(0x5a4630);
        sp.alpha = 0.45f;
        Node& st = handle.AddChild("Star");
        st.transform.localPosition = slots[i];
        st.AddSprite(starImage, {sizes[i], sizes[i]});
        Node& glow = st.AddChild("Trail");
        // Relative to the star, so the glow lies at -0.003 + 0.0005 = -0.0025: behind its star but
        // in front of the socket at -0.001.
        glow.transform.localPosition.z = 0.0005f;
        Sprite& g = glow.AddSprite(starImage, {sizes[i] * 1.5f, sizes[i] * 1.5f});
        g.color = Color::Hex(0xfff4c0);
        g.alpha = 0.35f;
        SummaryStar& ss = st.Add<SummaryStar>();
        ss.trail = &glow;
        s.star[i] = &ss;
        st.SetActive(false);
    }

    // The figures: a caption on the left and its value on the right of each row.
    const char* captions[6] = {"SummaryCards",    "SummaryMultiplier",    "SummaryCardGold",
                               "SummaryEmeralds", "SummaryEmeraldsWhole", "SummaryGoldWhole"};
    // Filled in the order of the captions and handed to the label fields by index below, so a row
    // that is added or moved must be changed in both places. The rows go down by 0.5 from 0.2 to
    // -2.3, which leaves the buttons at -3.05 clear.
    Node* values[6] = {};
    for (int i = 0; i < 6; ++i) {
        const float y = 0.2f - 0.5f * static_cast<float>(i);
        Node* c = text(handle, "Caption", {-3.9f, y, -0.001f}, 0.36f, 0x3d2610, TextAlign::LEFT,
                       Font::SANS);
        SetText(c, UiHooks::Text(captions[i]));
        values[i] = text(handle, captions[i], {3.9f, y, -0.001f}, 0.38f, 0x3d2610, TextAlign::RIGHT,
                         Font::SANS_BOLD);
    }
    s.labelCards = values[0];
    s.labelMultiplier = values[1];
    s.labelCoinsEarnedByCards = values[2];
    s.labelEmeraldsOf = values[3];
    s.labelEmeraldsWhole = values[4];
    s.labelCoinsWhole = values[5];

    const Vec2 bsize{3.4f, 0.95f};
    s.replayButton = &Button::Create(handle, "Replay", UiHooks::Text("SummaryReplay"), bsize,
                                     ButtonLook::SECONDARY, [&s] { s.GoRestart(); });
    s.replayButton->node().transform.localPosition = {-2.1f, -3.05f, -0.001f};
    s.continueButton = &Button::Create(handle, "Continue", UiHooks::Text("SummaryContinue"), bsize,
                                       ButtonLook::PRIMARY, [&s] { s.GoContinue(); });
    s.continueButton->node().transform.localPosition = {2.1f, -3.05f, -0.001f};
    s.StartPopUp();
    return s;
}

// Reads the flow from the profile on each call, so the answer changes as soon as GoContinue
// switches the flow. It is false before the first Show.
bool Summary::isCollectors() const {
    return profile_ && profile_->flowType == ProfileFlow::COLLECTORS;
}

// Ignored unless the pop-up is hidden; a second call while it is open would otherwise pay the card
// gold again. The profile is kept as a bare pointer and must live as long as the summary uses it.
void Summary::Show(Profile& player, Result result) {
    if (state != PopUpState::HIDDEN) return;
    profile_ = &player;
    result_ = std::move(result);
    // Shares ownership of the level, so its figures stay readable after DropLevelInProgress has
    // made the profile let go of it.
    level = result_.level;
    changeFlowToCollectors = result_.changeFlowToCollectors;
    titleVictory->SetActive(result_.isVictory);
    titleSolved->SetActive(!result_.isVictory);
    PopUp::Show();
    // The panel grows in place from nothing instead of sliding in.
    startPoint = targetPoint;
    showPer.SetValue(0);
    showPer.SetTargetValue(1, 0.5f);
    if (handle) handle->transform.SetScale(0);
    for (Node* p : {particles, particles2, particles3})
        if (p) p->SetActive(true);
    SetData();
    DropLevelInProgress();
    RebuildWildCards();
}

// Needs profile_ to be set. It pays as well as displays, so it must run once per finished level.
// Without a level the cards and the gold are 0 and the multiplier reads "1.0".
void Summary::SetData() {
    for (SummaryStar* s : star) s->HideStar();
    Profile& p = *profile_;
    p.CountStats();
    cardGold_ = level ? CountCardsEarnedCash(*level) : 0;
    // Paid before the labels are written, so the player's total in the last row already includes
    // the gold of this level.
    p.AddCash(cardGold_);
    const ProfileFlow flow = isCollectors() ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
    const int levelNumber = isCollectors() ? p.currCollectorsLevel : p.currStandardLevel;
    const int found = p.CountEmeraldsForLevel(flow, levelNumber);
    const int holds =
        GlobalObject::instance ? GlobalObject::instance->GetLevelEmeralds(flow, levelNumber) : 0;
    SetText(labelEmeraldsOf, FormatText(UiHooks::Text("SummaryEmeraldsOf"),
                                        {std::to_string(found), std::to_string(holds)}));
    SetText(labelCards, std::to_string(level ? level->cardsPlayed : 0));
    SetText(labelMultiplier, MultiplierText(level ? level->currMulti : 0));
    SetText(labelCoinsEarnedByCards, std::to_string(cardGold_));
    SetText(labelEmeraldsWhole, std::to_string(p.CountEmeralds()));
    SetText(labelCoinsWhole, std::to_string(p.cash));
}

void Summary::DropLevelInProgress() {
    if (!profile_) return;
    if (isCollectors())
        profile_->FreeCollectorsLevel();
    else
        profile_->FreeStandardLevel();
}

// No list given leaves the profile's wild cards alone, while an empty list clears them: the player
// then holds none.
void Summary::RebuildWildCards() {
    if (!profile_ || !result_.heldWildCards) return;
    profile_->wildCards.clear();
    for (int rank : *result_.heldWildCards) profile_->wildCards.push_back(rank);
}

// Worked example: step 5 gives a multiplier of 1.5, so 7 cards add up to 10.5 and pay 10.
int Summary::CountCardsEarnedCash(const Level& l) {
    const float m = l.currMulti < 20 ? 1.0f + 0.1f * static_cast<float>(l.currMulti) : 5.0f;
    float total = 0;
    for (int i = 0; i < l.cardsPlayed; ++i) total += m;
    return static_cast<int>(total);
}

std::string Summary::MultiplierText(int currMulti) {
    if (currMulti >= 20) return "5.0";
    char buf[16];
    // A negative step is raised to 0, and step 3 gives "1.3". The decimal sign follows the C
    // locale, hence the comma is turned into a point afterwards.
    std::snprintf(buf, sizeof buf, "%.1f", 1.0 + 0.1 * std::max(0, currMulti));
    std::string s = buf;
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

// Two stars take the side slots and leave the middle empty; one star takes the middle. A count
// outside 1 to 3 is remembered but starts no star.
void Summary::PrepareStars(int howManyStars) {
    stars_ = howManyStars;
    std::vector<size_t> slots;
    if (howManyStars == 1) slots = {0};
    if (howManyStars == 2) slots = {1, 2};
    if (howManyStars == 3) slots = {0, 1, 2};
    for (size_t i = 0; i < slots.size(); ++i)
        star[slots[i]]->ShowStar(0.25f * static_cast<float>(i), static_cast<int>(i));
}

bool Summary::isAnyStarAnimating() const {
    return std::any_of(star.begin(), star.end(),
                       [](const SummaryStar* s) { return s->isWorking(); });
}

// Update scales the panel only while it is showing, and its last frame may stop short of the end,
// so the full size is set here before the stars start.
void Summary::OnStartWork() {
    if (handle) handle->transform.SetScale(1);
    PrepareStars(result_.stars);
}

void Summary::Update(float dt) {
    PopUp::Update(dt);
    if (state == PopUpState::SHOWING && handle) {
        // Still for the first half, then the panel grows, overshoots a little and settles.
        const float t = showPer.value < 0.5f ? 0.f : (showPer.value - 0.5f) * 2;
        // mod1 and mod2 are not points here: their x and y are the four scale values 0, 1.35, 1
        // and 1. A showPer of 0.75 gives t = 0.5 and a scale of about 1.006; the peak is about
        // 1.04, near t = 0.65.
        handle->transform.SetScale(CubicValue(mod1.x, mod1.y, mod2.x, mod2.y, t));
    }
}

// --- Buttons ----------------------------------------------------------------------------------

void Summary::GoContinue() {
    // Unlike GoRestart this does not wait for the stars, so the player may leave while they still
    // fly.
    if (GlobalObject::isFading() || !isWorking() || !profile_) return;
    UiHooks::Click();
    Profile& p = *profile_;
    if (isCollectors()) {
        // A next level of 0 leads to 202, one above 320 is held at 320, and 1 to 320 is taken as
        // it is. A negative value leaves the current level unchanged.
        if (p.nextCollectorsLevelToGo == 0) {
            p.nextCollectorsLevelToGo = p.currCollectorsLevel = 202;
        } else if (p.nextCollectorsLevelToGo > kLastCollectorsLevel) {
            p.nextCollectorsLevelToGo = p.currCollectorsLevel = kLastCollectorsLevel;
        } else if (p.nextCollectorsLevelToGo >= 1) {
            p.currCollectorsLevel = p.nextCollectorsLevelToGo;
        }
    } else {
        if (p.nextStandardLevelToGo >= 1) p.currStandardLevel = p.nextStandardLevelToGo;
        if (changeFlowToCollectors) {
            p.flowType = ProfileFlow::COLLECTORS;
            p.currCollectorsLevel = 201;
            p.lastCollectorsLevel = 201;
            p.currCollectorsCastle = 6;
            p.currCollectorsScreen = ProfileScreen::MAP_SCREEN;
        }
    }
    // Asked after the levels and the flow have been moved on, so the price manager sees the
    // profile as the next screen will. Leaving this way does not touch the not-all-castles flags.
    const CastleObjectPriceManager* prices = CastleObjectPriceManager::instance;
    if (prices && prices->canPlayerBuildAnything(p) && isScreenThere("CastleScreen")) {
        ChangeTo("CastleScreen");
        return;
    }
    // The flow is read afresh here: a player who has just been switched to the collector's flow
    // goes to "CEMap". A map that is not registered falls back to the title screen.
    const std::string map = isCollectors() ? "CEMap" : "MapScreen";
    ChangeTo(isScreenThere(map) ? map : "TitleScreen");
    CheckIfShowNotAllCastles(p);
}

// The flag of the current flow is cleared first and raised only if its last level (320 or 200) has
// been played, is still the current one, and a castle is unfinished. The other flow's flag is left
// alone.
void Summary::CheckIfShowNotAllCastles(Profile& p) {
    if (p.flowType == ProfileFlow::COLLECTORS) {
        p.isNotAllCastlePopUpToBeShowedCE = false;
        if (p.isLevelPlayed(ProfileFlow::COLLECTORS, kLastCollectorsLevel) &&
            p.currCollectorsLevel == kLastCollectorsLevel &&
            !p.isAllCastlesBuilt(ProfileFlow::COLLECTORS))
            p.isNotAllCastlePopUpToBeShowedCE = true;
        return;
    }
    p.isNotAllCastlePopUpToBeShowedSE = false;
    if (p.isLevelPlayed(ProfileFlow::STANDARD, 200) && p.currStandardLevel == 200 &&
        !p.isAllCastlesBuilt(ProfileFlow::STANDARD))
        p.isNotAllCastlePopUpToBeShowedSE = true;
}

// Waits until the stars have landed. Nothing restarts here: the question's callback does it, and
// without an InfoPopUp the click has no further effect.
void Summary::GoRestart() {
    if (GlobalObject::isFading() || !isWorking() || isAnyStarAnimating()) return;
    UiHooks::Click();
    if (InfoPopUp* info = InfoPopUp::instance) {
        info->SetData(
            "SureToReplay", true, true, [this] { DoRestart(); }, nullptr);
        info->Show();
    }
}

// Everything in the profile is put in place before the scene change, because the main game starts
// from it. The wild cards go back to those held when the level ended.
void Summary::DoRestart() {
    if (!profile_) return;
    DropLevelInProgress();
    RebuildWildCards();
    profile_->isLevelReplayed = true;
    ChangeTo("MainGame");
}

}  // namespace ks
