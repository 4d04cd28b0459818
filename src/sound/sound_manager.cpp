/*
 * Loads the game's clips and decides which voice a requested sound or piece gets. The constructor
 * fills the clip members from two name tables and creates the voices. Short sounds look for a free
 * normal voice, the two summary jingles have a voice of their own, and music alternates between
 * two channels to cross-fade. Update has to run regularly: it advances the clock that sound starts
 * and ducks are measured on, moves the fades and drops the sound locks.
 */
#include "sound/sound_manager.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/random.h"

namespace ks {

namespace {

struct NamedSound {
    std::string_view name;
    ClipRef SoundManager::*clip;
};
struct NamedMusic {
    std::string_view name;
    Music SoundManager::*music;
};

// Stringizes the member name, so one identifier serves as lookup name, clip member and file name
// under Sounds/; renaming a member also changes the clip that is loaded.
#define KS_SOUND(n)          \
    NamedSound {             \
#n, &SoundManager::n \
    }
const NamedSound kSounds[] = {
    KS_SOUND(click_gem),
    KS_SOUND(ding1),
    KS_SOUND(alarmTick),
    KS_SOUND(badMove),
    KS_SOUND(breakChain),
    KS_SOUND(breakIce),
    KS_SOUND(breakSeal),
    KS_SOUND(buildCastlePart),
    KS_SOUND(cardShuffle0),
    KS_SOUND(cardShuffle1),
    KS_SOUND(cardPlay0),
    KS_SOUND(cardPlay1),
    KS_SOUND(cash),
    KS_SOUND(click),
    KS_SOUND(comboMultiplier),
    KS_SOUND(cutRibbon),
    KS_SOUND(deck),
    KS_SOUND(emerald),
    KS_SOUND(finishACombo),
    KS_SOUND(fireWorks0),
    KS_SOUND(fireWorks1),
    KS_SOUND(go),
    KS_SOUND(jingleForNoPerfect),
    KS_SOUND(jingleForPerfect),
    KS_SOUND(jingleForAward),
    KS_SOUND(pickCoin),
    KS_SOUND(pickUpHammer),
    KS_SOUND(powerUpsButterfly),
    KS_SOUND(sickle),
    KS_SOUND(star),
    KS_SOUND(starsFlyIn),
    KS_SOUND(unlockBonusGame),
    KS_SOUND(usingKeyOnLock),
    KS_SOUND(removeSelected),
    KS_SOUND(removeRandom),
};
#undef KS_SOUND

#define KS_MUSIC(n)          \
    NamedMusic {             \
#n, &SoundManager::n \
    }
const NamedMusic kMusic[] = {
    KS_MUSIC(titleMusic), KS_MUSIC(level1), KS_MUSIC(level2),
    KS_MUSIC(level3),     KS_MUSIC(level4), KS_MUSIC(ambientMainMenu),
};
#undef KS_MUSIC

// How loud each piece plays. The synthesizer already levels them; the ambience sits a
// little under the music because it runs beneath it on the title and castle screens.
float MusicVolume(std::string_view name) {
    return name == "ambientMainMenu" ? 0.8f : 1.0f;
}

}  // namespace

const std::vector<std::string_view>& SoundManager::SoundNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const auto& s : kSounds) v.push_back(s.name);
        return v;
    }();
    return names;
}

const std::vector<std::string_view>& SoundManager::MusicNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const auto& m : kMusic) v.push_back(m.name);
        return v;
    }();
    return names;
}

SoundManager::SoundManager(Audio& audio) : SingleInstance(this, kClaimLater) {
    // Without the claim nothing is loaded and no voices exist, so alive_ stays false and playback
    // calls return before touching a channel.
    if (!ClaimInstance()) return;
    alive_ = true;
    for (const auto& s : kSounds) this->*s.clip = audio.LoadClip("Sounds/" + std::string(s.name));
    for (const auto& m : kMusic) {
        this->*m.music = Music{audio.LoadClip("Music/" + std::string(m.name)), MusicVolume(m.name)};
    }
    for (int i = 0; i < kNormalChannels; ++i) normalChannels.emplace_back(audio.CreateVoice());
    for (int i = 0; i < kReservedChannels; ++i) reservedChannels.emplace_back(audio.CreateVoice());
    for (int i = 0; i < kMusicChannels; ++i) musicChannels.emplace_back(audio.CreateVoice());
    ambientChannel = std::make_unique<MusicChannel>(audio.CreateVoice());
    summaryChannel = std::make_unique<SoundChannel>(audio.CreateVoice());
}

SoundManager::~SoundManager() = default;

// Returns a pointer into this object, so a caller can read or replace the clip in place; an
// unknown name gives null.
ClipRef* SoundManager::FindSound(std::string_view name) {
    for (const auto& s : kSounds) {
        if (s.name == name) return &(this->*s.clip);
    }
    return nullptr;
}

Music* SoundManager::FindMusic(std::string_view name) {
    for (const auto& m : kMusic) {
        if (m.name == name) return &(this->*m.music);
    }
    return nullptr;
}

// Reads the volume source directly when there is one, so a changed setting counts for the next
// sound without waiting for Update.
float SoundManager::SoundVolume() const {
    return (volumes_ ? volumes_->soundVolume() : globalSoundVolume) * globalSFXVolume;
}

bool SoundManager::isLocked(const ClipRef& clip) const {
    return std::find(lockedClips.begin(), lockedClips.end(), clip) != lockedClips.end();
}

void SoundManager::Update(float dt) {
    if (!alive_) return;
    time_ += dt;
    lockedClips.clear();
    if (volumes_) {
        globalMusicVolume = volumes_->musicVolume();
        globalAmbientVolume = volumes_->ambientVolume();
    }
    const float sound = SoundVolume();
    for (auto& m : musicChannels) m.Update(dt, time_, globalMusicVolume * globalSFXVolume);
    for (auto& c : normalChannels) c.Update(dt, sound);
    summaryChannel->Update(dt, sound);
    ambientChannel->Update(dt, time_, globalAmbientVolume * globalSFXVolume);
    RequestFramesWhileFading();
}

void SoundManager::RequestFramesWhileFading() const {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // A fade changes no picture, so a still screen would otherwise let it step slowly.
    auto music = [&](const MusicChannel& m) {
        if (m.volumePer != m.volumeDPer || m.extraMutePer != m.extraMuteDPer)
            engine->RequestFrameIn(0);
        // The duck level rests at zero here and asks for nothing above, so this wakes the engine
        // when the duck runs out: with 2 seconds left, a frame in 2 seconds.
        if (m.extraMuteDPer == 0)
            engine->RequestFrameIn(
                static_cast<float>(m.extraMuteStartTime + m.extraMuteTimer - time_));
    };
    for (const auto& m : musicChannels) music(m);
    music(*ambientChannel);
    auto voice = [&](const SoundChannel& c) {
        if (c.volumePer > c.dVolume) engine->RequestFrameIn(0);
    };
    for (const auto& c : normalChannels) voice(c);
    voice(*summaryChannel);
}

void SoundManager::PlaySound(const ClipRef& clip, bool priority, float volume) {
    if (!alive_ || !clip) return;
    // The jingles skip the lock and the search for a free voice; a new one replaces whatever the
    // summary voice is playing.
    if (clip == jingleForNoPerfect || clip == jingleForPerfect) {
        summaryChannel->Play(clip, SoundVolume(), volume, priority, time_);
        return;
    }
    if (isLocked(clip)) return;
    for (auto& c : normalChannels) {
        if (!c.isPlaying()) {
            c.Play(clip, SoundVolume(), volume, priority, time_);
            return;
        }
    }
    if (!priority) return;
    SoundChannel* oldest = nullptr;
    for (auto& c : normalChannels) {
        // Only a priority sound gets this far. It takes the non-priority voice that started first:
        // with starts at 3, 1 (priority) and 2, the one from 2. If every voice holds a priority
        // sound, the new one is dropped.
        if (!c.priority && (!oldest || c.startTime < oldest->startTime)) oldest = &c;
    }
    if (oldest) oldest->Play(clip, SoundVolume(), 1, true, time_);
}

void SoundManager::PlayCard() {
    PlaySound(Random::Shared().Range(0, 2) == 0 ? cardPlay0 : cardPlay1);
}

void SoundManager::PlayShuffle() {
    PlaySound(Random::Shared().Range(0, 2) == 0 ? cardShuffle0 : cardShuffle1);
}

void SoundManager::PlayFireWorks1() {
    PlaySound(Random::Shared().Range(0, 2) == 0 ? fireWorks0 : fireWorks1);
}

void SoundManager::PlaySoundOnReservedChannel(const ClipRef& clip, int reservedChannel,
                                              bool breakChannel) {
    if (!alive_ || !clip || reservedChannel < 0 || reservedChannel >= kReservedChannels) return;
    auto& c = reservedChannels[static_cast<size_t>(reservedChannel)];
    if (c.isPlaying() && !breakChannel) return;
    c.Play(clip, SoundVolume(), 1, false, time_);
}

// Calling this after PlaySound lets the first request through and drops repeats of the clip until
// the next Update clears the list.
void SoundManager::LockSoundForThisFrame(const ClipRef& clip) {
    if (!alive_ || !clip || isLocked(clip)) return;
    lockedClips.push_back(clip);
}

void SoundManager::PlayMusic(const Music& music) {
    if (!alive_ || !music.clip || music.clip == currMusicClip) return;
    currMusicClip = music.clip;
    musicChannels[static_cast<size_t>(actMusicChannel)].FadeOut();
    // Flips between 0 and 1, so the old piece fades out on one channel while the new one fades in
    // on the other. A third piece asked for during that fade takes over the channel still fading
    // out.
    actMusicChannel = 1 - actMusicChannel;
    musicChannels[static_cast<size_t>(actMusicChannel)].Play(music);
}

void SoundManager::PlayLevelMusic() {
    if (!alive_) return;
    int n;
    // Redraws until the number differs from the last draw. Draws of 1 to 4 pick a piece, so 3
    // gives pieces[2], level3; a higher one such as 7 leaves the current music as it is, but is
    // still remembered.
    do {
        n = Random::Shared().Range(1, 10);
    } while (n == lastLevelMusic);
    lastLevelMusic = n;
    const Music* pieces[] = {&level1, &level2, &level3, &level4};
    if (n <= 4) PlayMusic(*pieces[n - 1]);
}

void SoundManager::StopMusic() {
    if (!alive_) return;
    musicChannels[static_cast<size_t>(actMusicChannel)].FadeOut();
    // Forget the stopped piece so asking for it again starts it again.
    currMusicClip = nullptr;
}

// Ducks only the active channel, on the time_ clock that Update compares against. A piece started
// meanwhile is not ducked, because Play resets the duck.
void SoundManager::MuteActMusicForSeconds(double seconds) {
    if (!alive_) return;
    musicChannels[static_cast<size_t>(actMusicChannel)].Duck(time_, seconds);
}

bool SoundManager::isPlayingMusic(const Music& music) const {
    return alive_ && music.clip && music.clip == currMusicClip;
}

bool SoundManager::isMusicEnd() const {
    return alive_ && musicChannels[static_cast<size_t>(actMusicChannel)].isMusicEnd;
}

// Restarts the ambience from the beginning with a fade-in, even if it is already playing; the
// argument has no effect.
void SoundManager::PlayAmbient(int) {
    if (!alive_) return;
    ambientChannel->source->Stop();
    if (ambientMainMenu.clip) ambientChannel->Play(ambientMainMenu);
}

void SoundManager::StopAmbient() {
    if (alive_) ambientChannel->FadeOut();
}

void SoundManager::PauseMusic() {
    if (!alive_) return;
    // Both channels are paused because the previous piece may still be fading out.
    for (auto& m : musicChannels) m.source->Pause();
    ambientChannel->source->Pause();
}

void SoundManager::ResumeMusic() {
    if (!alive_) return;
    for (auto& m : musicChannels) m.source->Resume();
    ambientChannel->source->Resume();
}

void SoundManager::HideSummarySound() {
    // The fade needs further Update calls to reach silence and stop the voice; the next jingle's
    // Play cancels it.
    if (alive_) summaryChannel->FadeOut();
}

}  // namespace ks
