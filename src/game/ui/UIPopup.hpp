#pragma once
// Base of every popup: a UIObject with an optional close and confirm button.
// Close plays the tap sound, hides the popup (through the virtual Hide, so a
// popup's own hide runs) and then raises onCloseButtonPressed; confirm plays the
// tap and raises onConfirmButtonPressed, leaving the popup open. Each concrete
// popup fills itself with its own Configure(...) before Show().

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "game/ui/UIObject.hpp"

namespace zt::engine::ui {
class Button;
}

namespace zt::game {

class SoundPlayer;

class UIPopup : public UIObject {
public:
    // Set by the builder before the popup wakes; either may stay empty.
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::ui::Button> confirmButton;
    // The taps of its buttons; null: silent.
    SoundPlayer* sounds = nullptr;

    engine::Event<> onCloseButtonPressed;
    engine::Event<> onConfirmButtonPressed;

    // What the buttons do, also for code that closes or confirms on their behalf
    // (a back key, a tap on the backdrop).
    void CloseButtonPressed();
    void ConfirmButtonPressed();

protected:
    void Awake() override;
    SoundPlayer& Sounds() const;

private:
    engine::Connection closeClick_;
    engine::Connection confirmClick_;
};

}  // namespace zt::game
