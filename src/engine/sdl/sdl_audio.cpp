#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"

namespace ks {

namespace {

// Keeps the device open while any audio object, voice or clip is still alive.
class Device {
  public:
    Device(int rate, int channels, int bytesPerSample)
        : bytesPerSecond(static_cast<double>(rate) * channels * bytesPerSample),
          frameBytes(channels * bytesPerSample) {}
    ~Device() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Each voice holds one mixer channel for its whole life.
    int TakeChannel() {
        int ch;
        if (!freeChannels_.empty()) {
            ch = freeChannels_.back();
            freeChannels_.pop_back();
        } else {
            ch = channelCount_++;
            Mix_AllocateChannels(channelCount_);
        }
        return ch;
    }
    void GiveBack(int ch) { freeChannels_.push_back(ch); }

    const double bytesPerSecond;
    const int frameBytes;

  private:
    int channelCount_ = 0;
    std::vector<int> freeChannels_;
};

class SdlClip : public AudioClip {
  public:
    SdlClip(std::string name, float duration, Mix_Chunk* chunk, std::shared_ptr<Device> device)
        : AudioClip(std::move(name), duration), chunk_(chunk), device_(std::move(device)) {}
    ~SdlClip() override { Mix_FreeChunk(chunk_); }
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;
    Mix_Chunk* chunk() const { return chunk_; }

  private:
    Mix_Chunk* chunk_;
    std::shared_ptr<Device> device_;
};

// Counts the bytes the mixer takes from the channel, which gives the position exactly, even
// across loops; the mixer calls it on its own thread.
void CountBytes(int, void*, int len, void* udata) {
    static_cast<std::atomic<uint64_t>*>(udata)->fetch_add(static_cast<uint64_t>(len),
                                                          std::memory_order_relaxed);
}

class SdlVoice : public Voice {
  public:
    explicit SdlVoice(std::shared_ptr<Device> device)
        : device_(std::move(device)), channel_(device_->TakeChannel()) {
        Mix_Volume(channel_, 0);
    }
    ~SdlVoice() override {
        Mix_HaltChannel(channel_);
        Mix_UnregisterAllEffects(channel_);
        device_->GiveBack(channel_);
    }
    SdlVoice(const SdlVoice&) = delete;
    SdlVoice& operator=(const SdlVoice&) = delete;

    void Play(const ClipRef& clip, float volume, bool loop) override {
        Mix_HaltChannel(channel_);
        Mix_UnregisterAllEffects(channel_);
        bytes_.store(0);
        clip_ = clip;
        loop_ = loop;
        SetVolume(volume);
        const auto* sdlClip = dynamic_cast<const SdlClip*>(clip.get());
        if (!sdlClip) {
            clip_ = nullptr;
            return;
        }
        // The counter goes on before the channel starts so no mixed byte goes uncounted.
        Mix_RegisterEffect(channel_, CountBytes, nullptr, &bytes_);
        if (Mix_PlayChannel(channel_, sdlClip->chunk(), loop ? -1 : 0) < 0) {
            Log(std::string("audio: cannot play ") + clip->name() + ": " + Mix_GetError());
            Mix_UnregisterAllEffects(channel_);
            clip_ = nullptr;
        }
    }
    void SetVolume(float volume) override {
        volume_ = volume;
        const float v = std::clamp(volume, 0.f, 1.f);
        Mix_Volume(channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }
    void Pause() override {
        if (Mix_Playing(channel_)) Mix_Pause(channel_);
    }
    void Resume() override { Mix_Resume(channel_); }
    void Stop() override {
        Mix_HaltChannel(channel_);
        Mix_UnregisterAllEffects(channel_);
        bytes_.store(0);
    }
    bool isPlaying() const override {
        return clip_ && Mix_Playing(channel_) && !Mix_Paused(channel_);
    }
    bool isPaused() const override {
        return clip_ && Mix_Playing(channel_) && Mix_Paused(channel_);
    }
    float position() const override {
        const auto* sdlClip = dynamic_cast<const SdlClip*>(clip_.get());
        if (!sdlClip || !Mix_Playing(channel_)) return 0;
        uint64_t bytes = bytes_.load(std::memory_order_relaxed);
        const uint64_t length = sdlClip->chunk()->alen;
        if (length == 0) return 0;
        bytes = loop_ ? bytes % length : std::min(bytes, length);
        return static_cast<float>(static_cast<double>(bytes) / device_->bytesPerSecond);
    }
    float volume() const override { return volume_; }
    bool isLooping() const override { return loop_; }
    const ClipRef& clip() const override { return clip_; }

  private:
    std::shared_ptr<Device> device_;
    int channel_;
    std::atomic<uint64_t> bytes_{0};
    ClipRef clip_;
    float volume_ = 0;
    bool loop_ = false;
};

class SdlAudio : public Audio {
  public:
    SdlAudio(Resources resources, std::shared_ptr<Device> device)
        : resources_(std::move(resources)), device_(std::move(device)) {}

    ClipRef LoadClip(std::string_view name) override {
        const std::string key(name);
        if (auto it = clips_.find(key); it != clips_.end()) return it->second;
        ClipRef clip;
        auto path = resources_.Find(key + ".ogg");
        if (!path) path = resources_.Find(key);
        if (path) {
            if (Mix_Chunk* chunk = Mix_LoadWAV(path->string().c_str())) {
                const auto frames = chunk->alen / static_cast<uint32_t>(device_->frameBytes);
                const float seconds = static_cast<float>(
                    static_cast<double>(frames) * device_->frameBytes / device_->bytesPerSecond);
                clip = std::make_shared<SdlClip>(key, seconds, chunk, device_);
            } else {
                Log("audio: cannot decode " + path->string() + ": " + Mix_GetError());
            }
        }
        // A missing clip is remembered too, so it is looked for only once.
        clips_[key] = clip;
        return clip;
    }
    std::unique_ptr<Voice> CreateVoice() override { return std::make_unique<SdlVoice>(device_); }
    void Update(float) override {}

  private:
    Resources resources_;
    std::shared_ptr<Device> device_;
    std::map<std::string, ClipRef> clips_;
};

}  // namespace

// Only one SDL audio may be alive at a time: its voices share the mixer's channel numbers.
std::unique_ptr<Audio> MakeSdlAudio(const Resources& resources) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("audio: no audio system: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts to the hardware, so clips decode to our rate.
    if (Mix_OpenAudioDevice(kSdlAudioRate, AUDIO_S16SYS, kSdlAudioChannels, 1024, nullptr, 0) !=
        0) {
        Log(std::string("audio: no audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(0);
    auto device = std::make_shared<Device>(kSdlAudioRate, kSdlAudioChannels, 2);
    return std::make_unique<SdlAudio>(resources, std::move(device));
}

}  // namespace ks
