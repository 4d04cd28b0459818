/*
 * Turns the command-line options into one bot run and its exit status. For a replay, LoadReplay
 * has to come first, because it writes the recording's header into the options from which
 * StartBotRun then picks one of three runs. A run's constructor sets the static settings, opens
 * the recording, adds the bot and loads the scene, and the bot's finish callback quits the engine.
 * Report then reads the bot's result, so the engine's run-wide objects and the replay must still
 * exist at that point. The destructors take back the static hooks that point into the run.
 */
#include "app/bot_runs.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "bonus/screen/bo_sol_bot.h"
#include "bonus/screen/bo_sol_game.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/random.h"
#include "mahjong/mahjong_settings.h"
#include "mahjong/screen/mahjong_bot.h"
#include "mahjong/screen/mahjong_game.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "profile/constants.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"

namespace ks {

namespace {

void PrintLine(const std::string& line) {
    // The flush puts the result line out before EndRun writes anything to stderr.
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The end of a run: the result line printed; a replay's line compared with the recorded one.
int EndRun(const std::string& line, bool ok, const std::string* recorded) {
    PrintLine(line);
    // A failed run gives 3 before any comparison, so 4 means a run that ended well but with
    // another line.
    if (!ok) return 3;
    // The lines are compared character for character, so one differing digit counts. A recording
    // with an empty result has nothing to compare with and passes.
    if (recorded && !recorded->empty() && line != *recorded) {
        std::fprintf(stderr, "keepstone: the replay ended otherwise than recorded:\n  %s\n",
                     recorded->c_str());
        return kReplayDiffersStatus;
    }
    return 0;
}

// Null means that no recording was asked for. A file that cannot be opened is reported but still
// returned, so the run goes on and its constructor treats it as a recorded one.
std::unique_ptr<RecordingFile> OpenRecording(const Options& o, const std::string& header) {
    if (o.recordFile.empty()) return nullptr;
    auto file = std::make_unique<RecordingFile>(o.recordFile, header);
    if (!file->isOpen())
        std::fprintf(stderr, "keepstone: cannot write the recording %s\n", o.recordFile.c_str());
    return file;
}

// Without --seed a run uses the generator's own seed; the result and a recording name it,
// so the run can be repeated.
uint64_t RunSeed(const Options& o) {
    return o.seed.value_or(Random::Shared().seed());
}

// The main game's run: a fresh player on the chosen level and mode, the bot among the
// run-wide objects, and its result printed when the level ends. A replay is the same run
// with the recorded actions in place of the bot's choices.
class MainGameRun : public BotRun {
  public:
    MainGameRun(Engine& engine, HeadlessBackend& backend, const Options& o, const Recording* replay)
        : replay_(replay) {
        // This setting is static, so it is written before the profile is made and the scene
        // loaded.
        Constants::isCE = o.collectorsEdition;
        options_.level = o.botLevel;
        options_.mode = static_cast<ProfileGameMode>(o.botMode);
        options_.powerUps = o.powerUps;
        options_.wildCards = o.wildCards;
        options_.seed = RunSeed(o);
        options_.replay = replay;
        profile_ = MainGameBot::MakeProfile(options_);
        // The override keeps the address of the member profile_, so this object must stay in place
        // until its destructor clears it.
        MainGameProfile::SetOverride(&profile_);
        if (!o.recordFile.empty()) {
            recorder_ = std::make_unique<GameRecorder>(
                o.recordFile, RecordingHeader{o.botLevel, o.botMode, options_.seed,
                                              o.collectorsEdition, o.powerUps, o.wildCards});
            if (!recorder_->isOpen())
                std::fprintf(stderr, "keepstone: cannot write the recording %s\n",
                             o.recordFile.c_str());
        }
        bot_ = &engine.persistent().AddChild("Bot").Add<MainGameBot>(backend, options_);
        // The callback captures the engine alone and not this run; quitting ends the frame loop so
        // that Report can follow.
        bot_->onFinished = [&engine](const BotResult&) { engine.Quit(); };
        engine.LoadScene("MainGame");
    }
    // The body runs before the members are destroyed, so the override is gone while profile_ is
    // still alive.
    ~MainGameRun() override { MainGameProfile::SetOverride(nullptr); }

    int Report() override {
        BotResult r = bot_->result();
        // The error is set on a local copy before ToJson is called, so the recording and the
        // printed line get the same text. It also makes EndRun return 3.
        if (!bot_->isDone()) r.error = "the run stopped before the level ended";
        if (recorder_) recorder_->WriteResult(r.ToJson());
        return EndRun(r.ToJson(), r.error.empty(), replay_ ? &replay_->result : nullptr);
    }

  private:
    MainGameBot::Options options_;
    Profile profile_;
    const Recording* replay_ = nullptr;
    // Not owned: the bot belongs to the engine's run-wide node it was added to.
    MainGameBot* bot_ = nullptr;
    std::unique_ptr<GameRecorder> recorder_;
};

// The bonus bot's run: the fresh player of the bot's folder plays one deal of one game. A
// recorded run takes the screen's actions rather than the pointer, the way its replay does,
// so that the two play frame for frame alike.
class BonusRun : public BotRun {
  public:
    BonusRun(Engine& engine, HeadlessBackend& backend, const Options& o,
             const BoSolRecording* replay)
        : replay_(replay) {
        Constants::isCE = o.collectorsEdition;
        // Needs o.bonus to be set; StartBotRun checks that before it makes this run.
        const int index = *o.bonus;
        if (Profile* p = ProfileManager::profile) {
            p->currBonusSolitaireLogic = index;
            p->bonusSolitaireOut = BonusScreenOut::MAIN_MENU;
        }
        // One value goes to both the recording's header and the bot, which is what lets a replay
        // deal the same game.
        const uint64_t seed = RunSeed(o);
        recording_ = OpenRecording(o, BoSolRecordingHeaderLine({index, seed, o.collectorsEdition}));
        // The handler reaches recording_ through this, so it must be disconnected before the run
        // goes away. Without a recording nothing is connected and token_ stays 0.
        if (recording_)
            token_ =
                BoSolGame::actions.performed.Connect([this](const BoSolAction& a, uint64_t frame) {
                    recording_->WriteAction(frame, a.Name(), a.Args());
                });
        // A plain run gives the bot the backend and no actions, a recorded run gives it neither,
        // and a replay gives it only the recorded actions.
        const bool pointer = !recording_ && !replay;
        bot_ = &engine.persistent()
                    .AddChild("BonusBot")
                    .Add<BoSolBot>(index, seed, pointer ? &backend : nullptr,
                                   replay ? &replay->actions : nullptr);
        bot_->onFinished = [&engine](const BoSolBotResult&) { engine.Quit(); };
        if (!o.screenshot.empty()) bot_->finishDelayFrames = 150;
        engine.LoadScene("BonusSolitaires");
    }
    ~BonusRun() override {
        if (token_) BoSolGame::actions.performed.Disconnect(token_);
    }

    int Report() override {
        BoSolBotResult r = bot_->result();
        if (!bot_->isDone()) r.error = "the run stopped before the deal ended";
        if (recording_) recording_->WriteResult(r.ToJson());
        // Unlike the other two runs, a deal that ended without an error but was not won also
        // returns 3.
        return EndRun(r.ToJson(), r.error.empty() && r.won, replay_ ? &replay_->result : nullptr);
    }

  private:
    const BoSolRecording* replay_ = nullptr;
    std::unique_ptr<RecordingFile> recording_;
    int token_ = 0;
    BoSolBot* bot_ = nullptr;
};

// The mahjong bot's run: the fresh player of the bot's folder plays one deal of one layout.
class MahjongRun : public BotRun {
  public:
    MahjongRun(Engine& engine, HeadlessBackend& backend, const Options& o,
               const MahjongRecording* replay)
        : replay_(replay) {
        const int layout = *o.mahjong;
        if (Profile* p = ProfileManager::profile) {
            p->currMahjongLevel = layout;
            p->mahjongOut = BonusScreenOut::MAIN_MENU;
        }
        // A static setting too, written before the scene that deals the layout is loaded.
        MahjongSettings::dealSolvableForRun = o.solvable;
        const uint64_t seed = RunSeed(o);
        recording_ = OpenRecording(o, MahjongRecordingHeaderLine({layout, seed, o.solvable}));
        if (recording_)
            token_ = MahjongGame::actions.performed.Connect(
                [this](const MahjongAction& a, uint64_t frame) {
                    recording_->WriteAction(frame, a.Name(), a.Args());
                });
        // Only a replay takes the backend away here; a recorded mahjong run still gets it, unlike
        // a recorded bonus run.
        bot_ = &engine.persistent()
                    .AddChild("MahjongBot")
                    .Add<MahjongBot>(layout, seed, replay ? nullptr : &backend,
                                     replay ? &replay->actions : nullptr);
        bot_->onFinished = [&engine](const MahjongBotResult&) { engine.Quit(); };
        engine.LoadScene(MahjongGame::kName);
    }
    ~MahjongRun() override {
        if (token_) MahjongGame::actions.performed.Disconnect(token_);
    }

    int Report() override {
        MahjongBotResult r = bot_->result();
        if (!bot_->isDone()) r.error = "the run stopped before the deal ended";
        if (recording_) recording_->WriteResult(r.ToJson());
        return EndRun(r.ToJson(), r.error.empty(), replay_ ? &replay_->result : nullptr);
    }

  private:
    const MahjongRecording* replay_ = nullptr;
    std::unique_ptr<RecordingFile> recording_;
    int token_ = 0;
    MahjongBot* bot_ = nullptr;
};

}  // namespace

// The header's values replace whatever the command line gave for the same options, such as --seed.
// At most one member of the result is filled.
std::optional<Replay> LoadReplay(Options& o) {
    std::ifstream in(o.replayFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "keepstone: cannot read the recording %s\n", o.replayFile.c_str());
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::string error;
    Replay r;
    o.bot = true;
    // The text itself decides the kind. Whatever is neither a bonus nor a mahjong recording goes
    // to the main game's parser, so that parser's error is the one printed for an unrecognised
    // file.
    if (isBoSolRecording(text)) {
        r.bonus = ParseBoSolRecording(text, error);
        if (r.bonus) {
            o.bonus = r.bonus->header.index;
            o.seed = r.bonus->header.seed;
            o.collectorsEdition = r.bonus->header.collectorsEdition;
        }
    } else if (isMahjongRecording(text)) {
        r.mahjong = ParseMahjongRecording(text, error);
        if (r.mahjong) {
            o.mahjong = r.mahjong->header.layout;
            o.seed = r.mahjong->header.seed;
            o.solvable = r.mahjong->header.solvable;
        }
    } else {
        r.mainGame = ParseRecording(text, error);
        if (r.mainGame) {
            o.botLevel = r.mainGame->header.level;
            o.botMode = r.mainGame->header.mode;
            o.seed = r.mainGame->header.seed;
            o.collectorsEdition = r.mainGame->header.collectorsEdition;
            o.powerUps = r.mainGame->header.powerUps;
            o.wildCards = r.mainGame->header.wildCards;
        }
    }
    if (!r.bonus && !r.mahjong && !r.mainGame) {
        std::fprintf(stderr, "keepstone: %s: %s\n", o.replayFile.c_str(), error.c_str());
        return std::nullopt;
    }
    return r;
}

// Mahjong is looked at first, then the bonus game, and the main game is what remains. The run
// keeps a pointer into *replay instead of a copy, so the caller must keep the replay alive as long
// as the run.
std::unique_ptr<BotRun> StartBotRun(Engine& engine, HeadlessBackend& backend, const Options& o,
                                    const Replay* replay) {
    if (o.mahjong)
        return std::make_unique<MahjongRun>(
            engine, backend, o, replay && replay->mahjong ? &*replay->mahjong : nullptr);
    if (o.bonus)
        return std::make_unique<BonusRun>(engine, backend, o,
                                          replay && replay->bonus ? &*replay->bonus : nullptr);
    return std::make_unique<MainGameRun>(engine, backend, o,
                                         replay && replay->mainGame ? &*replay->mainGame : nullptr);
}

}  // namespace ks
