#pragma once
// Screen changes behind a dark layer: ChangeScene darkens in one second, loads the screen,
// and clears in one second. Requests while the layer is not clear are dropped. It also
// tells the screen-size-sensitive objects of the window size after each load and each
// change of size. One run-wide instance (the global object uses it).
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/single_instance.h"
#include "ui/screen_size_sensitive.h"
#include "ui/value_var.h"

namespace ks {

class Scene;

class SceneFader : public Behaviour, public SingleInstance<SceneFader> {
  public:
    SceneFader();
    ~SceneFader() override;

    // Builds the dark layer under `parent` (a run-wide node) and returns the fader.
    static SceneFader& Create(Node& parent);

    // False when the request is dropped (a fade is running, or no such screen).
    bool ChangeScene(const std::string& sceneName);
    // The dark layer's opacity is above 0 (the fade's value, not its target).
    static bool isFading();
    float opacity() const { return loadPer.value; }
    const std::string& targetScene() const { return targetScene_; }

    ValueVar loadPer{1, 1};
    bool isNewSceneJustLoaded = false;
    // Called after each screen load (the text table refreshes the screen's texts, ...).
    std::function<void(Scene&)> onSceneLoaded;

    void Start() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;
    // Quiet once the dark layer has cleared (the window's size comes with an event).
    bool IsQuiet() const override {
        return loadPer.isAtRest() && loadPer.value < 1 && !isNewSceneJustLoaded;
    }

  private:
    void SceneLoaded(Scene& scene);
    void NotifySize();
    void Place();

    Node* darkRect_ = nullptr;
    Node* darkText_ = nullptr;
    std::string targetScene_;
    std::vector<NodeRef> sensitives_;
    int lastW_ = -1, lastH_ = -1;
    int sceneToken_ = 0;
};

}  // namespace ks
