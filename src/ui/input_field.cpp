/*
 * A text field that edits its text from the keyboard while focused. A click released over it calls
 * Focus, which starts the backend's text input; Update then applies typed characters and Backspace
 * to a copy and hands the result to SetText. SetText limits the length, redraws through Show and
 * reports the new value. Lengths are counted in UTF-8 characters, not bytes.
 */
#include "ui/input_field.h"

#include "art/campaign/campaign_art.h"
#include "engine/engine.h"
#include "engine/image.h"

namespace ks {

// Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 count as one
// character.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

// Steps back over continuation bytes to the character's first byte and cuts there: 61 C3 A9
// becomes 61. An empty text stays empty.
std::string Utf8DropLast(const std::string& s) {
    size_t end = s.size();
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(s[end]) & 0xc0) != 0x80) break;
    }
    return s.substr(0, end);
}

namespace {
// The first `n` characters of a UTF-8 text.
std::string Utf8Head(const std::string& s, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) {
            // The cut falls where character n + 1 begins, so no character is split; a text of n
            // characters or fewer is returned whole.
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}
}  // namespace

InputField& InputField::Create(Node& parent, const std::string& name, Vec2 size, float textSize) {
    Node& n = parent.AddChild(name);
    n.AddCollider(size);
    InputField& f = n.Add<InputField>();
    f.size_ = size;
    const double w = size.x * 100, h = size.y * 100;
    Node& box = n.AddChild("box");
    box.AddSprite(Image::FromSvg("text-field", art::TextFieldSvg(w, h, false)), size);
    f.box_ = &box;
    Node& focused = n.AddChild("focused");
    focused.AddSprite(Image::FromSvg("text-field-focused", art::TextFieldSvg(w, h, true)), size);
    focused.SetActive(false);
    f.focusedBox_ = &focused;
    Node& label = n.AddChild("text");
    label.transform.localPosition = {-size.x / 2 + 0.3f, 0, -0.001f};
    Text& t = label.AddText("", textSize, Font::SANS_BOLD);
    t.align = TextAlign::LEFT;
    t.color = Color::Hex(0x3d2610);
    f.label_ = &label;
    Node& caret = n.AddChild("caret");
    caret.AddSprite({}, {0.05f, textSize * 1.1f}).color = Color::Hex(0x3d2610);
    caret.SetActive(false);
    f.caret_ = &caret;
    return f;
}

// The handler runs even when the text is unchanged or set from code, so a handler that calls
// SetText will itself be called again.
void InputField::SetText(const std::string& text) {
    text_ = Utf8Head(text, maxCharacters);
    Show();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::Focus() {
    // This test and the one in Blur keep the backend's start and stop calls in pairs, however
    // often either method is called.
    if (focused_) return;
    focused_ = true;
    blink_ = 0;
    Engine::Get().backend().StartTextInput();
    Show();
}

void InputField::Blur() {
    if (!focused_) return;
    focused_ = false;
    // Blur also runs from OnDestroy, when there may be no engine left, so the current one is
    // fetched as a pointer and tested.
    if (Engine* e = Engine::Current()) e->backend().StopTextInput();
    Show();
}

void InputField::OnDestroy() {
    Blur();
}

void InputField::OnPointerRelease(const PointerEvent& e) {
    if (e.isOver) Focus();
}

void InputField::Show() {
    if (label_ && label_->text()->text != text_) label_->text()->text = text_;
    if (focusedBox_) focusedBox_->SetActive(focused_);
    if (box_) box_->SetActive(!focused_);
    // The caret shows for the first 0.55 of each 1.1 second cycle; Focus restarts the cycle so it
    // appears at once.
    if (caret_) caret_->SetActive(focused_ && blink_ < 0.55f);
}

void InputField::Update(float dt) {
    if (!focused_) return;
    const Input& in = Engine::Get().input;
    std::string next = text_;
    bool changed = false;
    if (!in.typedText().empty()) {
        // Control characters never reach a name.
        std::string typed;
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
        // dropped, breaking UTF-8 characters.
        for (char c : in.typedText())
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) typed += c;
        if (!typed.empty()) {
            next = Utf8Head(next + typed, maxCharacters);
            // In a full field the cut gives back the same text, so typing there reports no change.
            changed = next != text_;
        }
    }
    // Works on the text with this frame's typing already added, so if both arrive together the
    // last typed character is removed.
    if (in.isKeyPressed(Key::BACKSPACE) && !next.empty()) {
        next = Utf8DropLast(next);
        changed = true;
    }
    if (changed) SetText(next);
    blink_ += dt;
    if (blink_ >= 1.1f) blink_ = 0;
    if (caret_ && label_) {
        // Measured after SetText has filled the label, so the caret follows this frame's edit.
        const float width = text_.empty() ? 0.f : Engine::Get().MeasureText(*label_->text()).x;
        caret_->transform.localPosition = {label_->transform.localPosition.x + width + 0.06f, 0,
                                           -0.002f};
    }
    Show();
    // Enter comes last, so onSubmit sees the text with this frame's edits applied.
    if (in.isKeyPressed(Key::ENTER) && onSubmit) onSubmit();
}

}  // namespace ks
