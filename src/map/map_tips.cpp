/*
 * Decides when the map's tutorial tips may run and turns an arrow's name into the node it points
 * at. AddTo gives a TutorialManager its own Tips object, which keeps no state: both answers are
 * read afresh from MapManager::instance, so without a map there is neither tip nor arrow.
 */
#include "map/map_tips.h"

#include <memory>

#include "features/tutorial_manager.h"
#include "map/map_level.h"
#include "map/map_manager.h"
#include "map/map_scroll.h"
#include "ui/button.h"
#include "ui/ui_container.h"

namespace ks {

namespace {

class Tips : public TipScreen {
  public:
    bool isTipAllowedNow() const override {
        const MapManager* m = MapManager::instance;
        if (!m || !m->isOpeningDone() || m->isLocked || !m->container || m->container->isAnyPopUp())
            return false;
        const MapScroll* s = m->mapScroller;
        // A map without a scroller has no movement to wait for, so the tip may run.
        return !s || (!s->isScrolling() && !s->isDragging() && !s->isOpeningScroll());
    }

    std::optional<TipTarget> ArrowTarget(const TipArrowDef& a) const override {
        const MapManager* m = MapManager::instance;
        if (!m || a.target != TutorialArrowTarget::TRANSFORM) return std::nullopt;
        const Node* n = nullptr;
        if (a.transform == "currentLevel") {
            if (const MapLevel* level = m->FindLevel(m->CurrentLevel())) n = &level->node();
        } else if (a.transform == "play") {
            n = m->playButton ? &m->playButton->node() : nullptr;
        } else if (a.transform == "castle") {
            n = m->castleButton ? &m->castleButton->node() : nullptr;
        } else if (a.transform == "shop") {
            n = m->shopButton ? &m->shopButton->node() : nullptr;
        } else if (a.transform == "stars") {
            n = m->starsLabel;
        } else if (a.transform == "emeralds") {
            n = m->emeraldsLabel;
        }
        // An unknown name and an absent button or label end here without an arrow, as does a
        // marker that MapScroll has switched off outside the window.
        if (!n || !n->isActive()) return std::nullopt;
        return TipTargetOf(*n);
    }
};

}  // namespace

void MapTips::AddTo(Node& root) {
    root.AddChild("Tutorial")
        .Add<TutorialManager>(ProfileScreen::MAP_SCREEN, std::make_unique<Tips>());
}

}  // namespace ks
