/*
 * Builds the power-up controls of a running level and keeps them in step with the game. Build must
 * come first, since it creates the nodes that the other methods work on. A press goes out through
 * PlayerActions, and nothing comes back directly: Update polls GameLogic, the profile and the
 * stock, eases the visibility values and sets sprites and badges from them. OnBought moves the
 * targets of those values and resets the remembered counts, so the following Update draws the
 * change.
 */
#include "maingame/power_up_ui.h"

#include <algorithm>
#include <string>

#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_art.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_ui.h"
#include "maingame/player_actions.h"
#include "maingame/table_effects.h"
#include "ui/button.h"
#include "ui/screen_anchor.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

constexpr float kButtonSize = 0.95f;
// The three buttons stand in a row over the left plaque, anchored with it to the corner.
constexpr Vec3 kFirstButton{-1.12f, 0, -0.5f};
// With buttons 0.95 wide this leaves a gap of 0.17. Starting from -1.12, the three stand at x
// -1.12, 0 and 1.12, so the row is centred on its anchor.
constexpr float kButtonStep = 1.12f;
// The wand's hint: its plaque and where it lies in the table's space, over the stock row.
constexpr Vec2 kHintSize{8.6f, 0.95f};
constexpr Vec2 kHintPlace{0.2f, -3.84f};

// Used to set a slot's first visibility; a purchase during the level goes through OnBought
// instead.
bool isOwned(PowerUpButtonType t, const Profile& p) {
    switch (t) {
        case PowerUpButtonType::REMOVE_SELECTED:
            return p.isRemoveSelectedPowerUp();
        case PowerUpButtonType::REMOVE_RANDOM:
            return p.isRemoveRandomPowerUp();
        case PowerUpButtonType::SHUFFLE:
            return p.isShufflePowerUp();
        case PowerUpButtonType::UNDO:
            return true;
        case PowerUpButtonType::DECK_COUNTER:
            return p.isDeckCounter();
    }
    return false;
}

int CountOf(PowerUpButtonType t, const Level& l) {
    switch (t) {
        case PowerUpButtonType::REMOVE_SELECTED:
            return l.removeSelected;
        case PowerUpButtonType::REMOVE_RANDOM:
            return l.removeRandom;
        case PowerUpButtonType::SHUFFLE:
            return l.shuffles;
        // Undo and the stock's counter have no slot in the panel, so their counts are not needed
        // here.
        default:
            return 0;
    }
}

PlayerActionKind ActionOf(PowerUpButtonType t) {
    switch (t) {
        case PowerUpButtonType::REMOVE_RANDOM:
            return PlayerActionKind::REMOVE_RANDOM;
        case PowerUpButtonType::SHUFFLE:
            return PlayerActionKind::SHUFFLE;
        default:
            return PlayerActionKind::REMOVE_SELECTED;
    }
}

// Disc and text sit on the same node, which lets SetBadgeAlpha fade both. Sizes follow the disc: a
// 0.48 badge gets text of about 0.28, squeezed to fit a width of about 0.40.
Node& Badge(Node& parent, const char* name, Vec3 at, float size) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    n.AddSprite(MainGameArt::TimerDisc(), {size, size});
    Text& t = n.AddText("", size * 0.58f, Font::SANS_BOLD);
    t.color = Color::White();
    t.fitWidth = size * 0.84f;
    return n;
}

void SetBadgeAlpha(Node* n, float a) {
    if (!n) return;
    if (Sprite* s = n->sprite()) s->alpha = a;
    if (Text* t = n->text()) t->alpha = a;
    // A badge faded to almost nothing is switched off altogether, and comes back on as soon as its
    // alpha rises again.
    n->SetActive(a > 0.001f);
}

}  // namespace

void PowerUpPanel::Build(Node& table, Node& hud, Node& canvas, Node& deck) {
    table_ = &table;
    row = &hud.AddChild("PowerUpRow");
    row->Add<ScreenAnchor>(-1, -1, Vec2{2.1f, 2.3f});
    const PowerUpButtonType types[3] = {PowerUpButtonType::REMOVE_SELECTED,
                                        PowerUpButtonType::REMOVE_RANDOM,
                                        PowerUpButtonType::SHUFFLE};
    const char* icons[3] = {"wand", "lightning", "shuffle"};
    const char* names[3] = {"PowerUpRemoveSelected", "PowerUpRemoveRandom", "PowerUpShuffle"};
    for (int i = 0; i < 3; ++i) {
        Slot& s = slots[static_cast<size_t>(i)];
        s.type = types[i];
        const PlayerActionKind kind = ActionOf(s.type);
        // `kind` is captured by value because the button keeps the callback long after this pass
        // of the loop has ended.
        s.button = &Button::CreateIcon(*row, names[i], icons[i], kButtonSize,
                                       [kind] { PlayerActions::Perform(PlayerAction::Of(kind)); });
        s.button->node().transform.localPosition = {
            kFirstButton.x + kButtonStep * static_cast<float>(i), kFirstButton.y, kFirstButton.z};
        s.count = &Badge(s.button->node(), "Count", {0.36f, -0.34f, -0.01f}, 0.48f);
    }

    // The wand's hint, on a plaque over the stock row (idle while the wand is out), so it
    // hides no card the player may pick.
    hint = &canvas.AddChild("RemoveSelectedText");
    // Plaque and text start transparent and the node inactive, matching hintAlpha's start at 0, so
    // the hint doesn't flash up before the first Update.
    hint->AddSprite(MainGameArt::Plaque(), kHintSize).alpha = 0;
    Node& text = hint->AddChild("Text");
    text.transform.localPosition.z = -0.01f;
    Text& t = text.AddText("", 0.34f, Font::SANS_BOLD);
    t.color = Color::Hex(0xfff4d8);
    t.align = TextAlign::CENTER;
    t.fitWidth = kHintSize.x - 0.6f;
    t.alpha = 0;
    hint->SetActive(false);

    // The stock's counter, on the stock's right.
    deckCounter = &Badge(deck, "DeckCounter", {2.1f, 0.5f, -0.3f}, 0.62f);
}

// Gives null for UNDO and DECK_COUNTER, which Build puts in no slot; callers must test the result.
PowerUpPanel::Slot* PowerUpPanel::SlotOf(PowerUpButtonType t) {
    for (Slot& s : slots)
        if (s.type == t) return &s;
    return nullptr;
}

Vec3 PowerUpPanel::PointOf(PowerUpButtonType t) const {
    for (const Slot& s : slots)
        if (s.type == t && s.button && table_) {
            // From the screen's corner into the table's space.
            Vec2 p = s.button->node().WorldPosition().xy();
            Affine2 inv;
            // If the table's matrix can't be inverted, the point stays in screen space rather than
            // failing.
            if (table_->WorldMatrix().Inverse(inv)) p = inv.Apply(p);
            return {p.x, p.y, -2};
        }
    if (t == PowerUpButtonType::DECK_COUNTER && Deck::instance)
        return Deck::instance->node().transform.localPosition;
    // Also the answer before Build has made the buttons.
    return {0, -4, -2};
}

void PowerUpPanel::OnBought(PowerUpButtonType t) {
    Vec3 at = PointOf(t);
    if (t == PowerUpButtonType::DECK_COUNTER) {
        counterShow.SetTargetValue(1);
        // No real count is -1, so the next Update is sure to rewrite the text, even if the number
        // is the same.
        lastCards = -1;
    } else if (t == PowerUpButtonType::UNDO) {
        if (MainGameUI* ui = MainGameUI::instance; ui && ui->undoButton)
            at = ui->undoButton->node().transform.localPosition;
    } else if (Slot* s = SlotOf(t)) {
        s->showPer.SetTargetValue(1);
        s->lastValue = -1;
    }
    if (table_) effects::Caption(*table_, "+1", {at.x, at.y + 0.8f, -3}, 0.55f, 0xfff06a, 1.2f);
}

void PowerUpPanel::UpdateSlot(Slot& s, float dt) {
    GameLogic* g = GameLogic::instance;
    if (!g || !g->level || !s.button) return;
    if (!s.wasInitiated) {
        // Ownership is read from the profile once, with no fade. From then on only OnBought
        // changes the target, so a later change in the profile alone doesn't show.
        s.wasInitiated = true;
        s.showPer.SetValue(isOwned(s.type, MainGameProfile::Get()) ? 1.f : 0.f);
    }
    s.showPer.Update(dt);
    const int value = CountOf(s.type, *g->level);
    // The text is rebuilt only when the count changes. At 0 the badge fades out, while the button
    // itself stays visible.
    if (value != s.lastValue) {
        s.lastValue = value;
        if (s.count && s.count->text()) s.count->text()->text = std::to_string(value);
        s.pwrPer.SetTargetValue(value > 0 ? 1.f : 0.f);
    }
    s.pwrPer.Update(dt);
    // The wand stays pressable while it is out, so a second press puts it away.
    bool on = false;
    switch (s.type) {
        case PowerUpButtonType::REMOVE_SELECTED:
            on = g->canUseRemoveSelected();
            break;
        case PowerUpButtonType::REMOVE_RANDOM:
            on = g->canUseRemoveRandom();
            break;
        // Build assigns just three types, so only SHUFFLE gets here.
        default:
            on = g->canUseShuffle();
            break;
    }
    // Ownership and the display's fade multiply: an owned button at hudAlpha 0.4 is still drawn
    // but can't be pressed, since that needs more than 0.5.
    const float shown = s.showPer.value * hudAlpha;
    s.button->interactable = on && shown > 0.5f;
    s.button->node().SetActive(shown > 0.001f);
    if (Sprite* sp = s.button->node().sprite()) {
        // A button that can't be used now is dimmed to 0.45, not hidden.
        sp->alpha = shown * (on ? 1.f : 0.45f);
        // The wand glows while it is out.
        const bool out =
            s.type == PowerUpButtonType::REMOVE_SELECTED &&
            (g->state == GameState::REMOVE_SELECTED || g->state == GameState::REMOVE_SELECTED2);
        sp->color = out ? Color::Hex(0xfff08a) : Color::White();
    }
    SetBadgeAlpha(s.count, shown * s.pwrPer.value);
}

void PowerUpPanel::Update(float dt) {
    GameLogic* g = GameLogic::instance;
    if (!g || !g->level) return;
    for (Slot& s : slots) UpdateSlot(s, dt);

    // The hint fades in while the wand is out.
    hintAlpha.SetTargetValue(g->state == GameState::REMOVE_SELECTED ? 1.f : 0.f);
    hintAlpha.Update(dt);
    if (hint) {
        const float a = hintAlpha.value;
        hint->SetActive(a > 0.001f);
        if (table_) {
            // The hint hangs under the canvas but belongs over a spot on the table, so its place
            // and scale are taken from the table again at every update.
            const Vec2 at = table_->WorldMatrix().Apply(kHintPlace);
            hint->transform.localPosition.x = at.x;
            hint->transform.localPosition.y = at.y;
            hint->transform.scale = table_->transform.scale;
        }
        if (Sprite* sp = hint->sprite()) sp->alpha = a * 0.92f;
        if (Node* t = hint->Child("Text"))
            if (Text* tx = t->text()) {
                tx->alpha = a;
                std::string s = UiHooks::Text("RemoveSelectedHint");
                // An empty result, or the key itself coming back, counts as no text found, and the
                // hint keeps what it had.
                if (!s.empty() && s != "RemoveSelectedHint") tx->text = s;
            }
    }

    // The stock's counter follows the stock.
    if (deckCounter && Deck::instance) {
        // Waits for the stock to exist before the first profile read, then leaves later changes to
        // OnBought.
        if (!counterInitiated) {
            counterInitiated = true;
            counterShow.SetValue(MainGameProfile::Get().isDeckCounter() ? 1.f : 0.f);
        }
        counterShow.Update(dt);
        const int cards = Deck::instance->GetCardsCount();
        if (cards != lastCards) {
            lastCards = cards;
            if (Text* t = deckCounter->text()) t->text = std::to_string(cards);
        }
        // Multiplied by the stock's own alpha, so the counter fades together with the cards it
        // counts; hudAlpha plays no part here.
        SetBadgeAlpha(deckCounter, counterShow.value * Deck::instance->deckAlpha);
    }
}

}  // namespace ks
