/*
 * An Audio that makes no sound but keeps time, so code that waits for a clip to end or asks for
 * its position still works. Update moves every living voice forward by dt. Voices add themselves
 * to the list SilentAudio owns and hold a reference to it, so the SilentAudio must outlive them.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio.h"

namespace ks {

namespace {

class SilentClip : public AudioClip {
  public:
    SilentClip(std::string name, float duration) : AudioClip(std::move(name), duration) {}
};

class SilentVoice : public Voice {
  public:
    explicit SilentVoice(std::vector<SilentVoice*>& all) : all_(all) { all_.push_back(this); }
    // Takes the voice off the list, so Update does not reach a destroyed one.
    ~SilentVoice() override { all_.erase(std::find(all_.begin(), all_.end(), this)); }

    void Play(const ClipRef& clip, float volume, bool loop) override {
        clip_ = clip;
        volume_ = volume;
        loop_ = loop;
        time_ = 0;
        // Playing a null clip leaves the voice stopped, though volume and loop are still taken
        // over.
        playing_ = clip != nullptr;
        paused_ = false;
    }
    void SetVolume(float v) override { volume_ = v; }
    void Pause() override {
        if (playing_) paused_ = true;
    }
    void Resume() override { paused_ = false; }
    void Stop() override {
        playing_ = false;
        paused_ = false;
        time_ = 0;
    }
    void Seek(float seconds) override {
        // A paused voice can still be moved, since pausing leaves playing_ set.
        if (!playing_ || !clip_) return;
        time_ = std::clamp(seconds, 0.f, clip_->duration());
    }
    bool isPlaying() const override { return playing_ && !paused_; }
    bool isPaused() const override { return playing_ && paused_; }
    float position() const override {
        if (!clip_ || clip_->duration() <= 0) return 0;
        // A looping voice's time_ keeps growing and is wrapped only here: 12 seconds into a 5
        // second clip reads as 2.
        return loop_ ? std::fmod(time_, clip_->duration()) : std::min(time_, clip_->duration());
    }
    float volume() const override { return volume_; }
    bool isLooping() const override { return loop_; }
    const ClipRef& clip() const override { return clip_; }

    void Advance(float dt) {
        if (!isPlaying()) return;
        time_ += dt;
        // A clip played once stops and rewinds at its end; clip_ stays set.
        if (!loop_ && clip_ && time_ >= clip_->duration()) {
            playing_ = false;
            time_ = 0;
        }
    }

  private:
    std::vector<SilentVoice*>& all_;
    ClipRef clip_;
    float volume_ = 1, time_ = 0;
    bool loop_ = false, playing_ = false, paused_ = false;
};

class SilentAudio : public Audio {
  public:
    explicit SilentAudio(float seconds) : seconds_(seconds) {}
    ClipRef LoadClip(std::string_view name) override {
        // One clip per name, made on first request and shared afterwards. Any name succeeds, and
        // all clips have the same length.
        auto& clip = clips_[std::string(name)];
        if (!clip) clip = std::make_shared<SilentClip>(std::string(name), seconds_);
        return clip;
    }
    std::unique_ptr<Voice> CreateVoice() override { return std::make_unique<SilentVoice>(voices_); }
    void Update(float dt) override {
        for (auto* v : voices_) v->Advance(dt);
    }

  private:
    float seconds_;
    std::map<std::string, ClipRef> clips_;
    std::vector<SilentVoice*> voices_;
};

}  // namespace

std::unique_ptr<Audio> MakeSilentAudio(float defaultClipSeconds) {
    return std::make_unique<SilentAudio>(defaultClipSeconds);
}

}  // namespace ks
