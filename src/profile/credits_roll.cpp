/*
 * Lays the credits out once and then scrolls them as a block. Create stacks the lines downwards
 * under one content node; Update moves only that node and fades each line by its place in the
 * window. Restart takes the roll back to its beginning, and onFinished is called once for each run
 * through.
 */
#include "profile/credits_roll.h"

#include <algorithm>

#include "texts/lang_localize.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr float kHeadingSize = 0.5f, kLineSize = 0.36f, kGap = 0.36f;
// Lines fade in and out this close to the window's edges.
constexpr float kFade = 0.8f;
}  // namespace

const std::vector<CreditsRoll::Line>& CreditsRoll::Lines() {
    static const std::vector<Line> lines = {
        {"Credits1", true},  {"Credits2", false}, {"Credits7", false}, {"Credits3", false},
        {"Credits7", false}, {"Credits4", false}, {"Credits7", false}, {"Credits5", false},
        {"Credits7", false}, {"Credits6", false}, {"Credits7", false}, {"Credits8", true},
    };
    return lines;
}

CreditsRoll& CreditsRoll::Create(Node& parent, const std::string& name, float width, float height,
                                 bool onDark) {
    Node& n = parent.AddChild(name);
    CreditsRoll& roll = n.Add<CreditsRoll>();
    roll.height_ = height;
    roll.content_ = &n.AddChild("content");
    // y is the top edge of the next line and only goes down; each text is centred half its size
    // below it.
    float y = 0;
    int k = 0;
    for (const Line& line : Lines()) {
        const float size = line.isHeading ? kHeadingSize : kLineSize;
        // A role is followed by who did it, so roles are set a little apart from the one above.
        const bool isRole = !line.isHeading && line.key != "Credits7";
        if (isRole || line.isHeading) y -= kGap;
        Node& l = roll.content_->AddChild("line" + std::to_string(k++));
        l.transform.localPosition = {0, y - size / 2, 0};
        Text& t =
            l.AddText(UiHooks::Text(line.key), size,
                      line.isHeading ? Font::SERIF_BOLD : (isRole ? Font::SANS : Font::SANS_BOLD));
        t.wrapWidth = width;
        t.color = onDark ? (line.isHeading ? Color::Hex(0xffe7a8) : Color::Hex(0xfff4d8))
                         : (line.isHeading ? Color::Hex(0x6b2a12) : Color::Hex(0x3d2610));
        if (onDark) {
            t.outline = 0.07f;
            t.outlineColor = Color::Hex(0x120c06, 0.9f);
        }
        l.Add<LangLocalize>(line.key);
        roll.lines_.push_back(&l);
        y -= size + 0.12f;
    }
    // The list's full height, gaps included: the first heading alone adds 0.36 + 0.5 + 0.12 =
    // 0.98.
    roll.totalHeight_ = -y;
    roll.Restart();
    return roll;
}

void CreditsRoll::Restart() {
    finished_ = false;
    offset_ = 0;
}

void CreditsRoll::Update(float dt) {
    if (!content_) return;
    if (!finished_) offset_ += speed * dt;
    // The roll starts just below the window and ends when its last line has left the top.
    const float bottom = -height_ / 2, top = height_ / 2;
    content_->transform.localPosition.y = bottom + offset_;
    for (Node* l : lines_) {
        const float y = content_->transform.localPosition.y + l->transform.localPosition.y;
        // Negative outside the window, which the clamp below turns into a hidden line; 0.4 units
        // inside an edge gives an alpha of 0.5.
        const float fromEdge = std::min(y - bottom, top - y);
        Text* t = l->text();
        const float alpha = std::clamp(fromEdge / kFade, 0.f, 1.f);
        t->visible = alpha > 0;
        t->alpha = alpha;
    }
    // The list's top starts at the window's bottom, so it has to travel both heights: a window of
    // 6 and a list of 10 end at 16, after 20 seconds at speed 0.8. The flag is set before the call
    // so that a Restart made inside onFinished holds.
    if (!finished_ && offset_ >= height_ + totalHeight_) {
        finished_ = true;
        if (onFinished) onFinished();
    }
}

}  // namespace ks
