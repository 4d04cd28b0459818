#pragma once
// A screen container: the controls, images, texts and sprites of one screen (or pop-up).
// It can be locked against input (remembering what was interactable), faded out, and it
// keeps the stack of pop-ups opened over it.
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace ks {

class Button;
class Darker;
class GameController;
class PopUp;

class UIContainer : public Behaviour {
  public:
    // Every standard button inside, images that take pointer hits, texts, sprites. Nested
    // containers (pop-ups placed under this node) keep their own.
    std::vector<NodeRef> buttons, images, texts, theRenderers;
    std::vector<bool> buttonsRemStates, imagesRaycast;
    std::vector<GameController*> gameControllers;
    Darker* darker = nullptr;
    std::vector<PopUp*> popUps;  // oldest first; the last one is on top
    bool isHiding = false;
    float contAlpha = 1;
    bool isStarted = false;

    virtual void GetObjects();
    virtual void SetAlpha(float a);
    virtual void OnSetHidingAlpha2(float) {}
    virtual void OnSetHidingAlpha() {}
    virtual void OnPutImagesRaycast() {}
    virtual void OnGetImagesRaycast() {}
    virtual void OnLock() {}
    virtual void OnUnlock() {}

    void Lock();
    void UnLock();
    bool isAnyPopUp() const { return !popUps.empty(); }
    PopUp* GetLastPopUp() const { return popUps.empty() ? nullptr : popUps.back(); }
    bool isGiveAwardPopUp() const;
    virtual void Hide();
    bool isLocked() const { return locked_; }
    // Moves the darker right behind the top pop-up that is not on its way out, so only that
    // one is bright; the pop-ups stack calls it whenever the stack changes.
    void PlaceDarker();

    void Start() override;
    void Update(float dt) override;
    bool IsQuiet() const override { return !isHiding; }
    void OnDestroy() override;

  private:
    bool locked_ = false;
};

}  // namespace ks
