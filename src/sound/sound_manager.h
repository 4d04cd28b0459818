#pragma once
// The one owner of every sound the game makes. Game code asks it for a named clip, for music
// or for a pause; the manager picks the voice and the volume. One instance lives for the run;
// a later copy does nothing and leaves the first one in charge.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/single_instance.h"
#include "sound/music.h"
#include "sound/music_channel.h"
#include "sound/sound_channel.h"
#include "sound/sound_volumes.h"

namespace ks {

class SoundManager : public SingleInstance<SoundManager> {
  public:
    static constexpr int kNormalChannels = 24;
    static constexpr int kReservedChannels = 4;
    static constexpr int kMusicChannels = 2;

    // Shared by every instance. Music and ambience follow the settings every frame; short
    // sounds read the settings directly and use globalSoundVolume only without them.
    static inline float globalSoundVolume = 0.35f;
    static inline float globalMusicVolume = 0.35f;
    static inline float globalAmbientVolume = 0.35f;
    static inline float globalSFXVolume = 1.0f;

    // The clip names, as packaged under "Sounds/" and "Music/".
    static const std::vector<std::string_view>& SoundNames();
    static const std::vector<std::string_view>& MusicNames();

    // Loads every named clip and makes the voices, unless an instance already exists.
    explicit SoundManager(Audio& audio);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // False for a copy made while another instance was alive: it owns no voices and ignores
    // every request, and its owner should drop it.
    bool isAlive() const { return alive_; }

    // Null means no global object: the defaults above apply.
    void SetVolumes(const SoundVolumes* volumes) { volumes_ = volumes; }

    // Once per frame.
    void Update(float dt);

    void PlaySound(const ClipRef& clip, bool priority = false, float volume = 1);
    void PlayClick() { PlaySound(click); }
    void JustClick() { PlaySound(click); }
    void PlayCard();
    void PlayFlyCard() { PlayCard(); }
    void PlayShuffle();
    void PlayFireWorks1();
    void PlaySoundOnReservedChannel(const ClipRef& clip, int reservedChannel, bool breakChannel);
    void LockSoundForThisFrame(const ClipRef& clip);

    void PlayMusic(const Music& music);
    void PlayLevelMusic();
    void StopMusic();
    void MuteActMusicForSeconds(double seconds);
    bool isPlayingMusic(const Music& music) const;
    bool isMusicEnd() const;

    void PlayAmbient(int scene);
    void StopAmbient();
    void PauseMusic();
    void ResumeMusic();
    void HideSummarySound();

    // A named clip or music by its name; null when there is no such name.
    ClipRef* FindSound(std::string_view name);
    Music* FindMusic(std::string_view name);

    // Seconds since the manager started, as counted by Update.
    double time() const { return time_; }

    ClipRef click_gem, ding1, alarmTick, badMove, breakChain, breakIce, breakSeal, buildCastlePart,
        cardShuffle0, cardShuffle1, cardPlay0, cardPlay1, cash, click, comboMultiplier, cutRibbon,
        deck, emerald, finishACombo, fireWorks0, fireWorks1, go, jingleForNoPerfect,
        jingleForPerfect, jingleForAward, pickCoin, pickUpHammer, powerUpsButterfly, sickle, star,
        starsFlyIn, unlockBonusGame, usingKeyOnLock, removeSelected, removeRandom;
    Music titleMusic, level1, level2, level3, level4, ambientMainMenu;

    ClipRef currMusicClip;
    std::vector<SoundChannel> normalChannels;
    std::vector<SoundChannel> reservedChannels;
    std::vector<MusicChannel> musicChannels;
    std::unique_ptr<MusicChannel> ambientChannel;  // null in a copy that removed itself
    std::unique_ptr<SoundChannel> summaryChannel;
    std::vector<ClipRef> lockedClips;
    int actMusicChannel = 0;
    int lastLevelMusic = 0;

  private:
    float SoundVolume() const;
    bool isLocked(const ClipRef& clip) const;
    // Keeps the frame loop awake while a voice fades, and wakes it when a duck ends.
    void RequestFramesWhileFading() const;

    const SoundVolumes* volumes_ = nullptr;
    double time_ = 0;
    bool alive_ = false;
};

}  // namespace ks
