#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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

// Reads the length of an Ogg Vorbis file from its headers without decoding it: the sample
// rate from the identification packet, the sample count from the granule position of the
// last page. Zero when the file is not a plain single-stream Ogg Vorbis file.
float OggSeconds(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    unsigned char head[64] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() < 58 || std::memcmp(head, "OggS", 4) != 0) return 0;
    const size_t packet = 27 + size_t{head[26]};
    if (packet + 16 > sizeof head || head[packet] != 1 ||
        std::memcmp(head + packet + 1, "vorbis", 6) != 0) {
        return 0;
    }
    const unsigned char* r = head + packet + 12;
    const uint32_t rate =
        uint32_t{r[0]} | uint32_t{r[1]} << 8 | uint32_t{r[2]} << 16 | uint32_t{r[3]} << 24;
    if (rate == 0) return 0;
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = static_cast<long long>(in.tellg());
    const long long tail = std::min<long long>(size, 65536);
    std::vector<unsigned char> buf(static_cast<size_t>(tail));
    in.seekg(size - tail);
    in.read(reinterpret_cast<char*>(buf.data()), tail);
    if (in.gcount() != tail) return 0;
    for (long long i = tail - 27; i >= 0; --i) {
        const unsigned char* page = buf.data() + i;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) continue;
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | page[6 + b];
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return 0;
}

// A clip is decoded into memory the first time it is played, on the decoder's thread, so
// starting the game never waits for the music; until then only its length is known.
class SdlClip : public AudioClip {
  public:
    // `decoded`, when given, is the clip already decoded (it is then owned by the clip).
    SdlClip(std::string name, float duration, std::filesystem::path path,
            std::shared_ptr<Device> device, Mix_Chunk* decoded = nullptr)
        : AudioClip(std::move(name), duration),
          path_(std::move(path)),
          device_(std::move(device)),
          chunk_(decoded) {}
    ~SdlClip() override {
        if (Mix_Chunk* c = chunk_.load()) Mix_FreeChunk(c);
    }
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;

    // A clip made before the device was open keeps it alive from then on (main thread).
    void SetDevice(std::shared_ptr<Device> device) const {
        if (!device_) device_ = std::move(device);
    }
    // Null until decoded.
    Mix_Chunk* chunk() const { return chunk_.load(std::memory_order_acquire); }
    bool failed() const { return failed_.load(std::memory_order_acquire); }

    // Runs on the decoder's thread.
    void Decode() const {
        if (chunk() || failed()) return;
        if (Mix_Chunk* c = Mix_LoadWAV(path_.string().c_str())) {
            chunk_.store(c, std::memory_order_release);
        } else {
            Log("audio: cannot decode " + path_.string() + ": " + Mix_GetError());
            failed_.store(true, std::memory_order_release);
        }
    }
    mutable bool queued = false;  // guarded by the decoder's lock

  private:
    std::filesystem::path path_;
    mutable std::shared_ptr<Device> device_;
    mutable std::atomic<Mix_Chunk*> chunk_;
    mutable std::atomic<bool> failed_{false};
};
using SdlClipRef = std::shared_ptr<const SdlClip>;

// One thread that decodes clips in the order they are first played.
class Decoder {
  public:
    Decoder() : thread_([this] { Run(); }) {}
    ~Decoder() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void Request(const SdlClipRef& clip) {
        {
            std::lock_guard lock(mutex_);
            if (clip->queued) return;
            clip->queued = true;
            queue_.push_back(clip);
        }
        wake_.notify_one();
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            SdlClipRef clip = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            clip->Decode();
            clip.reset();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<SdlClipRef> queue_;
    bool stop_ = false;
    std::thread thread_;
};

// Counts the bytes the mixer takes from the channel, which gives the position exactly, even
// across loops; the mixer calls it on its own thread.
void CountBytes(int, void*, int len, void* udata) {
    static_cast<std::atomic<uint64_t>*>(udata)->fetch_add(static_cast<uint64_t>(len),
                                                          std::memory_order_relaxed);
}

class SdlVoice;

// Opens the sound device on a thread of its own, so the first frame never waits for it: a
// sound system can take a while to answer, and one without a sound card makes SDL wait
// about a tenth of a second for its device watcher when the audio is shut down again.
class DeviceOpener {
  public:
    enum class State { OPENING, OPEN, FAILED };
    DeviceOpener() : thread_([this] { Open(); }) {}
    ~DeviceOpener() { Finish(); }
    DeviceOpener(const DeviceOpener&) = delete;
    DeviceOpener& operator=(const DeviceOpener&) = delete;

    State state() const { return state_.load(std::memory_order_acquire); }
    // Waits until the device is open or has failed.
    void Finish() {
        if (thread_.joinable()) thread_.join();
    }
    // Set once the state is OPEN.
    std::shared_ptr<Device> device;

  private:
    void Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log(std::string("audio: no audio system: ") + SDL_GetError());
            state_.store(State::FAILED, std::memory_order_release);
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        // No format changes allowed: SDL converts to the hardware, so clips decode to our
        // rate.
        if (Mix_OpenAudioDevice(kSdlAudioRate, AUDIO_S16SYS, kSdlAudioChannels, 1024, nullptr, 0) !=
            0) {
            Log(std::string("audio: no audio device: ") + Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            state_.store(State::FAILED, std::memory_order_release);
            return;
        }
        Mix_AllocateChannels(0);
        device = std::make_shared<Device>(kSdlAudioRate, kSdlAudioChannels, 2);
        state_.store(State::OPEN, std::memory_order_release);
    }

    std::atomic<State> state_{State::OPENING};
    std::thread thread_;
};

// What the voices share: the device (once open), the decoder, the voices, and the silent
// audio that stands in when no device could be opened.
struct AudioCore {
    // Declared first, so it goes last: the decoder and the voices still use the device.
    DeviceOpener opener;
    std::shared_ptr<Device> device;  // null until the opener is done and succeeded
    bool settled = false;            // the opener's outcome has been handed to the voices
    std::unique_ptr<Audio> silent;   // set when the device failed
    Decoder decoder;
    std::vector<SdlVoice*> voices;
};

// A voice asked to play a clip that is still being decoded, or before the device is open,
// counts as playing from position 0 and starts on the first update after both are ready.
// When the device cannot be opened at all, the voice hands what it was told to a silent
// voice, which keeps time as if it played.
class SdlVoice : public Voice {
  public:
    explicit SdlVoice(std::shared_ptr<AudioCore> core) : core_(std::move(core)) {
        core_->voices.push_back(this);
        if (core_->settled) Settle();
    }
    ~SdlVoice() override {
        auto& voices = core_->voices;
        voices.erase(std::find(voices.begin(), voices.end(), this));
        if (channel_ >= 0) {
            Mix_HaltChannel(channel_);
            Mix_UnregisterAllEffects(channel_);
            core_->device->GiveBack(channel_);
        }
    }
    SdlVoice(const SdlVoice&) = delete;
    SdlVoice& operator=(const SdlVoice&) = delete;

    void Play(const ClipRef& clip, float volume, bool loop) override {
        if (silent_) return silent_->Play(clip, volume, loop);
        Halt();
        clip_ = clip;
        loop_ = loop;
        SetVolume(volume);
        auto sdlClip = std::dynamic_pointer_cast<const SdlClip>(clip);
        if (!sdlClip || sdlClip->failed()) {
            clip_ = nullptr;
            return;
        }
        if (channel_ >= 0 && sdlClip->chunk()) {
            Start();
        } else {
            waiting_ = true;
            if (channel_ >= 0) core_->decoder.Request(sdlClip);
        }
    }
    void SetVolume(float volume) override {
        if (silent_) return silent_->SetVolume(volume);
        volume_ = volume;
        const float v = std::clamp(volume, 0.f, 1.f);
        if (channel_ >= 0) Mix_Volume(channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }
    void Pause() override {
        if (silent_) return silent_->Pause();
        if (waiting_) {
            waitPaused_ = true;
        } else if (channel_ >= 0 && Mix_Playing(channel_)) {
            Mix_Pause(channel_);
        }
    }
    void Resume() override {
        if (silent_) return silent_->Resume();
        waitPaused_ = false;
        if (channel_ >= 0) Mix_Resume(channel_);
    }
    void Stop() override {
        if (silent_) return silent_->Stop();
        Halt();
    }
    bool isPlaying() const override {
        if (silent_) return silent_->isPlaying();
        if (waiting_) return !waitPaused_;
        return clip_ && channel_ >= 0 && Mix_Playing(channel_) && !Mix_Paused(channel_);
    }
    bool isPaused() const override {
        if (silent_) return silent_->isPaused();
        if (waiting_) return waitPaused_;
        return clip_ && channel_ >= 0 && Mix_Playing(channel_) && Mix_Paused(channel_);
    }
    float position() const override {
        if (silent_) return silent_->position();
        const auto* sdlClip = dynamic_cast<const SdlClip*>(clip_.get());
        if (waiting_ || !sdlClip || channel_ < 0 || !Mix_Playing(channel_)) return 0;
        uint64_t bytes = bytes_.load(std::memory_order_relaxed);
        const uint64_t length = sdlClip->chunk()->alen;
        if (length == 0) return 0;
        bytes = loop_ ? bytes % length : std::min(bytes, length);
        return static_cast<float>(static_cast<double>(bytes) / core_->device->bytesPerSecond);
    }
    float volume() const override { return silent_ ? silent_->volume() : volume_; }
    bool isLooping() const override { return silent_ ? silent_->isLooping() : loop_; }
    const ClipRef& clip() const override { return silent_ ? silent_->clip() : clip_; }

    // Once the device is open: the voice takes its mixer channel; a voice that was told to
    // play meanwhile asks for its clip. When it failed: the voice goes on silently.
    void Settle() {
        if (core_->device) {
            channel_ = core_->device->TakeChannel();
            SetVolume(volume_);
            if (waiting_) {
                if (auto c = std::dynamic_pointer_cast<const SdlClip>(clip_))
                    core_->decoder.Request(c);
            }
            return;
        }
        silent_ = core_->silent->CreateVoice();
        if (waiting_) {
            silent_->Play(clip_, volume_, loop_);
            if (waitPaused_) silent_->Pause();
        } else {
            silent_->SetVolume(volume_);
        }
        waiting_ = waitPaused_ = false;
        clip_ = nullptr;
    }

    // Starts a waiting voice once its clip is decoded, or gives up when it cannot be.
    void Poll() {
        if (!waiting_ || channel_ < 0) return;
        const auto* sdlClip = static_cast<const SdlClip*>(clip_.get());
        if (sdlClip->failed()) {
            waiting_ = waitPaused_ = false;
            clip_ = nullptr;
        } else if (sdlClip->chunk()) {
            const bool paused = waitPaused_;
            Start();
            if (paused && clip_) Mix_Pause(channel_);
        }
    }

  private:
    void Halt() {
        waiting_ = waitPaused_ = false;
        if (channel_ >= 0) {
            Mix_HaltChannel(channel_);
            Mix_UnregisterAllEffects(channel_);
        }
        bytes_.store(0);
    }
    void Start() {
        waiting_ = waitPaused_ = false;
        const auto* sdlClip = static_cast<const SdlClip*>(clip_.get());
        // The counter goes on before the channel starts so no mixed byte goes uncounted.
        bytes_.store(0);
        Mix_RegisterEffect(channel_, CountBytes, nullptr, &bytes_);
        if (Mix_PlayChannel(channel_, sdlClip->chunk(), loop_ ? -1 : 0) < 0) {
            Log(std::string("audio: cannot play ") + clip_->name() + ": " + Mix_GetError());
            Mix_UnregisterAllEffects(channel_);
            clip_ = nullptr;
        }
    }

    std::shared_ptr<AudioCore> core_;  // voices may outlive the audio object
    int channel_ = -1;                 // the mixer channel, once the device is open
    std::unique_ptr<Voice> silent_;    // when no device could be opened
    std::atomic<uint64_t> bytes_{0};
    ClipRef clip_;
    float volume_ = 0;
    bool loop_ = false;
    bool waiting_ = false, waitPaused_ = false;
};

class SdlAudio : public Audio {
  public:
    explicit SdlAudio(Resources resources)
        : resources_(std::move(resources)), core_(std::make_shared<AudioCore>()) {}

    ClipRef LoadClip(std::string_view name) override {
        const std::string key(name);
        if (auto it = clips_.find(key); it != clips_.end()) return it->second;
        ClipRef clip;
        auto path = resources_.Find(key + ".ogg");
        if (!path) path = resources_.Find(key);
        if (path) {
            if (const float seconds = OggSeconds(*path); seconds > 0) {
                clip = std::make_shared<SdlClip>(key, seconds, *path, core_->device);
            } else {
                // Not a file whose length its headers give: decode it now to learn it, which
                // needs the device.
                Settle(true);
                if (!core_->device) {
                    clip = core_->silent->LoadClip(key);
                } else if (Mix_Chunk* c = Mix_LoadWAV(path->string().c_str())) {
                    const auto& d = *core_->device;
                    const double frames = c->alen / static_cast<uint32_t>(d.frameBytes);
                    const auto length =
                        static_cast<float>(frames * d.frameBytes / d.bytesPerSecond);
                    clip = std::make_shared<SdlClip>(key, length, *path, core_->device, c);
                } else {
                    Log("audio: cannot decode " + path->string() + ": " + Mix_GetError());
                }
            }
        }
        // A missing clip is remembered too, so it is looked for only once.
        clips_[key] = clip;
        return clip;
    }
    std::unique_ptr<Voice> CreateVoice() override { return std::make_unique<SdlVoice>(core_); }
    void Update(float dt) override {
        Settle(false);
        if (core_->silent) core_->silent->Update(dt);
        for (SdlVoice* v : core_->voices) v->Poll();
    }

  private:
    // Hands the opener's outcome to the voices once it is known (waiting for it if `wait`).
    void Settle(bool wait) {
        if (core_->settled) return;
        if (wait) core_->opener.Finish();
        if (core_->opener.state() == DeviceOpener::State::OPENING) return;
        core_->opener.Finish();
        core_->device = core_->opener.device;
        if (!core_->device) core_->silent = MakeSilentAudio();
        core_->settled = true;
        for (auto& [name, clip] : clips_)
            if (auto* c = dynamic_cast<const SdlClip*>(clip.get())) c->SetDevice(core_->device);
        for (SdlVoice* v : core_->voices) v->Settle();
    }

    Resources resources_;
    std::shared_ptr<AudioCore> core_;
    std::map<std::string, ClipRef> clips_;
};

}  // namespace

// Only one SDL audio may be alive at a time: its voices share the mixer's channel numbers.
std::unique_ptr<Audio> MakeSdlAudio(const Resources& resources) {
    return std::make_unique<SdlAudio>(resources);
}

}  // namespace ks
