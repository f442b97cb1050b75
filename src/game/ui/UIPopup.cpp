#include "game/ui/UIPopup.hpp"

#include "engine/ui/Button.hpp"
#include "game/ui/SoundPlayer.hpp"

namespace zt::game {

void UIPopup::Awake() {
    // The connections go with the popup, so a button that outlives it (or a
    // destroyed button) is harmless.
    if (engine::ui::Button* b = closeButton.Get()) {
        closeClick_ = b->onClick.Subscribe([this] { CloseButtonPressed(); });
    }
    if (engine::ui::Button* b = confirmButton.Get()) {
        confirmClick_ = b->onClick.Subscribe([this] { ConfirmButtonPressed(); });
    }
}

SoundPlayer& UIPopup::Sounds() const {
    return SoundPlayer::Or(sounds);
}

void UIPopup::CloseButtonPressed() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    Hide();
    onCloseButtonPressed.Invoke();
}

void UIPopup::ConfirmButtonPressed() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    onConfirmButtonPressed.Invoke();
}

}  // namespace zt::game
