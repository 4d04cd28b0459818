#pragma once
// The collector's wallpapers: a preview of the chosen picture as bright as the brightness
// slider makes it, the previous / next picture, and Save, which writes it as a JPEG into the
// temporary folder and says where it lies and how to make it the desktop's background.
// Page Up / Page Down change the picture, Escape closes.
#include <string>
#include <vector>

#include "engine/single_instance.h"
#include "extras/wallpaper.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
class Slider;
struct Text;

class WallpapersPopUp : public PopUp, public SingleInstance<WallpapersPopUp> {
  public:
    WallpapersPopUp();
    ~WallpapersPopUp() override;
    static WallpapersPopUp& Create(Node& parent, UIContainer& root);

    // Where Save writes; empty means the system's temporary folder (tests set a folder).
    static inline std::string folder;

    std::vector<Wallpaper::Picture> pictures;
    int current = 0;
    Node* preview = nullptr;
    Text* caption = nullptr;
    Text* message = nullptr;
    Slider* brightness = nullptr;
    Button* saveButton = nullptr;
    Wallpaper::Written lastWritten;

    void GoNext();
    void GoPrevious();
    void GoSave();
    void GoClose();
    void ShowPicture(int index);
    void SetBrightness(float value);

    void OnShow() override;
    void UpdateStandard() override;

  private:
    void ShowBrightness();
};

}  // namespace ks
