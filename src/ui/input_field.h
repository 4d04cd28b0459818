#pragma once
// A one-line text field: a box, the typed text and a blinking caret. While it has the focus
// it takes typed text (up to a number of characters), Backspace removes the last character
// and Enter submits. A click on it gives it the focus.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace ks {

class InputField : public Behaviour {
  public:
    static InputField& Create(Node& parent, const std::string& name, Vec2 size, float textSize);

    size_t maxCharacters = 16;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void()> onSubmit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and reports the change.
    void SetText(const std::string& text);
    void Focus();
    void Blur();
    bool isFocused() const { return focused_; }

    void Update(float dt) override;
    void OnPointerRelease(const PointerEvent& e) override;
    void OnDestroy() override;

  private:
    void Show();
    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
    Node* label_ = nullptr;
    Node* caret_ = nullptr;
    Node* box_ = nullptr;
    Node* focusedBox_ = nullptr;
    Vec2 size_;
};

// The number of characters of a UTF-8 text, and the text without its last character.
size_t Utf8Length(const std::string& s);
std::string Utf8DropLast(const std::string& s);

}  // namespace ks
