/*
 * Runs a SoundManager over silent voices and checks, frame by frame, which voice a sound lands on,
 * how loud it is and when it fades, pauses or ends. The fixture builds the audio first and the
 * manager on top of it; from then on time moves only through Frame and Run, so the same calls give
 * the same positions and fades. Calls made with no frame between them happen at one instant, which
 * several tests rely on for exact comparisons. The tests read the manager's channels directly,
 * comparing its own state (fade, flags) with what the voice underneath reports.
 */
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/random.h"

namespace ks {
namespace {

// One frame at 60 a second; the expected fades and positions below are counted in these steps.
constexpr float kFrame = 1.f / 60;

// A settings source the tests can change while the manager holds a pointer to it. Its 0.5 differs
// from the 0.35 the globals start with, so a volume shows which of the two it came from.
struct FakeVolumes : SoundVolumes {
    float sound = 0.5f, music = 0.5f, ambient = 0.5f;
    float soundVolume() const override { return sound; }
    float musicVolume() const override { return music; }
    float ambientVolume() const override { return ambient; }
};

// Silent voices keep time by the frames we run, so positions, ends and loops behave as with
// a device. Every clip lasts two seconds.
class SoundManagerTest : public ::testing::Test {
  protected:
    // The volumes are static and a frame's Update overwrites them from the settings, so a value
    // left by one test would reach the next unless it is put back here.
    void SetUp() override {
        SoundManager::globalSoundVolume = 0.35f;
        SoundManager::globalMusicVolume = 0.35f;
        SoundManager::globalAmbientVolume = 0.35f;
        SoundManager::globalSFXVolume = 1.0f;
        audio = MakeSilentAudio(2.f);
        sm = std::make_unique<SoundManager>(*audio);
        sm->SetVolumes(&volumes);
    }
    // The voices move first, so the manager's Update sees the positions and ended clips of this
    // very frame rather than those of the one before.
    void Frame(float dt = kFrame) {
        audio->Update(dt);
        sm->Update(dt);
    }
    // Rounds to whole frames: 0.55 seconds is 33 frames. Cutting off instead could lose a frame
    // when the float division lands just under a whole number.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) Frame();
    }
    ClipRef Clip(const char* name) { return audio->LoadClip(name); }
    MusicChannel& Music(int i) { return sm->musicChannels[static_cast<size_t>(i)]; }

    // Members are destroyed in reverse order, so the manager goes before the audio and the
    // settings it points to. Keep it declared last.
    FakeVolumes volumes;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<SoundManager> sm;
};

TEST_F(SoundManagerTest, LoadsEveryNamedClipAndMakesItsVoices) {
    for (auto name : SoundManager::SoundNames()) {
        // The result points to the manager's own clip reference, so there are two things to check:
        // that the name is known, and that its clip was loaded.
        ClipRef* clip = sm->FindSound(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_NE(*clip, nullptr) << name;
        EXPECT_EQ((*clip)->name(), "Sounds/" + std::string(name));
    }
    for (auto name : SoundManager::MusicNames()) {
        ASSERT_NE(sm->FindMusic(name), nullptr) << name;
        EXPECT_EQ(sm->FindMusic(name)->clip->name(), "Music/" + std::string(name));
    }
    EXPECT_EQ(SoundManager::SoundNames().size(), 35u);
    EXPECT_EQ(sm->normalChannels.size(), 24u);
    EXPECT_EQ(sm->reservedChannels.size(), 4u);
    EXPECT_EQ(sm->musicChannels.size(), 2u);
    EXPECT_EQ(SoundManager::instance, sm.get());
}

TEST_F(SoundManagerTest, ASecondManagerStaysInertAndLeavesTheFirstInCharge) {
    // Built while the fixture's manager is still alive, so it gets no voices. The calls that
    // follow must cope with empty channel lists.
    SoundManager copy(*audio);
    EXPECT_FALSE(copy.isAlive());
    EXPECT_TRUE(copy.normalChannels.empty());
    EXPECT_EQ(SoundManager::instance, sm.get());
    copy.PlaySound(sm->click);
    copy.PlayMusic(sm->titleMusic);
    copy.Update(kFrame);
    EXPECT_FALSE(copy.isMusicEnd());
}

// Twenty-four voices: sounds started in one frame or spread over frames, with and without
// priority, and who gets pushed out.
TEST_F(SoundManagerTest, TheVoicePoolDropsOrStealsByPriorityAndAge) {
    struct Case {
        const char* what;
        int framesBetweenSounds;  // 0: all 24 in one frame
        int priorityVoices;       // the first n of the 24 were started as priority sounds
        bool lastIsPriority;
        int expectedVoice;  // where the 25th lands, -1 when dropped
    };
    const Case cases[] = {
        {"25 in one frame, plain 25th", 0, 0, false, -1},
        {"25 in one frame, priority 25th takes the lowest index", 0, 0, true, 0},
        {"spread over frames, priority takes the earliest", 1, 0, true, 0},
        {"earliest voices hold priority sounds", 1, 5, true, 5},
        {"every voice holds a priority sound", 1, 24, true, -1},
        {"plain 25th never steals", 1, 0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old manager must be gone before the next is built. Assigning straight over it would
        // construct the new one while the old was still in charge, and it would stay inert.
        sm.reset();
        sm = std::make_unique<SoundManager>(*audio);
        sm->SetVolumes(&volumes);
        const ClipRef filler = Clip("Sounds/filler"), last = Clip("Sounds/last");
        for (int i = 0; i < 24; ++i) {
            // Even spread over frames, the 24 starts take only 0.4 seconds, well inside the
            // two-second clips, so the pool is full when the 25th sound comes.
            sm->PlaySound(filler, i < c.priorityVoices, 0.5f);
            for (int f = 0; f < c.framesBetweenSounds; ++f) Frame();
        }
        for (auto& ch : sm->normalChannels) ASSERT_TRUE(ch.isPlaying());
        sm->PlaySound(last, c.lastIsPriority, 0.5f);
        int landed = -1;
        for (int i = 0; i < 24; ++i) {
            if (sm->normalChannels[static_cast<size_t>(i)].source->clip() == last) landed = i;
        }
        // With the first five voices holding priority sounds, the 25th passes over 0 to 4 and
        // takes 5, the oldest voice it may steal.
        EXPECT_EQ(landed, c.expectedVoice);
        if (landed >= 0) {
            const auto& ch = sm->normalChannels[static_cast<size_t>(landed)];
            // The sound asked for a factor of 0.5, which would give 0.25 with the setting at 0.5;
            // the voice is expected at 0.5.
            EXPECT_TRUE(ch.priority);
            // A stolen voice plays at full factor, whatever was asked.
            EXPECT_FLOAT_EQ(ch.source->volume(), volumes.sound);
        }
    }
}

TEST_F(SoundManagerTest, AFreedVoiceIsReusedInIndexOrder) {
    for (int i = 0; i < 24; ++i) sm->PlaySound(Clip("Sounds/filler"));
    sm->normalChannels[7].source->Stop();
    sm->normalChannels[3].source->Stop();
    sm->PlaySound(sm->star);
    // Voice 7 was freed first, yet 3 is taken: the index decides, not how long a voice has been
    // free.
    EXPECT_EQ(sm->normalChannels[3].source->clip(), sm->star);
    EXPECT_EQ(sm->normalChannels[7].source->clip(), Clip("Sounds/filler"));
}

TEST_F(SoundManagerTest, ALockedClipIsSilentForTheRestOfTheFrameOnly) {
    sm->LockSoundForThisFrame(sm->cardPlay0);
    sm->LockSoundForThisFrame(sm->cardPlay0);
    // Locking a clip twice keeps a single entry.
    EXPECT_EQ(sm->lockedClips.size(), 1u);
    sm->PlaySound(sm->cardPlay0);
    // Priority does not get a sound past the lock.
    sm->PlaySound(sm->cardPlay0, true);
    sm->PlaySound(sm->cardPlay1);  // other clips are not held back
    int playing0 = 0, playing1 = 0;
    for (auto& c : sm->normalChannels) {
        playing0 += c.isPlaying() && c.source->clip() == sm->cardPlay0;
        playing1 += c.isPlaying() && c.source->clip() == sm->cardPlay1;
    }
    EXPECT_EQ(playing0, 0);
    EXPECT_EQ(playing1, 1);
    Frame();
    EXPECT_TRUE(sm->lockedClips.empty());
    sm->PlaySound(sm->cardPlay0);
    // Voice 0 is still busy with cardPlay1, so the unlocked clip takes the next free one.
    EXPECT_EQ(sm->normalChannels[1].source->clip(), sm->cardPlay0);
    EXPECT_TRUE(sm->normalChannels[1].isPlaying());
}

TEST_F(SoundManagerTest, WinJinglesGoToTheSummaryVoiceEvenWhenLockedAndFadeOnHide) {
    sm->LockSoundForThisFrame(sm->jingleForPerfect);
    sm->PlaySound(sm->jingleForPerfect, false, 0.8f);
    auto& summary = *sm->summaryChannel;
    EXPECT_EQ(summary.source->clip(), sm->jingleForPerfect);
    EXPECT_FLOAT_EQ(summary.source->volume(), 0.5f * 0.8f);
    for (auto& c : sm->normalChannels) EXPECT_FALSE(c.isPlaying());
    sm->PlaySound(sm->jingleForNoPerfect);
    EXPECT_EQ(summary.source->clip(), sm->jingleForNoPerfect);  // replaced

    Frame();
    // The fade runs at 1 per second: half is left after 30 frames, and the 33 that follow take it
    // past zero. The two-second jingle would still be sounding by then, so it is the fade that
    // stops the voice.
    sm->HideSummarySound();
    Run(0.5f);
    EXPECT_NEAR(summary.volumePer, 0.5f, 0.02f);
    EXPECT_NEAR(summary.source->volume(), summary.volumePer * 0.5f, 1e-5f);
    Run(0.55f);
    EXPECT_FLOAT_EQ(summary.volumePer, 0.f);
    EXPECT_FALSE(summary.isPlaying());
}

TEST_F(SoundManagerTest, AQuietSoundStaysQuietAndFollowsTheSoundSetting) {
    sm->PlaySound(sm->click, false, 0.25f);
    auto& c = sm->normalChannels[0];
    EXPECT_FLOAT_EQ(c.source->volume(), 0.5f * 0.25f);
    volumes.sound = 0.8f;
    Frame();
    EXPECT_FLOAT_EQ(c.source->volume(), 0.8f * 0.25f);
    SoundManager::globalSFXVolume = 0.5f;
    Frame();
    // The factor given at the start is kept with the voice and multiplied anew by the current
    // settings: 0.8 * 0.25 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(c.source->volume(), 0.8f * 0.25f * 0.5f);
}

TEST_F(SoundManagerTest, WithoutSettingsTheDefaultVolumesApply) {
    sm->SetVolumes(nullptr);
    // Changed while detached: if the next frame still read these settings, the global would become
    // 0.9.
    volumes.music = 0.9f;
    sm->PlaySound(sm->click);
    EXPECT_FLOAT_EQ(sm->normalChannels[0].source->volume(), 0.35f);
    Frame();
    EXPECT_FLOAT_EQ(SoundManager::globalMusicVolume, 0.35f);
    sm->SetVolumes(&volumes);
    // The settings reach the globals in a frame's Update, so one must run after they are attached
    // again.
    Frame();
    EXPECT_FLOAT_EQ(SoundManager::globalMusicVolume, 0.9f);
    EXPECT_FLOAT_EQ(SoundManager::globalAmbientVolume, 0.5f);
}

TEST_F(SoundManagerTest, ReservedVoicesPlayWhereToldAndBreakOnlyWhenAllowed) {
    struct Case {
        const char* what;
        bool busy, breakChannel;
        bool replaced;
    };
    const Case cases[] = {
        {"free voice", false, false, true},
        {"busy voice kept", true, false, false},
        {"busy voice broken", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& voice = sm->reservedChannels[2];
        // Frees the voice, so that each case starts from the same state whatever the last one left
        // playing.
        voice.source->Stop();
        if (c.busy) sm->PlaySoundOnReservedChannel(sm->alarmTick, 2, false);
        sm->PlaySoundOnReservedChannel(sm->go, 2, c.breakChannel);
        EXPECT_EQ(voice.source->clip() == sm->go, c.replaced);
        EXPECT_TRUE(voice.isPlaying());
    }
    // The four reserved voices are 0 to 3, so 4 is the first index past the end.
    sm->PlaySoundOnReservedChannel(sm->go, 4, true);  // no such voice: nothing happens
    sm->PlaySoundOnReservedChannel(sm->go, -1, true);
    // Reserved voices are not faded, so they never stop by themselves before the clip ends.
    sm->reservedChannels[2].dVolume = 0;
    // Shorter than the two-second clip, so a voice found stopped here would have been stopped by
    // something other than its end.
    Run(1.5f);
    EXPECT_TRUE(sm->reservedChannels[2].isPlaying());
}

// Cross-fade: the old music goes down and the new one up at 3 per second.
TEST_F(SoundManagerTest, NewMusicCrossFadesOverAThirdOfASecond) {
    sm->PlayMusic(sm->level1);
    Run(1.0f);
    // The first piece goes to channel 1 and the next to 0: the two take turns, so the old piece
    // can fade out while the new one comes in.
    ASSERT_EQ(sm->actMusicChannel, 1);
    ASSERT_FLOAT_EQ(Music(1).volumePer, 1.f);
    sm->PlayMusic(sm->level2);
    EXPECT_EQ(sm->actMusicChannel, 0);
    EXPECT_EQ(sm->currMusicClip, sm->level2.clip);
    EXPECT_TRUE(sm->isPlayingMusic(sm->level2));
    EXPECT_FALSE(sm->isPlayingMusic(sm->level1));

    struct Step {
        // Frames are counted from the step before, so the rows stand at frames 1, 10, 19, 20 and
        // 50. At frame 10 both fades are at 10 * 0.05 = 0.5; at 20 they are done, and the last row
        // checks that they stay at their limits.
        int frames;
        float oldPer, newPer;
        bool oldPlaying;
    };
    // 3 per second is 0.05 per frame at 60 frames a second.
    const Step steps[] = {{1, 0.95f, 0.05f, true},
                          {9, 0.5f, 0.5f, true},
                          {9, 0.05f, 0.95f, true},
                          {1, 0.0f, 1.0f, false},
                          {30, 0.0f, 1.0f, false}};
    int frame = 0;
    for (const auto& s : steps) {
        for (int i = 0; i < s.frames; ++i) Frame();
        frame += s.frames;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(Music(1).volumePer, s.oldPer, 1e-4f);
        EXPECT_NEAR(Music(0).volumePer, s.newPer, 1e-4f);
        // The channel's flag and its voice must change together: the old voice is stopped in the
        // frame its fade reaches zero, not left running silently.
        EXPECT_EQ(Music(1).playing, s.oldPlaying);
        EXPECT_EQ(Music(1).source->isPlaying(), s.oldPlaying);
    }
    // The voice carries the fade times the setting and the piece's own loudness.
    Frame();
    EXPECT_FLOAT_EQ(Music(0).source->volume(), 0.5f * sm->level2.volume);
}

TEST_F(SoundManagerTest, TheSameMusicAgainRestartsNothing) {
    sm->PlayMusic(sm->titleMusic);
    Run(0.5f);
    const float position = Music(1).source->position();
    sm->PlayMusic(sm->titleMusic);
    EXPECT_EQ(sm->actMusicChannel, 1);
    // No frame has run since the position was read, so it must match exactly; a restart would put
    // it back to zero.
    EXPECT_FLOAT_EQ(Music(1).source->position(), position);
    EXPECT_FLOAT_EQ(Music(1).volumePer, 1.f);
    EXPECT_FALSE(Music(0).playing);
}

TEST_F(SoundManagerTest, StoppedMusicCanBeStartedAgain) {
    sm->PlayMusic(sm->titleMusic);
    Run(0.5f);
    sm->StopMusic();
    Run(0.5f);
    EXPECT_FALSE(Music(1).playing);
    // Once stopped, the piece must no longer count as the current one, or the PlayMusic below
    // would be taken for a repeat and start nothing.
    EXPECT_FALSE(sm->isPlayingMusic(sm->titleMusic));
    sm->PlayMusic(sm->titleMusic);
    Run(0.5f);
    EXPECT_TRUE(Music(sm->actMusicChannel).source->isPlaying());
    EXPECT_FLOAT_EQ(Music(sm->actMusicChannel).volumePer, 1.f);
}

TEST_F(SoundManagerTest, MissingMusicChangesNothing) {
    sm->PlayMusic(sm->level3);
    // The type is written in full because the fixture has a method of the same name, which hides
    // it here.
    sm->PlayMusic(::ks::Music{});
    EXPECT_EQ(sm->actMusicChannel, 1);
    EXPECT_TRUE(sm->isPlayingMusic(sm->level3));
    sm->PlaySound(nullptr, true);
    for (auto& c : sm->normalChannels) EXPECT_FALSE(c.isPlaying());
}

TEST_F(SoundManagerTest, TheEndOfTheTrackIsNoticedWhenItWraps) {
    sm->PlayMusic(sm->level4);
    Run(1.9f);
    EXPECT_FALSE(sm->isMusicEnd());
    Run(0.2f);  // past the two-second clip: the loop starts over
    // A looped voice never stops by itself, so the end has to show in another way than by
    // isPlaying, which stays true. After 2.1 seconds the position is back near 0.1.
    EXPECT_TRUE(sm->isMusicEnd());
    EXPECT_TRUE(Music(1).source->isPlaying());
    sm->PlayMusic(sm->level1);  // a new piece starts unended
    EXPECT_FALSE(sm->isMusicEnd());
}

// Five draws in a row, for many seeds: never the same number twice running; 1 to 4 pick
// that level's piece, 5 to 9 keep whatever plays.
TEST_F(SoundManagerTest, LevelMusicDrawsNeverRepeatAndHighDrawsKeepTheMusic) {
    const ::ks::Music* pieces[] = {&sm->level1, &sm->level2, &sm->level3, &sm->level4};
    std::set<int> seen;
    int keptWhilePlaying = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Random::Shared().Seed(seed);
        // 0 lies outside the drawn range of 1 to 9, so the first draw of each seed is free to be
        // any number.
        sm->lastLevelMusic = 0;
        sm->currMusicClip = nullptr;
        int previous = 0;
        ClipRef expected;
        for (int call = 0; call < 5; ++call) {
            const ClipRef before = sm->currMusicClip;
            sm->PlayLevelMusic();
            const int n = sm->lastLevelMusic;
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 9);
            ASSERT_NE(n, previous) << "seed " << seed << " call " << call;
            seen.insert(n);
            if (n <= 4) {
                // A low draw may name the piece already current: after 2, 7, 2 the music is still
                // level2, which is why only the numbers, not the clips, must differ from one call
                // to the next.
                expected = pieces[n - 1]->clip;
            } else {
                ASSERT_EQ(sm->currMusicClip, before);
                // Counts high draws made while a piece was current. Without it the test could pass
                // with high draws that had nothing to keep.
                keptWhilePlaying += before != nullptr;
            }
            ASSERT_EQ(sm->currMusicClip, expected);
            previous = n;
        }
    }
    // The 1500 draws together must have reached all nine numbers.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_GT(keptWhilePlaying, 0);
}

TEST_F(SoundManagerTest, FocusLossPausesMusicAndAmbienceOnlyAndResumesInPlace) {
    sm->PlayMusic(sm->titleMusic);
    sm->PlayAmbient(0);
    Run(0.5f);
    // Started after the half second above, so its clip has two full seconds left and cannot end
    // during the one-second pause.
    sm->PlaySound(Clip("Sounds/long"));
    auto& music = Music(sm->actMusicChannel);
    auto& ambient = *sm->ambientChannel;
    auto& effect = sm->normalChannels[0];

    sm->PauseMusic();
    const float musicAt = music.source->position(), ambientAt = ambient.source->position();
    const float effectAt = effect.source->position();
    Run(1.0f);
    EXPECT_TRUE(music.source->isPaused());
    EXPECT_TRUE(ambient.source->isPaused());
    EXPECT_FLOAT_EQ(music.source->position(), musicAt);
    EXPECT_FLOAT_EQ(ambient.source->position(), ambientAt);
    EXPECT_GT(effect.source->position(), effectAt + 0.9f);  // short sounds go on
    // The channel still counts as playing while its voice is paused, so the pause is not mistaken
    // for a stop or for the end of the track.
    EXPECT_TRUE(music.playing);
    EXPECT_FALSE(sm->isMusicEnd());

    sm->ResumeMusic();
    EXPECT_TRUE(music.source->isPlaying());
    EXPECT_TRUE(ambient.source->isPlaying());
    EXPECT_FLOAT_EQ(music.source->position(), musicAt);
    Run(0.25f);
    EXPECT_NEAR(music.source->position(), musicAt + 0.25f, 0.02f);
}

TEST_F(SoundManagerTest, AmbienceRestartsOnRequestAndFadesOnStop) {
    auto& ambient = *sm->ambientChannel;
    sm->PlayAmbient(0);
    Run(1.0f);
    EXPECT_EQ(ambient.source->clip(), sm->ambientMainMenu.clip);
    EXPECT_NEAR(ambient.source->position(), 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(ambient.source->volume(), 0.5f * sm->ambientMainMenu.volume);
    sm->PlayAmbient(3);  // the castle's number makes no difference
    Frame();
    // Unlike music, ambience starts over when asked for again: one frame later it is at about
    // 0.017 seconds instead of just past 1.
    EXPECT_LT(ambient.source->position(), 0.05f);
    sm->StopAmbient();
    Run(0.4f);
    EXPECT_FALSE(ambient.playing);
    EXPECT_FALSE(ambient.source->isPlaying());
}

TEST_F(SoundManagerTest, DuckedMusicComesBackAfterItsTime) {
    sm->PlayMusic(sm->level2);
    Run(0.5f);
    auto& music = Music(sm->actMusicChannel);
    sm->MuteActMusicForSeconds(1.0);
    // Ducking is a factor apart from the cross-fade. It drops to zero at once, but the voice only
    // falls silent at the next Update.
    EXPECT_FLOAT_EQ(music.extraMutePer, 0.f);
    Frame();
    EXPECT_FLOAT_EQ(music.source->volume(), 0.f);
    // With the frame before it this makes 55 frames, just short of the full second. The next 0.2
    // seconds pass that point, and the music then rises gradually rather than jumping back.
    Run(0.9f);
    EXPECT_FLOAT_EQ(music.extraMutePer, 0.f);
    Run(0.2f);
    EXPECT_GT(music.extraMutePer, 0.f);
    Run(0.4f);
    EXPECT_FLOAT_EQ(music.extraMutePer, 1.f);
    EXPECT_FLOAT_EQ(music.source->volume(), 0.5f * sm->level2.volume);
}

TEST_F(SoundManagerTest, RandomPairsUseBothClips) {
    Random::Shared().Seed(7);
    std::set<ClipRef> cards, shuffles, fireworks;
    for (int i = 0; i < 40; ++i) {
        // With the whole pool free, the three calls below land on voices 0, 1 and 2 in that order,
        // which is how each result is found.
        for (auto& c : sm->normalChannels) c.source->Stop();
        sm->PlayCard();
        sm->PlayShuffle();
        sm->PlayFireWorks1();
        cards.insert(sm->normalChannels[0].source->clip());
        shuffles.insert(sm->normalChannels[1].source->clip());
        fireworks.insert(sm->normalChannels[2].source->clip());
    }
    // Comparing whole sets checks both that each clip of a pair turned up and that no other clip
    // did.
    EXPECT_EQ(cards, (std::set<ClipRef>{sm->cardPlay0, sm->cardPlay1}));
    EXPECT_EQ(shuffles, (std::set<ClipRef>{sm->cardShuffle0, sm->cardShuffle1}));
    EXPECT_EQ(fireworks, (std::set<ClipRef>{sm->fireWorks0, sm->fireWorks1}));
}

}  // namespace
}  // namespace ks
