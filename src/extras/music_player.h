#pragma once
// The collector's music player: every piece of the game's music in a fixed order, played
// through the sound manager's music channels (so the music volume and the cross-fades apply
// as everywhere), with play, pause, next, previous and moving within a piece. What it shows is read
// from the sound manager each time, so it stays true when other code changes the music.
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class SoundManager;
struct Music;

class MusicPlayer {
  public:
    enum class State { STOPPED, PLAYING, PAUSED };

    // The pieces in the order the player offers them: the title's, then the levels'.
    static const std::vector<std::string_view>& TrackNames();
    // The text key of a piece's title ("MusicTitle_level2").
    static std::string TitleKey(int track);

    explicit MusicPlayer(SoundManager* sound) : sound_(sound) {}
    SoundManager* sound() const { return sound_; }

    int trackCount() const { return static_cast<int>(TrackNames().size()); }
    // The piece playing (or paused); -1 when the music is none of the player's pieces.
    int currentTrack() const;
    // The piece the buttons act on: the one playing, else the last one chosen here.
    int selectedTrack() const;
    State state() const;

    // Starts the selected piece, or resumes it where it was paused.
    void Play();
    void Pause();
    // Play when paused or stopped, pause when playing.
    void Toggle();
    // The next / previous piece (wrapping around), started from its beginning.
    void Next();
    void Previous();
    void PlayTrack(int track);

    // Moves the piece playing or paused to `seconds` in (clamped to the piece); does nothing
    // while stopped.
    void Seek(float seconds);

    // Seconds into the piece and its length (0 when nothing plays).
    float position() const;
    float duration() const;

    // A piece that has come round to its start moves on to the next; call once a frame.
    void Update();
    // Leaves the music playing: a pause ends, so the next screen's music is heard.
    void Release();

  private:
    Music* TrackMusic(int track) const;

    SoundManager* sound_;
    int selected_ = 0;
};

}  // namespace ks
