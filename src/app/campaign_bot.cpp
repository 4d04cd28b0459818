#include "app/campaign_bot.h"

#include <algorithm>
#include <cstdio>

#include "castles/castle_object_price_manager.h"
#include "castles/screen/castle_buy_panel.h"
#include "castles/screen/castle_manager.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "features/give_award_pop_up.h"
#include "features/shop.h"
#include "features/summary.h"
#include "features/tutorial_manager.h"
#include "features/tutorial_pop_up.h"
#include "maingame/game_logic.h"
#include "maingame/player_actions.h"
#include "map/map_announcement.h"
#include "map/map_manager.h"
#include "map/map_scroll.h"
#include "profile/constants.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/title/title_pop_ups.h"
#include "profile/title/title_screen.h"
#include "texts/starting_language_selector.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/ui_container.h"

namespace ks {

namespace {

// Frames to let a pressed button's screen react before the next look.
constexpr int kSettle = 6;

int CastlesBuilt(const Profile& p) {
    int n = 0;
    for (int c = 1; c <= 5; ++c) n += p.isCastleBuilt(ProfileFlow::STANDARD, c) ? 1 : 0;
    for (int c = 6; c <= 8; ++c) n += p.isCastleBuilt(ProfileFlow::COLLECTORS, c) ? 1 : 0;
    return n;
}

const Button* VisibleOk(const InfoPopUp& info) {
    for (const Button* b : {info.buttonOKCenter, info.buttonOK})
        if (b && b->node().isActive()) return b;
    return nullptr;
}

}  // namespace

std::string CampaignBot::Summary::ToJson() const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"campaign\": \"%s\", \"levelsWon\": %d, \"stars\": %d, \"gold\": %d, "
                  "\"emeralds\": %d, \"castlesBuilt\": %d, \"ending\": %s, \"frames\": %llu, "
                  "\"awards\": %d, \"goldSpent\": %d, \"powerUpsUsed\": %d, "
                  "\"wildCardsPlayed\": %d, \"jokersPlayed\": %d, \"removeSelectedUsed\": %d, "
                  "\"removeRandomUsed\": %d, \"shufflesUsed\": %d",
                  campaign.c_str(), levelsWon, stars, gold, emeralds, castlesBuilt,
                  ending ? "true" : "false", static_cast<unsigned long long>(frames), awards,
                  goldSpent, powerUpsUsed(), wildCardsPlayed, jokersPlayed, removeSelectedUsed,
                  removeRandomUsed, shufflesUsed);
    std::string s = buf;
    s += ", \"itemsBought\": [";
    for (size_t i = 0; i < itemsBought.size(); ++i)
        s += (i ? ", " : "") + std::to_string(itemsBought[i]);
    s += "]";
    if (!error.empty()) {
        s += ", \"error\": \"";
        for (char c : error) s += (c == '"' || c == '\\') ? '\'' : c;
        s += "\"";
    }
    return s + "}";
}

CampaignBot::CampaignBot(HeadlessBackend& backend, Options options)
    : backend_(backend), options_(options) {
    boughtToken_ = Shop::bought.Connect([this](const Profile&, const PowerUp& it) {
        summary_.goldSpent += it.price;
        summary_.itemsBought.push_back(it.powerUpId);
    });
    // What the level bot spent, counted as the game takes it: the wand when it takes a card.
    performedToken_ = PlayerActions::performed.Connect([this](const PlayerAction& a, uint64_t) {
        const GameLogic* g = GameLogic::instance;
        switch (a.kind) {
            case PlayerActionKind::PRESS_CARD:
                if (g && g->state == GameState::REMOVE_SELECTED) ++summary_.removeSelectedUsed;
                break;
            case PlayerActionKind::REMOVE_RANDOM:
                ++summary_.removeRandomUsed;
                break;
            case PlayerActionKind::SHUFFLE:
                ++summary_.shufflesUsed;
                break;
            case PlayerActionKind::PLAY_WILD_CARD:
                ++(a.card == 13 ? summary_.jokersPlayed : summary_.wildCardsPlayed);
                break;
            default:
                break;
        }
    });
}

CampaignBot::~CampaignBot() {
    Shop::bought.Disconnect(boughtToken_);
    PlayerActions::performed.Disconnect(performedToken_);
}

bool CampaignBot::Press(const Node& n) {
    const Vec3 w = n.WorldPosition();
    backend_.Click(Engine::Get().camera().WorldToScreen({w.x, w.y}));
    waitFrames_ = kSettle;
    return true;
}

bool CampaignBot::Press(const Button& b) {
    if (!b.node().isActive() || !b.interactable) return false;
    return Press(b.node());
}

void CampaignBot::FlushLevel() {
    if (pendingLevel_.empty()) return;
    const Profile* p = ProfileManager::profile;
    const int parts = p ? p->CountCastleObjectsBuild() - partsAtLevelEnd_ : 0;
    std::string line = pendingLevel_;
    line.pop_back();  // the closing brace
    line += ", \"castleParts\": " + std::to_string(parts) + "}";
    pendingLevel_.clear();
    if (onLine) onLine(line);
}

void CampaignBot::Finish(const std::string& error) {
    if (done_) return;
    done_ = true;
    FlushLevel();
    if (const Profile* p = ProfileManager::profile) {
        summary_.stars = p->stars;
        summary_.gold = p->cash;
        summary_.emeralds = p->CountEmeralds();
        summary_.castlesBuilt = CastlesBuilt(*p);
        summary_.awards = static_cast<int>(p->awards.size() + p->awaitingAwards.size());
        summary_.campaign = p->flowType == ProfileFlow::COLLECTORS ? "collectors" : "standard";
    }
    summary_.frames = frames_;
    summary_.error = error;
    if (onLine) onLine(summary_.ToJson());
    if (onFinished) onFinished();
}

void CampaignBot::Update(float) {
    if (done_) return;
    if (++frames_ > options_.maxFrames) {
        Finish("the campaign did not end in time");
        return;
    }
    Scene* scene = Engine::Get().scene();
    if (!scene) return;
    const std::string& name = scene->name();
    if (name != lastScene_) {
        // Leaving the castle screen (or any screen after a level) closes the level's line.
        if (lastScene_ == "CastleScreen" || (lastScene_ == "MainGame" && name != "CastleScreen"))
            FlushLevel();
        lastScene_ = name;
        waitFrames_ = kSettle;
        levelStarted_ = false;
        shopVisited_ = false;
    }
    // The lessons of the first level are read and closed, as a player would.
    if (TutorialPopUp* lessons = TutorialPopUp::instance; lessons && lessons->isShowed()) {
        if (lessons->isTakingKeys() && !backend_.hasPendingInput()) Press(*lessons->okButton);
        return;
    }
    if (name == "MainGame") {
        OnMainGame();  // the level bot watches the game every frame
        return;
    }
    if (GlobalObject::isFading() || backend_.hasPendingInput()) return;
    // An award shown on the map, the castle or an ending is read and closed.
    if (GiveAwardPopUp* award = GiveAwardPopUp::instance; award && award->isShowed()) {
        if (award->isTakingKeys()) Press(*award->okButton);
        return;
    }
    // A tip on the map or the castle screen is read and clicked away.
    if (const TutorialManager* tips = TutorialManager::instance; tips && tips->isTutorialNow()) {
        if (tips->isWaitingForPlayer()) Press(*tips->displayer.node);
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (name == "TitleScreen") OnTitle();
    if (name == "MapScreen" || name == "CEMap") OnMap();
    if (name == "CastleScreen") OnCastle();
    if (name == "EndingScreen" || name == "CEEndingScreen") OnEnding();
}

void CampaignBot::OnTitle() {
    TitleScreenManager* title = TitleScreenManager::instance;
    Profile* p = ProfileManager::profile;
    if (!title || !p || !title->container) return;
    // The very first start asks for the language: the one offered first is confirmed.
    if (StartingLanguageSelector* chooser = StartingLanguageSelector::instance) {
        if (chooser->isShown() && !chooser->isFading()) {
            if (chooser->confirmButton) Press(*chooser->confirmButton);
            return;
        }
        if (chooser->isShown()) return;
    }
    // A new game: the mode picker's button of the bot's mode.
    if (ModePickPopUp* pick = ModePickPopUp::instance; pick && pick->isShowed()) {
        if (!pick->isWorking()) return;
        static const char* const kModes[] = {"ModeNormal", "ModeTimed", "ModeRelaxed", "ModeHard"};
        const int m = std::clamp(static_cast<int>(options_.mode), 0, 3);
        if (Node* b = pick->node().Child(kModes[m]))
            if (const Button* button = b->Get<Button>()) Press(*button);
        return;
    }
    // A game already under way goes on where it was left.
    if (ContinuePopUp* cont = ContinuePopUp::instance; cont && cont->isShowed()) {
        if (!cont->isWorking()) return;
        if (Node* b = cont->node().Child("continue"))
            if (const Button* button = b->Get<Button>()) Press(*button);
        return;
    }
    if (title->container->isAnyPopUp()) return;
    if (title->buttonPlay) Press(*title->buttonPlay);
}

void CampaignBot::OnMap() {
    MapManager* map = MapManager::instance;
    Profile* p = ProfileManager::profile;
    if (!map || !p || !map->isOpeningDone() || !map->mapScroller) return;
    if (map->mapScroller->isScrolling()) return;
    if (map->infoPopUp && map->infoPopUp->isShowed()) {
        if (map->infoPopUp->isWorking())
            if (const Button* ok = VisibleOk(*map->infoPopUp)) Press(*ok);
        return;
    }
    // Announcements of bonus games and mahjong gates are carried on from.
    for (MapAnnouncement* a : {map->bonusAnnouncement, map->mahjongAnnouncement}) {
        if (!a || !a->isShowed()) continue;
        if (a->isWorking()) Press(*a->carryOn);
        return;
    }
    if (OnShop()) return;
    if (map->container && map->container->isAnyPopUp()) return;
    if (map->isLocked) return;
    const bool endingSeen = map->flowType == ProfileFlow::COLLECTORS
                                ? p->isEndingSceneCollectorsShowed
                                : p->isEndingSceneStandardShowed;
    if (!endingSeen && map->endingSceneButton && map->endingSceneButton->isActive()) {
        if (const Button* b = map->endingSceneButton->Get<Button>()) Press(*b);
        return;
    }
    const CastleObjectPriceManager* prices = CastleObjectPriceManager::instance;
    const bool canBuild =
        prices && prices->canPlayerBuildAnything(*p) && MapManager::isScreenThere("CastleScreen");
    if (canBuild && map->castleButton && Press(*map->castleButton)) return;
    // The campaign's last level won, its castles not all built and nothing left to buy:
    // there is no way on.
    const bool ce = map->flowType == ProfileFlow::COLLECTORS;
    const int last = ce ? 320 : 200;
    if (p->isLevelPlayed(map->flowType, last) && map->CurrentLevel() == last &&
        !p->isAllCastlesBuilt(map->flowType) && !canBuild) {
        Finish(std::string("the ") + (ce ? "collector's" : "standard") +
               " castles cannot all be built" +
               (MapManager::isScreenThere("CastleScreen") ? "" : " (there is no castle screen)"));
        return;
    }
    if (sameLevelWins_ >= 3) {
        Finish("level " + std::to_string(lastLevelWon_) + " keeps coming back");
        return;
    }
    if (map->playButton) Press(*map->playButton);
}

namespace {

// What a careful player buys next: the cheapest first tier of a power-up not owned yet, then
// the cheapest next tier, and jokers, then wild cards, only once every line is complete (up to
// the held limits, where the shop stops selling them). None when nothing worth having can be
// paid.
ShopPanel* ChoosePanel(Shop& shop) {
    ShopPanel* best = nullptr;
    int bestRank = 0;
    bool allLinesDone = true;
    for (ShopPanel* panel : shop.items) {
        panel->SetProperItem();
        const int id = panel->item ? panel->item->powerUpId : 0;
        const bool consumable = id == power_up_ids::kWildCard || id == power_up_ids::kJoker;
        if (panel->item && !consumable && !panel->isBought) allLinesDone = false;
    }
    for (ShopPanel* panel : shop.items) {
        if (!panel->item || panel->isBought || !panel->CanAfford()) continue;
        const int id = panel->item->powerUpId;
        const bool consumable = id == power_up_ids::kWildCard || id == power_up_ids::kJoker;
        if (consumable && !allLinesDone) continue;
        if (panel->thisIsCEShopPanel && !panel->isItemCENotAllowed()) continue;
        // Of the consumables a joker (any rank) comes before another wild card.
        const int group = id == power_up_ids::kJoker      ? 2
                          : id == power_up_ids::kWildCard ? 3
                                                          : (panel->item->lowerPowerUp ? 1 : 0);
        const int rank = group * 1000000 + panel->item->price;
        if (!best || rank < bestRank) {
            best = panel;
            bestRank = rank;
        }
    }
    return best;
}

}  // namespace

bool CampaignBot::OnShop() {
    MapManager* map = MapManager::instance;
    Shop* shop = map ? map->shop : nullptr;
    if (!shop) return false;
    if (shop->state == PopUpState::HIDDEN) {
        if (shopVisited_ || !map->shopButton || !map->shopButton->node().isActive()) return false;
        if (map->container && map->container->isAnyPopUp()) return false;
        if (map->isLocked || !ChoosePanel(*shop)) return false;
        shopVisited_ = true;
        return Press(*map->shopButton);
    }
    if (!shop->isWorking()) return true;
    // A message over the shop (the wild card bought) is read and closed.
    if (shop->info && shop->info->isShowed()) {
        if (shop->info->isWorking())
            if (const Button* ok = VisibleOk(*shop->info)) Press(*ok);
        return true;
    }
    if (!shop->isThisCurrentPopUp()) return true;  // an award over it
    // The first visit's hint goes at the next release anywhere.
    if (shop->isHintVisible()) {
        if (shop->hintAlpha.dValue > 0 && shop->hintAlpha.value > 0.5f && shop->gold)
            Press(*shop->gold);
        return true;
    }
    if (ShopPanel* panel = ChoosePanel(*shop)) return Press(panel->node());
    if (shop->closeButton) Press(*shop->closeButton);
    return true;
}

void CampaignBot::OnMainGame() {
    Profile* p = ProfileManager::profile;
    if (!p) return;
    if (!levelBot_) {
        if (levelStarted_) return;  // this screen's level is over; the next screen is coming
        levelStarted_ = true;
        MainGameBot::Options o;
        o.level =
            p->flowType == ProfileFlow::COLLECTORS ? p->currCollectorsLevel : p->currStandardLevel;
        o.mode = p->gameMode;
        o.seed = options_.seed;
        levelBotNode_ = &node().AddChild("LevelBot");
        levelBot_ = &levelBotNode_->Add<MainGameBot>(backend_, o);
        return;
    }
    if (!levelBot_->isDone()) return;
    const BotResult result = levelBot_->result();
    if (!result.error.empty()) {
        Finish(result.error);
        return;
    }
    ks::Summary* summary = ks::Summary::instance;
    if (GlobalObject::isFading() || backend_.hasPendingInput()) return;
    // An award shown on the map, the castle or an ending is read and closed.
    if (GiveAwardPopUp* award = GiveAwardPopUp::instance; award && award->isShowed()) {
        if (award->isTakingKeys()) Press(*award->okButton);
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (!summary || !summary->isWorking() || !summary->continueButton) return;
    if (pendingLevel_.empty()) {
        pendingLevel_ = result.ToJson();
        partsAtLevelEnd_ = p->CountCastleObjectsBuild();
        ++summary_.levelsWon;
        // A campaign whose last level keeps coming back is over.
        sameLevelWins_ = result.level == lastLevelWon_ ? sameLevelWins_ + 1 : 0;
        lastLevelWon_ = result.level;
    }
    Press(*summary->continueButton);
    if (levelBotNode_) Engine::Get().Destroy(levelBotNode_);
    levelBot_ = nullptr;
    levelBotNode_ = nullptr;
}

void CampaignBot::OnCastle() {
    CastleManager* castle = CastleManager::instance;
    if (!castle || castle->isInputBlocked()) return;
    // Every part the player can pay for, one after another, as the panel offers them.
    if (CastleBuyPanel* panel = castle->panel) {
        bool moving = false;
        for (CastleButton* b : panel->buttons) {
            if (!b || b->isGone()) continue;
            moving = moving || b->isSliding() || b->isDropping();
        }
        if (moving) return;
        for (CastleButton* b : panel->buttons)
            if (b && !b->isGone() && b->isAvailable()) {
                Press(b->node());
                return;
            }
    }
    // Nothing left to buy: on to the map (or the ending) once the building has settled.
    for (const CastleManager::Part& part : castle->parts)
        if (part.isBuilding) return;
    if (Node* play = castle->container ? castle->container->node().Child("Play") : nullptr)
        if (const Button* b = play->Get<Button>()) Press(*b);
}

void CampaignBot::OnEnding() {
    Scene* scene = Engine::Get().scene();
    const bool standardEnding = scene && scene->name() == "EndingScreen";
    // With the collector's edition the standard ending leads on into the collector's map.
    if (standardEnding && options_.collectors && Constants::isCE) {
        if (Node* next = scene->root().FindDeep("Continue"))
            if (const Button* b = next->Get<Button>()) Press(*b);
        return;
    }
    summary_.ending = true;
    Finish("");
}

}  // namespace ks
