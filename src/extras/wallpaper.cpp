/*
 * Turns a castle or campaign map into a JPEG of fixed size on disk. Make runs the whole chain:
 * PictureSvg composes the document, the backend draws it, CropMiddle and Darken work on the
 * pixels, the backend encodes them and WriteFile stores the bytes. The drawing and encoding
 * functions live in one shared Backend that the program must fill before Make can succeed. Each
 * stage reports failure by an empty result or a Written with its error set, and Make stops there.
 */
#include "extras/wallpaper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "art/map/map_art.h"
#include "castles/castle.h"
#include "castles/castle_campaign.h"
#include "castles/castle_view.h"
#include "engine/image.h"
#include "profile/campaign_landscape.h"
#include "profile/global_object.h"
#include "profile/map_data_loader.h"

namespace ks {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// The middle of `in`, `width` x `height` pixels of it (in is at least that large).
WallpaperPixels CropMiddle(const WallpaperPixels& in, int width, int height) {
    WallpaperPixels out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    // Half of the surplus is cut on each side: from 2160 columns to 1920, x0 is 120. An odd
    // surplus loses its extra pixel at the right or bottom.
    const int x0 = (in.width - width) / 2, y0 = (in.height - height) / 2;
    for (int y = 0; y < height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * width * 4],
                    &in.rgba[(static_cast<size_t>(y + y0) * in.width + x0) * 4],
                    static_cast<size_t>(width) * 4);
    return out;
}

// A wallpaper's width of the campaign's map (it is as high as a wallpaper), around the
// landmark of the campaign's middle castle.
std::string MapSvg(const Resources& resources, bool collectors) {
    const std::vector<MapLevelData> data = MapDataLoader::Load(
        resources, collectors ? GlobalObject::kCollectorsMapData : GlobalObject::kStandardMapData,
        collectors);
    // The empty document travels up through PictureSvg, and Make reports it as a missing picture.
    if (data.empty()) return {};
    const art::MapScenery scenery = art::BuildMapScenery(CampaignLandscape::Of(data, collectors));
    const double width = art::kMapHeight * Wallpaper::kWidth / Wallpaper::kHeight;
    const double mapWidth = scenery.tiles * art::kMapTile;
    const double middle =
        scenery.castles.empty() ? mapWidth / 2 : scenery.castles[scenery.castles.size() / 2].x;
    // Keeps the view inside the map. With a map 100 wide and a view of 30, a castle at 10 gives
    // -5, moved to 0, and one at 95 gives 80, moved to 70. The inner max matters for a map
    // narrower than the view: std::clamp needs an upper bound that is not below the lower one.
    const double left = std::clamp(middle - width / 2, 0.0, std::max(0.0, mapWidth - width));
    return art::MapViewSvg(scenery, left, width);
}

}  // namespace

// Made on the first call and shared from then on; callers get a reference, so the program fills it
// in place.
Wallpaper::Backend& Wallpaper::backend() {
    static Backend b;
    return b;
}

bool Wallpaper::isAvailable() {
    return backend().rasterize && backend().encodeJpeg;
}

std::vector<Wallpaper::Picture> Wallpaper::Pictures() {
    std::vector<Picture> list;
    list.push_back({"WallpaperTitleCastle", 0});
    for (int id = 1; id <= 8; ++id) list.push_back({"CastleName" + std::to_string(id), id});
    list.push_back({"WallpaperMapStandard", 0, 1});
    list.push_back({"WallpaperMapCollectors", 0, 2});
    return list;
}

// The map number has to be tested first: both maps carry castleId 0, as the title's castle does,
// and would otherwise share its name.
std::string Wallpaper::Picture::imageKey() const {
    return map ? "wallpaper-map-" + std::to_string(map) : "wallpaper-" + std::to_string(castleId);
}

std::string Wallpaper::PictureSvg(const Resources& resources, const Picture& picture) {
    if (picture.map) return MapSvg(resources, picture.map == 2);
    Castle castle;
    if (!CastleCampaign::LoadPicture(resources, picture.castleId, castle)) return {};
    return CastleView::ComposeSvg(castle);
}

// The clamp keeps the factor between 0.2 and 1, so Darken's products never exceed 255. A setting
// of 0.25 gives 0.4.
float Wallpaper::Factor(float brightness) {
    const float b = std::clamp(brightness, 0.f, 1.f);
    return 0.2f + 0.8f * b;
}

// Works in place, so a second call darkens again. At factor 0.4 a channel of 200 becomes 80;
// results are rounded, not cut.
void Wallpaper::Darken(WallpaperPixels& pixels, float brightness) {
    const float f = Factor(brightness);
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c)
            pixels.rgba[i + c] = static_cast<uint8_t>(std::lround(pixels.rgba[i + c] * f));
        pixels.rgba[i + 3] = 255;
    }
}

std::string Wallpaper::TempFolder() {
    if (const char* env = std::getenv("TMPDIR"); env && *env) {
        // The error_code form makes an unreadable path count as no folder instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(env, ec)) return env;
    }
    return "/tmp";
}

Wallpaper::Written Wallpaper::WriteFile(const std::string& folder, const std::string& name,
                                        const std::vector<uint8_t>& bytes) {
    Written w;
    w.path = (std::filesystem::path(folder) / name).string();
    // The temporary file lies in the target folder because rename cannot cross file systems. The
    // six X must end the name: mkstemp overwrites them in this string, which later serves unlink
    // and rename.
    std::string temp = (std::filesystem::path(folder) / (name + ".XXXXXX")).string();
    // mkstemp opens with O_CREAT | O_EXCL: it never reuses, or writes through, a name that
    // someone else made first.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        w.error = Reason(errno);
        return w;
    }
    // The error arrives by value, read from errno before close and unlink can change it. Use this
    // only while fd is open.
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        w.error = Reason(error);
        return w;
    };
    // One write may take only part of the bytes: if 4096 of 5000 go out, the next round sends the
    // remaining 904. An interrupted call is simply repeated.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    // The player's own file: the desktop that shows it runs as the player.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::fsync(fd) != 0) return fail(errno);
    // A late write error can surface at close. fail is not used here, as it would close the
    // descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        w.error = Reason(error);
        return w;
    }
    // Rename swaps the finished file in as one step, so readers see the old picture or the new
    // one, never half of one. If it fails, the old one stays.
    if (::rename(temp.c_str(), w.path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        w.error = Reason(error);
        return w;
    }
    w.ok = true;
    return w;
}

Wallpaper::Written Wallpaper::Make(const Resources& resources, const Picture& picture,
                                   float brightness, const std::string& folder) {
    Written w;
    const std::string where = folder.empty() ? TempFolder() : folder;
    w.path = (std::filesystem::path(where) / kFileName).string();
    if (!isAvailable()) {
        w.error = "no picture backend";
        return w;
    }
    const std::string svg = PictureSvg(resources, picture);
    if (svg.empty()) {
        w.error = "picture missing";
        return w;
    }
    // Drawn large enough to cover the wallpaper at its own shape, then cut to it.
    const float aspect = Image::FromSvg("wallpaper", svg)->aspect();
    // One side keeps the wallpaper's size and the other grows. Aspect 2 gives 2160 x 1080, and
    // aspect 1.5 gives 1920 x 1280. Rounding up keeps the grown side from falling a pixel short.
    int width = kWidth, height = kHeight;
    if (aspect > static_cast<float>(kWidth) / kHeight)
        width = static_cast<int>(std::ceil(kHeight * aspect));
    else
        height = static_cast<int>(std::ceil(kWidth / aspect));
    WallpaperPixels pixels = backend().rasterize(svg, width, height);
    // CropMiddle copies without checking bounds, so a drawing smaller than the wallpaper must be
    // stopped here.
    if (pixels.empty() || pixels.width < kWidth || pixels.height < kHeight) {
        w.error = "picture could not be drawn";
        return w;
    }
    if (pixels.width != kWidth || pixels.height != kHeight)
        pixels = CropMiddle(pixels, kWidth, kHeight);
    Darken(pixels, brightness);
    const std::vector<uint8_t> jpeg = backend().encodeJpeg(pixels, kQuality);
    if (jpeg.empty()) {
        w.error = "picture could not be encoded";
        return w;
    }
    return WriteFile(where, kFileName, jpeg);
}

}  // namespace ks
