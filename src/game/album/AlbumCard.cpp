/*
 * Fills an album slot from a card record and passes its presses on. Init copies the record, and
 * Retitle, SelectButton and Mark work from that copy, so Init has to come first.
 */
#include "game/album/AlbumCard.hpp"

#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {

void AlbumCard::Init(const PillData* pill, bool unlocked, const engine::Localization* localization,
                     const CardPictureSource& pictures) {
    // Init may run again for the same slot; a second subscription would play the tap and raise
    // OnSelected twice per press.
    if (auto* b = button.Get(); b != nullptr && !click_.Connected())
        click_ = b->onClick.Subscribe([this] { SelectButton(); });
    pill_ = pill != nullptr ? *pill : PillData{};
    // A slot without a card stays locked even if the caller passes true.
    unlocked_ = pill != nullptr && unlocked;
    GetNode().SetActive(pill != nullptr);
    if (pill == nullptr) return;
    if (auto* b = button.Get()) b->SetInteractable(unlocked_);
    if (auto* p = picture.Get()) {
        p->GetNode().SetActive(unlocked_);
        if (unlocked_) ShowCard(*p, pill_, pictures);
    }
    if (auto* l = lock.Get()) l->SetActive(!unlocked_);
    Retitle(localization);
}

void AlbumCard::Retitle(const engine::Localization* localization) {
    engine::ui::Label* l = title.Get();
    if (l == nullptr || !HasCard()) return;
    const std::string key =
        unlocked_ ? pill_.TitleKey() : std::string(LocalizationKey::AlbumLocked);
    TextKey::Mark(*l, key);
    // Without a localization the label shows the key itself, left to right.
    l->SetText(localization != nullptr ? localization->Translate(key) : key);
    l->SetRightToLeft(localization != nullptr && localization->IsRightToLeft());
}

void AlbumCard::SelectButton() {
    // This method is public, so it checks the lock itself instead of relying on the button being
    // non-interactable.
    if (!unlocked_) return;
    SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::TAP_GENERIC);
    OnSelected.Invoke(pill_);
}

void AlbumCard::Mark(ScreenElement& element) const {
    element.id = "card:" + pill_.id;
    element.kind = "card";
    element.fields["card"] = pill_.id;
    element.fields["unlocked"] = unlocked_;
}

}  // namespace zt::game
