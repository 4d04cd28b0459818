#pragma once
// The special cards: sickle, hammer, key and lock, and the key's turn in the lock.
#include <string>

namespace ks::art {

// Each shows on both sides of its card, so one picture of the card's size.
std::string SickleSvg(int set);
std::string HammerSvg(int set);
std::string KeySvg(int set);
std::string LockSvg(int set);

// The bare key turning in the lock, frame 0 to kKeyAnimFrames - 1 (clamped): a square of
// kKeyAnimSize, tip at (kKeyTipX, kKeyTipY). Frame 0 is also the key in flight.
std::string KeyAnimSvg(int set, int frame);

}  // namespace ks::art
