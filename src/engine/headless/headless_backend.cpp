/*
 * Plays injected input back to whoever polls, and remembers the last presented frame so that a
 * picture can be made of it later. The injecting methods only append small actions to one queue;
 * PollEvents runs them in the order they were queued, against the Input and AppEvents it is
 * handed. Present counts the frame and notes its list and camera, which SaveScreenshot paints
 * again on demand.
 */
#include "engine/headless/headless_backend.h"

#include "engine/app_events.h"

namespace ks {

// Runs at most one queued action per call, so a press and the release queued after it fall in
// separate calls and the button is seen held in between.
bool HeadlessBackend::PollEvents(Input& input, AppEvents& events, bool& quitRequested) {
    if (!queue_.empty()) {
        // Taken off the queue before it runs, so the action stays valid whatever happens to the
        // queue meanwhile.
        auto ev = std::move(queue_.front());
        queue_.pop_front();
        ev(input, events, quitRequested);
    }
    return !quitRequested;
}

bool HeadlessBackend::Present(const DrawList& list, const Camera& camera) {
    ++presents_;
    // Only the addresses are kept: both objects must still be alive when SaveScreenshot runs.
    lastList_ = &list;
    lastCamera_ = &camera;
    if (painter_ && paintEveryFrame_) painter_->Paint(list, camera);
    return true;
}

bool HeadlessBackend::SaveScreenshot(const std::string& pngPath) {
    // Fails without a painter, or before the first Present.
    if (!painter_ || !lastList_ || !lastCamera_) return false;
    painter_->Invalidate();
    painter_->Paint(*lastList_, *lastCamera_);
    return painter_->SaveScreenshot(pngPath);
}

void HeadlessBackend::MovePointer(Vec2 screen) {
    queue_.push_back([screen](Input& in, AppEvents&, bool&) { in.SetPointer(screen); });
}
void HeadlessBackend::PressButton(int button) {
    queue_.push_back([button](Input& in, AppEvents&, bool&) { in.SetButton(button, true); });
}
void HeadlessBackend::ReleaseButton(int button) {
    queue_.push_back([button](Input& in, AppEvents&, bool&) { in.SetButton(button, false); });
}
void HeadlessBackend::PressKey(Key key) {
    queue_.push_back([key](Input& in, AppEvents&, bool&) { in.SetKey(key, true); });
}
void HeadlessBackend::ReleaseKey(Key key) {
    queue_.push_back([key](Input& in, AppEvents&, bool&) { in.SetKey(key, false); });
}
void HeadlessBackend::TypeText(const std::string& utf8) {
    queue_.push_back([utf8](Input& in, AppEvents&, bool&) { in.AddText(utf8); });
}
void HeadlessBackend::Wheel(float amount) {
    queue_.push_back([amount](Input& in, AppEvents&, bool&) { in.AddWheel(amount); });
}
void HeadlessBackend::Click(Vec2 screen) {
    // The move is queued first, so the press lands at the new position.
    MovePointer(screen);
    PressButton(0);
    ReleaseButton(0);
}
void HeadlessBackend::TapKey(Key key) {
    PressKey(key);
    ReleaseKey(key);
}
void HeadlessBackend::AskToQuit() {
    queue_.push_back([](Input&, AppEvents&, bool& quit) { quit = true; });
}
void HeadlessBackend::SendFocus(bool gained) {
    queue_.push_back([gained](Input&, AppEvents& ev, bool&) {
        if (gained)
            ev.onFocusGained();
        else
            ev.onFocusLost();
    });
}
void HeadlessBackend::SendBackground(bool background) {
    queue_.push_back([background](Input&, AppEvents& ev, bool&) {
        if (background)
            ev.onBackground();
        else
            ev.onForeground();
    });
}

}  // namespace ks
