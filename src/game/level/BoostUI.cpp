/*
 * Fills a boost display and a coin display from the screen context, whose pointers may each be
 * null. Configure settles the boost kind, applies the normal look, then lets DisableBoostUI paint
 * over it if the player's lesson flag is unset. Pressability rests on two separate flags, the
 * level's input switch and the disabled look, so changing one does not lose the other. The texts
 * are snapshots: Configure has to run again after the stock or the coins change.
 */
#include "game/level/BoostUI.hpp"

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/ui/DrawingImage.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

namespace {

constexpr engine::Color kValueColor = engine::Color::Rgb(0, 114, 178);
constexpr engine::Color kQuantityColor = engine::Color::Rgb(38, 36, 33);

}  // namespace

void BoostUI::Configure(std::optional<ELimit> kind) {
    // With neither a kind nor a current level, limit_ keeps what it had, which is Moves on a fresh
    // component.
    if (kind) {
        limit_ = *kind;
    } else if (context_.session != nullptr && context_.session->currentLevel != nullptr) {
        limit_ = context_.session->currentLevel->limit;
    }
    // Cleared first so that a call made after the lesson restores the normal look.
    disabled_ = false;
    const GeneralSettings* settings =
        context_.content != nullptr ? &context_.content->settings : nullptr;
    if (DrawingImage* icon = boostImage.Get(); icon != nullptr && settings != nullptr) {
        icon->SetPicture(limit_ == ELimit::Moves ? settings->movesBoostIcon
                                                 : settings->timeBoostIcon);
    }
    if (engine::ui::Label* value = boostValue.Get()) {
        const int amount = settings == nullptr       ? 0
                           : limit_ == ELimit::Moves ? settings->moveBoostValue
                                                     : settings->timeBoostValue;
        value->SetText("+" + std::to_string(amount));
        value->SetColor(kValueColor);
    }
    if (engine::ui::Label* quantity = boostQuantity.Get()) {
        const int owned =
            context_.economy != nullptr ? context_.economy->GetBoostQuantity(limit_) : 0;
        quantity->SetText(std::to_string(owned));
        quantity->SetColor(kQuantityColor);
    }
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(inputOn_);
    // With no player record the lesson counts as done, so the display stays enabled.
    const bool lessonDone =
        context_.player == nullptr || context_.player->tutorialRegionMapBoostCompleted;
    if (!lessonDone) DisableBoostUI();
}

void BoostUI::DisableBoostUI() {
    disabled_ = true;
    // Done before the settings check: without content the old picture and colours stay, but the
    // button is still switched off.
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(false);
    const GeneralSettings* settings =
        context_.content != nullptr ? &context_.content->settings : nullptr;
    if (settings == nullptr) return;
    if (DrawingImage* icon = boostImage.Get()) {
        icon->SetPicture(limit_ == ELimit::Moves ? settings->movesBoostIconDisabled
                                                 : settings->timeBoostIconDisabled);
    }
    const engine::Color grey = ToEngineColor(settings->disabledPrimaryColor);
    for (const auto& label : {boostValue, boostQuantity}) {
        if (engine::ui::Label* l = label.Get()) l->SetColor(grey);
    }
}

void BoostUI::SetInputEnabled(bool on) {
    inputOn_ = on;
    // Goes through IsPressable, so switching input on leaves a disabled button unpressable.
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(IsPressable());
}

bool BoostUI::IsPressable() const {
    return inputOn_ && !disabled_;
}

void CoinUI::Configure() {
    if (engine::ui::Label* label = coinQuantity.Get()) {
        label->SetText(std::to_string(context_.player != nullptr ? context_.player->coins : 0));
    }
}

}  // namespace zt::game
