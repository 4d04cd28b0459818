#include "maingame/main_game_bot.h"
#include "features/award.h"
#include "features/give_award_pop_up.h"
#include "features/tutorial_manager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/pointer_dispatcher.h"
#include "maingame/board.h"
#include "maingame/card_cover.h"
#include "maingame/card_geometry.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/level_ops.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_ui.h"
#include "maingame/player_actions.h"
#include "maingame/resource.h"
#include "maingame/special_card.h"
#include "maingame/waste.h"
#include "maingame/wild_card_row.h"
#include "ui/button.h"

namespace ks {

std::string BotResult::ToJson() const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"level\": %d, \"mode\": %d, \"seed\": %llu, \"stars\": %d, \"cardsLeft\": %d, "
                  "\"cardsPlayed\": %d, \"combos\": %d, \"multiplier\": %.1f, \"gold\": %d, "
                  "\"emeralds\": %d, \"frames\": %llu",
                  level, mode, static_cast<unsigned long long>(seed), stars, cardsLeft, cardsPlayed,
                  combos, static_cast<double>(multiplier), gold, emeralds,
                  static_cast<unsigned long long>(frames));
    std::string s = buf;
    if (!error.empty()) {
        s += ", \"error\": \"";
        for (char c : error) s += (c == '"' || c == '\\') ? '\'' : c;
        s += "\"";
    }
    return s + "}";
}

MainGameBot::MainGameBot(HeadlessBackend& backend, Options options)
    : backend_(backend), options_(options) {
    result_.level = options.level;
    result_.mode = static_cast<int>(options.mode);
    result_.seed = options.seed;
    if (options_.replay)
        refusedToken_ =
            PlayerActions::refused.Connect([this](const PlayerAction& a, uint64_t frame) {
                Finish("frame " + std::to_string(frame) + ": " + a.Describe() + " was refused");
            });
}

MainGameBot::~MainGameBot() {
    if (refusedToken_) PlayerActions::refused.Disconnect(refusedToken_);
}

Profile MainGameBot::MakeProfile(const Options& o) {
    Profile p;
    p.profileName = std::string("Bot");
    p.gameMode = o.mode;
    // The tutorial pop-up of a first main game is no part of a bot's run.
    p.isFirstTimeOnMainGame = true;
    if (o.level > 200) {
        p.flowType = ProfileFlow::COLLECTORS;
        p.currCollectorsLevel = o.level;
        p.currCollectorsCastle = 6;
    } else {
        p.flowType = ProfileFlow::STANDARD;
        p.currStandardLevel = o.level;
        p.currStandardCastle = 1;
    }
    for (int id : o.powerUps) p.AddPowerUp(id);
    for (int v : o.wildCards) p.wildCards.push_back(v);
    if (!o.tips)
        if (Engine* engine = Engine::Current())
            for (const TutorialTipDef& t : TutorialManager::LoadTable(engine->resources()))
                p.AddShowedTip(t.tipId);
    return p;
}

namespace {

// A point of the card the pointer can reach: one where the card is the topmost collider.
bool ReachablePoint(const Card& c, Vec2& world) {
    Scene* scene = Engine::Get().scene();
    if (!scene) return false;
    std::vector<const Node*> roots{&scene->root()};
    const Affine2 m = c.node().WorldMatrix();
    const Vec2 size = c.OutlineSize();
    const Vec2 tries[] = {{0, 0},        {0, 0.3f},     {0, -0.3f},   {-0.3f, 0},    {0.3f, 0},
                          {-0.3f, 0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, -0.3f}};
    for (const Vec2& t : tries) {
        const Vec2 w = m.Apply({t.x * size.x, t.y * size.y});
        if (PointerDispatcher::HitTest(roots, w) == &c.node()) {
            world = w;
            return true;
        }
    }
    return false;
}

// Looks ahead over the face-up board: the best run of plays that starts with `first` on a
// waste of rank `waste`, scored by the cards it plays and the covered cards it turns over.
// Cards that would turn over are face down, so the run only goes on over cards in sight.
class RunPlanner {
  public:
    explicit RunPlanner(const CardList& board) : board_(board) {
        for (Card* c : board_)
            if (!c->isCovered && c->isStandardCard() && c->isCardAllowedToBeHover())
                open_.push_back(c);
    }

    int Score(Card* first) {
        played_.clear();
        budget_ = 20000;
        return Search(first);
    }

  private:
    bool isPlayed(const Card* c) const {
        return std::find(played_.begin(), played_.end(), c) != played_.end();
    }

    // What turns over once `c` is played too: covered cards and pieces whose every cover is
    // among the played ones. An emerald weighs most, since the castles are paid with them.
    int FreedAfter(const Card* c) const {
        int value = 0;
        for (const Card* o : board_) {
            if (!o->isCovered) continue;
            bool onC = false, free = true;
            for (const Card* top : o->cardsCollided) {
                if (top == c)
                    onC = true;
                else if (!isPlayed(top))
                    free = false;
            }
            if (!onC || !free) continue;
            const auto* piece = dynamic_cast<const Resource*>(o);
            value += !piece ? kFreed : (piece->resType == 1 ? kFreedEmerald : kFreedCoin);
        }
        return value;
    }

    int Search(Card* c) {
        const int here = kPlayed + FreedAfter(c);
        played_.push_back(c);
        int best = 0;
        if (--budget_ > 0)
            for (Card* o : open_)
                if (!isPlayed(o) && ks::isSequenceOk(c->seq, o->seq))
                    best = std::max(best, Search(o));
        played_.pop_back();
        return here + best;
    }

    static constexpr int kPlayed = 10, kFreed = 6, kFreedCoin = 8, kFreedEmerald = 30;
    const CardList& board_;
    std::vector<Card*> open_;
    std::vector<const Card*> played_;
    int budget_ = 0;
};

}  // namespace

Card* MainGameBot::ChooseCard() const {
    // A tool that opens a cover comes first, then a wild card, then a tool with nothing left
    // to open (it costs no waste card and may turn cards over), then the best run.
    constexpr int kTool = 1000000, kWild = 500000, kSpareTool = 100000;
    Board* b = Board::instance;
    GameLogic* g = GameLogic::instance;
    if (!b || !g) return nullptr;
    bool anyBush = false, anyChain = false;
    for (Card* c : b->boardCards) {
        anyBush = anyBush || c->isBushCard();
        anyChain = anyChain || c->isChain();
    }
    RunPlanner planner(b->boardCards);
    Card* best = nullptr;
    int bestScore = -1;
    for (Card* c : b->boardCards) {
        if (c->isResource() || !c->isCardAllowedToBeHover()) continue;
        int score = -1;
        if (c->isWildCard) {
            score = kWild;
        } else if (dynamic_cast<SickleCard*>(c)) {
            score = anyBush ? kTool : kSpareTool;
        } else if (dynamic_cast<HammerCard*>(c)) {
            score = anyChain ? kTool : kSpareTool;
        } else if (dynamic_cast<KeyCard*>(c)) {
            Card* lock = b->FindLockCard();
            score = lock && !lock->isCovered ? kTool : (lock ? -1 : kSpareTool);
        } else if (g->isSequenceOk(c->seq)) {
            // The card that starts the longest run over the cards in sight.
            score = 10 + planner.Score(c);
        }
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

// A pointer press lands two frames after the bot's choice (the pointer moves, then the
// button goes down), a stock press three (the stock answers the release), and the bot waits
// until the release has gone out. Actions keep that rhythm, so both ways play alike.
constexpr uint64_t kPressDelay = 2, kReleaseDelay = 3;
// The picker's cards are in place a second after it opens.
constexpr uint64_t kPickerOpening = 62;

bool MainGameBot::PressCard(Card& c) {
    if (options_.usePointer) {
        Vec2 world;
        if (!ReachablePoint(c, world)) return false;
        backend_.Click(Engine::Get().camera().WorldToScreen(world));
        return true;
    }
    const uint64_t now = PlayerActions::Frame();
    PlayerActions::Schedule(PlayerAction::PressCard(PlayerActions::IndexOf(c)), now + kPressDelay,
                            &c);
    busyUntil_ = now + kReleaseDelay;
    return true;
}

void MainGameBot::PressStock() {
    Deck* d = Deck::instance;
    if (!d) return;
    if (options_.usePointer) {
        const Node& n = d->node();
        const Vec2 centre = n.WorldMatrix().Apply(n.collider() ? n.collider()->center : Vec2{});
        backend_.Click(Engine::Get().camera().WorldToScreen(centre));
        return;
    }
    const uint64_t now = PlayerActions::Frame();
    PlayerActions::Schedule(PlayerAction::TurnStock(), now + kReleaseDelay);
    busyUntil_ = now + kReleaseDelay;
}

namespace {

// Covered cards that only `c` still holds down: they turn over once it goes.
int FreedBy(const Card& c, const CardList& board) {
    int n = 0;
    for (const Card* o : board)
        if (o->isCovered && o->cardsCollided.size() == 1 && o->cardsCollided.front() == &c) ++n;
    return n;
}

}  // namespace

bool MainGameBot::UseHelp() {
    GameLogic* g = GameLogic::instance;
    Board* b = Board::instance;
    if (!g || !b || !g->level) return false;
    const Deck* d = Deck::instance;
    const bool stockEmpty = !d || d->deckCards.empty();
    // Held cards and power-ups are worth a stock card only at the end of the stock or to
    // keep a run going; the level's power-ups are spent before the last stock press, since
    // what is left of them goes with the level.
    const bool worth = stockEmpty || g->level->currCombo >= 3;
    const uint64_t now = PlayerActions::Frame();
    auto schedule = [&](const PlayerAction& a, uint64_t at, const Card* target = nullptr) {
        PlayerActions::Schedule(a, at, target);
        busyUntil_ = std::max(busyUntil_, at + 1);
    };
    CardList free;
    for (Card* c : b->boardCards)
        if (c->isStandardCard() && c->isCardAllowedToBeHover()) free.push_back(c);
    if (worth && !free.empty()) {
        // The wild card whose rank starts the best run over the cards in sight.
        RunPlanner planner(b->boardCards);
        int bestValue = -1, bestScore = 0;
        for (int v : MainGameProfile::Get().wildCards) {
            if (v == 13 || !g->canPlayWildCard(v)) continue;
            for (Card* c : free)
                if (ks::isSequenceOk(v, c->seq)) {
                    const int score = planner.Score(c);
                    if (score > bestScore) {
                        bestScore = score;
                        bestValue = v;
                    }
                }
        }
        if (bestValue < 0 && g->canPlayWildCard(13)) bestValue = 13;
        if (bestValue >= 0) {
            // As a player does: with more than one card held the choice is made in the
            // picker, once its cards have flown into their places.
            uint64_t at = now + kPressDelay;
            const auto& held = MainGameProfile::Get().wildCards.items();
            if (held.size() > 1) {
                schedule(PlayerAction::Of(PlayerActionKind::OPEN_WILD_CARDS), at);
                at += kPickerOpening;
            }
            schedule(PlayerAction::PlayWildCard(bestValue), at);
            return true;
        }
    }
    if (g->canUseRemoveSelected()) {
        // The wand on the free card that turns most cards over.
        Card* best = nullptr;
        int bestFreed = stockEmpty ? -1 : 0;
        for (Card* c : b->boardCards) {
            if (c->state != CardState::BOARD || !c->isCardAllowedToBePowerUpped()) continue;
            const int freed = FreedBy(*c, b->boardCards);
            if (freed > bestFreed) {
                bestFreed = freed;
                best = c;
            }
        }
        if (best) {
            schedule(PlayerAction::Of(PlayerActionKind::REMOVE_SELECTED), now + kPressDelay);
            schedule(PlayerAction::PressCard(PlayerActions::IndexOf(*best)), now + 2 * kPressDelay,
                     best);
            return true;
        }
    }
    if (!stockEmpty) return false;
    if (g->canUseRemoveRandom()) {
        schedule(PlayerAction::Of(PlayerActionKind::REMOVE_RANDOM), now + kPressDelay);
        return true;
    }
    if (g->canUseShuffle() && g->CardsLeftOnBoard() > 1) {
        schedule(PlayerAction::Of(PlayerActionKind::SHUFFLE), now + kPressDelay);
        return true;
    }
    return false;
}

bool MainGameBot::isBusy() const {
    return options_.usePointer ? backend_.hasPendingInput() : PlayerActions::Frame() < busyUntil_;
}

void MainGameBot::Replay() {
    if (replayScheduled_ || !options_.replay) return;
    replayScheduled_ = true;
    for (const RecordedAction& a : options_.replay->actions)
        PlayerActions::Schedule(a.action, a.frame);
}

void MainGameBot::Finish(const std::string& error) {
    if (done_) return;
    done_ = true;
    GameLogic* g = GameLogic::instance;
    const Profile& p = MainGameProfile::Get();
    result_.frames = frames_;
    result_.error = error;
    result_.finished = error.empty();
    if (g && g->level) {
        result_.cardsLeft = g->CardsLeftOnBoard();
        result_.cardsPlayed = g->level->cardsPlayed;
        result_.combos = g->level->combosMade;
        result_.multiplier = GetMultiplier(*g->level);
        result_.emeralds = g->level->collectedEmeralds;
        const ProfileFlow flow =
            MainGameProfile::isCollectors(p) ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
        if (const ProfileLevel* pl = p.GetProfileLevel(options_.level, flow))
            result_.stars = pl->stars;
    }
    result_.gold = p.cash - (cashAtStart_ < 0 ? 0 : cashAtStart_) - prizes_;
    if (onFinished) onFinished(result_);
}

void MainGameBot::Update(float) {
    if (done_) return;
    ++frames_;
    if (frames_ > options_.maxFrames) {
        Finish("the level did not end in time");
        return;
    }
    GameLogic* g = GameLogic::instance;
    if (!g) return;
    if (g->isLevelMissing()) {
        Finish("level " + std::to_string(options_.level) + " could not be loaded");
        return;
    }
    if (cashAtStart_ < 0) cashAtStart_ = MainGameProfile::Get().cash;
    if (g->state == GameState::NOTHING) {
        Finish("");
        return;
    }
    // An award shown in play is read and closed, as a player would, and play goes on.
    if (GiveAwardPopUp* award = GiveAwardPopUp::instance; award && award->currAward) {
        if (awardClosed_ != award->currAward) {
            awardClosed_ = award->currAward;
            prizes_ += award->currAward->cashGiven;
        }
        if (award->isTakingKeys() && !isBusy()) {
            if (options_.usePointer) {
                const Vec3 w = award->okButton->node().WorldPosition();
                backend_.Click(Engine::Get().camera().WorldToScreen({w.x, w.y}));
            } else {
                award->GoOK();
            }
        }
        return;
    }
    // A tip is read and clicked away once its text is in, as a player would; play waits.
    if (const TutorialManager* tips = TutorialManager::instance; tips && tips->isTutorialNow()) {
        if (tips->isWaitingForPlayer() && !backend_.hasPendingInput()) {
            const Vec3 w = tips->displayer.node->WorldPosition();
            backend_.Click(Engine::Get().camera().WorldToScreen({w.x, w.y}));
        }
        return;
    }
    if (g->level && g->level->redeals > options_.maxRedeals) {
        // Say what holds the board, so a stuck level can be told from a weak bot.
        std::string what;
        if (Board* b = Board::instance) {
            int covered = 0, bush = 0, chain = 0, ribbon = 0, seal = 0, free = 0;
            std::string specials;
            for (Card* c : b->boardCards) {
                covered += c->isCovered ? 1 : 0;
                bush += c->isBushCard() ? 1 : 0;
                chain += c->isChain() ? 1 : 0;
                ribbon += c->isRibbon() ? 1 : 0;
                seal += c->isSeal() ? 1 : 0;
                if (!c->isCovered && !c->isAnyCoverPreventingFromHover() && !c->isResource()) {
                    ++free;
                    Vec2 w;
                    specials += "free:" + std::to_string(c->seq) + "/" +
                                std::to_string(static_cast<int>(c->state)) +
                                (ReachablePoint(*c, w) ? "" : "(unreachable)") + " ";
                }
                if (c->isSpecialAlwaysPlayableCard())
                    specials += std::string(c->node().name) + (c->isCovered ? "(covered) " : " ");
            }
            what = ": covered " + std::to_string(covered) + ", free " + std::to_string(free) +
                   ", bush " + std::to_string(bush) + ", chain " + std::to_string(chain) +
                   ", ribbon " + std::to_string(ribbon) + ", seal " + std::to_string(seal) +
                   ", specials " + specials;
        }
        Finish("too many redeals" + what);
        return;
    }
    if (options_.replay) {
        Replay();
        return;
    }
    if (isBusy() || g->state != GameState::NORMAL || g->isScreenLocked() || g->isLocked ||
        g->isPickerOpen())
        return;
    if (Card* c = ChooseCard()) {
        if (PressCard(*c)) {
            idleFrames_ = 0;
            return;
        }
    }
    // Nothing to play: turn the stock once everything has landed, unless the board is
    // clear and the level is about to end.
    if (g->isAnyCardFlying() || g->CardsLeftOnBoard() == 0) return;
    if (const MainGameUI* ui = MainGameUI::instance;
        ui && ui->wildCards && ui->wildCards->isAnyArriving())
        return;
    if (!options_.usePointer && UseHelp()) {
        idleFrames_ = 0;
        return;
    }
    PressStock();
}

}  // namespace ks
