/*
 * Answers the tutorial's questions about the castle screen: whether a tip may run, whether its
 * condition holds, where its arrow points and how high its text sits. Tips keeps no state of its
 * own and reads CastleManager::instance at each call, so the answers follow purchases as they
 * happen. With no manager there is no tip, no condition met and no target.
 */
#include "castles/screen/castle_tips.h"

#include <memory>

#include "castles/screen/castle_buy_panel.h"
#include "castles/screen/castle_manager.h"
#include "features/tutorial_manager.h"
#include "ui/ui_container.h"

namespace ks {

namespace {

const CastleButton* FirstAvailable() {
    const CastleManager* m = CastleManager::instance;
    if (!m || !m->panel) return nullptr;
    // Takes the first match in the panel's part order. A button that has dropped away is passed
    // over even if the list still holds it.
    for (const CastleButton* b : m->panel->buttons)
        if (b && !b->isGone() && b->isAvailable()) return b;
    return nullptr;
}

class Tips : public TipScreen {
  public:
    bool isTipAllowedNow() const override {
        const CastleManager* m = CastleManager::instance;
        return m && !m->isInputBlocked();
    }

    bool CheckCondition(TipCondition c, int) const override {
        const CastleManager* m = CastleManager::instance;
        if (!m) return false;
        if (c == TipCondition::Any_Castle_Part_Built) return m->isAnythingBuilt;
        if (c == TipCondition::Any_Castle_Part_Available) return FirstAvailable() != nullptr;
        return false;
    }

    std::optional<TipTarget> ArrowTarget(const TipArrowDef& a) const override {
        const CastleManager* m = CastleManager::instance;
        if (!m || !m->container) return std::nullopt;
        if (a.target == TutorialArrowTarget::AVAILABLE_CASTLE_BUTTON) {
            const CastleButton* b = FirstAvailable();
            // With nothing affordable there is no target, so the arrow can't point at a button
            // that would refuse the press.
            if (!b || !b->icon) return std::nullopt;
            return TipTargetOf(*b->icon);
        }
        if (a.target != TutorialArrowTarget::TRANSFORM) return std::nullopt;
        const Node& canvas = m->container->node();
        // These names must match the nodes CastleManager::Build puts under the canvas; any other
        // name gives no target.
        const Node* n = a.transform == "emeralds" ? canvas.Child("Emeralds")
                        : a.transform == "play"   ? canvas.Child("Play")
                                                  : nullptr;
        if (!n || !n->isActive()) return std::nullopt;
        return TipTargetOf(*n);
    }

    float DisplayerY(DisplayerPosition p) const override {
        // Above the buy panel and its line of help, clear of the castle's name at the top.
        switch (p) {
            case DisplayerPosition::STANDARD:
                return 1.9f;
            case DisplayerPosition::LOWER:
                return 0.75f;
            case DisplayerPosition::LOWEST:
                return -0.9f;
        }
        // Reached only by a value outside the three cases, which gets the standard height.
        return 1.9f;
    }
};

}  // namespace

void CastleTips::AddTo(Node& root) {
    root.AddChild("Tutorial")
        .Add<TutorialManager>(ProfileScreen::CASTLE_SCREEN, std::make_unique<Tips>());
}

}  // namespace ks
