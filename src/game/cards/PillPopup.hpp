#pragma once
// The popup a knowledge card is read in: its picture, region and guardian, title,
// date and place, and the body, which runs on from the body label into a linked
// label below it. Built by BuildPillPopup (PillPopupBuilder.hpp); the owning view
// calls Configure() once, then for each card Configure(card, ...) followed by
// SetBodyTextSize(), SetAlignment() and SetLinkedText(). The body and linked
// boxes, and the date and place boxes, are pinned by their top-left corners
// (as the builder places them).

#include <optional>
#include <string>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Localization.hpp"
#include "game/ui/UIPopup.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"
#include "rules/core/PillData.hpp"

namespace zt::engine::ui {
class Button;
class Image;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class CardPicture;
struct CardPlaces;
struct WorldMap;

// One element recoloured for the card's guardian: an image or a label taking one
// of the guardian's colours.
struct PillReskin {
    enum class Role { Primary = 0, Secondary = 1, Glow = 2 };
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Label> label;
    Role role = Role::Primary;
};

class ContentQueries;

class PillPopup final : public UIPopup {
public:
    engine::Event<> onPrevPillButtonClicked;
    engine::Event<> onNextPillButtonClicked;

    // Set by the builder.
    engine::Handle<CardPicture> pillImage;
    engine::Handle<engine::ui::Label> regionNameText;
    engine::Handle<engine::ui::Label> guardianNameText;
    engine::Handle<engine::ui::Label> titleText;
    engine::Handle<engine::ui::Label> dateText;
    engine::Handle<engine::ui::Label> locationNameText;
    std::vector<engine::Handle<engine::ui::Label>> bodyTexts;  // the first takes the body
    engine::Handle<engine::ui::Button> prevPillButton;
    engine::Handle<engine::ui::Button> nextPillButton;
    std::vector<PillReskin> reskinnableElements;
    engine::Handle<engine::ui::Label> bodyLinkedText;
    // Names the level of a card that is missing (may be null).
    const ContentQueries* queries = nullptr;

    const PillData& GetPillData() const { return pillData_; }

    // What the picture is drawn from; without a map the picture is switched off.
    void SetPictureSource(const WorldMap* map, const CardPlaces* places);

    // Binds the previous and next buttons.
    void Configure();
    // The card's own region and guardian.
    void Configure(const PillData& pill, engine::Localization& localization,
                   const GeneralSettings& settings);
    void Configure(const PillData& pill, ERegionType region, EGuardian guardian,
                   engine::Localization& localization, const GeneralSettings& settings);

    void SetBodyTextSize();
    void SetAlignment();
    void SetLinkedText();

    void SelectPrevPill();
    void SelectNextPill();

    // The translated body the body label shows now.
    std::string BodyText() const;

private:
    void ShowNoCard(engine::Localization& localization);
    void Reskin(EGuardian guardian, const GeneralSettings& settings);
    void ApplyDirection(bool rtl);
    // Moves the linked box up to the body box's last line, so the text reads on
    // without a gap at any size; its bottom edge stays where it was built.
    void JoinBodyBoxes();

    PillData pillData_;
    engine::Localization* localization_ = nullptr;
    const GeneralSettings* settings_ = nullptr;
    const WorldMap* map_ = nullptr;
    const CardPlaces* places_ = nullptr;
    std::optional<engine::LocalizationBinding> bodyLocalizer_;
    engine::Connection prevClick_;
    engine::Connection nextClick_;
    std::optional<float> linkedBottom_;
    std::optional<float> dateX_, locationX_;  // left-to-right places in the row
};

}  // namespace zt::game
