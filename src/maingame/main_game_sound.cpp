/*
 * Maps the main game's sound events to the shared SoundManager, one sound or manager method for
 * each clip. The manager is looked up at each call, so game code can ask for a sound at any time
 * without holding a pointer or checking for one.
 */
#include "maingame/main_game_sound.h"

#include "sound/sound_manager.h"

namespace ks {

// A value added to Clip needs a case here too: the switch has no default, so a clip without one
// passes through it and plays nothing.
void MainGameSound::Play(Clip clip) {
    SoundManager* s = SoundManager::instance;
    if (!s) return;
    switch (clip) {
        case BAD_MOVE:
            s->PlaySound(s->badMove);
            break;
        case CARD_PLAY:
            // Cards, clicks and the shuffle go through methods of the manager instead of a sound
            // field named here.
            s->PlayCard();
            break;
        case DECK:
            s->PlaySound(s->deck);
            break;
        case BREAK_ICE:
            s->PlaySound(s->breakIce);
            break;
        case BREAK_CHAIN:
            s->PlaySound(s->breakChain);
            break;
        case BREAK_SEAL:
            s->PlaySound(s->breakSeal);
            break;
        case CUT_RIBBON:
            s->PlaySound(s->cutRibbon);
            break;
        case SICKLE:
            s->PlaySound(s->sickle);
            break;
        case PICK_UP_HAMMER:
            s->PlaySound(s->pickUpHammer);
            break;
        case USING_KEY_ON_LOCK:
            s->PlaySound(s->usingKeyOnLock);
            break;
        case EMERALD:
            s->PlaySound(s->emerald);
            break;
        case PICK_COIN:
            s->PlaySound(s->pickCoin);
            break;
        case DING:
            // Clip and field names do not always match: DING plays ding1, and BUTTERFLY plays
            // powerUpsButterfly.
            s->PlaySound(s->ding1);
            break;
        case FINISH_A_COMBO:
            s->PlaySound(s->finishACombo);
            break;
        case COMBO_MULTIPLIER:
            s->PlaySound(s->comboMultiplier);
            break;
        case ALARM_TICK:
            s->PlaySound(s->alarmTick);
            break;
        case JINGLE_NO_PERFECT:
            s->PlaySound(s->jingleForNoPerfect);
            break;
        case JINGLE_PERFECT:
            s->PlaySound(s->jingleForPerfect);
            break;
        case BUTTERFLY:
            s->PlaySound(s->powerUpsButterfly);
            break;
        case GO:
            s->PlaySound(s->go);
            break;
        case CLICK:
            s->PlayClick();
            break;
        case CASH:
            s->PlaySound(s->cash);
            break;
        case SHUFFLE:
            s->PlayShuffle();
            break;
        case REMOVE_SELECTED:
            s->PlaySound(s->removeSelected);
            break;
        case REMOVE_RANDOM:
            s->PlaySound(s->removeRandom);
            break;
    }
}

void MainGameSound::PlayLevelMusic() {
    // The music itself is the manager's choice; this call passes no track.
    if (SoundManager* s = SoundManager::instance) s->PlayLevelMusic();
}

}  // namespace ks
