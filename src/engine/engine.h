#pragma once
// The frame loop and everything a screen lives in: the current scene, the run-wide
// objects, time, input, the platform's events, packaged data, the data folder and sound.
//
// One frame: read events -> pointer events -> Update -> LateUpdate -> sound -> delayed
// destroys -> a requested screen load -> draw (only when the picture changed).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_events.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/draw_list.h"
#include "engine/frame_pacer.h"
#include "engine/input.h"
#include "engine/pointer_dispatcher.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/signal.h"
#include "engine/storage.h"
#include "engine/time.h"

namespace ks {

class Engine {
  public:
    Engine(Backend& backend, Resources resources, Storage storage,
           std::unique_ptr<Audio> audio = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (there is one at a time).
    static Engine& Get();
    static Engine* Current();

    Time time;
    Input input;
    AppEvents events;

    Backend& backend() { return backend_; }
    Resources& resources() { return resources_; }
    Storage& storage() { return storage_; }
    Audio& audio() { return *audio_; }
    SceneRegistry& scenes() { return SceneRegistry::Shared(); }

    // The current screen (none before the first load) and its camera.
    Scene* scene() { return scene_.get(); }
    Camera& camera() { return scene_ ? scene_->camera : defaultCamera_; }
    // Objects that live for the whole run; they survive every screen load.
    Node& persistent() { return persistent_; }

    // Ask for a screen by name; it replaces the current one at the end of this frame.
    // Returns false (and logs) when no screen is registered under that name.
    bool LoadScene(std::string_view name);
    const std::string& pendingScene() const { return pendingScene_; }
    // Fired after a screen has been built, before its first frame.
    Signal<Scene&> onSceneLoaded;
    // Fired after a frame has been painted.
    Signal<> onFramePainted;
    // Once per frame, after the pointer's events went out and before any behaviour updates:
    // input that does not come through the pointer (queued player actions) is applied here.
    Signal<> onInputDispatched;

    // Remove a node (and its children) at the end of the frame, or after `delay` seconds.
    void Destroy(Node* node, float delay = 0);

    void Step();
    // Runs frames until Quit (or until maxFrames when it is not 0). Returns the frames run.
    uint64_t Run(uint64_t maxFrames = 0);
    // As the window's close button: asks events.wantsToQuit, which may refuse.
    void RequestQuit();
    // Ends the run after this frame; onQuitting fires once.
    void Quit();
    bool isQuitting() const { return quitting_; }

    // Size of a text element as drawn, in its node's units, for a node drawn at `scale`
    // (its world scale): shrunk to its fit width, outline included. Approximate without a
    // painter.
    Vec2 MeasureText(const Text& text, float scale = 1);
    // The node under the pointer (the one receiving pointer events), if any.
    Node* pointerTarget() const { return pointer_.hovered(); }
    uint64_t framesPainted() const { return framesPainted_; }
    const DrawList& lastDrawList() const { return drawList_; }
    void ForceRepaint() { forceRepaint_ = true; }
    // A still screen lets the frame loop sleep; whatever changes without changing the
    // picture (a sound fading, a timer about to fire) asks for a frame this way, counted from
    // the moment the frame being run shows. 0 asks for the next frame at the display's rate.
    // Frames after a sleep see the time that passed.
    void RequestFrameIn(float seconds) {
        pacer_.RequestFrameAt(frameTime_ + static_cast<double>(std::max(0.f, seconds)));
    }
    // True when every behaviour of the screen and of the run is quiet (Behaviour::IsQuiet)
    // and neither the backend nor the sound has anything of its own to do.
    bool isQuiet() const;
    const FramePacer& pacer() const { return pacer_; }

  private:
    void UpdateBehaviours(bool late, float dt);
    void ProcessDestroys(float dt);
    void DoLoadScene();
    // True when the frame was painted.
    bool Draw();
    void FreeNode(Node* node);
    static bool QuietTree(const Node& n);

    Backend& backend_;
    Resources resources_;
    Storage storage_;
    std::unique_ptr<Audio> audio_;
    Camera defaultCamera_;
    std::unique_ptr<Scene> scene_;
    Node persistent_{"Persistent"};
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    struct PendingDestroy {
        NodeRef node;
        float delay;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<Behaviour*> updateList_;
    std::vector<std::weak_ptr<const void>> updateLives_;
    PointerDispatcher pointer_;
    DrawList drawList_;
    uint64_t lastHash_ = 0;
    bool forceRepaint_ = true;
    bool quitting_ = false, quitSignalled_ = false;
    uint64_t framesPainted_ = 0;
    FramePacer pacer_;
    // The moment the frame being run shows (time.time once it has run).
    double frameTime_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
};

// The current frame's time in seconds.
inline float DeltaTime() {
    return Engine::Get().time.deltaTime;
}

}  // namespace ks
