#pragma once
// The wild cards and jokers the player holds, fanned beside the waste, lowest value on the
// left and jokers rightmost. The profile's list is what is held; the fan follows it, turning
// its cards to their new places when one comes or goes. A card that comes by a flight (picked
// up from the board, freed by a butterfly) waits unseen in the fan until the flight lands.
// A press on the fan plays the only card held (the player action PlayWildCard of its value),
// or with more opens the picker (OpenWildCards).
#include <vector>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/node.h"

namespace ks {

class WildCardRow : public Behaviour {
  public:
    // Where the fan's pivot lies (table space) and how large its cards are.
    Vec3 pivot{5.8f, -4.15f, -0.6f};
    float cardScale = 0.58f;
    float hudAlpha = 1;
    // The picker shows the cards instead of the fan.
    bool isHidden = false;

    // The values held, in fan order (cards still in flight to the fan included).
    const std::vector<int>& shown() const { return shown_; }
    // Table position and angle of the held card of that value (the rightmost of equal ones);
    // false when none is held.
    bool PlaceOf(int value, Vec3& at, float& angle) const;
    Vec3 PlaceOf(int value) const;
    // Fan angle of card i of n, in degrees.
    static float FanAngle(int i, int n);
    // The held cards for the picker, highest first (jokers first), with their places.
    struct HeldPlace {
        int value = 0;
        Vec3 at;
        float angle = 0;
    };
    std::vector<HeldPlace> Descending() const;

    // A card flies into the hand from a table position: it is put in the profile's list at
    // once and shows in the fan when it lands. `butterfly` flies the butterfly's picture.
    void FlyIn(int value, const ImageRef& image, Vec2 size, Vec3 from, float angle, bool butterfly);
    // A card is given straight into the fan (bought in the shop), fading in.
    void FadeIn(int value);
    bool isAnyArriving() const { return arriving_ > 0; }
    // Takes the held card of that value out of the fan (the rightmost of equal ones).
    void Take(int value);

    // A press on the fan.
    void OnPress();
    // Whether a press on the fan would be taken now.
    bool isPressable() const;

    void Update(float dt) override;

  private:
    struct Held {
        int value = 0;
        int id = 0;
        Node* node = nullptr;
        float angle = -2, fromAngle = -2, toAngle = -2, per = 1;
        float alpha = 1, targetAlpha = 1;
    };
    std::vector<Held> held_;
    std::vector<int> shown_;
    int nextId_ = 1;
    int arriving_ = 0;

    // Follows the profile's list: cards it gained are added, cards it lost go.
    void Sync();
    Held& Add(int value, float alpha, float targetAlpha);
    void Remove(size_t i);
    // New angles after the fan changed.
    void Fan();
    void Place(Held& h) const;
    Vec3 TargetPlace(size_t i) const;
    Held* Find(int id);
};

}  // namespace ks
