// What a card knows of its covers: queries, removal by plays and tools, return by undo.
#include <algorithm>

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/card_cover.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_features.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/maingame_constants.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table_effects.h"

namespace ks {

namespace {
template <class T>
int CountOf(const std::vector<CardCover*>& covers) {
    int n = 0;
    for (CardCover* c : covers) n += dynamic_cast<T*>(c) ? 1 : 0;
    return n;
}
// Searches from the end, and covers are kept in the order they were added, so this finds the
// newest one: the cover just created, or the last ribbon or chain put on.
template <class T>
T* LastOf(const std::vector<CardCover*>& covers) {
    for (auto it = covers.rbegin(); it != covers.rend(); ++it)
        if (auto* t = dynamic_cast<T*>(*it)) return t;
    return nullptr;
}
}  // namespace

bool Card::isIcedCard() const {
    return FindCover<Ice>() != nullptr;
}
bool Card::isBushCard() const {
    return FindCover<Bush>() != nullptr;
}
bool Card::isScissors() const {
    return FindCover<Scissors>() != nullptr;
}
bool Card::isRibbon() const {
    return FindCover<Ribbon>() != nullptr;
}
bool Card::isChain() const {
    return FindCover<Chain>() != nullptr;
}
bool Card::isSeal() const {
    return FindCover<Seal>() != nullptr;
}
bool Card::isButterfly() const {
    return FindCover<Butterfly>() != nullptr;
}

// sealsArray holds seal types by slot and keeps a type until CountSealsArray clears it; the isSeal
// test answers for a card with no seals left. A card with types 1 and 2 is both a group and a
// color seal card.
bool Card::isGroupSeal() const {
    if (!isSeal()) return false;
    return std::any_of(sealsArray.begin(), sealsArray.end(),
                       [](int t) { return t == 1 || t == 5; });
}

bool Card::isColorSeal() const {
    if (!isSeal()) return false;
    return std::any_of(sealsArray.begin(), sealsArray.end(),
                       [](int t) { return t == 2 || t == 3 || t == 4 || t == 6; });
}

// False for a card without covers. Ice, scissors and the butterfly override isBlocking to false,
// so they don't hinder the card.
bool Card::isAnyCoverPreventingFromHover() const {
    return std::any_of(covers.begin(), covers.end(), [](CardCover* c) { return c->isBlocking(); });
}

int Card::CountChains() const {
    return CountOf<Chain>(covers);
}
int Card::CountRibbons() const {
    return CountOf<Ribbon>(covers);
}
int Card::CountSeals() const {
    return CountOf<Seal>(covers);
}

bool Card::isSealOfThisType(int n) const {
    for (CardCover* c : covers)
        if (auto* s = dynamic_cast<Seal*>(c); s && s->sealType == n) return true;
    return false;
}

std::array<int, 4> Card::CountSealsArray() {
    // A slot is cleared once its own seal is gone; two seals of one type are told apart.
    for (size_t i = 0; i < 4; ++i) {
        // With {2, 2, 0, 0} and the seal of slot 0 dropped, the result is {0, 2, 0, 0}. Matching
        // by type would find the other seal and keep both. The member itself is updated, not just
        // the returned copy.
        if (sealsArray[i] <= 0) continue;
        bool present = false;
        for (CardCover* c : covers)
            if (auto* s = dynamic_cast<Seal*>(c); s && s->slot == static_cast<int>(i))
                present = true;
        if (!present) sealsArray[i] = 0;
    }
    return sealsArray;
}

std::array<int, 4> Card::CountSealsArrayForUndo() {
    return CountSealsArray();
}

// The cover's image must be set before this call: GetImage and ApplyAlpha skip a cover without
// one. Applying the card's alpha here lets a cover put on a faded card start equally faded.
void Card::AddCover(CardCover& cover) {
    cover.myCard = this;
    covers.push_back(&cover);
    cover.GetImage();
    cover.ApplyAlpha(alpha_);
    ApplyFlip();
}

void Card::AddChain() {
    // Chains are numbered from 1: a card that has two gets number 3.
    if (SolitaireAssets* a = SolitaireAssets::instance) a->CreateChain(*this, CountChains() + 1);
}

void Card::AddRibbon() {
    // The last argument alternates with the count: 0 for the first ribbon, 1 for the second, 0 for
    // the third.
    if (SolitaireAssets* a = SolitaireAssets::instance)
        a->CreateRibbon(*this, CountRibbons() + 1, CountRibbons() % 2);
}

void Card::AddBush() {
    SolitaireAssets* a = SolitaireAssets::instance;
    if (!a) return;
    a->CreateBush(*this);
    // showPer starts at 1, fully shown, so it is set back to 0 and sent to 1 to make the new bush
    // fade in. A bush created without this call is visible at once.
    if (Bush* b = LastOf<Bush>(covers)) {
        b->showPer.SetValue(0);
        b->showPer.SetTargetValue(1, 1);
    }
    HideFrontNow();
}

void Card::AddScissors() {
    if (SolitaireAssets* a = SolitaireAssets::instance) a->CreateScissors(*this);
}

void Card::AddSeal(int sealId, int slot) {
    SolitaireAssets* a = SolitaireAssets::instance;
    // A slot outside 0 to 3 would write past sealsArray. Leaving early without assets also keeps
    // the array from naming a seal that was never made.
    if (!a || slot < 0 || slot > 3) return;
    sealsArray[static_cast<size_t>(slot)] = sealId;
    a->CreateSeal(*this, sealId, slot);
}

void Card::AddButterfly() {
    if (SolitaireAssets* a = SolitaireAssets::instance) a->CreateButterfly(*this);
}

void Card::IceMe() {
    SolitaireAssets* a = SolitaireAssets::instance;
    // A card carries at most one ice through this path; a second call changes nothing. FinishFly
    // uses it to give ice back after an undo.
    if (!a || isIcedCard()) return;
    a->CreateIce(*this);
    if (Ice* ice = LastOf<Ice>(covers)) {
        ice->showPer.SetValue(0);
        ice->showPer.SetTargetValue(1, 1);
    }
}

// The newest ribbon goes first. It leaves covers at once, so counts drop immediately, while a copy
// on the same parent plays the cut.
void Card::RemoveRibbon() {
    Ribbon* r = LastOf<Ribbon>(covers);
    if (!r) return;
    // A falling ribbon plays the cut where the ribbon was.
    Node& rn = r->node();
    const int which = r->whichRibbon;
    Node& fall = rn.parent()->AddChild("FallingRibbon");
    fall.transform = rn.transform;
    Sprite& s = fall.AddSprite(r->image ? r->image->image : ImageRef{},
                               r->image ? r->image->size : Vec2{1, 1});
    s.alpha = alpha_;
    // The card may be destroyed before the animation ends, so the callback holds a NodeRef and
    // tests it instead of keeping a plain pointer.
    NodeRef cardRef(&node());
    effects::Animate(
        fall, 1.f / maingame::kRibbonDestroySpeed,
        [which](Node& n, float t) {
            // Frames run from 0 to 14, for example 7 at t = 0.5; t = 1 gives 15, which hides the
            // picture.
            const int frame = static_cast<int>(t * 15);
            if (Sprite* sp = n.sprite()) {
                if (frame >= 15) {
                    sp->visible = false;
                } else if (SolitaireAssets* as = SolitaireAssets::instance) {
                    sp->image = as->GetRibbonImage(which, frame);
                }
            }
        },
        [cardRef] {
            Node* n = cardRef.get();
            Card* c = n ? n->Get<Card>() : nullptr;
            // Covers are checked again only after the fall, and only if no ribbon is left on the
            // card.
            if (c && !c->isRibbon() && Board::instance) Board::instance->CheckCover(true);
        });
    r->RemoveMe();
    Profile& p = MainGameProfile::Get();
    ++p.ribbonsPlayed;
    MainGameFeatures::Get().OnAward(AwardEvent::RIBBONS_PLAYED, p);
    MainGameSound::Play(MainGameSound::CUT_RIBBON);
}

void Card::RemoveChain() {
    Chain* c = LastOf<Chain>(covers);
    if (!c) return;
    MainGameSound::Play(MainGameSound::BREAK_CHAIN);
    // The chain bursts where it lay.
    Node& cn = c->node();
    // The burst is a node of its own beside the chain, with its transform copied, because RemoveMe
    // below takes the chain's node away.
    Node& burst = cn.parent()->AddChild("ChainBreak");
    burst.transform = cn.transform;
    burst.SetLayer("Effects");
    Sprite& s = burst.AddSprite(c->image ? c->image->image : ImageRef{},
                                c->image ? c->image->size : Vec2{1, 1});
    s.alpha = alpha_;
    effects::Animate(burst, 0.6f, [](Node& n, float t) {
        if (Sprite* sp = n.sprite()) {
            if (SolitaireAssets* as = SolitaireAssets::instance)
                sp->image = as->GetChainImageArray(static_cast<int>(t * 7.99f));
            sp->alpha = 1 - t * t;
        }
    });
    c->RemoveMe();
    Profile& p = MainGameProfile::Get();
    ++p.chainsPlayed;
    MainGameFeatures::Get().OnAward(AwardEvent::CHAINS_PLAYED, p);
}

void Card::RemoveScissors() {
    if (Scissors* s = FindCover<Scissors>()) s->RemoveMe();
}

void Card::RemoveBush(Node*) {
    if (Bush* b = FindCover<Bush>()) {
        // Clear comes first because it needs the bush's place and picture.
        b->Clear();
        b->RemoveMe();
    }
}

void Card::OnCardPlayed() {
    if (isScissors() && GameLogic::instance) GameLogic::instance->CutRibbonsFromCards();
}

void Card::OnCardPlayed_Covers() {
    // RemoveMe erases from covers, so the loop walks a copy.
    const auto copy = covers;
    for (CardCover* c : copy)
        if (c->OnMyCardPlayed()) c->RemoveMe();
}

void Card::OnCardWasPlayed(Card& c) {
    // First every cover hears of the played card, then one marked seal is dropped.
    const auto copy = covers;
    for (CardCover* cv : copy) cv->OnCardWasPlayed(c);
    for (CardCover* cv : covers)
        if (auto* s = dynamic_cast<Seal*>(cv); s && s->toDestroy) {
            s->DropSeal();
            // DropSeal has changed covers, so the loop can't go on. It also means one played card
            // takes at most one seal from this card: of two matching seals, the one added first
            // goes.
            break;
        }
}

}  // namespace ks
