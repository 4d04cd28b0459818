#pragma once
// The parchment panels of the game's pop-ups (the title's, the collector's extras, the awards,
// the card picker): a panel with a heading ribbon and a close button, and the labels and
// buttons set on it.
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/node.h"
#include "ui/button.h"

namespace ks {

struct ParchmentPanel {
    // The panel node (picture and a collider that keeps clicks on it) under `parent`. The
    // heading follows the language with `headingKey`; without one (nullptr) it stays empty
    // for the pop-up to fill.
    static Node& Create(Node& parent, const char* name, Vec2 size, const char* headingKey);
    // The heading's text node of a panel made by Create.
    static Node& Heading(Node& panel);
    static Button& Close(Node& panel, Vec2 size, std::function<void()> action);
    // A dark text on the panel; `wrap` > 0 breaks it into lines that wide, `fit` > 0 shrinks
    // a single line to that width. With a key, it follows the language.
    static Text& Label(Node& parent, const char* name, const std::string& key, Vec3 at, float size,
                       float wrap, float fit);
    static Button& Labelled(Node& parent, const char* name, const char* key, Vec2 at, Vec2 size,
                            ButtonLook look, std::function<void()> action);
};

}  // namespace ks
