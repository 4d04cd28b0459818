/*
 * Builds one SVG document by nesting whole SVG pictures in it. Put and PutOnCard only work out a
 * transform; Embed does the insertion, centring the picture on the origin so that turns happen
 * about its middle.
 */
#include "scene.h"

#include "art/cards/card_size.h"
#include "engine/sdl/svg_rasterizer.h"

namespace ks::tools {

Scene::Scene(double width, double height, unsigned background) : doc_(width, height) {
    doc_.Add(svg::Rect(0, 0, width, height, {{"fill", svg::Hex(background)}}));
}

// Replaces the picture's opening svg tag with a new one and keeps the rest, whose own closing tag
// ends the new element. Attributes on the old tag are lost, and the new viewBox starts at 0 0. A
// 100 x 150 picture at width 250 becomes 375 high, placed at -125, -187.5.
void Scene::Embed(const std::string& picture, const std::string& transform, double width) {
    double w = 0, h = 0;
    // A picture whose size cannot be read is left out silently.
    if (!SvgIntrinsicSize(picture, w, h)) return;
    const double height = width * h / w;
    const auto start = picture.find("<svg");
    const auto close = picture.find('>', start);
    if (start == std::string::npos || close == std::string::npos) return;
    doc_.Add("<g transform=\"" + transform + "\"><svg x=\"" + svg::Num(-width / 2) + "\" y=\"" +
             svg::Num(-height / 2) + "\" width=\"" + svg::Num(width) + "\" height=\"" +
             svg::Num(height) + "\" viewBox=\"0 0 " + svg::Num(w) + " " + svg::Num(h) + "\">" +
             picture.substr(close + 1) + "</g>");
}

void Scene::Put(const std::string& picture, const Placement& p) {
    Embed(picture,
          "translate(" + svg::Num(p.x) + " " + svg::Num(p.y) + ") rotate(" + svg::Num(p.rotation) +
              ")",
          p.width);
}

void Scene::PutOnCard(const std::string& picture, const Placement& card, double dx, double dy,
                      double width) {
    // The offset is the innermost transform, so it is scaled and turned with the card: at half of
    // kCardWidth, a dx of 40 moves the cover by 20 scene units.
    const double s = card.width / art::kCardWidth;
    Embed(picture,
          "translate(" + svg::Num(card.x) + " " + svg::Num(card.y) + ") rotate(" +
              svg::Num(card.rotation) + ") scale(" + svg::Num(s) + ") translate(" + svg::Num(dx) +
              " " + svg::Num(dy) + ")",
          width);
}

void Scene::Note(double x, double y, const std::string& text) {
    doc_.Add(svg::Text(x, y, text, 30, {{"fill", "#f4efe0"}}));
}

}  // namespace ks::tools
