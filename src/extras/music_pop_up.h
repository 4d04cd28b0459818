#pragma once
// The collector's music player on its panel: the list of pieces, the piece playing with a
// position bar, previous / play-pause / next, and the music volume. Space plays or pauses,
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
    Node* barFill = nullptr;
    Button* playButton = nullptr;
    Slider* volume = nullptr;
    float barWidth = 1;

    void GoPlayPause();
    void GoNext();
    void GoPrevious();
    void GoTrack(int track);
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
