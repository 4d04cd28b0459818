/*
 * Declares the single point through which the main game gets level records, card pictures and
 * newly built table cards. Level loading is static and needs no instance, while pictures and
 * factories go through the instance and its card sets. Factories return references to components
 * on nodes added under the given parent; the node tree holds them, not this class.
 */
#pragma once
// The main game's asset owner: the card sets and their pictures for the player's choice, the
// level records, and the factory of every card and cover on the table.
#include <memory>
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/single_instance.h"
#include "maingame/card_set.h"
#include "maingame/records/level.h"

namespace ks {

class Card;
class Node;

class SolitaireAssets : public Behaviour, public SingleInstance<SolitaireAssets> {
  public:
    SolitaireAssets();
    ~SolitaireAssets() override;

    // Owned here and indexed by the profile's card set number. References from CurrentSet stay
    // valid only while these elements are kept.
    std::vector<std::unique_ptr<CardSet>> cardSet;

    // Level records from the packaged data; none when missing or unreadable.
    static std::optional<Level> LoadStandardLevel(int level);
    static std::optional<Level> LoadCollectorsLevel(int level);
    static std::optional<Level> LoadLevelResource(const std::string& name);

    // Falls back to the first set when the profile holds a number out of range.
    CardSet& CurrentSet();
    ImageRef GetCardImage(int color, int seq);
    ImageRef GetReverseImage();
    ImageRef GetWildCardImage(int seq);
    ImageRef GetSealImage(int whichSeal);
    ImageRef GetRibbonImage(int ribbonNumber, int frame);
    ImageRef GetButterflyImage(int frame);
    // Type 0 is a coin and ignores the frame.
    ImageRef GetResourceImage(int resType, int resFrame);
    ImageRef GetSealImageArray(int sealType, int variant, int frame);
    ImageRef GetVineImageArray(int frame);
    ImageRef GetChainImageArray(int frame);
    ImageRef GetIceDropletImage(int index);
    ImageRef GetKeyAnimImage(int ind);
    ImageRef GetIceImage();
    ImageRef GetBushImage();
    ImageRef GetHammerImage();
    ImageRef GetSickleImage();
    ImageRef GetKeyImage();
    ImageRef GetLockImage();
    ImageRef GetScissorsImage();
    ImageRef GetChainImage();
    ImageRef GetDeckImage();
    ImageRef GetComboPanelImage();

    // Cards. Positions are local to the parent.
    Card& CreateCard(int color, int seq, int rotation, Node& parent, CardCoverType cover,
                     Vec3 position, int maxSeals, const std::array<int, 4>& seals,
                     const std::array<int, 4>& sealsPoint, int chains, int maxChains, int ribbons,
                     int maxRibbons, bool isButterfly);
    Card& CreateCard(int color, int seq, Vec3 position, int rotation, Node& parent);
    Card& CreateRandomCard(Vec3 position, int rotation, Node& parent);
    Card& CreateWildCard(int seq, Vec3 position, int rotation, Node& parent);
    // Needs a card whose node has a parent, as the copy is placed beside it.
    Card& CreateIceCopyCard(Card& c);
    Card& CreateSickleCard(Vec3 position, int rotation, Node& parent);
    Card& CreateHammerCard(Vec3 position, int rotation, Node& parent);
    Card& CreateKeyCard(Vec3 position, int rotation, Node& parent);
    Card& CreateLockCard(Vec3 position, int rotation, Node& parent);
    Card& CreateResource(Vec3 position, int rotation, int type, int resId, Node& parent);
    // A record of any class to its table card.
    Card& ToCard(const LevelCard& record, Node& parent);

    // Covers.
    void CreateIce(Card& c);
    void CreateBush(Card& c);
    void CreateScissors(Card& c);
    void CreateCardSeals(Card& c, const std::array<int, 4>& seals,
                         const std::array<int, 4>& sealsPoint);
    // The last argument is used as the slot index, 0 to 3; the anchor itself is read from the
    // card's sealsPointsInArray at that slot.
    void CreateSeal(Card& c, int sealType, int sealPoint);
    void CreateCardRibbons(Card& c, int ribbons);
    // Here k counts from 1, and maxRibbons must already be set on the card.
    void CreateRibbon(Card& c, int k, int whichRibbon);
    void CreateCardChains(Card& c, int chains);
    void CreateChain(Card& c, int k);
    void CreateButterfly(Card& c);
};

}  // namespace ks
