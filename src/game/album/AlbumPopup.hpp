#pragma once
// The album on the world map: the twenty regions to choose from (locked ones
// shown locked and not chosen), one toggle per guardian, the picture of that
// region's level of the guardian, a small map of Italy to tap a region on, and its cards (won,
// locked, or a hidden spare slot). Buttons lead to the card sources and the website. The choice
// stays across openings until the world map closes it (ResetSelection). Built by BuildAlbumPopup
// (AlbumPopupBuilder.hpp); Configure once, then Show.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "game/album/AlbumSelection.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UIPopup.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace zt::engine::ui

namespace zt::game {

class AlbumCard;
class AlbumMapPicker;
class DrawingImage;
class LevelPreviewPicture;

class AlbumPopup final : public UIPopup, public ScreenPieces {
public:
    static constexpr std::size_t kCardSlots = 3;

    struct RegionChip {
        ERegionType region = ERegionType::Veneto;
        engine::Handle<engine::ui::Button> button;
        engine::Handle<engine::ui::Image> body;
        engine::Handle<engine::ui::Label> name;
        engine::Handle<engine::Node> lock;
    };
    struct GuardianChip {
        EGuardian guardian = EGuardian::Art;
        engine::Handle<engine::ui::Toggle> toggle;
        engine::Handle<engine::ui::Image> body;
        engine::Handle<DrawingImage> icon;
        engine::Handle<engine::ui::Label> name;
    };

    // Set by the builder.
    std::vector<RegionChip> regionButtons;
    std::vector<GuardianChip> guardianToggles;
    std::array<engine::Handle<AlbumCard>, kCardSlots> pillButtons;
    engine::Handle<engine::ui::Label> regionText, guardianText;
    engine::Handle<engine::ui::Image> headerBand;
    engine::Handle<LevelPreviewPicture> previewImage;
    engine::Handle<AlbumMapPicker> mapPicker;
    engine::Handle<engine::ui::Button> sourcesButton, websiteButton;
    // Labels that show a fixed key's text (the buttons' words).
    struct FixedText {
        engine::Handle<engine::ui::Label> label;
        std::string key;
    };
    std::vector<FixedText> fixedTexts;

    engine::Event<const PillData&> onPillSelected;
    engine::Event<> onImageSourcesSelected;

    // One-time: the default choice, the buttons bound, the first cards asked for.
    void Configure(const ScreenContext& context);
    // Back to the default choice (the album was closed).
    void ResetSelection();
    // Without a guardian the current one stays.
    void SetRegionAndGuardian(ERegionType region, std::optional<EGuardian> guardian);
    // A region button: a new region plays the tap; the same one does nothing.
    void SelectRegion(ERegionType region);
    // A guardian toggle turned on: the category sound on a real change.
    void GuardianSelected(EGuardian guardian);
    void OpenWebsite();
    // The texts again in the language now chosen.
    void Refresh();

    const AlbumSelection& Selection() const { return *selection_; }
    AlbumChoice Current() const { return selection_->Current(); }
    // The won card `step` away from `fromId` among the cards shown, wrapping.
    std::optional<PillData> StepCard(const std::string& fromId, int step) const;

    const char* Activity() const override;

    using UIObject::Hide;
    using UIObject::Show;
    // The cards are asked for once the album is first shown, not when the map is built.
    void Show(Callback onCompleteAction) override;

private:
    void Answered(std::vector<PillData> pills);
    void ShowCards();
    void ShowChoice();
    void Reskin(EGuardian guardian);

    ScreenContext context_;
    std::unique_ptr<AlbumSelection> selection_;
    std::vector<engine::Connection> connections_;
    bool quietToggles_ = false;  // toggles set by code, not by the player
    bool shown_ = false;
};

}  // namespace zt::game
