// The collector's extras: the music player (its order, pause and resume, the music volume),
// the wallpapers (darkening, the JPEG file, the temporary folder, safe writing, failures),
// and both driven through their buttons on the collector's screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/screens.h"
#include "campaign_fixture.h"
#include "engine/sdl/jpeg_file.h"
#include "extras/book_pop_up.h"
#include "extras/guide_board.h"
#include "extras/music_player.h"
#include "extras/music_pop_up.h"
#include "extras/wallpaper.h"
#include "extras/wallpapers_pop_up.h"
#include "sound/sound_manager.h"
#include "texts/text_format.h"
#include "ui/slider.h"

namespace ks {
namespace {

namespace fs = std::filesystem;
using test::CampaignScreens;
using test::TempDir;

// The sound manager is given a pointer to this object, so it has to live as long as the manager.
// `music` can be changed by a test before it starts a piece.
struct FixedVolumes : SoundVolumes {
    float music = 0.5f;
    float soundVolume() const override { return 0.5f; }
    float musicVolume() const override { return music; }
    float ambientVolume() const override { return 0.5f; }
};

// A sound manager over silent voices whose pieces last ten seconds.
struct SilentSound {
    // The order of these members matters: `sound` is built over `audio`, and members are destroyed
    // in reverse order, so the manager goes before the volumes and the audio it uses.
    std::unique_ptr<Audio> audio = MakeSilentAudio(10.f);
    FixedVolumes volumes;
    SoundManager sound{*audio};
    SilentSound() { sound.SetVolumes(&volumes); }
    // Steps the audio and then the manager in sixtieths of a second, as frames would. Rounding can
    // make a run one step longer or shorter, hence the small tolerances on positions. The player's
    // own Update is not called here, so tests that need it call it themselves.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) {
            audio->Update(1.f / 60);
            sound.Update(1.f / 60);
        }
    }
    // Music plays on two channels, so that one piece can fade out while another comes in. This is
    // the one playing the current piece.
    const MusicChannel& active() const {
        return sound.musicChannels[static_cast<size_t>(sound.actMusicChannel)];
    }
    const MusicChannel& other() const {
        // With indices 0 and 1 only, 1 less the active index is the other channel, the one that
        // holds the previous piece after a change.
        return sound.musicChannels[static_cast<size_t>(1 - sound.actMusicChannel)];
    }
};

// A file that cannot be opened gives an empty list, not an error, so callers compare the content
// or check the size.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The average of red, green and blue over the whole image, from 0 to 255, with alpha left out: a
// single pixel of 30, 60, 90 gives 60. The image must not be empty, as the sum is divided by its
// size.
double MeanLight(const RgbaImage& image) {
    double sum = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        sum += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
    return sum / (static_cast<double>(image.width) * image.height * 3);
}

// --- The music player ---------------------------------------------------------------------

TEST(MusicPlayer, OffersEveryPieceOfMusicButTheAmbience) {
    // A piece's place in this list is its track number everywhere else: 2 is level2, and the list
    // button called Track3 picks it.
    const auto& names = MusicPlayer::TrackNames();
    const std::vector<std::string_view> expected = {"titleMusic", "level1", "level2", "level3",
                                                    "level4"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(MusicPlayer::TitleKey(2), "MusicTitle_level2");
    // 5 is one past the last track; it gives an empty key and does not read beyond the list.
    EXPECT_EQ(MusicPlayer::TitleKey(5), "");
}

TEST(MusicPlayer, PlaysPausesResumesAndStepsThroughThePiecesInOrder) {
    SilentSound s;
    MusicPlayer player(&s.sound);
    EXPECT_EQ(player.state(), MusicPlayer::State::STOPPED);
    // -1 stands for no track, since 0 is already the first piece.
    EXPECT_EQ(player.currentTrack(), -1);

    // With nothing chosen yet, Play starts at the first piece.
    player.Play();
    EXPECT_EQ(player.state(), MusicPlayer::State::PLAYING);
    EXPECT_EQ(player.currentTrack(), 0);
    EXPECT_TRUE(s.sound.isPlayingMusic(s.sound.titleMusic));
    s.Run(2);
    const float at = player.position();
    EXPECT_NEAR(at, 2.f, 0.05f);
    EXPECT_FLOAT_EQ(player.duration(), 10.f);

    player.Pause();
    EXPECT_EQ(player.state(), MusicPlayer::State::PAUSED);
    // The clock runs on for a second and a half here, so a pause that only changed the state and
    // left the sound running would show in the position.
    s.Run(1.5f);
    EXPECT_FLOAT_EQ(player.position(), at) << "a paused piece keeps its place";
    player.Toggle();
    EXPECT_EQ(player.state(), MusicPlayer::State::PLAYING);
    s.Run(0.5f);
    // About 2.5 seconds. A piece started again would be near 0.5, and one that had run on through
    // the pause near 4.
    EXPECT_NEAR(player.position(), at + 0.5f, 0.05f) << "resumed, not started again";

    // Next goes 1, 2, 3, 4 and round to 0; previous from 0 to the last.
    for (int expected : {1, 2, 3, 4, 0}) {
        player.Next();
        EXPECT_EQ(player.currentTrack(), expected);
        EXPECT_EQ(player.state(), MusicPlayer::State::PLAYING);
        s.Run(0.1f);
    }
    // The loop ended on track 0, so one step back has to wrap round to track 4.
    player.Previous();
    EXPECT_EQ(player.currentTrack(), 4);
    EXPECT_TRUE(s.sound.isPlayingMusic(s.sound.level4));
}

TEST(MusicPlayer, APausedPieceLeftForAnotherFadesOutAndStops) {
    SilentSound s;
    MusicPlayer player(&s.sound);
    player.PlayTrack(1);
    s.Run(1);
    // The difficult case: the old piece is on hold when it has to give way, so its pause must be
    // lifted as well as its sound ended.
    player.Pause();
    player.Next();
    EXPECT_EQ(player.currentTrack(), 2);
    EXPECT_EQ(player.state(), MusicPlayer::State::PLAYING);
    s.Run(1);
    EXPECT_FALSE(s.other().playing) << "the old piece faded out";
    // Paused and playing are asked separately, so a source left on hold cannot pass for one that
    // has stopped.
    EXPECT_FALSE(s.other().source->isPaused());
    EXPECT_FALSE(s.other().source->isPlaying());
}

TEST(MusicPlayer, ChoosingThePiecePlayingStartsItAgainAndAnEndMovesOn) {
    SilentSound s;
    MusicPlayer player(&s.sound);
    player.PlayTrack(3);
    s.Run(4);
    player.PlayTrack(3);
    s.Run(0.2f);
    EXPECT_EQ(player.currentTrack(), 3);
    // A fresh start is about 0.2 seconds in by now; had the choice been ignored, the position
    // would be about 4.2.
    EXPECT_LT(player.position(), 0.5f) << "from its beginning";

    // 0.2 and 10 seconds together pass the ten-second length, so the piece has looped. It is
    // Update that notices this and moves on from track 3 to 4.
    s.Run(10.f);  // the piece comes round to its start
    player.Update();
    EXPECT_EQ(player.currentTrack(), 4);
}

// Moving within a piece keeps it playing or paused, stays inside the piece, and a move back
// is not taken for the piece coming round to its start (which would move on to the next).
TEST(MusicPlayer, SeeksWithinThePiecePlayingOrPaused) {
    SilentSound s;
    MusicPlayer player(&s.sound);
    player.Seek(4);  // nothing playing: nothing to move
    EXPECT_EQ(player.state(), MusicPlayer::State::STOPPED);
    player.PlayTrack(2);
    s.Run(1);
    player.Seek(7.5f);
    // Read with no time run in between: the move takes effect at once.
    EXPECT_NEAR(player.position(), 7.5f, 1e-3f);
    s.Run(0.5f);
    // 7.5 and 0.5 make 8. The tolerance of 0.03 is a little under two frames.
    EXPECT_NEAR(player.position(), 8.f, 0.03f);
    player.Seek(2);
    s.Run(0.1f);
    // The position has dropped from 8 to about 2.1, which looks much like a loop, so this is where
    // a wrong step to the next piece would happen.
    player.Update();
    EXPECT_EQ(player.currentTrack(), 2) << "a move back is not the end of the piece";
    EXPECT_NEAR(player.position(), 2.1f, 0.03f);

    player.Pause();
    // A move during a pause sets the place to resume from without starting the sound: after
    // another second the position is still 6.
    player.Seek(6);
    s.Run(1);
    EXPECT_EQ(player.state(), MusicPlayer::State::PAUSED);
    EXPECT_NEAR(player.position(), 6.f, 1e-3f);
    player.Play();
    s.Run(0.5f);
    EXPECT_NEAR(player.position(), 6.5f, 0.03f) << "resumed from where it was moved";

    // A place before the start is taken as the start, and one past the end is kept within the
    // piece. The second check only sets an upper limit, so exactly where near the end it lands is
    // left open.
    player.Seek(-3);
    EXPECT_FLOAT_EQ(player.position(), 0.f);
    player.Seek(99);
    EXPECT_LE(player.position(), player.duration());
    EXPECT_EQ(player.duration(), 10.f);
}

TEST(MusicPlayer, PlaysAtTheMusicVolume) {
    for (float volume : {0.f, 0.2f, 0.9f}) {
        // A new manager for each volume, so no fade or level is carried over from the case before.
        SilentSound s;
        s.volumes.music = volume;
        MusicPlayer player(&s.sound);
        player.PlayTrack(2);
        s.Run(1);  // faded in
        // A voice's level is the player's setting times the piece's own volume, so pieces keep
        // their balance with each other and a setting of 0 is silence.
        EXPECT_FLOAT_EQ(s.active().source->volume(), volume * s.sound.level2.volume) << volume;
    }
}

TEST(MusicPlayer, ReleaseEndsAPauseSoTheNextScreenIsHeard) {
    SilentSound s;
    MusicPlayer player(&s.sound);
    player.PlayTrack(0);
    player.Pause();
    // The pause is kept in the shared sound manager and not just in this player, so without a
    // release it would outlast the screen that made it.
    player.Release();
    EXPECT_EQ(player.state(), MusicPlayer::State::PLAYING);
}

TEST(MusicPlayer, DoesNothingWithoutASoundManager) {
    // A screen may have no sound manager at all. The calls then leave the player stopped at
    // position 0 and must not follow the null pointer.
    MusicPlayer player(nullptr);
    player.Play();
    player.Next();
    EXPECT_EQ(player.state(), MusicPlayer::State::STOPPED);
    EXPECT_EQ(player.position(), 0.f);
}

// --- Wallpapers ---------------------------------------------------------------------------

TEST(Wallpaper, TheBrightnessSettingDarkensEveryColourChannel) {
    struct Case {
        float brightness, factor;
    };
    // The factor is 0.2 + 0.8 * brightness, with the brightness first held to 0 to 1. So 0.5 gives
    // 0.6, the darkest setting still keeps 0.2, and -1 and 2 give the same as 0 and 1.
    const Case cases[] = {{1.f, 1.f}, {0.5f, 0.6f}, {0.f, 0.2f}, {-1.f, 0.2f}, {2.f, 1.f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Wallpaper::Factor(c.brightness), c.factor);
        // Two pixels with alpha 128 and 0. Both must come out fully opaque, since a JPEG has no
        // transparency, and alpha must not be darkened with the colours.
        WallpaperPixels p{2, 1, {200, 100, 50, 128, 255, 0, 10, 0}};
        Wallpaper::Darken(p, c.brightness);
        // Results are rounded to the nearest whole number, not cut off. At factor 0.6 the first
        // pixel's 200, 100, 50 become 120, 60, 30.
        const std::vector<uint8_t> expected = {static_cast<uint8_t>(std::lround(200 * c.factor)),
                                               static_cast<uint8_t>(std::lround(100 * c.factor)),
                                               static_cast<uint8_t>(std::lround(50 * c.factor)),
                                               255,
                                               static_cast<uint8_t>(std::lround(255 * c.factor)),
                                               0,
                                               static_cast<uint8_t>(std::lround(10 * c.factor)),
                                               255};
        EXPECT_EQ(p.rgba, expected) << c.brightness;
    }
}

TEST(Wallpaper, TheTemporaryFolderIsTheOneTheSystemNames) {
    TempDir dir;
    const char* old = std::getenv("TMPDIR");
    // Copied to a string at once, because the pointer from getenv may no longer be valid after
    // setenv changes the variable.
    const std::string saved = old ? old : "";
    setenv("TMPDIR", dir.path.c_str(), 1);
    EXPECT_EQ(Wallpaper::TempFolder(), dir.path.string());
    // A named folder that does not exist counts as none, and the fallback is /tmp.
    setenv("TMPDIR", (dir.path / "missing").c_str(), 1);
    EXPECT_EQ(Wallpaper::TempFolder(), "/tmp");
    unsetenv("TMPDIR");
    EXPECT_EQ(Wallpaper::TempFolder(), "/tmp");
    // If the variable was not set before the test, the unsetenv above has already put things back.
    if (old) setenv("TMPDIR", saved.c_str(), 1);
}

TEST(Wallpaper, TheFileIsWrittenWholeAndLeavesNothingElseBehind) {
    TempDir dir;
    const std::vector<uint8_t> bytes(100000, 0x5a);
    Wallpaper::Written w = Wallpaper::WriteFile(dir.path.string(), "w.jpg", bytes);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.path, (dir.path / "w.jpg").string());
    EXPECT_EQ(ReadAll(w.path), bytes);
    // A second one replaces the first.
    w = Wallpaper::WriteFile(dir.path.string(), "w.jpg", {1, 2, 3});
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(ReadAll(w.path), (std::vector<uint8_t>{1, 2, 3}));
    // One entry in the folder means that no working file is left beside the result.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    struct stat st {};
    ASSERT_EQ(::stat(w.path.c_str(), &st), 0);
    // 077 covers the read, write and execute bits of the group and of all others; none of them may
    // be set.
    EXPECT_EQ(st.st_mode & 077, 0u) << "only the player may read it";
}

TEST(Wallpaper, ALinkPlantedUnderTheNameIsReplacedNotWrittenThrough) {
    TempDir dir;
    const fs::path victim = dir.path / "victim.txt";
    std::ofstream(victim) << "keep me";
    // Opening this name for writing in the ordinary way would follow the link and overwrite the
    // file it points to.
    fs::create_symlink(victim, dir.path / "w.jpg");
    const Wallpaper::Written w = Wallpaper::WriteFile(dir.path.string(), "w.jpg", {9, 9});
    ASSERT_TRUE(w.ok) << w.error;
    // is_symlink looks at the entry itself and does not follow it, so this shows that the link has
    // been replaced by a real file.
    EXPECT_FALSE(fs::is_symlink(dir.path / "w.jpg"));
    EXPECT_EQ(ReadAll(dir.path / "w.jpg"), (std::vector<uint8_t>{9, 9}));
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
}

TEST(Wallpaper, AFolderThatCannotBeWrittenIsReportedWithTheReason) {
    TempDir dir;
    std::ofstream(dir.path / "file") << "x";
    // Two different failures: a folder that is not there, and a path that exists but is an
    // ordinary file.
    for (const fs::path& folder : {dir.path / "missing", dir.path / "file"}) {
        const Wallpaper::Written w = Wallpaper::WriteFile(folder.string(), "w.jpg", {1});
        EXPECT_FALSE(w.ok) << folder;
        EXPECT_FALSE(w.error.empty());
        // The path is filled in even on failure, because the pop-up's failure message names the
        // file it could not write.
        EXPECT_EQ(w.path, (folder / "w.jpg").string());
    }
}

TEST(Wallpaper, EveryPictureIsThere) {
    const Resources resources(KS_BUILD_DATA_DIR);
    const auto pictures = Wallpaper::Pictures();
    // The order matters to the tests that follow: 0 is the title's castle, 1 to 8 are the castles
    // by number, 9 and 10 the two maps.
    ASSERT_EQ(pictures.size(), 11u) << "the title's castle, eight castles, two maps";
    std::set<std::string> keys;
    for (const auto& p : pictures) {
        EXPECT_FALSE(Wallpaper::PictureSvg(resources, p).empty()) << p.imageKey();
        keys.insert(p.imageKey());
    }
    // The set drops repeats, so equal sizes mean that no two pictures share a key.
    EXPECT_EQ(keys.size(), pictures.size()) << "each picture its own image";
    // The maps: a wallpaper's shape of each campaign's own landscape.
    const std::string standard = Wallpaper::PictureSvg(resources, pictures[9]);
    const std::string collectors = Wallpaper::PictureSvg(resources, pictures[10]);
    EXPECT_EQ(pictures[9].map, 1);
    EXPECT_EQ(pictures[10].map, 2);
    // Each campaign must get its own landscape; one map returned for both would pass the other
    // checks.
    EXPECT_NE(standard, collectors);
    for (const std::string* svg : {&standard, &collectors})
        EXPECT_NEAR(Image::FromSvg("map", *svg)->aspect(), 16.f / 9, 0.01f);
}

TEST(Wallpaper, IsAFullSizeJpegInTheTemporaryFolderDarkerByTheBrightness) {
    ConnectWallpapers();
    TempDir dir;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    // Make is not told a folder here, so the variable sends its file to the test's own folder,
    // which also keeps the machine's real temporary folder clear.
    setenv("TMPDIR", dir.path.c_str(), 1);
    const Resources resources(KS_BUILD_DATA_DIR);
    // A castle and a map.
    for (const Wallpaper::Picture& picture : {Wallpaper::Pictures()[3], Wallpaper::Pictures()[9]}) {
        SCOPED_TRACE(picture.imageKey());
        // The mean light at full and at lowest brightness, to be compared after both files are
        // made.
        double light[2] = {0, 0};
        const float settings[2] = {1.f, 0.f};
        for (int i = 0; i < 2; ++i) {
            // Both settings write to the same file name, so each result has to be read back before
            // the next is made.
            const Wallpaper::Written w = Wallpaper::Make(resources, picture, settings[i]);
            ASSERT_TRUE(w.ok) << w.error;
            EXPECT_EQ(w.path, (dir.path / Wallpaper::kFileName).string());
            const std::vector<uint8_t> bytes = ReadAll(w.path);
            // Makes sure that the three bytes read next are there. Every JPEG file starts with ff
            // d8 ff.
            ASSERT_GT(bytes.size(), 3u);
            EXPECT_EQ(bytes[0], 0xff);
            EXPECT_EQ(bytes[1], 0xd8);
            EXPECT_EQ(bytes[2], 0xff);
            const RgbaImage image = DecodeJpeg(bytes);
            EXPECT_EQ(image.width, 1920);
            EXPECT_EQ(image.height, 1080);
            light[i] = MeanLight(image);
        }
        EXPECT_GT(light[0], 40) << "a picture, not a dark frame";
        // The factors for brightness 0 and 1 are 0.2 and 1, so the light should fall to a fifth.
        // Rounding and JPEG compression shift it slightly, hence the 0.02.
        EXPECT_NEAR(light[1] / light[0], 0.2, 0.02) << "darkest setting keeps a fifth of the light";
    }
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

// --- On the collector's screen ------------------------------------------------------------

struct ExtrasScreen : CampaignScreens {
    // Made separately because CampaignScreens does not create a sound manager itself.
    std::unique_ptr<SoundManager> sound;
    // Each piece of music lasts `pieceSeconds` of silence.
    explicit ExtrasScreen(float pieceSeconds = 1.f) {
        // Has to be set before Run, which passes it on when it creates the audio.
        clipSeconds = pieceSeconds;
        Run("CEScreen");
        // Only possible after Run: both the engine's audio and the global object that supplies the
        // volumes are created there.
        sound = std::make_unique<SoundManager>(engine->audio());
        sound->SetVolumes(&GlobalObject::instance->volumes());
    }
    ~ExtrasScreen() {
        sound.reset();  // its voices belong to the engine's audio
        // The base class's destructor calls Stop again, which does nothing once the engine is
        // gone.
        Stop();
        // The folder is static and would otherwise carry over to the next test, pointing at a
        // temporary folder that no longer exists.
        WallpapersPopUp::folder.clear();
    }
    template <class P>
    void Open(const std::string& button, P* p) {
        // Clicks the button, then steps until the pop-up takes input, for at most 120 frames.
        // Waiting matters, as a press during the opening might be lost. A null pop-up skips the
        // wait and fails the check below.
        ClickPath(button);
        for (int i = 0; i < 120 && p && !p->isWorking(); ++i) Frames(1);
        ASSERT_TRUE(p && p->isWorking());
    }
};

TEST(CollectorsExtras, TheMusicPlayerIsWorkedThroughItsButtonsAndKeys) {
    ExtrasScreen s;
    // Read after the screen has been built, because the instance belongs to the loaded scene.
    MusicPopUp* music = MusicPopUp::instance;
    s.Open("Canvas/Menu/Extras/Music", music);
    const std::string base = "Canvas/MusicPopUp/";
    s.ClickPath(base + "list/Track3");
    // The buttons are numbered from 1 and the tracks from 0, so Track3 is track 2.
    EXPECT_EQ(music->player.currentTrack(), 2);
    EXPECT_EQ(music->player.state(), MusicPlayer::State::PLAYING);
    EXPECT_EQ(music->nowPlaying->text, UiHooks::Text("MusicTitle_level2"));
    s.ClickPath(base + "controls/buttons/next");
    EXPECT_EQ(music->player.currentTrack(), 3);
    // Two steps back from track 3 lead to track 1.
    s.ClickPath(base + "controls/buttons/previous");
    s.ClickPath(base + "controls/buttons/previous");
    EXPECT_EQ(music->player.currentTrack(), 1);
    // The same button pauses and resumes; as a piece is playing, this press pauses it. Space then
    // does the same from the keyboard.
    s.ClickPath(base + "controls/buttons/play");
    EXPECT_EQ(music->player.state(), MusicPlayer::State::PAUSED);
    s.Key(Key::SPACE);
    EXPECT_EQ(music->player.state(), MusicPlayer::State::PLAYING);
    s.Key(Key::PAGE_DOWN);
    EXPECT_EQ(music->player.currentTrack(), 2);
    // The volume slider is the music volume setting.
    music->volume->onValueChanged(0.25f);
    EXPECT_FLOAT_EQ(GlobalObject::instance->musicVolume, 0.25f);
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_EQ(music->state, PopUpState::HIDDEN);
    EXPECT_EQ(s.SceneName(), "CEScreen") << "Escape closed the player, not the screen";
}

TEST(CollectorsExtras, ThePositionBarAndTheArrowKeysMoveWithinThePiece) {
    // With a piece of 60 seconds each quarter of the bar is worth 15, far more than the half
    // second of tolerance used below.
    ExtrasScreen s(60.f);
    MusicPopUp* music = MusicPopUp::instance;
    s.Open("Canvas/Menu/Extras/Music", music);
    s.ClickPath("Canvas/MusicPopUp/list/Track2");
    s.Frames(30);
    ASSERT_FLOAT_EQ(music->player.duration(), 60.f);
    // A press three quarters along the bar, then a drag back to a quarter.
    Slider& bar = *music->bar;
    // The node's position is the middle of the bar, so a share of 0.5 is no offset, 0 is half a
    // width to the left and 1 half a width to the right.
    const Vec3 mid = bar.node().WorldPosition();
    const auto along = [&](float share) {
        return s.engine->camera().WorldToScreen({mid.x + (share - 0.5f) * bar.width(), mid.y});
    };
    s.backend.MovePointer(along(0.75f));
    // The button stays down until the release further on, so the second pointer move is a drag and
    // not a new press.
    s.backend.PressButton();
    s.Frames(2);
    // 0.75 * 60 is 45 seconds; the drag to 0.25 then gives 15.
    EXPECT_NEAR(music->player.position(), 45.f, 0.5f);
    s.backend.MovePointer(along(0.25f));
    s.Frames(2);
    EXPECT_NEAR(music->player.position(), 15.f, 0.5f);
    s.backend.ReleaseButton();
    s.Frames(2);
    // Letting go must not move the piece again.
    EXPECT_NEAR(music->player.position(), 15.f, 0.5f);
    EXPECT_NEAR(bar.value, 0.25f, 0.01f) << "the bar shows where the piece is";
    EXPECT_EQ(music->player.currentTrack(), 1);

    // The mouse has moved, so no control shows the keyboard's focus: the arrows seek.
    s.Key(Key::RIGHT);
    EXPECT_NEAR(music->player.position(), 15.f + MusicPopUp::kSeekStep, 0.5f);
    s.Key(Key::LEFT);
    s.Key(Key::LEFT);
    // One step right and two left from 15 come to one step below 15.
    EXPECT_NEAR(music->player.position(), 15.f - MusicPopUp::kSeekStep, 0.5f);
    // Only the start of the time is matched, so any second from 10 to 19 passes and a frame or two
    // of drift does not fail the test.
    EXPECT_NE(music->time->text.find("0:1"), std::string::npos) << music->time->text;
    EXPECT_EQ(music->player.state(), MusicPlayer::State::PLAYING);
}

TEST(CollectorsExtras, LeavingWithThePiecePausedLetsTheTitleBeHeard) {
    ExtrasScreen s;
    MusicPopUp* music = MusicPopUp::instance;
    s.Open("Canvas/Menu/Extras/Music", music);
    s.ClickPath("Canvas/MusicPopUp/list/Track1");
    s.ClickPath("Canvas/MusicPopUp/controls/buttons/play");
    ASSERT_EQ(music->player.state(), MusicPlayer::State::PAUSED);
    s.Key(Key::ESCAPE);
    s.Frames(70);
    s.ClickPath("Canvas/Back");
    s.UntilScene("TitleScreen");
    // A second player over the same sound manager. What is playing is read from the manager, so
    // this one can tell what the title screen sounds like: track 0 is the title's music.
    MusicPlayer after(s.sound.get());
    EXPECT_EQ(after.currentTrack(), 0);
    EXPECT_EQ(after.state(), MusicPlayer::State::PLAYING);
}

TEST(CollectorsExtras, AWallpaperIsSavedThroughItsButtonsAndThePathShown) {
    ConnectWallpapers();
    ExtrasScreen s;
    TempDir dir;
    // A folder set here is used for saving, so this test has no need to change the environment.
    WallpapersPopUp::folder = dir.path.string();
    WallpapersPopUp* w = WallpapersPopUp::instance;
    s.Open("Canvas/Menu/Extras/Wallpapers", w);
    s.ClickPath("Canvas/WallpapersPopUp/next");
    s.ClickPath("Canvas/WallpapersPopUp/next");
    // Two steps from the first picture, 0, lead to 2, which is castle 2.
    EXPECT_EQ(w->current, 2);
    EXPECT_EQ(w->caption->text, UiHooks::Text("CastleName2"));
    s.ClickPath("Canvas/WallpapersPopUp/previous");
    EXPECT_EQ(w->caption->text, UiHooks::Text("CastleName1"));
    w->brightness->onValueChanged(0.3f);
    EXPECT_FLOAT_EQ(GlobalObject::instance->brightness, 0.3f);
    // The preview is tinted by the same factor as the saved file, so the player sees what the file
    // will look like: 0.3 gives 0.2 + 0.8 * 0.3 = 0.44.
    EXPECT_FLOAT_EQ(w->preview->sprite()->color.r, Wallpaper::Factor(0.3f));
    s.ClickPath("Canvas/WallpapersPopUp/save");
    const fs::path file = dir.path / Wallpaper::kFileName;
    ASSERT_TRUE(w->lastWritten.ok) << w->lastWritten.error;
    EXPECT_TRUE(fs::is_regular_file(file));
    // The message holds the full path, so that the player can find the file, and the instructions
    // for using it.
    EXPECT_NE(w->message->text.find(file.string()), std::string::npos) << w->message->text;
    EXPECT_NE(w->message->text.find(UiHooks::Text("CEWallpaperHowTo")), std::string::npos);

    // Saving where no file can be made says so.
    WallpapersPopUp::folder = (dir.path / "missing").string();
    s.ClickPath("Canvas/WallpapersPopUp/save");
    EXPECT_FALSE(w->lastWritten.ok);
    // The reason from the failed write reaches the player together with the path that was tried.
    EXPECT_EQ(w->message->text, FormatText(UiHooks::Text("CEWallpaperFailed"),
                                           {w->lastWritten.path, w->lastWritten.error}));
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_EQ(w->state, PopUpState::HIDDEN);
}

// --- The strategy guide -------------------------------------------------------------------

TEST(StrategyGuide, EveryPageShowsARealBoardThatHasWhatItTeaches) {
    const Resources resources(KS_BUILD_DATA_DIR);
    using F = GuideBoard::Feature;
    // Each pair is a feature and the level at which the search starts. COVERS is searched from two
    // places, and the one from 20 is also what the making-of book names in its caption.
    for (const auto& [feature, from] : {std::pair{F::ANY, 1}, std::pair{F::SPECIAL_CARDS, 1},
                                        std::pair{F::COVERS, 1}, std::pair{F::COVERS, 20}}) {
        const int n = GuideBoard::FindLevel(resources, feature, from);
        // The search goes upwards only, so a result below `from` would mean that nothing suitable
        // was found or that it looked in the wrong direction.
        ASSERT_GE(n, from);
        const std::optional<Level> level = GuideBoard::Load(resources, n);
        ASSERT_TRUE(level) << n;
        // Counts the cards free to be played. A real board has some of both kinds, so the count
        // must lie strictly between none and all of them.
        int uncovered = 0;
        for (size_t i = 0; i < level->cards.size(); ++i)
            uncovered += GuideBoard::isUncovered(*level, i);
        EXPECT_GT(uncovered, 0) << n;
        EXPECT_LT(uncovered, static_cast<int>(level->cards.size())) << "some cards lie face down";
    }
    // The starting level itself counts: any board will do, so the search from 7 stops at 7.
    EXPECT_EQ(GuideBoard::FindLevel(resources, GuideBoard::Feature::ANY, 7), 7);
}

TEST(StrategyGuide, TheTopCardOfAPileIsUncoveredAndTheOneBelowIsNot) {
    Level l;
    // Only the position is set, because whether a card is covered depends here on where it lies
    // and on its place in the list.
    auto card = [](float x, float y) {
        auto c = std::make_shared<LevelCard>();
        c->x = x;
        c->y = y;
        return c;
    };
    l.cards.push_back(card(0, 0));     // under the next one
    l.cards.push_back(card(0.3f, 0));  // on top of it
    l.cards.push_back(card(5, 0));     // alone
    // A later card in the list lies on top of an earlier one. The first two are just 0.3 apart and
    // overlap, so card 0 is covered by card 1, while the third, at 5, touches neither.
    EXPECT_FALSE(GuideBoard::isUncovered(l, 0));
    EXPECT_TRUE(GuideBoard::isUncovered(l, 1));
    EXPECT_TRUE(GuideBoard::isUncovered(l, 2));
    // 3 is one past the last card; the answer is false, with no read beyond the list.
    EXPECT_FALSE(GuideBoard::isUncovered(l, 3));
}

TEST(CollectorsExtras, TheGuideTurnsItsPagesAndStopsAtItsEnds) {
    ExtrasScreen s;
    BookPopUp* guide = CEScreenManager::instance->guide;
    s.Open("Canvas/Menu/Extras/Guide", guide);
    const int pages = guide->pageCount();
    ASSERT_GE(pages, 6);
    EXPECT_EQ(guide->page, 0);
    EXPECT_EQ(guide->title->text, UiHooks::Text("CEGuideTitle1"));
    // Pages are counted from 0 in the code but shown from 1, so page 0 reads as page 1 of the
    // total.
    EXPECT_EQ(guide->pageLabel->text,
              FormatText(UiHooks::Text("CEGuidePage"), {"1", std::to_string(pages)}));
    s.ClickPath("Canvas/GuidePopUp/previous");
    EXPECT_EQ(guide->page, 0) << "no page before the first";
    // Goes through every page with the button, and checks at each that the title has changed and
    // that the previous page's board has been hidden.
    for (int i = 1; i < pages; ++i) {
        s.ClickPath("Canvas/GuidePopUp/next");
        EXPECT_EQ(guide->page, i);
        EXPECT_EQ(guide->title->text, UiHooks::Text(guide->pages[static_cast<size_t>(i)].titleKey));
        // Only this page's board is shown.
        for (int b = 0; b < pages; ++b)
            EXPECT_EQ(guide->pictures[static_cast<size_t>(b)]->isActiveSelf(), b == i);
    }
    s.ClickPath("Canvas/GuidePopUp/next");
    EXPECT_EQ(guide->page, pages - 1) << "no page after the last";
    s.Key(Key::HOME);
    EXPECT_EQ(guide->page, 0);
    // The keys follow the same pages as the buttons: from Home one page forward is 1, and from End
    // one page back is the last but one.
    s.Key(Key::PAGE_DOWN);
    EXPECT_EQ(guide->page, 1);
    s.Key(Key::END);
    EXPECT_EQ(guide->page, pages - 1);
    s.Key(Key::PAGE_UP);
    EXPECT_EQ(guide->page, pages - 2);
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_EQ(guide->state, PopUpState::HIDDEN);
    EXPECT_EQ(s.SceneName(), "CEScreen");
}

TEST(CollectorsExtras, TheMakingOfPagesShowTheirPicturesAndText) {
    ExtrasScreen s;
    BookPopUp* book = CEScreenManager::instance->makingOf;
    s.Open("Canvas/Menu/Extras/MakingOf", book);
    ASSERT_EQ(book->pageCount(), 4);
    for (int i = 0; i < book->pageCount(); ++i) {
        EXPECT_EQ(book->title->text, UiHooks::Text("CEMakingOfTitle" + std::to_string(i + 1)));
        EXPECT_FALSE(book->pictures[static_cast<size_t>(i)]->children().empty())
            << "page " << i + 1 << " has its picture";
        // Also pressed on the last page, where it must have no effect: the page is still 3 after
        // the loop.
        s.Key(Key::PAGE_DOWN);
    }
    EXPECT_EQ(book->page, 3);
    EXPECT_EQ(book->caption->text, "") << "the sound wave has no caption";
    s.Key(Key::HOME);
    // The level in the caption is found by a search and not fixed in the text, so the test repeats
    // the search with the same feature and start and expects the same number.
    EXPECT_EQ(book->caption->text,
              FormatText(UiHooks::Text("CEGuideBoardLevel"),
                         {std::to_string(GuideBoard::FindLevel(s.engine->resources(),
                                                               GuideBoard::Feature::COVERS, 20))}));
}

// --- Pictures for a person to look at: <build>/screenshots/extras_*.png -------------------

struct Size {
    // The window's size in pixels, one value for each run of the tests below.
    int w, h;
};

class ExtrasScreenshots : public ::testing::TestWithParam<Size> {
  protected:
    void Save(CampaignScreens& s, const std::string& what) {
        // A still screen may not be painted again by itself, so a repaint is forced and one frame
        // stepped to have the current state in the picture.
        s.engine->ForceRepaint();
        s.Frames(1);
        const fs::path file = Dir() / ("extras_" + what + "_" + Suffix() + ".png");
        ASSERT_TRUE(s.backend.SaveScreenshot(file.string()));
        // An empty or single-colour PNG compresses to very little, so a minimum size catches a
        // frame in which nothing was drawn.
        EXPECT_GT(fs::file_size(file), 20000u) << file;
    }
    static fs::path Dir() {
        const fs::path dir = fs::path(KS_BINARY_DIR) / "screenshots";
        // Does nothing if the folder is already there, so it can be called for each picture.
        fs::create_directories(dir);
        return dir;
    }
    std::string Suffix() const {
        // Part of the file name, so the runs at different sizes do not overwrite each other's
        // pictures.
        return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h);
    }
};

TEST_P(ExtrasScreenshots, TheExtrasScreenTheMusicPlayerAndTheWallpapers) {
    ConnectWallpapers();
    // The last argument asks for real painting. Without it there is no painter and so nothing to
    // save.
    CampaignScreens s(GetParam().w, GetParam().h, true);
    s.clipSeconds = 95;  // pieces as long as the game's own
    s.Run("CEScreen");
    // Created after Run because it needs the engine's audio; it must be in place before the music
    // player is used.
    auto sound = std::make_unique<SoundManager>(s.engine->audio());
    Save(s, "ce_screen");
    s.ClickPath("Canvas/Menu/Extras/Music");
    s.Frames(70);
    s.ClickPath("Canvas/MusicPopUp/list/Track3");
    MusicPopUp::instance->SeekTo(0.4f);
    s.Frames(60);
    Save(s, "music");
    s.Key(Key::ESCAPE);
    s.Frames(70);

    TempDir dir;
    WallpapersPopUp::folder = dir.path.string();
    s.ClickPath("Canvas/Menu/Extras/Wallpapers");
    s.Frames(70);
    s.ClickPath("Canvas/WallpapersPopUp/next");
    s.ClickPath("Canvas/WallpapersPopUp/next");
    s.ClickPath("Canvas/WallpapersPopUp/next");
    for (float b : {1.f, 0.2f}) {
        // Both calls are made so that the slider's position and the brightness applied to the
        // picture agree in the screenshot.
        WallpapersPopUp::instance->brightness->SetValue(b);
        WallpapersPopUp::instance->SetBrightness(b);
        s.ClickPath("Canvas/WallpapersPopUp/save");
        const std::string tag = b == 1.f ? "bright" : "dark";
        Save(s, "wallpapers_" + tag);
        // The file itself, read back, as a picture a viewer of PNGs can show.
        if (GetParam().w == 1920) {
            EXPECT_TRUE(WritePng(DecodeJpeg(ReadAll(dir.path / Wallpaper::kFileName)),
                                 (Dir() / ("extras_wallpaper_file_" + tag + ".png")).string()));
        }
    }
    // The standard campaign's map, two before the title's castle again.
    s.ClickPath("Canvas/WallpapersPopUp/previous");
    s.ClickPath("Canvas/WallpapersPopUp/previous");
    s.ClickPath("Canvas/WallpapersPopUp/previous");
    s.ClickPath("Canvas/WallpapersPopUp/previous");
    s.ClickPath("Canvas/WallpapersPopUp/previous");
    // Five steps back from picture 3 pass 0 and wrap round: 2, 1, 0, 10, 9.
    EXPECT_EQ(WallpapersPopUp::instance->current, 9);
    for (float b : {1.f, 0.2f}) {
        WallpapersPopUp::instance->brightness->SetValue(b);
        WallpapersPopUp::instance->SetBrightness(b);
        s.ClickPath("Canvas/WallpapersPopUp/save");
        const std::string tag = b == 1.f ? "bright" : "dark";
        Save(s, "wallpapers_map_" + tag);
        if (GetParam().w == 1920) {
            EXPECT_TRUE(WritePng(DecodeJpeg(ReadAll(dir.path / Wallpaper::kFileName)),
                                 (Dir() / ("extras_wallpaper_map_file_" + tag + ".png")).string()));
        }
    }
    s.ClickPath("Canvas/WallpapersPopUp/next");  // the collector's map
    EXPECT_EQ(WallpapersPopUp::instance->caption->text, UiHooks::Text("WallpaperMapCollectors"));
    s.ClickPath("Canvas/WallpapersPopUp/save");
    if (GetParam().w == 1920) {
        EXPECT_TRUE(WritePng(DecodeJpeg(ReadAll(dir.path / Wallpaper::kFileName)),
                             (Dir() / "extras_wallpaper_ce_map_file.png").string()));
    }
    // Cleared before the temporary folder goes, since the setting is shared by all tests in the
    // program.
    WallpapersPopUp::folder.clear();
    s.Key(Key::ESCAPE);
    s.Frames(70);

    s.ClickPath("Canvas/Menu/Extras/Guide");
    s.Frames(70);
    Save(s, "guide_1");
    // Starts at 2 because the first page was saved just above; each press comes before its
    // picture.
    for (int page = 2; page <= CEScreenManager::instance->guide->pageCount(); ++page) {
        s.ClickPath("Canvas/GuidePopUp/next");
        Save(s, "guide_" + std::to_string(page));
    }
    s.Key(Key::ESCAPE);
    s.Frames(70);
    s.ClickPath("Canvas/Menu/Extras/MakingOf");
    s.Frames(70);
    for (int page = 1; page <= CEScreenManager::instance->makingOf->pageCount(); ++page) {
        Save(s, "making_of_" + std::to_string(page));
        // Here the press comes after the picture, so the last one falls on the final page and
        // changes nothing.
        s.ClickPath("Canvas/MakingOfPopUp/next");
    }
    sound.reset();  // its voices belong to the engine's audio
    // Stopped explicitly so that the run ends right after its sound manager, while the audio is no
    // longer in use.
    s.Stop();
}

// The longest texts at the smallest window.
TEST(ExtrasScreenshotsInPolish, TheGuideTheWallpapersAndTheMusicPlayer) {
    ConnectWallpapers();
    // Run writes nothing about the language; it is the constructor that stores it in the settings,
    // which the run then reads as it starts.
    CampaignScreens s(800, 600, true, "pl");
    s.Run("CEScreen");
    TempDir dir;
    WallpapersPopUp::folder = dir.path.string();
    const fs::path shots = fs::path(KS_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    // A lambda that returns nothing, as ASSERT needs. A failed save leaves only the lambda, and
    // the remaining pictures are still attempted.
    auto save = [&](const std::string& what) {
        s.engine->ForceRepaint();
        s.Frames(1);
        ASSERT_TRUE(
            s.backend.SaveScreenshot((shots / ("extras_" + what + "_pl_800x600.png")).string()));
    };
    save("ce_screen");
    s.ClickPath("Canvas/Menu/Extras/Guide");
    s.Frames(70);
    s.ClickPath("Canvas/GuidePopUp/next");
    s.ClickPath("Canvas/GuidePopUp/next");
    // Two presses from the first page, so this is the third.
    save("guide_3");
    s.Key(Key::ESCAPE);
    s.Frames(70);
    s.ClickPath("Canvas/Menu/Extras/Wallpapers");
    s.Frames(70);
    // Saved before the picture is taken, so that the message with its long path is on screen and
    // can be seen to fit.
    s.ClickPath("Canvas/WallpapersPopUp/save");
    save("wallpapers");
    s.Key(Key::ESCAPE);
    s.Frames(70);
    s.ClickPath("Canvas/Menu/Extras/Music");
    s.Frames(70);
    save("music");
    WallpapersPopUp::folder.clear();
}

// Runs each ExtrasScreenshots test once for each size.
INSTANTIATE_TEST_SUITE_P(Sizes, ExtrasScreenshots,
                         ::testing::Values(Size{800, 600}, Size{1920, 1080}),
                         [](const auto& param) {
                             // Names the runs by size, such as 800x600, in place of a bare index.
                             // Test names may hold only letters, digits and underscores, which is
                             // why the two numbers are joined by an x.
                             return std::to_string(param.param.w) + "x" +
                                    std::to_string(param.param.h);
                         });

}  // namespace
}  // namespace ks
