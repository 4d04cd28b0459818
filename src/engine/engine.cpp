/*
 * Runs the program frame by frame: Run repeats Step until a quit and lets the backend wait between
 * frames for as long as the pacer allows. Behaviours only queue node removals and screen loads;
 * Step carries them out after both update passes, then draws. The draw list's hash, together with
 * forceRepaint_ and the backend's own wish, decides whether a frame is painted, and isQuiet tells
 * the pacer whether anything still needs frames.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/text_fit.h"

namespace ks {

namespace {
Engine* current = nullptr;
}

// audio() dereferences its pointer without a check, so a null `audio` is replaced by silent sound
// here.
Engine::Engine(Backend& backend, Resources resources, Storage storage, std::unique_ptr<Audio> audio)
    : backend_(backend),
      resources_(std::move(resources)),
      storage_(std::move(storage)),
      audio_(audio ? std::move(audio) : MakeSilentAudio()) {
    current = this;
    defaultCamera_.SetViewport(backend_.windowWidth(), backend_.windowHeight());
}

Engine::~Engine() {
    // The screen goes first, then the run-wide objects, while the engine still exists.
    scene_.reset();
    for (auto& c : persistent_.children()) c->CallOnDestroy();
    // An engine constructed after this one has already taken the place and must keep it.
    if (current == this) current = nullptr;
}

Engine& Engine::Get() {
    return *current;
}
Engine* Engine::Current() {
    return current;
}

// The name is checked now but the screen is built at the end of the frame; of several calls in one
// frame, the last valid one wins.
bool Engine::LoadScene(std::string_view name) {
    if (!scenes().Has(name)) {
        Log("no screen is registered under the name '" + std::string(name) + "'");
        return false;
    }
    pendingScene_ = std::string(name);
    hasPendingScene_ = true;
    return true;
}

// Null and the two root nodes are ignored. Without a delay the node is marked at once, so the
// update passes skip it for the rest of the frame, though its memory stays until ProcessDestroys.
void Engine::Destroy(Node* node, float delay) {
    if (!node || node == &persistent_ || (scene_ && node == &scene_->root())) return;
    destroys_.push_back({NodeRef(node), std::max(0.f, delay)});
    if (delay <= 0) node->destroyed_ = true;
}

// OnDestroy runs while the node still hangs in the tree, so it can still reach its parent.
void Engine::FreeNode(Node* node) {
    node->CallOnDestroy();
    if (Node* p = node->parent()) p->Release(*node);  // the unique_ptr dies here
}

// The frame that queued a delay counts too: 0.05 s at 0.02 s per frame goes to 0.03, 0.01, then
// below zero, and the node is freed at the end of the third frame.
void Engine::ProcessDestroys(float dt) {
    // Collect first: freeing may destroy other pending nodes (children).
    std::vector<Node*> now;
    for (auto& d : destroys_) {
        if (!d.node) continue;
        d.delay -= dt;
        if (d.delay <= 0) {
            d.node->destroyed_ = true;
            now.push_back(d.node.get());
        }
    }
    // Finished entries leave before any node is freed, because an OnDestroy may call Destroy and
    // append to destroys_; such additions wait for a later frame.
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.node || d.delay <= 0; });
    std::vector<NodeRef> refs(now.begin(), now.end());
    for (auto& r : refs)
        if (Node* n = r.get()) FreeNode(n);
}

// Works on a list taken beforehand, since a behaviour may add or free nodes while it runs. Nodes
// added during the pass wait for the next one, so a behaviour created in Update can get its Start
// in the LateUpdate pass of the same frame. updateLives_ runs parallel to updateList_ and tells
// whether each behaviour's node still lives.
void Engine::UpdateBehaviours(bool late, float dt) {
    updateList_.clear();
    updateLives_.clear();
    auto gather = [&](auto&& self, Node& n) -> void {
        if (!n.isActiveSelf() || n.isDestroyed()) return;
        for (auto& b : n.behaviours()) {
            updateList_.push_back(b.get());
            updateLives_.push_back(n.lifetime());
        }
        for (auto& c : n.children()) self(self, *c);
    };
    gather(gather, persistent_);
    if (scene_) gather(gather, scene_->root());
    for (size_t i = 0; i < updateList_.size(); ++i) {
        // Must come before `b` is touched: the pointer dangles once its node is gone.
        if (updateLives_[i].expired()) continue;
        Behaviour* b = updateList_[i];
        // Checked again after gathering, as an earlier behaviour in this pass may have disabled,
        // deactivated or destroyed this one.
        if (!b->node_ || !b->enabled || b->node_->isDestroyed() || !b->node_->isActive()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->Start();
            // Start may have freed its own node.
            if (updateLives_[i].expired() || !b->node_) continue;
        }
        if (late)
            b->LateUpdate(dt);
        else
            b->Update(dt);
    }
}

// Skips the same nodes and behaviours as UpdateBehaviours: what would not be run cannot keep the
// loop awake.
bool Engine::QuietTree(const Node& n) {
    if (!n.isActiveSelf() || n.isDestroyed()) return true;
    // One not yet started starts in the next frame.
    for (const auto& b : n.behaviours())
        if (b->enabled && (!b->started_ || !b->IsQuiet())) return false;
    for (const auto& c : n.children())
        if (!QuietTree(*c)) return false;
    return true;
}

bool Engine::isQuiet() const {
    return backend_.isSettled() && audio_->isSettled() && QuietTree(persistent_) &&
           (!scene_ || QuietTree(scene_->root()));
}

void Engine::DoLoadScene() {
    // Cleared before the factory runs, so that a LoadScene called while building stays pending for
    // the next frame.
    hasPendingScene_ = false;
    const SceneFactory* factory = scenes().Find(pendingScene_);
    if (!factory) return;
    pointer_.Reset();
    // Drops the old screen's pending removals; those of run-wide nodes keep their remaining delay.
    destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                   [&](const PendingDestroy& d) {
                                       return !d.node ||
                                              (scene_ && d.node->isDescendantOf(scene_->root()));
                                   }),
                    destroys_.end());
    scene_.reset();  // everything of the old screen is destroyed with it
    scene_ = std::make_unique<Scene>(pendingScene_);
    // Set before the factory, which may place things by the camera's width.
    scene_->camera.SetViewport(backend_.windowWidth(), backend_.windowHeight());
    (*factory)(*scene_);
    onSceneLoaded(*scene_);
    forceRepaint_ = true;
}

// Run-wide objects are collected after the screen with the same counter, so at equal layer and
// depth they are painted over it.
bool Engine::Draw() {
    drawList_.Clear();
    uint32_t order = 0;
    if (scene_) CollectDrawItems(scene_->root(), drawList_, order);
    CollectDrawItems(persistent_, drawList_, order);
    SortDrawList(drawList_);
    const uint64_t hash = drawList_.Hash();
    if (hash == lastHash_ && !forceRepaint_ && !backend_.NeedsRepaint()) return false;
    lastHash_ = hash;
    forceRepaint_ = false;
    if (!backend_.Present(drawList_, camera())) return false;
    ++framesPainted_;
    onFramePainted();
    return true;
}

void Engine::Step() {
    const float dt = backend_.NextFrameTime();
    time.deltaTime = dt;
    // time.time itself moves on only at the end of Step, so RequestFrameIn counts from this value
    // instead.
    frameTime_ = time.time + static_cast<double>(dt);
    pacer_.BeginFrame(frameTime_);

    input.BeginFrame();
    bool quitRequested = false;
    backend_.PollEvents(input, events, quitRequested);
    if (quitRequested) RequestQuit();

    const int w = backend_.windowWidth(), h = backend_.windowHeight();
    if (w != lastWidth_ || h != lastHeight_) {
        lastWidth_ = w;
        lastHeight_ = h;
        forceRepaint_ = true;
    }
    // Has to precede the conversion below, which uses the window's size. With 10 units over 1080
    // pixels, a pointer at the middle of the top edge comes out 5 units above the camera.
    camera().SetViewport(w, h);
    input.SetPointerWorld(camera().ScreenToWorld(input.pointerScreen()));

    std::vector<const Node*> roots;
    if (scene_) roots.push_back(&scene_->root());
    roots.push_back(&persistent_);
    pointer_.Dispatch(input, roots);
    onInputDispatched();

    UpdateBehaviours(false, dt);
    UpdateBehaviours(true, dt);
    audio_->Update(dt);
    ProcessDestroys(dt);
    // Remembered here because DoLoadScene clears the flag, and the pacer needs to hear of the
    // load.
    const bool loaded = hasPendingScene_;
    if (hasPendingScene_) DoLoadScene();
    const bool painted = Draw();
    // Nodes waiting to be removed are timers too.
    for (const auto& d : destroys_)
        if (d.node) RequestFrameIn(d.delay);
    pacer_.EndFrame(painted, loaded || hasPendingScene_, isQuiet());

    time.time += dt;
    ++time.frameCount;
    if (quitting_ && !quitSignalled_) {
        quitSignalled_ = true;
        events.onQuitting();
    }
}

uint64_t Engine::Run(uint64_t maxFrames) {
    uint64_t frames = 0;
    while (!quitting_) {
        Step();
        ++frames;
        // Quit, unlike RequestQuit, does not ask wantsToQuit, so the frame limit cannot be
        // refused.
        if (maxFrames && frames >= maxFrames) Quit();
        if (quitting_) break;
        // A still screen sleeps until something is due or an event arrives.
        if (const double sleep = pacer_.SleepBefore(time.time); sleep > 0)
            backend_.WaitForEventOrTimeout(sleep);
        else
            backend_.WaitForNextFrame();
    }
    // Reached when the quit came after Step's own check, as with maxFrames, or before the first
    // frame; the shared flag keeps onQuitting to one call.
    if (!quitSignalled_) {
        quitSignalled_ = true;
        events.onQuitting();
    }
    return frames;
}

void Engine::RequestQuit() {
    if (events.wantsToQuit && !events.wantsToQuit()) return;
    Quit();
}

void Engine::Quit() {
    quitting_ = true;
}

// Measures in pixels at the size drawn, then converts back: at 108 pixels per unit and scale 2, a
// text 432 pixels wide measures 2 units. A scale of zero or less counts as 1.
Vec2 Engine::MeasureText(const Text& text, float scale) {
    const float ppu = camera().pixelsPerUnit() * (scale > 0 ? scale : 1);
    if (Painter* p = backend_.painter()) {
        const Vec2 px = DrawnTextPixels(text, ppu, *p);
        return {px.x / ppu, px.y / ppu};
    }
    // Without a painter: DejaVu Sans averages a little over half its size per character.
    size_t chars = 0;
    // Counts UTF-8 characters by skipping continuation bytes, so a two-byte letter counts once.
    for (unsigned char ch : text.text) chars += (ch & 0xc0) != 0x80;
    float width = 0.55f * text.size * static_cast<float>(chars);
    float height = text.size;
    if (text.wrapWidth > 0 && width > text.wrapWidth) {
        // Fifty characters of size 0.4 make 11 units; wrapped at 4 that is 3 lines, so 4 wide and
        // 1.2 high.
        const float lines = std::ceil(width / text.wrapWidth);
        width = text.wrapWidth;
        height *= lines;
    } else if (text.fitWidth > 0 && width > text.fitWidth) {
        // Height first, as the ratio needs the width before it is cut: 11 units fitted into 5.5
        // halve the height.
        height *= text.fitWidth / width;
        width = text.fitWidth;
    }
    return {width, height};
}

}  // namespace ks
