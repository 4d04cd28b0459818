#include "engine/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "sound/sound_manager.h"

namespace ks {
namespace {

// Runs on SDL's dummy driver, which consumes audio in real time without a sound card.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = MakeSdlAudio(Resources(KS_BUILD_DATA_DIR));
        ASSERT_NE(audio, nullptr) << "the dummy audio driver should always open";
    }
    // Lets time pass as the engine would: the audio is updated every frame, which starts
    // voices whose clips have just been decoded.
    void Wait(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            audio->Update(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::unique_ptr<Audio> audio;
};

TEST_F(SdlAudioTest, ClipsLoadFromTheDataFolderAndMissingOnesAreNull) {
    const ClipRef click = audio->LoadClip("Sounds/click");
    ASSERT_NE(click, nullptr);
    EXPECT_GT(click->duration(), 0.01f);
    EXPECT_LT(click->duration(), 0.5f);
    EXPECT_EQ(audio->LoadClip("Sounds/click"), click);  // cached
    const ClipRef music = audio->LoadClip("Music/level1");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->duration(), 30.f);
    EXPECT_LT(music->duration(), 90.f);
    EXPECT_EQ(audio->LoadClip("Sounds/noSuchSound"), nullptr);
}

TEST_F(SdlAudioTest, ALoopedClipAdvancesPausesAndResumesInPlace) {
    const ClipRef music = audio->LoadClip("Music/level2");
    ASSERT_NE(music, nullptr);
    auto voice = audio->CreateVoice();
    voice->Play(music, 0.5f, true);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_TRUE(voice->isLooping());
    EXPECT_FLOAT_EQ(voice->volume(), 0.5f);
    Wait(0.4);
    const float playing = voice->position();
    EXPECT_GT(playing, 0.2f);
    EXPECT_LT(playing, 1.0f);

    voice->Pause();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(voice->isPaused());
    Wait(0.1);  // let a buffer that was being mixed finish
    const float paused = voice->position();
    Wait(0.3);
    EXPECT_FLOAT_EQ(voice->position(), paused);

    voice->Resume();
    EXPECT_TRUE(voice->isPlaying());
    Wait(0.3);
    EXPECT_GT(voice->position(), paused + 0.15f);

    voice->Stop();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_FLOAT_EQ(voice->position(), 0.f);
}

// The first play of a clip waits for its decoding; what the voice is told meanwhile holds.
TEST_F(SdlAudioTest, AVoiceToldWhatToDoWhileItsClipDecodesDoesIt) {
    const ClipRef music = audio->LoadClip("Music/level3");
    ASSERT_NE(music, nullptr);
    auto paused = audio->CreateVoice();
    auto stopped = audio->CreateVoice();
    paused->Play(music, 1.f, true);
    stopped->Play(music, 1.f, true);
    EXPECT_TRUE(paused->isPlaying());
    EXPECT_FLOAT_EQ(paused->position(), 0.f);
    paused->Pause();
    stopped->Stop();
    EXPECT_TRUE(paused->isPaused());
    EXPECT_FALSE(stopped->isPlaying());
    Wait(0.5);
    EXPECT_TRUE(paused->isPaused());
    EXPECT_FLOAT_EQ(paused->position(), 0.f);
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_FALSE(stopped->isPaused());
    paused->Resume();
    Wait(0.3);
    EXPECT_TRUE(paused->isPlaying());
    EXPECT_GT(paused->position(), 0.15f);
}

// The frame loop may sleep long on a quiet screen: the sound is unsettled while the device
// opens and while a voice waits for its clip, so the frames that start it come.
TEST_F(SdlAudioTest, TheSoundIsUnsettledWhileAVoiceWaitsToStart) {
    auto voice = audio->CreateVoice();
    for (int i = 0; i < 100 && !audio->isSettled(); ++i) Wait(0.05);
    ASSERT_TRUE(audio->isSettled()) << "the device is open and nothing waits";
    const ClipRef music = audio->LoadClip("Music/level4");
    ASSERT_NE(music, nullptr);
    voice->Play(music, 1.f, true);
    EXPECT_FALSE(audio->isSettled()) << "its clip is being decoded; no frame has started it";
    for (int i = 0; i < 100 && !audio->isSettled(); ++i) Wait(0.05);
    EXPECT_TRUE(audio->isSettled());
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(SdlAudioTest, AShortClipEndsByItselfAndVoicesPlayTogether) {
    const ClipRef click = audio->LoadClip("Sounds/click");
    const ClipRef music = audio->LoadClip("Music/titleMusic");
    auto a = audio->CreateVoice();
    auto b = audio->CreateVoice();
    a->Play(click, 1.f, false);
    b->Play(music, 1.f, true);
    EXPECT_TRUE(a->isPlaying());
    Wait(click->duration() + 0.3);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    a->Play(click, 1.f, false);  // a finished voice plays again
    EXPECT_TRUE(a->isPlaying());
}

// Music no voice has held for a while lets go of its samples; played again, it is decoded
// again and plays as before.
TEST_F(SdlAudioTest, ReleasedMusicPlaysAgain) {
    const ClipRef music = audio->LoadClip("Music/level4");
    ASSERT_NE(music, nullptr);
    auto voice = audio->CreateVoice();
    voice->Play(music, 1.f, true);
    Wait(0.4);
    ASSERT_GT(voice->position(), 0.1f);
    voice->Stop();
    for (int i = 0; i < 10; ++i) audio->Update(1.f);  // ten seconds of frames
    voice->Play(music, 1.f, true);
    EXPECT_TRUE(voice->isPlaying());
    Wait(0.4);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_GT(voice->position(), 0.1f);
}

TEST_F(SdlAudioTest, TheSoundManagerRunsOnRealVoices) {
    SoundManager sm(*audio);
    ASSERT_NE(sm.titleMusic.clip, nullptr);
    for (auto name : SoundManager::SoundNames()) EXPECT_NE(*sm.FindSound(name), nullptr) << name;
    sm.PlayMusic(sm.titleMusic);
    sm.PlaySound(sm.click);
    for (int i = 0; i < 30; ++i) {
        Wait(1.0 / 60);
        sm.Update(1.f / 60);
    }
    auto& music = sm.musicChannels[static_cast<size_t>(sm.actMusicChannel)];
    EXPECT_TRUE(music.source->isPlaying());
    EXPECT_FLOAT_EQ(music.volumePer, 1.f);
    EXPECT_GT(music.source->position(), 0.2f);
    EXPECT_FALSE(sm.isMusicEnd());
}

// A seek moves the mixer's place in the clip at once, keeps a pause, is clamped to the clip,
// and one made while the clip still decodes is where the voice starts.
TEST_F(SdlAudioTest, ASeekMovesWithinTheClipPlayingPausedOrStillDecoding) {
    const ClipRef music = audio->LoadClip("Music/level1");
    ASSERT_NE(music, nullptr);
    auto voice = audio->CreateVoice();
    voice->Play(music, 0.5f, true);
    voice->Seek(12.f);  // not decoded yet: the voice starts there
    EXPECT_NEAR(voice->position(), 12.f, 0.01f);
    Wait(0.5);
    ASSERT_TRUE(voice->isPlaying());
    EXPECT_GT(voice->position(), 12.1f);
    EXPECT_LT(voice->position(), 13.f);

    voice->Seek(25.f);
    EXPECT_NEAR(voice->position(), 25.f, 0.01f);
    Wait(0.3);
    EXPECT_GT(voice->position(), 25.1f);
    voice->Seek(3.f);  // back
    EXPECT_LT(voice->position(), 3.1f);

    voice->Pause();
    Wait(0.1);
    voice->Seek(20.f);
    EXPECT_TRUE(voice->isPaused());
    EXPECT_NEAR(voice->position(), 20.f, 0.01f);
    Wait(0.3);
    EXPECT_NEAR(voice->position(), 20.f, 0.01f) << "a paused voice stays where it was moved";
    voice->Resume();
    Wait(0.3);
    EXPECT_GT(voice->position(), 20.1f);

    voice->Seek(-4.f);
    EXPECT_LT(voice->position(), 0.05f);
    voice->Seek(music->duration() + 30.f);
    EXPECT_LE(voice->position(), music->duration());
    EXPECT_GT(voice->position(), music->duration() - 0.2f);

    voice->Stop();
    voice->Seek(10.f);  // a stopped voice has nowhere to move
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_FLOAT_EQ(voice->position(), 0.f);
}

// Music is played as it is decoded; a looped piece goes round from its end to its start and
// plays on.
TEST_F(SdlAudioTest, LoopedMusicGoesRoundItsEnd) {
    const ClipRef music = audio->LoadClip("Music/ambientMainMenu");
    ASSERT_NE(music, nullptr);
    auto voice = audio->CreateVoice();
    voice->Play(music, 1.f, true);
    voice->Seek(music->duration() - 0.2f);
    Wait(0.6);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_GT(voice->position(), 0.1f);
    EXPECT_LT(voice->position(), 0.6f);
    auto once = audio->CreateVoice();
    once->Play(music, 1.f, false);
    once->Seek(music->duration() - 0.2f);
    Wait(0.6);
    EXPECT_FALSE(once->isPlaying()) << "played once, it ends";
}

// The device opens on a thread of its own; a machine where it cannot be opened at all gets
// voices that keep time silently, including those told to play before that was known.
TEST(SdlAudioWithoutDevice, VoicesKeepTimeSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = MakeSdlAudio(Resources(KS_BUILD_DATA_DIR));
    ASSERT_NE(audio, nullptr);
    const ClipRef click = audio->LoadClip("Sounds/click");
    const ClipRef music = audio->LoadClip("Music/level1");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->duration(), 30.f);  // read from the file, without a device
    auto early = audio->CreateVoice();
    early->Play(music, 0.5f, true);
    early->Pause();
    EXPECT_TRUE(early->isPaused());
    // Until the outcome is known, then well after it.
    for (int i = 0; i < 60; ++i) {
        audio->Update(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(early->isPaused());
    EXPECT_EQ(early->clip(), music);
    EXPECT_FLOAT_EQ(early->volume(), 0.5f);
    early->Resume();
    auto late = audio->CreateVoice();
    late->Play(click, 1.f, false);
    EXPECT_TRUE(late->isPlaying());
    for (int i = 0; i < 30; ++i) audio->Update(1.f / 60);  // half a second of frames
    EXPECT_TRUE(early->isPlaying());
    EXPECT_NEAR(early->position(), 0.5f, 0.02f);
    EXPECT_FALSE(late->isPlaying());  // the click is shorter than half a second
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ks
