#pragma once
// A one-line text field. A click (or a keyboard submit while focused) gives it
// the keyboard: typed text is appended, Backspace takes back one character
// (a whole UTF-8 sequence), Return raises onSubmit. Every other key but Escape
// (see cancelOnEscape) is kept from the rest of the interface while it
// listens, so typing a letter never presses a shortcut. It lets go when
// disabled or on Deactivate.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/ui/Selectable.hpp"

namespace zt::engine::ui {

class Label;

class InputField : public Selectable, public PointerClickHandler {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Bytes kept at most; longer input is cut at a character boundary.
    void SetCharacterLimit(std::size_t bytes);
    // Where the text (and, while listening, a caret) is shown.
    void SetLabel(Label* label);

    void Activate();
    void Deactivate();
    bool IsActive() const { return active_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

    // Escape while it listens: false lets it through to whoever closes the
    // screen; true lets go of the keyboard and raises onCancel instead.
    bool cancelOnEscape = false;
    Event<> onCancel;
    Event<std::string> onSubmit;
    Event<std::string> onValueChanged;

protected:
    void OnDisable() override;

private:
    void Type(std::string_view typed);
    bool Key(std::string_view key);
    void Show();

    std::string text_;
    std::size_t limit_ = 256;
    Handle<Label> label_;
    bool active_ = false;
    std::function<bool(std::string_view)> previousKeys_;
    const void* previousKeysOwner_ = nullptr;
};

}  // namespace zt::engine::ui
