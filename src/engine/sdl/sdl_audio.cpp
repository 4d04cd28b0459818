#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/sample_cache.h"
#include "engine/sdl/audio_stream.h"

namespace ks {

namespace {

// Decoded sound: 16-bit samples at the device's rate and layout.
struct Pcm {
    std::vector<int16_t> samples;
};
using PcmRef = std::shared_ptr<const Pcm>;
using StreamRef = std::shared_ptr<AudioStream>;

// The open device and its mixer: each channel plays one decoded clip, or one stream, at a
// volume, once or looped, and counts the samples it has played. The device's thread mixes in the
// callback; every other access holds the device's lock.
class Device {
  public:
    static constexpr int kMaxVolume = 128;

    Device(int rate, int channels, int bytesPerSample)
        : bytesPerSecond(static_cast<double>(rate) * channels * bytesPerSample),
          frameBytes(channels * bytesPerSample) {}
    ~Device() {
        if (id_) SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens the default device; SDL converts our format to the hardware's.
    bool Open() {
        SDL_AudioSpec want{};
        want.freq = kSdlAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = kSdlAudioChannels;
        want.samples = 1024;
        want.callback = &Device::Mix;
        want.userdata = this;
        SDL_AudioSpec have{};
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!id_) return false;
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }

    // Each voice holds one mixer channel for its whole life.
    int TakeChannel() {
        Lock lock(id_);
        if (!freeChannels_.empty()) {
            const int ch = freeChannels_.back();
            freeChannels_.pop_back();
            return ch;
        }
        channels_.emplace_back();
        return static_cast<int>(channels_.size()) - 1;
    }
    void GiveBack(int ch) {
        Halt(ch);
        Lock lock(id_);
        freeChannels_.push_back(ch);
    }

    void Play(int ch, PcmRef pcm, bool loop) { Set(ch, std::move(pcm), nullptr, loop); }
    // A stream plays from where it was opened (its first sample counted as played).
    void PlayStream(int ch, StreamRef stream, bool loop) {
        Set(ch, nullptr, std::move(stream), loop);
    }
    void Halt(int ch) { Set(ch, nullptr, nullptr, false); }
    // Moves a channel to a sample of its clip; the next buffer mixed plays from there.
    void Seek(int ch, uint64_t sample) {
        Lock lock(id_);
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (!c.pcm || c.done || c.pcm->samples.empty()) return;
        c.pos = static_cast<size_t>(std::min<uint64_t>(sample, c.pcm->samples.size() - 1));
        c.played = c.pos;
    }
    void SetPaused(int ch, bool paused) {
        Lock lock(id_);
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.pcm || c.stream || !paused) c.paused = paused;
    }
    void SetVolume(int ch, int volume) {
        Lock lock(id_);
        channels_[static_cast<size_t>(ch)].volume = std::clamp(volume, 0, kMaxVolume);
    }
    // Playing or paused (not yet at the end of a clip played once).
    bool isActive(int ch) {
        Lock lock(id_);
        const Channel& c = channels_[static_cast<size_t>(ch)];
        return (c.pcm || c.stream) && !c.done;
    }
    bool isPaused(int ch) {
        Lock lock(id_);
        const Channel& c = channels_[static_cast<size_t>(ch)];
        return (c.pcm || c.stream) && !c.done && c.paused;
    }
    // Samples played since the clip started, and the clip's length in samples.
    std::pair<uint64_t, uint64_t> Progress(int ch) {
        Lock lock(id_);
        const Channel& c = channels_[static_cast<size_t>(ch)];
        return {c.played, c.pcm ? c.pcm->samples.size() : c.stream ? c.stream->length() : 0};
    }

    const double bytesPerSecond;
    const int frameBytes;

  private:
    // What a channel plays, from its start. What it played before is let go of after the
    // lock: never in the device's thread.
    void Set(int ch, PcmRef pcm, StreamRef stream, bool loop) {
        PcmRef oldPcm;
        StreamRef oldStream;
        Lock lock(id_);
        Channel& c = channels_[static_cast<size_t>(ch)];
        oldPcm = std::exchange(c.pcm, std::move(pcm));
        oldStream = std::exchange(c.stream, std::move(stream));
        c.pos = 0;
        c.played = c.stream ? c.stream->start() : 0;
        c.loop = loop;
        c.paused = c.done = false;
    }

    struct Lock {
        SDL_AudioDeviceID id;
        explicit Lock(SDL_AudioDeviceID d) : id(d) { SDL_LockAudioDevice(id); }
        ~Lock() { SDL_UnlockAudioDevice(id); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };
    struct Channel {
        PcmRef pcm;
        StreamRef stream;  // instead of pcm, for a long clip
        size_t pos = 0;
        uint64_t played = 0;
        int volume = 0;
        bool loop = false, paused = false, done = false;
    };

    // The device's thread: adds every playing channel into the buffer.
    static void Mix(void* self, Uint8* stream, int len) {
        static_cast<Device*>(self)->MixInto(reinterpret_cast<int16_t*>(stream),
                                            static_cast<size_t>(len) / sizeof(int16_t));
    }
    void MixInto(int16_t* out, size_t n) {
        if (sum_.size() < n) sum_.resize(n);
        std::fill(sum_.begin(), sum_.begin() + static_cast<std::ptrdiff_t>(n), 0);
        for (Channel& c : channels_) {
            if (c.stream && !c.paused && !c.done) {
                // What the decoder has not made yet is silence; the stream goes on after it.
                const int volume = c.volume;
                size_t i = 0;
                const size_t got = c.stream->Take(n, [&](const int16_t* from, size_t run) {
                    int32_t* to = sum_.data() + i;
                    for (size_t k = 0; k < run; ++k) to[k] += from[k] * volume / kMaxVolume;
                    i += run;
                });
                c.played += got;
                if (got < n && c.stream->finished()) c.done = true;
                continue;
            }
            if (!c.pcm || c.paused || c.done) continue;
            const auto& src = c.pcm->samples;
            if (src.empty()) {
                c.done = true;
                continue;
            }
            // In runs up to the clip's end, which the compiler turns into vector code.
            for (size_t i = 0; i < n;) {
                const size_t run = std::min(n - i, src.size() - c.pos);
                const int16_t* from = src.data() + c.pos;
                int32_t* to = sum_.data() + i;
                const int volume = c.volume;
                for (size_t k = 0; k < run; ++k) to[k] += from[k] * volume / kMaxVolume;
                i += run;
                c.pos += run;
                c.played += run;
                if (c.pos == src.size()) {
                    c.pos = 0;
                    if (!c.loop) {
                        c.done = true;
                        break;
                    }
                }
            }
        }
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<int16_t>(std::clamp(sum_[i], -32768, 32767));
    }

    SDL_AudioDeviceID id_ = 0;
    std::vector<Channel> channels_;
    std::vector<int> freeChannels_;
    std::vector<int32_t> sum_;
};

// Converts interleaved 16-bit samples to the device's rate and layout.
std::vector<int16_t> Convert(const std::vector<int16_t>& in, int rate, int channels) {
    if (rate == kSdlAudioRate && channels == kSdlAudioChannels) return in;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate,
                                                 AUDIO_S16SYS, kSdlAudioChannels, kSdlAudioRate);
    std::vector<int16_t> out;
    if (!stream) return out;
    if (SDL_AudioStreamPut(stream, in.data(), static_cast<int>(in.size() * sizeof(int16_t))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
        const int got =
            SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(int16_t)));
        out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) : 0);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

// Decodes a whole Ogg Vorbis file, or a WAV file, to the device's format; null on failure
// (with the reason in `error`).
std::shared_ptr<Pcm> DecodeFile(const std::filesystem::path& path, std::string& error) {
    auto pcm = std::make_shared<Pcm>();
    OggVorbis_File vf;
    if (ov_fopen(path.string().c_str(), &vf) == 0) {
        const vorbis_info* info = ov_info(&vf, -1);
        const int rate = info ? static_cast<int>(info->rate) : 0,
                  channels = info ? info->channels : 0;
        std::vector<int16_t> raw;
        if (const ogg_int64_t total = ov_pcm_total(&vf, -1); total > 0)
            raw.reserve(static_cast<size_t>(total) * static_cast<size_t>(std::max(channels, 1)));
        char buf[8192];
        int section = 0;
        long got;
        const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
        while ((got = ov_read(&vf, buf, sizeof buf, bigEndian, 2, 1, &section)) > 0) {
            const size_t at = raw.size();
            raw.resize(at + static_cast<size_t>(got) / sizeof(int16_t));
            std::memcpy(raw.data() + at, buf, static_cast<size_t>(got) & ~size_t{1});
        }
        ov_clear(&vf);
        if (got < 0 || rate <= 0 || channels <= 0) {
            error = "damaged Ogg Vorbis data";
            return nullptr;
        }
        pcm->samples = Convert(raw, rate, channels);
        return pcm;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &data, &length)) {
        error = "neither Ogg Vorbis nor WAV";
        return nullptr;
    }
    SDL_AudioCVT cvt;
    std::vector<int16_t> raw;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                          spec.freq) >= 0) {
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(work.data(), data, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
            raw.resize(bytes / sizeof(int16_t));
            std::memcpy(raw.data(), work.data(), raw.size() * sizeof(int16_t));
        }
    }
    SDL_FreeWAV(data);
    pcm->samples = Convert(raw, spec.freq, spec.channels);
    if (pcm->samples.empty()) {
        error = "cannot convert the WAV data";
        return nullptr;
    }
    return pcm;
}

// What the headers of an Ogg Vorbis file tell without decoding it: the sample rate and the
// channels from the identification packet, the length from the granule position of the last
// page. All zero when the file is not a plain single-stream Ogg Vorbis file.
struct OggInfo {
    float seconds = 0;
    uint32_t rate = 0;
    int channels = 0;
};
OggInfo ReadOggInfo(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    unsigned char head[64] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() < 58 || std::memcmp(head, "OggS", 4) != 0) return {};
    const size_t packet = 27 + size_t{head[26]};
    if (packet + 16 > sizeof head || head[packet] != 1 ||
        std::memcmp(head + packet + 1, "vorbis", 6) != 0) {
        return {};
    }
    const int channels = head[packet + 11];
    const unsigned char* r = head + packet + 12;
    const uint32_t rate =
        uint32_t{r[0]} | uint32_t{r[1]} << 8 | uint32_t{r[2]} << 16 | uint32_t{r[3]} << 24;
    if (rate == 0) return {};
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = static_cast<long long>(in.tellg());
    const long long tail = std::min<long long>(size, 65536);
    std::vector<unsigned char> buf(static_cast<size_t>(tail));
    in.seekg(size - tail);
    in.read(reinterpret_cast<char*>(buf.data()), tail);
    if (in.gcount() != tail) return {};
    for (long long i = tail - 27; i >= 0; --i) {
        const unsigned char* page = buf.data() + i;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) continue;
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | page[6 + b];
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        return {static_cast<float>(static_cast<double>(granule) / rate), rate, channels};
    }
    return {};
}

// A short clip is decoded into memory the first time it is played, on the decoder's thread,
// so starting the game never waits for it; until then only its length is known. A long one
// (music) is streamed: each voice playing it decodes it as it plays.
class SdlClip : public AudioClip {
  public:
    // Clips longer than this are streamed when they are in the device's rate and layout.
    static constexpr size_t kKeepBytes = 1u << 20;

    // `decoded`, when given, is the clip already decoded.
    SdlClip(std::string name, float duration, std::filesystem::path path, bool streamed,
            PcmRef decoded = nullptr)
        : AudioClip(std::move(name), duration),
          streamed_(streamed),
          path_(std::move(path)),
          pcm_(std::move(decoded)) {}

    bool streamed() const { return streamed_; }
    const std::filesystem::path& path() const { return path_; }

    // Null until decoded.
    PcmRef pcm() const {
        std::lock_guard lock(mutex_);
        return pcm_;
    }
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // Bytes of decoded samples held.
    size_t bytes() const {
        std::lock_guard lock(mutex_);
        return pcm_ ? pcm_->samples.size() * sizeof(int16_t) : 0;
    }
    // Lets go of the decoded samples; a voice playing them keeps its own hold.
    void Release() const {
        PcmRef old;
        std::lock_guard lock(mutex_);
        old = std::move(pcm_);
        pcm_ = nullptr;
    }

    // Runs on the decoder's thread.
    void Decode() const {
        if (pcm() || failed()) return;
        std::string error;
        if (auto decoded = DecodeFile(path_, error)) {
            std::lock_guard lock(mutex_);
            pcm_ = std::move(decoded);
        } else {
            Log("audio: cannot decode " + path_.string() + ": " + error);
            failed_.store(true, std::memory_order_release);
        }
    }
    mutable bool queued = false;  // guarded by the decoder's lock
    mutable double lastUsed = 0;  // main thread: when a voice last held it

  private:
    const bool streamed_;
    std::filesystem::path path_;
    mutable std::mutex mutex_;
    mutable PcmRef pcm_;
    mutable std::atomic<bool> failed_{false};
};
using SdlClipRef = std::shared_ptr<const SdlClip>;

// One thread that decodes clips in the order they are first played, and keeps every stream
// playing topped up, each when it has half its ring left.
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

    // Fills the stream's ring at once, then whenever it runs low, until it ends or no one
    // holds it any more.
    void Stream(const StreamRef& stream) {
        {
            std::lock_guard lock(mutex_);
            streams_.push_back({stream, Clock::now()});
        }
        wake_.notify_one();
    }

    // A released clip is decoded again the next time it is asked for.
    void Forget(const SdlClip& clip) {
        std::lock_guard lock(mutex_);
        clip.queued = false;
    }

  private:
    using Clock = std::chrono::steady_clock;
    struct Streaming {
        std::weak_ptr<AudioStream> stream;
        Clock::time_point due;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            auto due = Clock::time_point::max();
            for (const Streaming& s : streams_) due = std::min(due, s.due);
            const auto woken = [this] {
                if (stop_ || !queue_.empty()) return true;
                const auto now = Clock::now();
                for (const Streaming& s : streams_)
                    if (s.due <= now) return true;
                return false;
            };
            if (due == Clock::time_point::max())
                wake_.wait(lock, woken);
            else
                wake_.wait_until(lock, due, woken);
            if (stop_) return;
            if (!queue_.empty()) {
                SdlClipRef clip = std::move(queue_.front());
                queue_.pop_front();
                lock.unlock();
                clip->Decode();
                clip.reset();
                lock.lock();
            }
            TopUp(lock);
        }
    }
    // Fills the streams that are due, outside the lock; drops those ended or let go of.
    // Only this thread removes streams, so their places stay while the lock is let go.
    void TopUp(std::unique_lock<std::mutex>& lock) {
        const auto now = Clock::now();
        std::vector<std::pair<size_t, StreamRef>> due;
        for (size_t i = 0; i < streams_.size(); ++i)
            if (streams_[i].due <= now)
                if (StreamRef held = streams_[i].stream.lock())
                    due.emplace_back(i, std::move(held));
        if (due.empty() && streams_.empty()) return;
        lock.unlock();
        std::vector<double> next;
        for (const auto& [i, stream] : due) next.push_back(stream->Fill());
        lock.lock();
        for (size_t k = 0; k < due.size(); ++k)
            streams_[due[k].first].due = next[k] > 0
                                             ? now + std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double>(next[k]))
                                             : Clock::time_point::max();
        std::erase_if(streams_, [](const Streaming& s) {
            return s.stream.expired() || s.due == Clock::time_point::max();
        });
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<SdlClipRef> queue_;
    std::vector<Streaming> streams_;
    bool stop_ = false;
    std::thread thread_;
};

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
        auto opened = std::make_shared<Device>(kSdlAudioRate, kSdlAudioChannels, 2);
        if (!opened->Open()) {
            Log(std::string("audio: no audio device: ") + SDL_GetError());
            opened.reset();  // shuts the audio system down again, here and not in a frame
            state_.store(State::FAILED, std::memory_order_release);
            return;
        }
        device = std::move(opened);
        state_.store(State::OPEN, std::memory_order_release);
    }

    std::atomic<State> state_{State::OPENING};
    std::thread thread_;
};

// What the voices share: the device (once open), the decoder, the voices, and the silent
// audio that stands in when no device could be opened.
struct AudioCore {
    // Declared first, so it goes last: the streams read and write it until they go.
    std::unique_ptr<SampleCache> samples;  // null: no cache
    // Declared before the rest, so it goes after them: the decoder and the voices still use
    // the device.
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
        if (channel_ >= 0) core_->device->GiveBack(channel_);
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
        if (sdlClip->streamed()) {
            waiting_ = true;  // for its stream's first samples
            Poll();
        } else if (channel_ >= 0 && sdlClip->pcm()) {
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
        if (channel_ >= 0)
            core_->device->SetVolume(channel_,
                                     static_cast<int>(std::lround(v * Device::kMaxVolume)));
    }
    void Pause() override {
        if (silent_) return silent_->Pause();
        if (waiting_) {
            waitPaused_ = true;
        } else if (channel_ >= 0) {
            core_->device->SetPaused(channel_, true);
        }
    }
    void Resume() override {
        if (silent_) return silent_->Resume();
        waitPaused_ = false;
        if (channel_ >= 0) core_->device->SetPaused(channel_, false);
    }
    void Stop() override {
        if (silent_) return silent_->Stop();
        Halt();
    }
    void Seek(float seconds) override {
        if (silent_) return silent_->Seek(seconds);
        if (!clip_) return;
        const double s =
            std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->duration()));
        const auto sample = static_cast<uint64_t>(s * kSdlAudioRate) * kSdlAudioChannels;
        if (waiting_) {
            startAt_ = sample;
            pending_.reset();  // a stream is opened again from there
        } else if (channel_ >= 0 && static_cast<const SdlClip*>(clip_.get())->streamed()) {
            // A stream is not moved: one is opened from there, and plays as this one did.
            if (!core_->device->isActive(channel_)) return;
            const bool paused = core_->device->isPaused(channel_);
            Halt();
            waiting_ = true;
            waitPaused_ = paused;
            startAt_ = sample;
            Poll();
        } else if (channel_ >= 0) {
            core_->device->Seek(channel_, sample);
        }
    }
    bool isPlaying() const override {
        if (silent_) return silent_->isPlaying();
        if (waiting_) return !waitPaused_;
        return clip_ && channel_ >= 0 && core_->device->isActive(channel_) &&
               !core_->device->isPaused(channel_);
    }
    bool isPaused() const override {
        if (silent_) return silent_->isPaused();
        if (waiting_) return waitPaused_;
        return clip_ && channel_ >= 0 && core_->device->isPaused(channel_);
    }
    float position() const override {
        if (silent_) return silent_->position();
        if (waiting_) return SecondsOf(startAt_);
        if (!clip_ || channel_ < 0 || !core_->device->isActive(channel_)) return 0;
        auto [played, length] = core_->device->Progress(channel_);
        if (length == 0) return 0;
        played = loop_ ? played % length : std::min(played, length);
        return static_cast<float>(static_cast<double>(played * sizeof(int16_t)) /
                                  core_->device->bytesPerSecond);
    }
    float volume() const override { return silent_ ? silent_->volume() : volume_; }
    bool isLooping() const override { return silent_ ? silent_->isLooping() : loop_; }
    const ClipRef& clip() const override { return silent_ ? silent_->clip() : clip_; }
    // The clip whose samples the voice needs: the one playing, paused or waiting.
    ClipRef heldClip() const {
        if (silent_ || !clip_) return nullptr;
        if (waiting_ || (channel_ >= 0 && core_->device->isActive(channel_))) return clip_;
        return nullptr;
    }

    // Once the device is open: the voice takes its mixer channel; a voice that was told to
    // play meanwhile asks for its clip. When it failed: the voice goes on silently.
    void Settle() {
        if (core_->device) {
            channel_ = core_->device->TakeChannel();
            SetVolume(volume_);
            if (waiting_) {
                if (auto c = std::dynamic_pointer_cast<const SdlClip>(clip_)) {
                    if (c->streamed())
                        Poll();
                    else
                        core_->decoder.Request(c);
                }
            }
            return;
        }
        silent_ = core_->silent->CreateVoice();
        if (waiting_) {
            silent_->Play(clip_, volume_, loop_);
            if (startAt_ > 0) silent_->Seek(SecondsOf(startAt_));
            if (waitPaused_) silent_->Pause();
        } else {
            silent_->SetVolume(volume_);
        }
        waiting_ = waitPaused_ = false;
        startAt_ = 0;
        clip_ = nullptr;
    }

    // Told to play, and waiting for the device, its clip or its stream's first samples.
    bool isWaiting() const { return waiting_; }
    // Starts a waiting voice once its clip is decoded (or its stream has its first samples),
    // or gives up when it cannot be.
    void Poll() {
        if (!waiting_ || channel_ < 0) return;
        const auto* sdlClip = static_cast<const SdlClip*>(clip_.get());
        if (sdlClip->streamed() && !pending_) {
            pending_ = std::make_shared<AudioStream>(sdlClip->path(), startAt_, loop_,
                                                     core_->samples.get());
            core_->decoder.Stream(pending_);
        }
        if (pending_ && pending_->failed()) {
            Log("audio: cannot play " + sdlClip->path().string() + ": " + pending_->error());
            pending_.reset();
            waiting_ = waitPaused_ = false;
            clip_ = nullptr;
        } else if (sdlClip->failed()) {
            waiting_ = waitPaused_ = false;
            clip_ = nullptr;
        } else if (pending_ ? pending_->ready() : sdlClip->pcm() != nullptr) {
            const bool paused = waitPaused_;
            Start();
            if (paused && clip_) core_->device->SetPaused(channel_, true);
        }
    }

  private:
    static float SecondsOf(uint64_t sample) {
        return static_cast<float>(static_cast<double>(sample) /
                                  (kSdlAudioRate * kSdlAudioChannels));
    }
    void Halt() {
        waiting_ = waitPaused_ = false;
        startAt_ = 0;
        pending_.reset();
        if (channel_ >= 0) core_->device->Halt(channel_);
    }
    void Start() {
        waiting_ = waitPaused_ = false;
        if (pending_) {
            core_->device->PlayStream(channel_, std::move(pending_), loop_);
            pending_.reset();
            startAt_ = 0;
            return;
        }
        const auto* sdlClip = static_cast<const SdlClip*>(clip_.get());
        if (PcmRef pcm = sdlClip->pcm()) {
            core_->device->Play(channel_, std::move(pcm), loop_);
            if (startAt_ > 0) core_->device->Seek(channel_, startAt_);
            startAt_ = 0;
        } else {
            clip_ = nullptr;  // released meanwhile; cannot happen while the voice holds it
        }
    }

    std::shared_ptr<AudioCore> core_;  // voices may outlive the audio object
    int channel_ = -1;                 // the mixer channel, once the device is open
    std::unique_ptr<Voice> silent_;    // when no device could be opened
    ClipRef clip_;
    float volume_ = 0;
    bool loop_ = false;
    bool waiting_ = false, waitPaused_ = false;
    uint64_t startAt_ = 0;  // the sample a waiting voice starts from
    StreamRef pending_;     // a long clip's stream, until it has its first samples
};

class SdlAudio : public Audio {
  public:
    SdlAudio(Resources resources, const std::filesystem::path& cacheFolder)
        : resources_(std::move(resources)), core_(std::make_shared<AudioCore>()) {
        if (!cacheFolder.empty())
            core_->samples = std::make_unique<SampleCache>(
                cacheFolder, std::string("vorbis ") + vorbis_version_string() + " " +
                                 std::to_string(kSdlAudioRate) + "/" +
                                 std::to_string(kSdlAudioChannels));
    }

    ClipRef LoadClip(std::string_view name) override {
        const std::string key(name);
        if (auto it = clips_.find(key); it != clips_.end()) return it->second;
        ClipRef clip;
        auto path = resources_.Find(key + ".ogg");
        if (!path) path = resources_.Find(key);
        if (path) {
            if (const OggInfo info = ReadOggInfo(*path); info.seconds > 0) {
                const double bytes = static_cast<double>(info.seconds) * info.rate * info.channels *
                                     static_cast<double>(sizeof(int16_t));
                const bool streamed = info.rate == kSdlAudioRate &&
                                      info.channels == kSdlAudioChannels &&
                                      bytes > static_cast<double>(SdlClip::kKeepBytes);
                clip = std::make_shared<SdlClip>(key, info.seconds, *path, streamed);
            } else {
                // Not a file whose length its headers give: decode it now to learn it.
                std::string error;
                if (auto pcm = DecodeFile(*path, error)) {
                    const auto length = static_cast<float>(
                        static_cast<double>(pcm->samples.size() / kSdlAudioChannels) /
                        kSdlAudioRate);
                    clip = std::make_shared<SdlClip>(key, length, *path, false, std::move(pcm));
                } else {
                    Log("audio: cannot decode " + path->string() + ": " + error);
                }
            }
        }
        // A missing clip is remembered too, so it is looked for only once.
        clips_[key] = clip;
        return clip;
    }
    std::unique_ptr<Voice> CreateVoice() override { return std::make_unique<SdlVoice>(core_); }
    bool isSettled() const override {
        if (!core_->settled) return false;
        for (const SdlVoice* v : core_->voices)
            if (v->isWaiting()) return false;
        return true;
    }
    void Update(float dt) override {
        Settle(false);
        if (core_->silent) core_->silent->Update(dt);
        for (SdlVoice* v : core_->voices) v->Poll();
        now_ += dt;
        ReleaseUnused();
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
        for (SdlVoice* v : core_->voices) v->Settle();
    }

    // Long clips (music) that no voice has held for a while let go of their samples; they
    // are decoded again, on the decoder's thread, when next played.
    void ReleaseUnused() {
        constexpr double kCheckEvery = 1, kUnusedFor = 5;
        if (now_ - lastCheck_ < kCheckEvery) return;
        lastCheck_ = now_;
        for (SdlVoice* v : core_->voices)
            if (auto* c = dynamic_cast<const SdlClip*>(v->heldClip().get())) c->lastUsed = now_;
        for (auto& [name, clip] : clips_) {
            const auto* c = dynamic_cast<const SdlClip*>(clip.get());
            if (!c || now_ - c->lastUsed < kUnusedFor || c->bytes() <= SdlClip::kKeepBytes)
                continue;
            c->Release();
            core_->decoder.Forget(*c);
        }
    }

    Resources resources_;
    std::shared_ptr<AudioCore> core_;
    std::map<std::string, ClipRef> clips_;
    double now_ = 0, lastCheck_ = 0;
};

}  // namespace

// Only one SDL audio may be alive at a time: its voices share the mixer's channel numbers.
std::unique_ptr<Audio> MakeSdlAudio(const Resources& resources,
                                    const std::filesystem::path& cacheFolder) {
    return std::make_unique<SdlAudio>(resources, cacheFolder);
}

}  // namespace ks
