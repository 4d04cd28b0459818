#pragma once
// The collector's music player on its panel: the list of pieces, the piece playing with a
// position bar that a press or a drag moves within the piece, previous / play-pause / next,
// and the music volume. Space plays or pauses, Left / Right move five seconds back / on,
// Page Up / Page Down go to the previous / next piece, Escape closes.
#include <vector>

#include "engine/single_instance.h"
#include "extras/music_player.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
class Slider;
struct Text;

class MusicPopUp : public PopUp, public SingleInstance<MusicPopUp> {
  public:
    MusicPopUp();
    ~MusicPopUp() override;
    static MusicPopUp& Create(Node& parent, UIContainer& root);

    MusicPlayer player{nullptr};
    std::vector<Button*> trackButtons;
    Node* marker = nullptr;  // beside the piece playing
    Text* nowPlaying = nullptr;
    Text* time = nullptr;
    Slider* bar = nullptr;  // the position in the piece
    Button* playButton = nullptr;
    Slider* volume = nullptr;

    static constexpr float kSeekStep = 5;  // seconds a Left / Right key moves

    void GoPlayPause();
    void GoNext();
    void GoPrevious();
    void GoTrack(int track);
    // Moves to that share of the piece (0 its start, 1 its end) / by that many seconds.
    void SeekTo(float fraction);
    void SeekBy(float seconds);
    void GoClose();

    // Shows what the sound manager plays now.
    void Refresh();

    void OnShow() override;
    void UpdateStandard() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    // The player acts on the run's sound manager, whichever that is now.
    void FollowSoundManager();
    bool shownPlaying_ = false;
};

}  // namespace ks
