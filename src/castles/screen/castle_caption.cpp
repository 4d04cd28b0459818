/*
 * Draws a caption as one node per character and animates them all by age. Show clears any earlier
 * letters, lays out new ones and staggers them by giving each later letter a lower starting age.
 * Update adds the frame time to each age, turns it into a scale, and destroys the letters and
 * hides the node once the last one has run out.
 */
#include "castles/screen/castle_caption.h"

#include <algorithm>

#include "engine/engine.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes are taken.
        // Cutting byte by byte would split accented letters.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

constexpr float kGrow = 0.25f;  // seconds a letter takes to appear or to leave

}  // namespace

void CastleCaption::Show() {
    for (Letter& l : letters) Engine::Get().Destroy(l.node);
    letters.clear();
    const std::vector<std::string> chars = Characters(UiHooks::Text(captionText));
    const int n = static_cast<int>(chars.size());
    for (int k = 0; k < n; ++k) {
        Node& letter = node().AddChild("letter" + std::to_string(k));
        // Centres the row on x 0: three letters land at -0.75, 0 and 0.75.
        letter.transform.localPosition = {kLetterDistance / 2 -
                                              kLetterDistance * static_cast<float>(n) / 2 +
                                              static_cast<float>(k) * kLetterDistance,
                                          0, 0};
        letter.transform.SetScale(0);
        Text& t = letter.AddText(chars[static_cast<size_t>(k)], kLetterSize, Font::SERIF_BOLD);
        t.color = Color::Hex(0xffe07a);
        t.outline = 0.09f;
        t.outlineColor = Color::Hex(0x4a2a08);
        // The eleventh letter starts at age -0.5, so it stays at scale 0 for half a second.
        letters.push_back({&letter, -kLetterDelay * static_cast<float>(k)});
    }
    showing_ = n > 0;
    node().SetActive(showing_);
}

void CastleCaption::Update(float dt) {
    if (!showing_) return;
    // The row keeps inside the window.
    const float width = kLetterDistance * static_cast<float>(letters.size()) + 0.6f;
    node().transform.SetScale(std::min(1.f, (Engine::Get().camera().width() - 0.8f) / width));
    bool any = false;
    for (Letter& l : letters) {
        l.age += dt;
        float s = 0;
        if (l.age <= 0) {
            s = 0;
        } else if (l.age < kGrow) {
            s = l.age / kGrow * 1.2f;  // overshoots a little as it pops in
        } else if (l.age < kGrow * 2) {
            s = 1.2f - 0.2f * (l.age - kGrow) / kGrow;
        } else if (l.age < kGrow * 2 + kStay) {
            s = 1;
        } else {
            s = std::max(0.f, 1 - (l.age - kGrow * 2 - kStay) / kGrow);
        }
        l.node->transform.SetScale(s);
        // A letter is finished after 3 * 0.25 + 3 = 3.75 seconds. Letters still waiting at a
        // negative age count as well, so the row stays until its last starter is done.
        if (l.age <= kGrow * 3 + kStay) any = true;
    }
    if (!any) {
        for (Letter& l : letters) Engine::Get().Destroy(l.node);
        letters.clear();
        showing_ = false;
        node().SetActive(false);
    }
}

}  // namespace ks
