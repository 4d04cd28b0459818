#include "app/app.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <unistd.h>

#include "app/bot_runs.h"
#include "app/campaign_bot.h"
#include "app/options.h"
#include "app/screens.h"
#include "app/solver_runs.h"
#include "bonus/screen/bo_sol_game.h"
#include "castles/castle_object_price_manager.h"
#include "engine/art_cache.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/svg_helper.h"
#include "mahjong/mahjong_settings.h"
#include "mahjong/screen/mahjong_game.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "profile/constants.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/records/settings_save.h"
#include "serial/record_codec.h"
#include "sound/sound_manager.h"
#include "texts/language.h"
#include "texts/text_manager.h"
#include "ui/darker.h"
#include "ui/draw_layers.h"
#include "ui/info_pop_up.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

// SIGTERM and Ctrl+C end the run through the normal quit path, so progress is saved.
std::atomic<bool> terminateRequested{false};
extern "C" void OnTerminate(int) {
    terminateRequested = true;
}

struct TerminationWatch : Behaviour {
    void Update(float) override {
        if (terminateRequested) Engine::Get().Quit();
    }
    // A signal is seen at the next frame, at most the quiet longest sleep later.
    bool IsQuiet() const override { return true; }
};

// With KEEPSTONE_TIMING set, the first painted frame reports the monotonic clock and the
// resident memory, for the start-up benchmark.
void ReportFirstFrame() {
    static bool done = false;
    if (done) return;
    done = true;
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        long rssKb = 0;
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::sscanf(line, "VmRSS: %ld kB", &rssKb) == 1) break;
            std::fclose(f);
        }
        std::printf("first-frame-monotonic-ns %lld resident-kb %ld\n",
                    static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec, rssKb);
        std::fflush(stdout);
    }
}

// A temporary data folder for a bot run, removed afterwards.
struct BotDataFolder {
    std::filesystem::path path;
    BotDataFolder() {
        path = std::filesystem::temp_directory_path() /
               ("keepstone-bot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~BotDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// --screen: the current player's campaign and level are set for the screen asked for.
void PrepareScreen(const Options& o) {
    Profile* p = ProfileManager::profile;
    if (!p) return;
    // A player who has never started a game gets a new one on any campaign screen.
    if (o.screen != "TitleScreen" && p->currStandardLevel == 0) p->StartNewGame();
    if (o.screen == "CEMap" || o.screen == "CEScreen" || o.screen == "CEEndingScreen")
        p->flowType = ProfileFlow::COLLECTORS;
    if (o.screen == "MapScreen" || o.screen == "EndingScreen") p->flowType = ProfileFlow::STANDARD;
    if (o.screen != "MainGame" || !o.levelGiven) return;
    const bool ce = o.botLevel > 200;
    p->flowType = ce ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
    int& current = ce ? p->currCollectorsLevel : p->currStandardLevel;
    std::shared_ptr<Level>& saved = ce ? p->collectorsLevel : p->standardLevel;
    // A level in progress of another level is not this one's.
    if (current != o.botLevel) saved.reset();
    current = o.botLevel;
}

// With --save-every: every N frames all players and the settings are written, between a
// "save-begin" and a "save-end" line, so a test that kills the run knows where it struck.
struct SaveLoop : Behaviour {
    int every = 1;
    int frames = 0;
    void Update(float) override {
        if (++frames < every) return;
        frames = 0;
        GlobalObject* g = GlobalObject::instance;
        if (!g) return;
        std::fputs("save-begin\n", stdout);
        std::fflush(stdout);
        g->SaveAll();
        std::fputs("save-end\n", stdout);
        std::fflush(stdout);
    }
};

// Another copy of the game holds the data folder. The notice is in the settings' language
// (read, never written) and goes to the log; a windowed run also shows it in a window of its
// own, in the game's confirmation pop-up, until the player presses OK.
std::string FolderInUseText(const Resources& resources, const Storage& storage) {
    std::string prefix;
    if (const auto bytes = storage.Read(GlobalObject::kSettingsFile)) {
        SettingsSave s;
        if (serial::Decode(*bytes, s)) prefix = s.langPrefix.value_or("");
    }
    TextManager::resources = &resources;
    Language::Init(resources, prefix, SystemLanguageName());
    TextManager::Init();
    std::string text = TextManager::GetText("AlreadyRunning");
    if (!TextManager::HasKey("AlreadyRunning"))
        text = "Keepstone is already running with this data folder";
    Log(text + ": " + storage.folder().string());
    return text + "\n" + storage.folder().string();
}

void BuildFolderInUse(Scene& scene, const std::string& message) {
    Node& canvas = scene.root().AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    container.darker = &Darker::Create(canvas, -0.005f);
    InfoPopUp& notice = InfoPopUp::Create(canvas, container);
    notice.SetData(
        "AlreadyRunning", true, false, [] { Engine::Get().Quit(); }, nullptr);
    notice.SetMessage(message);
    notice.Show();
}

std::filesystem::path DataFolder(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    const std::string pref = PreferencePath();
    return pref.empty() ? Storage::DefaultFolder() : std::filesystem::path(pref);
}

// The game itself: the screens, the run-wide objects, the first screen (or a bot's run), the
// frame loop until the game quits. Returns the exit status.
int PlayTheGame(Engine& engine, Backend& backend, const Options& o, const Replay* replay) {
    int status = 0;
    RegisterScreens();
    ConnectDebugTools(engine);
    if (o.saveEvery > 0)
        engine.persistent().AddChild("SaveLoop").Add<SaveLoop>().every = o.saveEvery;
    if (std::getenv("KEEPSTONE_TIMING")) engine.onFramePainted.Connect(&ReportFirstFrame);

    // The run-wide objects: settings, languages and texts first (the first player is
    // named from the texts), then the players, the sound and the castle price tables.
    Constants::isCE = o.collectorsEdition;
    GlobalObject::StartOptions start;
    start.fullscreen = o.fullscreen;
    GlobalObject& global = GlobalObject::Create(engine.persistent(), start);
    ProfileManager profiles(engine.storage());
    profiles.Awake();
    profiles.Start(TextManager::GetText("BaseName"));
    auto sound = std::make_unique<SoundManager>(engine.audio());
    sound->SetVolumes(&global.volumes());
    CastleObjectPriceManager prices;
    if (prices.Awake()) prices.Start(engine.resources());

    std::unique_ptr<BotRun> bot;
    // A level opened straight from the command line, for a fresh player whose progress is
    // never saved (for trying a level and for measuring one).
    std::unique_ptr<Profile> levelPlayer;
    CampaignBot* campaign = nullptr;
    if (o.campaign) {
        CampaignBot::Options co;
        co.mode = static_cast<ProfileGameMode>(o.botMode);
        co.seed = o.seed.value_or(0);
        co.collectors = o.collectorsEdition;
        campaign = &engine.persistent()
                        .AddChild("CampaignBot")
                        .Add<CampaignBot>(static_cast<HeadlessBackend&>(backend), co);
        campaign->onLine = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        campaign->onFinished = [&engine] { engine.Quit(); };
        engine.LoadScene("TitleScreen");
    } else if (o.bot && (o.mahjong || o.bonus)) {
        bot = StartBotRun(engine, static_cast<HeadlessBackend&>(backend), o, replay);
    } else if (o.bonusMenu) {
        BonusGamesMenuPreview::Register(o.collectorsEdition);
        engine.LoadScene(BonusGamesMenuPreview::kName);
    } else if (o.mahjong) {
        if (Profile* p = ProfileManager::profile) {
            p->currMahjongLevel = *o.mahjong;
            p->mahjongOut = BonusScreenOut::MAIN_MENU;
        }
        MahjongSettings::dealSolvableForRun = o.solvable;
        engine.LoadScene(MahjongGame::kName);
    } else if (o.bonus) {
        Constants::isCE = Constants::isCE || o.collectorsEdition;
        if (Profile* p = ProfileManager::profile) p->currBonusSolitaireLogic = *o.bonus;
        engine.LoadScene("BonusSolitaires");
    } else if (o.bot) {
        bot = StartBotRun(engine, static_cast<HeadlessBackend&>(backend), o, replay);
    } else if (!o.screen.empty()) {
        if (!engine.scenes().Has(o.screen)) {
            std::fprintf(stderr, "keepstone: the screen %s is not in this build\n",
                         o.screen.c_str());
            return 2;
        }
        PrepareScreen(o);
        engine.LoadScene(o.screen);
    } else if (o.levelGiven) {
        Constants::isCE = o.collectorsEdition;
        MainGameBot::Options level;
        level.level = o.botLevel;
        level.mode = static_cast<ProfileGameMode>(o.botMode);
        level.powerUps = o.powerUps;
        level.wildCards = o.wildCards;
        level.tips = true;
        levelPlayer = std::make_unique<Profile>(MainGameBot::MakeProfile(level));
        MainGameProfile::SetOverride(levelPlayer.get());
        engine.LoadScene("MainGame");
    } else {
        engine.LoadScene("TitleScreen");
    }
    engine.Run(o.frames);
    if (bot) status = bot->Report();
    bot.reset();
    if (levelPlayer) MainGameProfile::SetOverride(nullptr);
    if (campaign && !campaign->isDone())
        campaign->Finish("the run stopped before the campaign ended");
    if (campaign && !campaign->summary().error.empty()) status = 3;
    // The voices belong to the engine's audio, which goes with the engine.
    sound.reset();
    if (!o.screenshot.empty() && !backend.SaveScreenshot(o.screenshot)) {
        std::fprintf(stderr, "keepstone: could not save the screenshot %s\n", o.screenshot.c_str());
        status = 1;
    }
    return status;
}

}  // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "keepstone: %s\n\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    Options o = *parsed;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("Keepstone %s\n", KS_VERSION);
        return 0;
    }
    if (!o.recordFile.empty() && !o.bot && o.replayFile.empty())
        std::fprintf(stderr, "keepstone: --record records the bot's runs only (with --bot)\n");
    std::optional<Replay> replay;
    if (!o.replayFile.empty()) {
        replay = LoadReplay(o);
        if (!replay) return 2;
    }
    if (o.solveBonus) return SolveBonus(o, argv[0]);
    if (o.solveMahjong) return SolveMahjong(o, argv[0]);
    Random::Shared().Seed(RunSeed(o, Random::FreshSeed()));
    PrepareSdl();
    UseGameDrawLayers();
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);

    // The bot keeps its player in a folder of its own, never in the user's.
    std::unique_ptr<BotDataFolder> botFolder;
    if (o.bot && o.dataDir.empty()) {
        botFolder = std::make_unique<BotDataFolder>();
        o.dataDir = botFolder->path.string();
    }

    Resources resources(Resources::DefaultFolder(argv[0]));
    Storage storage(DataFolder(o));
    // One copy of the game per data folder: a second one would read the first one's files
    // while they change, and each would overwrite the other's progress.
    std::string folderInUse;
    switch (storage.LockFolder()) {
        case Storage::FolderLock::IN_USE:
            folderInUse = FolderInUseText(resources, storage);
            if (o.headless) {
                ShutdownSdl();
                return kFolderInUseStatus;
            }
            break;
        case Storage::FolderLock::HELD:
            storage.RemoveStaleTemporaryFiles();
            break;
        case Storage::FolderLock::UNAVAILABLE:
            break;  // the saves will fail and say why
    }
    const int width = o.width ? o.width : (o.headless ? 1920 : 1280);
    const int height = o.height ? o.height : (o.headless ? 1080 : 720);

    std::unique_ptr<Backend> backend;
    std::unique_ptr<OffscreenPainter> offscreen;
    if (o.headless) {
        if (!o.screenshot.empty()) offscreen = OffscreenPainter::Create(width, height, resources);
        backend = std::make_unique<HeadlessBackend>(width, height, offscreen.get());
    } else {
        WindowOptions w;
        w.width = width;
        w.height = height;
        w.fullscreen = o.fullscreen.value_or(false);
        w.softwareRenderer = o.softwareRenderer;
        w.artCacheFolder = ArtCache::DefaultFolder();
        w.svgHelperProgram = OwnProgramPath();
        // The dark of the screen change, which the first screen fades in from.
        w.background[0] = 0x08;
        w.background[1] = 0x0b;
        w.background[2] = 0x0a;
        backend = SdlBackend::Create(w, resources);
        if (!backend) {
            std::fprintf(stderr, "keepstone: cannot open a window (try --headless)\n");
            return 1;
        }
    }

    int status = 0;
    {
        // Headless runs have no sound device to open; a window falls back to silence when
        // its device cannot be opened.
        std::unique_ptr<Audio> audio =
            o.headless ? nullptr : MakeSdlAudio(resources, ArtCache::DefaultFolder());
        Engine engine(*backend, resources, std::move(storage), std::move(audio));
        engine.events.versionText = KS_VERSION;
        engine.events.systemLanguage = SystemLanguageName();
        engine.persistent().AddChild("TerminationWatch").Add<TerminationWatch>();
        if (!folderInUse.empty()) {
            UiHooks::Shared().text = [](std::string_view k) { return TextManager::GetText(k); };
            engine.scenes().Register("FolderInUse", [&folderInUse](Scene& scene) {
                BuildFolderInUse(scene, folderInUse);
            });
            engine.LoadScene("FolderInUse");
            engine.Run(o.frames);
            status = kFolderInUseStatus;
        } else {
            status = PlayTheGame(engine, *backend, o, replay ? &*replay : nullptr);
        }
    }
    backend.reset();
    offscreen.reset();
    ShutdownSdl();
    return status;
}

}  // namespace ks
