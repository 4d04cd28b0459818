/*
 * Builds SVG markup as plain strings. The shape functions format their numbers with Num and pass
 * an unfinished opening tag to WithAttrs, which appends the caller's attributes with escaped
 * values; the shape function then closes the tag. The finished fragments go to Document::Add, and
 * gradients to Document::Defs. Document::str joins both buffers inside the root element,
 * definitions first, and shapes paint in the order they were added, so later ones cover earlier
 * ones.
 */
#include "art/svg.h"

#include <cmath>
#include <cstdio>

namespace ks::svg {

std::string Hex(unsigned rgb) {
    char buf[8];
    // The "#", six digits and the terminating zero fill the buffer exactly. The mask drops bits
    // above 24, which would otherwise widen the number.
    std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xffffffu);
    return buf;
}

std::string Num(double v) {
    // Without this, a rounding remnant such as -1e-12 would print as "-0.000" and be trimmed to
    // "-0".
    if (std::fabs(v) < 1e-9) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the stripping of zeros, so 100 goes from "100.000" to "100." to "100" and
    // keeps its own zeros.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

unsigned Mix(unsigned a, unsigned b, double t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    unsigned out = 0;
    // Blue, green and red are blended separately, so that no channel carries into the next.
    // Halfway from 0x000000 to 0xffffff each gives 127.5, rounded to 128, and the result is
    // 0x808080.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        out |= (static_cast<unsigned>(std::lround(ca + (cb - ca) * t)) & 0xffu) << shift;
    }
    return out;
}

// Works in one pass over the input, so the ampersands it writes are not escaped again; escaping a
// string twice would show "&amp;" to the viewer. Single quotes pass unchanged, which is enough
// because attribute values here stand in double quotes.
std::string Escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string Element(std::string_view tag, Attrs attrs, std::string_view content) {
    std::string s = "<";
    s += tag;
    for (const auto& [k, v] : attrs) {
        s += ' ';
        s += k;
        s += "=\"";
        s += Escape(v);
        s += '"';
    }
    if (content.empty()) return s + "/>";
    s += '>';
    // Content is inserted as markup so that elements can nest; plain text must go through Escape
    // first.
    s += content;
    s += "</";
    s += tag;
    s += '>';
    return s;
}

namespace {
// The head is an opening tag without its closing bracket, which the caller adds as "/>" or ">".
// Names are not compared with those already in the head, and XML forbids duplicates, so a Rect
// caller must not pass "width" again.
std::string WithAttrs(std::string head, Attrs attrs) {
    for (const auto& [k, v] : attrs) {
        head += ' ';
        head += k;
        head += "=\"";
        head += Escape(v);
        head += '"';
    }
    return head;
}
}  // namespace

std::string Rect(double x, double y, double w, double h, Attrs attrs) {
    return WithAttrs("<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
                         "\" height=\"" + Num(h) + "\"",
                     attrs) +
           "/>";
}

std::string RoundRect(double x, double y, double w, double h, double r, Attrs attrs) {
    // With only rx given, SVG uses the same radius vertically.
    return WithAttrs("<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
                         "\" height=\"" + Num(h) + "\" rx=\"" + Num(r) + "\"",
                     attrs) +
           "/>";
}

std::string Circle(double cx, double cy, double r, Attrs attrs) {
    return WithAttrs("<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\"",
                     attrs) +
           "/>";
}

std::string Ellipse(double cx, double cy, double rx, double ry, Attrs attrs) {
    return WithAttrs("<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) +
                         "\" ry=\"" + Num(ry) + "\"",
                     attrs) +
           "/>";
}

std::string Path(std::string_view d, Attrs attrs) {
    return WithAttrs("<path d=\"" + Escape(d) + "\"", attrs) + "/>";
}

std::string Polygon(std::string_view points, Attrs attrs) {
    return WithAttrs("<polygon points=\"" + Escape(points) + "\"", attrs) + "/>";
}

std::string Line(double x1, double y1, double x2, double y2, Attrs attrs) {
    return WithAttrs("<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) +
                         "\" y2=\"" + Num(y2) + "\"",
                     attrs) +
           "/>";
}

std::string Text(double x, double y, std::string_view text, double size, Attrs attrs) {
    // By SVG's default, y is the baseline of the text, not its top or middle.
    return WithAttrs("<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-size=\"" + Num(size) +
                         "\" font-family=\"DejaVu Sans\"",
                     attrs) +
           ">" + Escape(text) + "</text>";
}

std::string Group(std::string_view content, Attrs attrs) {
    return WithAttrs("<g", attrs) + ">" + std::string(content) + "</g>";
}

namespace {
std::string Stops(std::initializer_list<std::pair<double, std::string>> stops) {
    std::string s;
    for (const auto& [offset, color] : stops)
        s += "<stop offset=\"" + Num(offset) + "\" stop-color=\"" + Escape(color) + "\"/>";
    return s;
}
}  // namespace

std::string LinearGradient(std::string_view id, double x1, double y1, double x2, double y2,
                           std::initializer_list<std::pair<double, std::string>> stops) {
    // The end points are fractions of the painted shape's bounding box, SVG's default, so 0,0 to
    // 0,1 runs from top to bottom at any size.
    return "<linearGradient id=\"" + std::string(id) + "\" x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) +
           "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\">" + Stops(stops) + "</linearGradient>";
}

std::string RadialGradient(std::string_view id, double cx, double cy, double r,
                           std::initializer_list<std::pair<double, std::string>> stops) {
    return "<radialGradient id=\"" + std::string(id) + "\" cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) +
           "\" r=\"" + Num(r) + "\">" + Stops(stops) + "</radialGradient>";
}

std::string Document::str() const {
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                             Num(width_) + " " + Num(height_) + "\" width=\"" + Num(width_) +
                             "\" height=\"" + Num(height_) + "\">";
    // Made at its exact size: documents are kept as long as their pictures (a map's tiles for
    // the run), and growing by appending would leave up to half of each unused.
    std::string s;
    // 13 is the length of "<defs>" and "</defs>" together, and 6 that of "</svg>". Change these
    // along with the appended text.
    s.reserve(head.size() + (defs_.empty() ? 0 : defs_.size() + 13) + body_.size() + 6);
    s += head;
    if (!defs_.empty()) s.append("<defs>").append(defs_).append("</defs>");
    s += body_;
    s += "</svg>";
    return s;
}

}  // namespace ks::svg
