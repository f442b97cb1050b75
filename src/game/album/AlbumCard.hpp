#pragma once
// One card slot of the album: the card's picture and title when it is won, a
// lock and "Locked" while its level is still to win, and nothing at all when
// the slot has no card (a spare slot is hidden rather than shown broken).
// A press on a won card plays the tap and raises OnSelected.
// The dump lists it as a `card` with its id and whether it is unlocked.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "game/cards/CardPictureSource.hpp"
#include "game/debug/ScreenElement.hpp"
#include "rules/core/PillData.hpp"

namespace zt::engine {
class Localization;
class Node;
}  // namespace zt::engine
namespace zt::engine::ui {
class Button;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class CardPicture;
class SoundPlayer;

class AlbumCard final : public engine::Component, public ScreenMark {
public:
    engine::Handle<engine::ui::Button> button;
    engine::Handle<CardPicture> picture;
    engine::Handle<engine::ui::Label> title;
    engine::Handle<engine::Node> lock;
    SoundPlayer* sounds = nullptr;

    engine::Event<const PillData&> OnSelected;

    // Null: the slot is hidden.
    void Init(const PillData* pill, bool unlocked, const engine::Localization* localization,
              const CardPictureSource& pictures);
    // The translated title again (a language change); the lock's word too.
    void Retitle(const engine::Localization* localization);

    bool HasCard() const { return !pill_.id.empty(); }
    bool Unlocked() const { return unlocked_; }
    const PillData& Pill() const { return pill_; }
    void SelectButton();

    void Mark(ScreenElement& element) const override;

private:
    PillData pill_;
    bool unlocked_ = false;
    engine::Connection click_;
};

}  // namespace zt::game
