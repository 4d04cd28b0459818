#include "profile/global_object.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "ui/info_pop_up.h"
#include "ui/scene_fader.h"

namespace ks {

GlobalObject* GlobalObject::instance = nullptr;
bool QuitPreventer::isQuitAllowed = false;

GlobalObject::GlobalObject() { instance = this; }
GlobalObject::~GlobalObject() {
    if (instance == this) instance = nullptr;
}

GlobalObject& GlobalObject::Create(Node& persistentRoot) {
    Node& n = persistentRoot.AddChild("GlobalObject");
    GlobalObject& g = n.Add<GlobalObject>();
    g.fader = &SceneFader::Create(n);
    QuitPreventer::RunOnStart();
    return g;
}

void GlobalObject::Start() {}

void GlobalObject::ChangeScene(const std::string& sceneName) {
    if (fader) fader->ChangeScene(sceneName);
}

bool GlobalObject::isFading() { return instance && SceneFader::isFading(); }

void QuitPreventer::RunOnStart() {
    isQuitAllowed = false;
    Engine::Get().events.wantsToQuit = &QuitPreventer::WantsToQuit;
}

bool QuitPreventer::WantsToQuit() {
    if (isQuitAllowed) return true;
    if (InfoPopUp* p = InfoPopUp::instance) {
        p->SetData("SureToLeave", true, true, [] { YesExit(); }, nullptr);
        p->Show();
        return false;
    }
    // A screen without the question quits at once.
    return true;
}

void QuitPreventer::YesExit() {
    isQuitAllowed = true;
    Engine::Get().Quit();
}

}  // namespace ks
