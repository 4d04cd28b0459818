#include "ui/scene_fader.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "ui/ui_hooks.h"

namespace ks {

SceneFader::SceneFader() : SingleInstance(this) {}

SceneFader::~SceneFader() {
    if (Engine* e = Engine::Current()) e->onSceneLoaded.Disconnect(sceneToken_);
}

SceneFader& SceneFader::Create(Node& parent) {
    Node& root = parent.AddChild("LoadingDarker");
    root.SetLayer("LoadingDarker");
    SceneFader& f = root.Add<SceneFader>();
    Node& rect = root.AddChild("darkRect");
    Sprite& s = rect.AddSprite();
    s.color = Color::Hex(0x080b0a);
    // Swallows clicks while the screen changes.
    rect.AddCollider({1, 1});
    Node& text = root.AddChild("darkText");
    text.transform.localPosition = {0, 0, -0.01f};
    Text& t = text.AddText(UiHooks::Text("Loading"), 0.42f, Font::SANS_BOLD);
    t.color = Color::Hex(0xe8dcc0);
    f.darkRect_ = &rect;
    f.darkText_ = &text;
    f.loadPer.SetValue(1);
    f.loadPer.SetTargetValue(0);  // the run starts dark and clears
    f.Place();
    if (Engine* e = Engine::Current())
        f.sceneToken_ = e->onSceneLoaded.Connect([&f](Scene& sc) { f.SceneLoaded(sc); });
    return f;
}

bool SceneFader::isFading() {
    return instance && instance->loadPer.value > 0;
}

bool SceneFader::ChangeScene(const std::string& sceneName) {
    if (isFading()) return false;
    if (!Engine::Get().scenes().Has(sceneName)) {
        Log("ChangeScene: no screen named '" + sceneName + "'");
        return false;
    }
    targetScene_ = sceneName;
    loadPer.SetTargetValue(1);
    return true;
}

void SceneFader::Start() {
    Place();
}

void SceneFader::Place() {
    Engine* e = Engine::Current();
    if (!e || !darkRect_) return;
    const Camera& cam = e->camera();
    node().transform.localPosition = {cam.position.x, cam.position.y, 0};
    // A little larger than the view, so no edge shows while the window is resized.
    darkRect_->sprite()->size = {cam.width() + 1, cam.height + 1};
    darkRect_->collider()->size = darkRect_->sprite()->size;
    const float a = loadPer.value;
    darkRect_->sprite()->alpha = a;
    darkText_->text()->alpha = a;
    const bool shown = a > 0;
    if (shown) darkText_->text()->text = UiHooks::Text("Loading");
    darkRect_->SetActive(shown);
    darkText_->SetActive(shown);
}

void SceneFader::Update(float dt) {
    loadPer.Update(dt);
    if (loadPer.value >= 1 && loadPer.dValue >= 1) {
        loadPer.SetTargetValue(0);
        if (!targetScene_.empty()) Engine::Get().LoadScene(targetScene_);
    }
    if (isNewSceneJustLoaded) {
        isNewSceneJustLoaded = false;
        lastW_ = -1;  // lay the new screen out for the current window
    }
    NotifySize();
    Place();
}

void SceneFader::LateUpdate(float) {
    // A size change between this frame's update and now gets a second, late notice.
    NotifySize();
}

void SceneFader::SceneLoaded(Scene& scene) {
    sensitives_.clear();
    std::vector<ScreenSizeSensitive*> found;
    scene.root().GetInChildren(found);
    for (auto* s : found) sensitives_.emplace_back(&s->node());
    isNewSceneJustLoaded = true;
    // The frame a screen arrives on is drawn wholly dark, so it costs nothing to paint and
    // the window shows at once; the screen's pictures are made on the next frame, under a
    // layer that has only just begun to clear.
    if (loadPer.value > 0) loadPer.value = 1;
    if (onSceneLoaded) onSceneLoaded(scene);
    Place();
}

void SceneFader::NotifySize() {
    Engine& e = Engine::Get();
    const int w = e.backend().windowWidth(), h = e.backend().windowHeight();
    if (w == lastW_ && h == lastH_) return;
    lastW_ = w;
    lastH_ = h;
    Camera& cam = e.camera();
    cam.SetViewport(w, h);
    const Vec3 topRight = cam.TopRight(10);
    for (auto& ref : sensitives_) {
        Node* n = ref.get();
        if (!n) continue;
        std::vector<ScreenSizeSensitive*> here;
        for (auto& b : n->behaviours())
            if (auto* s = dynamic_cast<ScreenSizeSensitive*>(b.get())) here.push_back(s);
        for (auto* s : here) s->OnScreenSize(w, h, topRight);
    }
}

}  // namespace ks
