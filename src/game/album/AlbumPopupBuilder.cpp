/*
 * Builds the album's node tree under a parent and leaves handles to its parts in the AlbumPopup
 * component. The popup is created right after the root, because the helpers for chips, guardians,
 * cards and word buttons fill its lists as they go. Positions come mainly from AlbumLayout, which
 * the popup also uses when it moves chips and cards later. No choice is made and no click is bound
 * here; that waits for AlbumPopup::Configure.
 */
#include "game/album/AlbumPopupBuilder.hpp"

#include <string>

#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/album/AlbumCard.hpp"
#include "game/album/AlbumMapPicker.hpp"
#include "game/album/AlbumPopup.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/level/LevelPreviewPicture.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;
using L = AlbumLayout;
using uibuild::At;
using uibuild::Fill;
using uibuild::Text;

// Two layers in one picture: a grey disc with a smaller white lock on it.
constexpr const char* kLock = "shape:circle fill:#8C8C8C | shape:lock fill:#FFFFFF scale:0.55";
// The same blue the map picker starts with for its chosen region.
const EColor kAccent = EColor::Rgb(0, 114, 178);

// Shared by chips and cards. It takes no pointer hits, so a press on the lock still reaches the
// button beneath, and the node is returned so that the caller can show or hide the whole mark.
Node& Padlock(Node& parent, const Rect& r) {
    Node& n = At(parent, "Lock", r);
    auto& picture = n.AddComponent<DrawingImage>();
    picture.SetRaycastTarget(false);
    picture.SetPicture(kLock);
    return n;
}

// Relies on the region enum running from 0 to 19 without gaps. The order of the list matters too:
// AlbumPopup::ShowChoice works out a chip's column from its index with the same remainder used
// here.
void Chips(Node& panel, AlbumPopup& popup) {
    for (int i = 0; i < 20; ++i) {
        const auto region = static_cast<ERegionType>(i);
        const std::string name = std::string("Region_") + std::string(ToString(region));
        // Fills the grid row by row: with 5 columns, region 7 would stand in column 2 of row 1,
        // both counted from 0.
        const Rect r{L::kChip.x + L::kChipStepX * static_cast<float>(i % L::kChipColumns),
                     L::kChip.y + L::kChipStepY * static_cast<float>(i / L::kChipColumns),
                     L::kChip.w, L::kChip.h};
        Node& n = At(panel, name.c_str(), r);
        auto& body = Fill(n, EColor::Rgb(241, 236, 226));
        body.SetCornerRadius(r.h * 0.5f);
        auto& button = n.AddComponent<ui::Button>();
        button.SetTargetGraphic(&body);
        // Long names take two lines rather than letters too small to read.
        auto& label = Text(At(n, "Name", {4, 0, r.w - 8, r.h}), 30, uibuild::kInk,
                           ui::HorizontalAlign::Center);
        // The text shrinks from 30 towards the smallest readable size when a name doesn't fit.
        label.SetAutoSize(true, uibuild::kSmallestText, 30);
        label.SetLineSpacing(0.85f);
        TextKey::Mark(label, LocalizationKey::Format(LocalizationKey::RegionName, region));
        // On the corner, clear of the name.
        Node& lock = Padlock(n, {r.w - 26, -14, 36, 36});
        popup.regionButtons.push_back({region, engine::MakeHandle(&button),
                                       engine::MakeHandle(&body), engine::MakeHandle(&label),
                                       engine::MakeHandle(&lock)});
    }
}

// Needs the guardian enum to run from 0 to 4. The toggles aren't tied together here;
// AlbumPopup::ShowChoice is what keeps a single one on. Icons and names stay unset until Configure
// reads them from the settings.
void Guardians(Node& panel, AlbumPopup& popup) {
    for (int i = 0; i < 5; ++i) {
        const auto guardian = static_cast<EGuardian>(i);
        const std::string name = std::string("Guardian_") + std::string(ToString(guardian));
        Node& n = At(panel, name.c_str(),
                     {L::kGuardian.x + L::kGuardianStep * static_cast<float>(i), L::kGuardian.y,
                      L::kGuardian.w, L::kGuardian.h});
        auto& body = Fill(n, uibuild::kPaper);
        body.SetCornerRadius(24);
        body.SetOutline(3, EColor{0, 0, 0, 40});
        auto& toggle = n.AddComponent<ui::Toggle>();
        toggle.SetTargetGraphic(&body);
        // The icon ends at 6 + 66 = 72, which is where the name begins.
        auto& icon = At(n, "Icon", {52, 6, 66, 66}).AddComponent<DrawingImage>();
        icon.SetRaycastTarget(false);
        auto& label = Text(At(n, "Name", {4, 72, L::kGuardian.w - 8, 48}), 32, uibuild::kInk,
                           ui::HorizontalAlign::Center);
        label.SetAutoSize(true, uibuild::kSmallestText, 32);
        // One line only, so a long name gets smaller instead of running out of its 48 units of
        // height.
        label.SetWrapping(false);
        popup.guardianToggles.push_back({guardian, engine::MakeHandle(&toggle),
                                         engine::MakeHandle(&body), engine::MakeHandle(&icon),
                                         engine::MakeHandle(&label)});
    }
}

// Slot i of pillButtons shows the selection's card i. The x given here is just a starting place,
// as AlbumPopup::ShowCards centres the filled slots again; the y stays.
void Cards(Node& panel, AlbumPopup& popup) {
    for (std::size_t i = 0; i < AlbumPopup::kCardSlots; ++i) {
        const std::string name = "CardSlot" + std::to_string(i);
        const float x = L::kCard.x + (L::kCard.w + L::kCardGap) * static_cast<float>(i);
        Node& n = At(panel, name.c_str(), {x, L::kCard.y, L::kCard.w, L::kCard.h});
        auto& body = Fill(n, EColor::Rgb(255, 255, 255));
        body.SetCornerRadius(20);
        body.SetOutline(3, EColor{0, 0, 0, 40});
        auto& button = n.AddComponent<ui::Button>();
        button.SetTargetGraphic(&body);
        auto& card = n.AddComponent<AlbumCard>();
        card.button = engine::MakeHandle(&button);
        auto& picture =
            At(n, "Picture", {12, 12, L::kCard.w - 24, 300}).AddComponent<CardPicture>();
        picture.SetRaycastTarget(false);
        card.picture = engine::MakeHandle(&picture);
        auto& title = Text(At(n, "Title", {14, 320, L::kCard.w - 28, 108}), 32, uibuild::kInk,
                           ui::HorizontalAlign::Center);
        title.SetFontStyle(engine::FontStyle::Bold);
        title.SetAutoSize(true, uibuild::kSmallestText, 32);
        card.title = engine::MakeHandle(&title);
        // Centred across the card, as half of 120 is 60. Its middle is at 100 + 60 = 160, close to
        // the picture's at 12 + 150 = 162.
        card.lock = engine::MakeHandle(&Padlock(n, {L::kCard.w * 0.5f - 60, 100, 120, 120}));
        // Starts inactive so that no blank card is seen before the first answer arrives.
        n.SetActive(false);
        popup.pillButtons[i] = engine::MakeHandle(&card);
    }
}

// Makes a button with a fixed text. The key is recorded in fixedTexts, from which
// AlbumPopup::ShowChoice sets the words again after a language change; it is copied into a string,
// because a string_view owns nothing and might not live as long as the popup.
ui::Button& WordButton(Node& panel, const char* name, const Rect& r, std::string_view key,
                       AlbumPopup& popup) {
    Node& n = At(panel, name, r);
    auto& body = Fill(n, uibuild::kPaper);
    body.SetCornerRadius(r.h * 0.5f);
    body.SetOutline(4, kAccent);
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&body);
    auto& label =
        Text(At(n, "Text", {24, 0, r.w - 48, r.h}), 40, kAccent, ui::HorizontalAlign::Center);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetAutoSize(true, uibuild::kSmallestText, 40);
    label.SetWrapping(false);
    TextKey::Mark(label, key);
    popup.fixedTexts.push_back({engine::MakeHandle(&label), std::string(key)});
    return button;
}

}  // namespace

AlbumPopup& BuildAlbumPopup(Node& parent) {
    const auto [root, panel] = uibuild::PaperPopup(parent, "AlbumPopup", L::kPanel);
    auto& popup = root.AddComponent<AlbumPopup>();

    Node& header = At(panel, "Header", L::kHeader);
    // The same grey Reskin uses when a guardian has no colour, so the header looks neutral until
    // the first choice is painted.
    auto& band = Fill(header, EColor::Rgb(96, 96, 96));
    band.SetCornerRadii({44, 44, 0, 0});
    popup.headerBand = engine::MakeHandle(&band);
    // Kept free on both sides so that the names stay centred and clear of the close button, which
    // begins 34 + 88 = 122 in from the header's width.
    const float side = 140;
    auto& region = Text(At(header, "RegionName", {side, 16, L::kHeader.w - 2 * side, 72}), 54,
                        EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    region.SetFontStyle(engine::FontStyle::Bold);
    region.SetAutoSize(true, 34, 54);
    region.SetWrapping(false);
    popup.regionText = engine::MakeHandle(&region);
    auto& guardian = Text(At(header, "GuardianName", {side, 90, L::kHeader.w - 2 * side, 46}), 34,
                          EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    guardian.SetFontStyle(engine::FontStyle::Italic);
    popup.guardianText = engine::MakeHandle(&guardian);

    Chips(panel, popup);
    Guardians(panel, popup);

    // A border of 6 on each side of the preview, hence 12 more in width and height. It is built
    // first so that the preview lies on top of it.
    Node& frame =
        At(panel, "PreviewFrame",
           {L::kPreview.x - 6, L::kPreview.y - 6, L::kPreview.w + 12, L::kPreview.h + 12});
    Fill(frame, EColor::Rgb(232, 226, 214)).SetCornerRadius(16);
    auto& preview = At(panel, "LevelPreview", L::kPreview).AddComponent<LevelPreviewPicture>();
    preview.SetRaycastTarget(false);
    popup.previewImage = engine::MakeHandle(&preview);
    auto& picker = At(panel, "AlbumMap", L::kMapPicker).AddComponent<AlbumMapPicker>();
    // The map has to take pointer hits, or its taps, drags and wheel steps would not arrive; the
    // preview beside it only shows a picture and has them turned off.
    picker.SetRaycastTarget(true);
    popup.mapPicker = engine::MakeHandle(&picker);

    Cards(panel, popup);
    popup.sourcesButton = engine::MakeHandle(
        &WordButton(panel, "SourcesButton", L::kSources, UiKey::AlbumSources, popup));
    popup.websiteButton = engine::MakeHandle(
        &WordButton(panel, "WebsiteButton", L::kWebsite, UiKey::AlbumWebsite, popup));
    // Built last, so the keyboard starts on the regions rather than on closing.
    const float d = 88;
    // Ends 34 short of the header's width and is centred in its height: a header 150 high would
    // leave (150 - 88) / 2 = 31 above and below. It hangs on the panel rather than the header, so
    // these are panel coordinates.
    Node& close =
        At(panel, "AlbumCloseButton", {L::kHeader.w - 34 - d, (L::kHeader.h - d) * 0.5f, d, d});
    auto& disc = uibuild::CloseMark(close);
    auto& closeButton = close.AddComponent<ui::Button>();
    closeButton.SetTargetGraphic(&disc);
    popup.closeButton = engine::MakeHandle(&closeButton);
    return popup;
}

}  // namespace zt::game
