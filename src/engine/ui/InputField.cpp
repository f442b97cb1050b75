/*
 * Keeps one line of UTF-8 text and borrows the registry's key and text takers while it listens.
 * Typed text and Backspace both end in SetText, which cuts to the limit, refreshes the label and
 * raises onValueChanged. Activate and Deactivate bracket the borrowing: a click or submit starts
 * it, and disabling ends it.
 */
#include "engine/ui/InputField.hpp"

#include <utility>

#include "engine/EngineLoop.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiRegistry.hpp"

namespace zt::engine::ui {
namespace {

// The length of the longest prefix of `text` within `bytes` that ends on a
// character boundary.
std::size_t CutAt(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text.size();
    // text[end] is the first byte dropped, so a continuation byte there means the cut would split
    // a character. With "aé" (3 bytes) and a limit of 2, end steps back to 1 and only "a" stays.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

}  // namespace

void InputField::SetText(std::string text) {
    // Cut before comparing, so typing into a full field changes nothing and raises no event.
    text.resize(CutAt(text, limit_));
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(std::size_t bytes) {
    limit_ = bytes;
    if (text_.size() > limit_) SetText(text_);
}

void InputField::SetLabel(Label* label) {
    label_ = MakeHandle(label);
    Show();
}

void InputField::Activate() {
    if (active_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    UiRegistry& ui = Engine().Ui();
    active_ = true;
    // Only the key taker is remembered and put back later; the text taker simply ends up empty.
    previousKeys_ = ui.keyTaker;
    previousKeysOwner_ = ui.keyTakerOwner;
    ui.keyTaker = [this](std::string_view key) { return Key(key); };
    ui.keyTakerOwner = this;
    ui.textTaker = [this](std::string_view typed) { Type(typed); };
    ui.textTakerOwner = this;
    Show();
}

void InputField::Deactivate() {
    if (!active_) return;
    active_ = false;
    UiRegistry& ui = Engine().Ui();
    // Whoever took the keys over in the meantime keeps them.
    if (ui.keyTakerOwner == this) {
        ui.keyTaker = std::move(previousKeys_);
        ui.keyTakerOwner = previousKeysOwner_;
    }
    previousKeys_ = nullptr;
    previousKeysOwner_ = nullptr;
    if (ui.textTakerOwner == this) {
        ui.textTaker = nullptr;
        ui.textTakerOwner = nullptr;
    }
    Show();
}

void InputField::OnPointerClick(PointerEventData&) {
    Activate();
}

void InputField::OnSubmit() {
    Activate();
}

void InputField::OnDisable() {
    Deactivate();
    Selectable::OnDisable();
}

void InputField::Type(std::string_view typed) {
    std::string next = text_;
    for (char c : typed) {
        // Control characters (a pasted newline, a tab) have no place in one line.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) next += c;
    }
    SetText(std::move(next));
}

bool InputField::Key(std::string_view key) {
    if (key == "Escape") {
        if (!cancelOnEscape) return false;
        Deactivate();
        onCancel.Invoke();
        return true;
    }
    // Backspace on empty text does nothing but is still kept from the rest of the interface.
    if (key == "Backspace" && !text_.empty()) {
        std::size_t end = text_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
        SetText(text_.substr(0, end));
    } else if (key == "Return" || key == "Enter" || key == "Keypad Enter") {
        onSubmit.Invoke(text_);
    }
    return true;
}

void InputField::Show() {
    Label* label = label_.Get();
    if (label == nullptr) return;
    // A still caret: a blinking one would ask for frames forever.
    label->SetText(active_ ? text_ + "|" : text_);
}

}  // namespace zt::engine::ui
