#pragma once
// A picture a sprite shows: an SVG document made in code, or a packaged image file.
// Images are shared and immutable; the renderer rasterizes each at the size it is drawn
// and caches the result, so one image can be drawn at many sizes.
#include <cstdint>
#include <memory>
#include <string>

namespace ks {

class Image;
using ImageRef = std::shared_ptr<const Image>;

class Image {
  public:
    enum class Kind { SVG, RESOURCE };

    // `key` names the picture in logs and caches; equal keys need not be the same image.
    static ImageRef FromSvg(std::string key, std::string svg);
    // A packaged image resource by name ("Art/title.png" or an .svg file).
    static ImageRef FromResource(std::string name);

    Kind kind() const { return kind_; }
    const std::string& key() const { return key_; }
    const std::string& svg() const { return data_; }           // SVG kind
    const std::string& resourceName() const { return data_; }  // RESOURCE kind
    uint64_t id() const { return id_; }
    // Width / height from the SVG's viewBox or size; 1 when not known.
    float aspect() const { return aspect_; }

    Image(Kind kind, std::string key, std::string data);

  private:
    Kind kind_;
    std::string key_, data_;
    uint64_t id_;
    float aspect_ = 1;
};

}  // namespace ks
