#pragma once
// The main game's sounds by what happens; quiet when the run has no sound manager.
namespace ks {

class MainGameSound {
  public:
    enum Clip {
        BAD_MOVE,
        CARD_PLAY,
        DECK,
        BREAK_ICE,
        BREAK_CHAIN,
        BREAK_SEAL,
        CUT_RIBBON,
        SICKLE,
        PICK_UP_HAMMER,
        USING_KEY_ON_LOCK,
        EMERALD,
        PICK_COIN,
        DING,
        FINISH_A_COMBO,
        COMBO_MULTIPLIER,
        ALARM_TICK,
        JINGLE_NO_PERFECT,
        JINGLE_PERFECT,
        BUTTERFLY,
        GO,
        CLICK,
        CASH,
        SHUFFLE,
        REMOVE_SELECTED,
        REMOVE_RANDOM,
    };
    static void Play(Clip clip);
    static void PlayLevelMusic();
};

}  // namespace ks
