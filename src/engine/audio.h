#pragma once
// Sound voices: a voice plays one clip at a volume, once or looped, can pause, resume, stop
// and move to a place in the clip, and reports where it is in the clip. Clips are packaged
// resources
// ("Sounds/click" is the file data/Sounds/click.ogg).
#include <memory>
#include <string>
#include <string_view>

namespace ks {

class AudioClip {
  public:
    virtual ~AudioClip() = default;
    const std::string& name() const { return name_; }
    float duration() const { return duration_; }  // seconds

  protected:
    AudioClip(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

  private:
    std::string name_;
    float duration_;
};
using ClipRef = std::shared_ptr<const AudioClip>;

class Voice {
  public:
    virtual ~Voice() = default;
    // Start the clip from its beginning (a null clip stops the voice).
    virtual void Play(const ClipRef& clip, float volume, bool loop) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    // Moves to `seconds` into the clip (clamped to it), playing or paused as before; a
    // voice whose clip is still being prepared starts there.
    virtual void Seek(float seconds) = 0;
    // Playing and not paused.
    virtual bool isPlaying() const = 0;
    virtual bool isPaused() const = 0;
    // Seconds into the clip (wraps for a looped clip).
    virtual float position() const = 0;
    virtual float volume() const = 0;
    virtual bool isLooping() const = 0;
    virtual const ClipRef& clip() const = 0;
};

class Audio {
  public:
    virtual ~Audio() = default;
    // The clip of a resource name, cached; null when it cannot be read.
    virtual ClipRef LoadClip(std::string_view name) = 0;
    virtual std::unique_ptr<Voice> CreateVoice() = 0;
    // Called once per frame by the engine.
    virtual void Update(float dt) = 0;
    // False while a voice waits to start (the device opening, its clip being decoded): the
    // frame that starts it must come, even on a screen that is otherwise quiet.
    virtual bool isSettled() const { return true; }
};

// Silent audio: voices keep time by the frames the engine runs, so everything that reads
// positions and ends behaves as with sound. Used when no audio device can be opened.
std::unique_ptr<Audio> MakeSilentAudio(float defaultClipSeconds = 1.f);

}  // namespace ks
