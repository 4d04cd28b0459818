/*
 * Holds the state that lasts for the whole run and ties the game's services together. StartRun
 * claims the instance, loads map data, prices and settings, and hands callbacks to storage,
 * profiles, texts and application events; OnDestroy takes back the ones that hold this object.
 * Settings live in plain fields and pass through a SettingsSave record when read or written.
 * Update reports a failed write, keeps cursor and full screen in step, and drives play time and
 * sound. QuitPreventer puts a question between the wish to close and the exit.
 */
#include "profile/global_object.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "profile/constants.h"
#include "profile/map_data_loader.h"
#include "profile/price_tables.h"
#include "profile/profile_manager.h"
#include "profile/record_file.h"
#include "profile/records/profile_hooks.h"
#include "serial/record_codec.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "texts/language.h"
#include "texts/starting_language_selector.h"
#include "texts/text_manager.h"
#include "texts/text_tag.h"
#include "ui/info_pop_up.h"
#include "ui/scene_fader.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
// The built-in debug access code; the global object's setting starts from it.
constexpr std::string_view kDefaultDebugAccessCode = "W5T2N9MB";

// A table text with its "{0}", "{1}" ... filled in.
std::string FillPlaceholders(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark is
        // not filled again and again.
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}
}  // namespace

bool QuitPreventer::isQuitAllowed = false;

// The instance is not claimed here; StartRun does that as its first step.
GlobalObject::GlobalObject()
    : SingleInstance(this, kClaimLater), debugAccessCode(kDefaultDebugAccessCode) {
    volumes_.g = this;
}

GlobalObject::~GlobalObject() = default;

// A second call returns the running object and leaves its options unused.
GlobalObject& GlobalObject::Create(Node& persistentRoot, const StartOptions& options) {
    if (instance) return *instance;  // a later copy would replace the first one's state
    Node& n = persistentRoot.AddChild("GlobalObject");
    GlobalObject& g = n.Add<GlobalObject>();
    g.StartRun(options);
    return g;
}

void GlobalObject::StartRun(const StartOptions& options) {
    ClaimInstance();
    QuitPreventer::RunOnStart();
    LoadMapData();
    bonusSolitairePrice = PriceTables::BonusSolitairePrices();
    mahjongLevelPrice = PriceTables::MahjongLevelPrices();
    mahjongGatesPrice = PriceTables::MahjongGatePrices();
    cursorSprite = Image::FromSvg("cursor", art::CursorSvg());
    // The screen starts fully dark and clears in one second.
    fader = &SceneFader::Create(node());
    fader->onSceneLoaded = [](Scene&) { TextManager::OnSceneLoaded(); };

    auto& hooks = ProfileHooks::Shared();
    hooks.log = [](std::string_view line) { Log(line); };
    hooks.levelEmeralds = [this](ProfileFlow flow, int levelId) {
        return GetLevelEmeralds(flow, levelId);
    };
    hooks.onNewGame = [this] { isTutorial = true; };

    // Set before LoadSettings, because a first start already writes the settings file and that
    // write can fail too.
    Engine::Get().storage().SetFailureHook(
        [this](const Storage::WriteFailure& f) { OnWriteFailed(f); });
    // The settings come before the steps that use them: StartTexts needs the saved language
    // prefix, and the lines below need the full-screen and cursor choices.
    LoadSettings();
    StartTexts();
    UiHooks::Shared().click = [] {
        if (SoundManager::instance) SoundManager::instance->PlayClick();
    };

    // The engine's loop already runs at 60 frames a second and sleeps between frames.
    Backend& backend = Engine::Get().backend();
    // A start option overrides the saved choice in the setting itself, so the next save keeps it.
    if (options.fullscreen) isFullscreen = *options.fullscreen;
    backend.SetFullscreen(isFullscreen);
    backendFullscreen_ = backend.isFullscreen();
    ApplyCursor();
    ConnectEvents();
    std::ostringstream line;
    line << "settings: " << musicVolume;
    Log(line.str());
}

void GlobalObject::LoadMapData() {
    const Resources& res = Engine::Get().resources();
    levelData_Standard = MapDataLoader::Load(res, kStandardMapData, false);
    // Without the collector's edition this list stays empty, and GetLevelEmeralds answers 0 for
    // its levels. isCE has to be set before StartRun to have an effect here.
    if (Constants::isCE) levelData_Collectors = MapDataLoader::Load(res, kCollectorsMapData, true);
}

void GlobalObject::StartTexts() {
    Engine& engine = Engine::Get();
    TextManager::resources = &engine.resources();
    // The saved prefix goes in and the one returned replaces it, so the next save writes the
    // language settled on here.
    langPrefix = Language::Init(engine.resources(), langPrefix, engine.events.systemLanguage);
    TextManager::Init();
    UiHooks::Shared().text = [](std::string_view k) { return TextManager::GetText(k); };
    LangLocalize::versionText = engine.events.versionText;
    // Looks the profile up at each call, so the number follows a change of player or campaign;
    // without a profile it is 0.
    LangLocalize::currentLevelNumber = [] {
        const Profile* p = ProfileManager::profile;
        if (!p) return 0;
        return p->flowType == ProfileFlow::COLLECTORS ? p->currCollectorsLevel
                                                      : p->currStandardLevel;
    };
    Language::onPrefixChosen = [](const std::string& prefix) {
        if (instance) instance->langPrefix = prefix;
    };
    // The first player, named before anyone chose a language, takes the chosen one's name.
    languageListener_ = Language::AddListener([] {
        if (ProfileManager::instance)
            ProfileManager::instance->SetBaseName(TextManager::GetText("BaseName"));
    });
}

// The tokens are stored in the order of these calls, and OnDestroy reads them back by position. A
// new connection needs its own line there and a higher count in the test, or none of them would be
// disconnected.
void GlobalObject::ConnectEvents() {
    AppEvents& ev = Engine::Get().events;
    eventTokens_.push_back(ev.onBackground.Connect([this] { SaveAll(); }));
    eventTokens_.push_back(ev.onQuitting.Connect([this] { SaveAll(); }));
    eventTokens_.push_back(ev.onFocusLost.Connect([] {
        if (SoundManager::instance) SoundManager::instance->PauseMusic();
    }));
    eventTokens_.push_back(ev.onFocusGained.Connect([] {
        if (SoundManager::instance) SoundManager::instance->ResumeMusic();
    }));
}

// Releases the callbacks that would otherwise call into a destroyed object. The engine is asked
// for with Current and tested, so the other hooks are still cleared when it is already gone.
void GlobalObject::OnDestroy() {
    if (Engine* e = Engine::Current()) {
        AppEvents& ev = e->events;
        // Tokens are unique per signal, so each is taken off the signal it came from.
        if (eventTokens_.size() == 4) {
            ev.onBackground.Disconnect(eventTokens_[0]);
            ev.onQuitting.Disconnect(eventTokens_[1]);
            ev.onFocusLost.Disconnect(eventTokens_[2]);
            ev.onFocusGained.Disconnect(eventTokens_[3]);
        }
    }
    eventTokens_.clear();
    // An id of 0 means that no listener is registered.
    if (languageListener_) Language::RemoveListener(languageListener_);
    languageListener_ = 0;
    if (Engine* e = Engine::Current()) e->storage().SetFailureHook(nullptr);
    auto& hooks = ProfileHooks::Shared();
    hooks.levelEmeralds = nullptr;
    hooks.onNewGame = nullptr;
    if (Language::onPrefixChosen) Language::onPrefixChosen = nullptr;
}

// --- Screens -------------------------------------------------------------------------------

void GlobalObject::ChangeScene(const std::string& sceneName) {
    if (fader) fader->ChangeScene(sceneName);
}

bool GlobalObject::isFading() {
    return instance && SceneFader::isFading();
}

InfoPopUp* GlobalObject::infoPopUp() const {
    return InfoPopUp::instance;
}

// --- Settings ------------------------------------------------------------------------------

SettingsSave GlobalObject::ToSettingsSave() const {
    // A setting has to be copied both here and in FromSettingsSave: left out here it is not
    // stored, left out there it is not restored.
    SettingsSave s;
    s.musicVolume = musicVolume;
    s.soundVolume = soundVolume;
    s.ambientVolume = ambientVolume;
    s.snowIntencity = snowIntencity;
    s.brightness = brightness;
    s.isFullscreen = isFullscreen;
    s.isCustomCursor = isCustomCursor;
    s.isAutoPlay = isAutoPlay;
    s.isMahjongLight = isMahjongLight;
    s.isTutorial = isTutorial;
    s.isBonusSolitaireTimerOn = isBonusSolitaireTimer;
    s.isMahjongTimerOn = isMahjongTimerOn;
    s.langPrefix = langPrefix;
    return s;
}

void GlobalObject::FromSettingsSave(const SettingsSave& s) {
    musicVolume = s.musicVolume;
    soundVolume = s.soundVolume;
    ambientVolume = s.ambientVolume;
    snowIntencity = s.snowIntencity;
    brightness = s.brightness;
    isFullscreen = s.isFullscreen;
    isCustomCursor = s.isCustomCursor;
    isAutoPlay = s.isAutoPlay;
    isMahjongLight = s.isMahjongLight;
    isTutorial = s.isTutorial;
    isBonusSolitaireTimer = s.isBonusSolitaireTimerOn;
    isMahjongTimerOn = s.isMahjongTimerOn;
    langPrefix = s.langPrefix.value_or("");
}

// True when the settings were read or this is a first start, false when the old file was set
// aside. In that last case the values left in the record are taken over and written at once as the
// new file.
bool GlobalObject::LoadSettings() {
    SettingsSave s;
    switch (ReadRecordFile(Engine::Get().storage(), kSettingsFile, s, "settings",
                           "new settings are used")) {
        case RecordFileRead::READ:
            FromSettingsSave(s);
            return true;
        case RecordFileRead::MISSING:
            // The first start: the values in memory are the new ones, and they are written.
            SaveSettings();
            return true;
        case RecordFileRead::SET_ASIDE:
            FromSettingsSave(s);
            SaveSettings();
            return false;
    }
    return false;
}

bool GlobalObject::SaveSettings() {
    return Engine::Get().storage().Write(kSettingsFile, serial::Encode(ToSettingsSave()));
}

// Runs when the game goes to the background and when it quits. dontSaveThisTime holds back the
// profile and the settings alike.
void GlobalObject::SaveAll() {
    if (dontSaveThisTime) return;
    if (ProfileManager::instance) ProfileManager::instance->Save();
    SaveSettings();
}

void GlobalObject::OnWriteFailed(const Storage::WriteFailure& failure) {
    // The first failure is the one kept: later ones are dropped while it waits, and also once the
    // player has been told, so a disk that stays full does not bring up the message again and
    // again.
    if (saveFailureTold_ || pendingSaveFailure_) return;
    pendingSaveFailure_ = failure;
}

std::string GlobalObject::SaveFailureText(const Storage::WriteFailure& failure,
                                          const std::string& folder) {
    std::string reason;
    // Sorts the system's error numbers into a few reasons the player can act on. ENOSPC, for
    // example, picks the disk-full text, which then fills the "{0}" of the main message; the
    // folder follows on a second line.
    switch (failure.error) {
        case EACCES:
        case EPERM:
        case EROFS:
            reason = TextManager::GetText("SaveFailedReadOnly");
            break;
        case ENOSPC:
        case EDQUOT:
            reason = TextManager::GetText("SaveFailedDiskFull");
            break;
        case EISDIR:
        case ENOTEMPTY:
        case EEXIST:
            reason = TextManager::GetText("SaveFailedFolderInTheWay");
            break;
        case ENOTDIR:
        case ENOENT:
            reason = TextManager::GetText("SaveFailedNoFolder");
            break;
        // System errors have numbers other than zero, so this is a failure that came without one.
        case 0:
            reason = TextManager::GetText("SaveFailedInterrupted");
            break;
        default:
            // Here alone the system's own description is shown, as no table text fits the number.
            reason = FillPlaceholders(TextManager::GetText("SaveFailedOther"),
                                      {std::strerror(failure.error)});
            break;
    }
    return FillPlaceholders(TextManager::GetText("SaveFailed"), {reason}) + "\n" +
           FillPlaceholders(TextManager::GetText("SaveFailedFolder"), {folder});
}

// Update tries this each frame. Every early return leaves the failure pending, so the message
// waits for a suitable moment and is not lost.
void GlobalObject::ShowPendingSaveFailure() {
    if (!pendingSaveFailure_ || saveFailureTold_ || isFading()) return;
    InfoPopUp* p = InfoPopUp::instance;
    // Wait for a screen with the pop-up, for any question on it to be answered and for the
    // first-start language chooser to be done.
    if (!p || p->isShowed() || (p->root && p->root->isAnyPopUp())) return;
    if (const StartingLanguageSelector* chooser = StartingLanguageSelector::instance;
        chooser && chooser->isShown())
        return;
    p->SetData("SaveFailed", true, false, nullptr, nullptr);
    // The message has parts to be filled in, so the finished text is set after SetData, which gets
    // only the key.
    p->SetMessage(SaveFailureText(*pendingSaveFailure_, Engine::Get().storage().folder().string()));
    p->Show();
    // Only a pop-up that really came up counts as told; otherwise the next frame tries again.
    if (!p->isShowed()) return;
    saveFailureTold_ = true;
    pendingSaveFailure_.reset();
}

// Turns a level number into a list index: standard level 1 is index 0, and collectors' levels
// count from kFirstCollectorsLevel. Another flow or a number outside the list gives 0, so callers
// need not check the range first.
int GlobalObject::GetLevelEmeralds(ProfileFlow flow, int levelId) const {
    const std::vector<MapLevelData>* data = nullptr;
    int index = -1;
    if (flow == ProfileFlow::COLLECTORS) {
        data = &levelData_Collectors;
        index = levelId - MapDataLoader::kFirstCollectorsLevel;
    } else if (flow == ProfileFlow::STANDARD) {
        data = &levelData_Standard;
        index = levelId - 1;
    }
    if (!data || index < 0 || index >= static_cast<int>(data->size())) return 0;
    return (*data)[static_cast<size_t>(index)].emeralds;
}

// --- Desktop: full screen and cursor --------------------------------------------------------

void GlobalObject::SetFullscreen(bool on) {
    isFullscreen = on;
    Backend& backend = Engine::Get().backend();
    backend.SetFullscreen(on);
    // Noting the backend's state now keeps KeepFullscreenInStep from taking this switch for one
    // made with the window's key.
    backendFullscreen_ = backend.isFullscreen();
}

void GlobalObject::SetCustomCursor(bool on) {
    isCustomCursor = on;
    ApplyCursor();
}

void GlobalObject::KeepFullscreenInStep() {
    // The window's own full-screen key switches the backend; the setting follows it.
    const bool now = Engine::Get().backend().isFullscreen();
    // The comparison is with the backend's last known state, not with the setting. If full screen
    // was asked for and the backend stayed in a window, both states are false and the player's
    // choice is left alone.
    if (now == backendFullscreen_) return;
    backendFullscreen_ = now;
    isFullscreen = now;
}

void GlobalObject::ApplyCursor() {
    // Called every frame, so the backend is bothered only when the setting differs from what is
    // shown. cursorSprite has to be loaded before the first call; StartRun sees to that.
    if (isCustomCursor == cursorShown_) return;
    cursorShown_ = isCustomCursor;
    Engine::Get().backend().SetCursorImage(isCustomCursor ? cursorSprite : ImageRef{},
                                           kCursorHotSpot);
}

// --- Debug access --------------------------------------------------------------------------

bool GlobalObject::isDebugCode(std::string_view name) {
    // Until the global object exists, the built-in code is the one compared.
    const std::string code =
        instance ? instance->debugAccessCode : std::string(kDefaultDebugAccessCode);
    // With no code set nothing matches; without this test a blank name would.
    if (code.empty()) return false;
    // Letter case and surrounding spaces do not count.
    return ToUpperAscii(TrimWhitespace(name)) == ToUpperAscii(code);
}

void GlobalObject::SwitchOnDebugMode() {
    Constants::isCheatsOn = true;
}

// --- Every frame ----------------------------------------------------------------------------

void GlobalObject::Update(float dt) {
    ShowPendingSaveFailure();
    ApplyCursor();
    KeepFullscreenInStep();
    // Time counts on any screen as long as a profile is loaded.
    if (Profile* p = ProfileManager::profile) p->AddPlayTime(dt);
    if (SoundManager::instance) SoundManager::instance->Update(dt);
}

// --- Quitting --------------------------------------------------------------------------------

void QuitPreventer::RunOnStart() {
    // The flag is static, so a yes from an earlier run in the same process has to be cleared, or
    // the next close would go through unasked.
    isQuitAllowed = false;
    Engine::Get().events.wantsToQuit = &QuitPreventer::WantsToQuit;
}

// Answers whether a close may go ahead. False keeps the game open while the pop-up asks; only its
// yes callback leads to YesExit, so after any other answer the next attempt asks again.
bool QuitPreventer::WantsToQuit() {
    if (isQuitAllowed) return true;
    if (InfoPopUp* p = InfoPopUp::instance) {
        p->SetData(
            "SureToLeave", true, true, [] { YesExit(); }, nullptr);
        p->Show();
        return false;
    }
    // A screen without the question quits at once.
    return true;
}

void QuitPreventer::YesExit() {
    // Set before Quit, so that if quitting asks WantsToQuit once more, the answer is yes and the
    // question does not return.
    isQuitAllowed = true;
    Engine::Get().Quit();
}

}  // namespace ks
