/*
 * Works the sound manager's active music channel as a track player. State and current track are
 * derived from the channel and the current clip on each call, and the only thing remembered here
 * is the last track chosen. Every new piece starts in PlayTrack, whether it comes from Play, Next
 * or Previous. Update is meant to run once a frame and calls Next when the channel reports the end
 * of a piece.
 */
#include "extras/music_player.h"

#include <algorithm>

#include "sound/sound_manager.h"

namespace ks {

namespace {
// One null answer covers no manager, a manager no longer alive and an empty channel list. The
// result points into the manager's own list, so it is fetched anew for each use and not kept.
const MusicChannel* Active(const SoundManager* s) {
    if (!s || !s->isAlive() || s->musicChannels.empty()) return nullptr;
    return &s->musicChannels[static_cast<size_t>(s->actMusicChannel)];
}
}  // namespace

const std::vector<std::string_view>& MusicPlayer::TrackNames() {
    static const std::vector<std::string_view> names = [] {
        // Every piece of music the sound manager knows; the ambience is a sound bed, not music.
        std::vector<std::string_view> v;
        // A backward search from position 0 can match only at the very start, which makes this a
        // prefix test.
        for (std::string_view n : SoundManager::MusicNames())
            if (n.rfind("ambient", 0) != 0) v.push_back(n);
        return v;
    }();
    return names;
}

std::string MusicPlayer::TitleKey(int track) {
    const auto& names = TrackNames();
    if (track < 0 || track >= static_cast<int>(names.size())) return {};
    return "MusicTitle_" + std::string(names[static_cast<size_t>(track)]);
}

Music* MusicPlayer::TrackMusic(int track) const {
    if (!sound_ || track < 0 || track >= trackCount()) return nullptr;
    return sound_->FindMusic(TrackNames()[static_cast<size_t>(track)]);
}

// Tracks are recognised by their clip, and -1 also covers music outside the list. If two names
// shared a clip, the first would be reported.
int MusicPlayer::currentTrack() const {
    if (!sound_ || !sound_->currMusicClip) return -1;
    for (int i = 0; i < trackCount(); ++i)
        if (const Music* m = TrackMusic(i); m && m->clip == sound_->currMusicClip) return i;
    return -1;
}

int MusicPlayer::selectedTrack() const {
    const int current = currentTrack();
    return current >= 0 ? current : selected_;
}

MusicPlayer::State MusicPlayer::state() const {
    const MusicChannel* c = Active(sound_);
    // Music outside the track list counts as stopped even while it sounds, so Pause and Seek leave
    // it alone and Play starts the selected track. Any other state proves that the manager, the
    // channel and its source exist, which is why the methods below use them without testing again.
    if (!c || currentTrack() < 0 || !c->playing || !c->source) return State::STOPPED;
    return c->source->isPaused() ? State::PAUSED : State::PLAYING;
}

void MusicPlayer::Play() {
    switch (state()) {
        case State::PLAYING:
            return;
        case State::PAUSED:
            sound_->musicChannels[static_cast<size_t>(sound_->actMusicChannel)].source->Resume();
            return;
        case State::STOPPED:
            PlayTrack(selectedTrack());
            return;
    }
}

void MusicPlayer::Pause() {
    if (state() != State::PLAYING) return;
    sound_->musicChannels[static_cast<size_t>(sound_->actMusicChannel)].source->Pause();
}

void MusicPlayer::Toggle() {
    if (state() == State::PLAYING)
        Pause();
    else
        Play();
}

void MusicPlayer::Next() {
    PlayTrack((selectedTrack() + 1) % trackCount());
}

void MusicPlayer::Previous() {
    // The count is added before taking the remainder because C++ would give -1 for -1 % 10. With
    // 10 tracks, track 0 gives (0 + 10 - 1) % 10 = 9.
    PlayTrack((selectedTrack() + trackCount() - 1) % trackCount());
}

void MusicPlayer::PlayTrack(int track) {
    Music* m = TrackMusic(track);
    if (!m) return;
    // Set only once the track is known to exist, so an index out of range leaves the earlier
    // choice in place.
    selected_ = track;
    // A paused piece is let go first, so its fade-out runs and it stops.
    if (state() == State::PAUSED)
        sound_->musicChannels[static_cast<size_t>(sound_->actMusicChannel)].source->Resume();
    if (sound_->isPlayingMusic(*m)) sound_->StopMusic();  // from its beginning again
    sound_->PlayMusic(*m);
}

void MusicPlayer::Seek(float seconds) {
    if (state() == State::STOPPED) return;
    sound_->musicChannels[static_cast<size_t>(sound_->actMusicChannel)].Seek(
        std::clamp(seconds, 0.f, duration()));
}

float MusicPlayer::position() const {
    const MusicChannel* c = Active(sound_);
    return c && state() != State::STOPPED ? c->source->position() : 0.f;
}

float MusicPlayer::duration() const {
    const MusicChannel* c = Active(sound_);
    // The state test must come before the source is used, since a stopped channel may have none.
    if (!c || state() == State::STOPPED || !c->source->clip()) return 0.f;
    return c->source->clip()->duration();
}

void MusicPlayer::Update() {
    // Only a playing piece moves on; a paused one keeps its place however long the pause lasts.
    if (state() != State::PLAYING) return;
    const MusicChannel* c = Active(sound_);
    if (c && c->isMusicEnd) Next();
}

void MusicPlayer::Release() {
    if (state() == State::PAUSED)
        sound_->musicChannels[static_cast<size_t>(sound_->actMusicChannel)].source->Resume();
}

}  // namespace ks
