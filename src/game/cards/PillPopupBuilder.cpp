/*
 * Builds the popup's node tree and hands the PillPopup component handles to the parts it fills
 * later. Elements painted mid-grey here are also listed in reskinnableElements, and the grey
 * stands until the first card's Reskin finds a colour for its guardian. The arrow buttons are
 * created but not bound; that happens in PillPopup::Configure(). Positions come from
 * PillPopupLayout and are relative to the parent node, so header children count from the header's
 * corner.
 */
#include "game/cards/PillPopupBuilder.hpp"

#include <string>

#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/ui/UiBuild.hpp"

namespace zt::game {

namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using L = PillPopupLayout;
using uibuild::At;
using uibuild::Fill;
using uibuild::kInk;
using uibuild::kMuted;
using uibuild::Text;

// A round button in the guardian's colour with a white chevron pointing left or right.
ui::Button& Arrow(Node& panel, const char* name, bool right, PillPopup& popup) {
    // On the 992 x 1752 panel the left arrow sits at x 44 and the right one at 992 - 44 - 100 =
    // 848, both at y 1752 - 32 - 100 = 1620, which is 20 below the bottom of the linked body box.
    const float x = right ? L::kPanel.w - 44 - L::kButtonSize : 44;
    const float y = L::kPanel.h - L::kButtonBottom - L::kButtonSize;
    Node& n = At(panel, name, {x, y, L::kButtonSize, L::kButtonSize});
    auto& disc = Fill(n, EColor::Rgb(120, 120, 120));
    disc.SetShape(ui::ImageShape::Circle);
    // Listing the disc here makes it follow the guardian's primary colour; the empty label handle
    // is skipped by Reskin.
    popup.reskinnableElements.push_back(
        {engine::Handle<ui::Image>(&disc), {}, PillReskin::Role::Primary});
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&disc);
    uibuild::Chevron(n, 30, right);
    return button;
}

ui::Button& CloseButton(Node& header) {
    const float d = 88;
    // Centred vertically with the same margin on the right: (156 - 88) / 2 = 34 above and below,
    // and x = 992 - 34 - 88 = 870.
    Node& n = At(header, "CloseButton", {L::kHeader.w - 34 - d, (L::kHeader.h - d) * 0.5f, d, d});
    auto& disc = uibuild::CloseMark(n);
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&disc);
    return button;
}

}  // namespace

PillPopup& BuildPillPopup(Node& parent) {
    const auto [root, panel] = uibuild::PaperPopup(parent, "PillPopup", L::kPanel);
    auto& popup = root.AddComponent<PillPopup>();
    using Role = PillReskin::Role;
    // Either pointer may be null; Reskin tests both handles and colours the one that is set.
    auto reskin = [&popup](ui::Image* image, ui::Label* label, Role role) {
        popup.reskinnableElements.push_back(
            {engine::Handle<ui::Image>(image), engine::Handle<ui::Label>(label), role});
    };

    Node& header = At(panel, "Header", L::kHeader);
    auto& band = Fill(header, EColor::Rgb(120, 120, 120));
    band.SetCornerRadii({44, 44, 0, 0});
    reskin(&band, nullptr, Role::Primary);
    const float sideGap = 140;  // keeps the centred names clear of the close button
    // The box spans 140 to 852, ending 18 before the close button at 870. A long region name
    // shrinks from 56 down to 36 to fit.
    auto& region = Text(At(header, "RegionName", {sideGap, 18, L::kHeader.w - 2 * sideGap, 72}), 56,
                        EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    region.SetFontStyle(engine::FontStyle::Bold);
    region.SetAutoSize(true, 36, 56);
    popup.regionNameText = engine::Handle<ui::Label>(&region);
    auto& guardian = Text(At(header, "GuardianName", {sideGap, 90, L::kHeader.w - 2 * sideGap, 48}),
                          34, EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    guardian.SetFontStyle(engine::FontStyle::Italic);
    popup.guardianNameText = engine::Handle<ui::Label>(&guardian);
    popup.closeButton = engine::Handle<ui::Button>(&CloseButton(header));

    // The frame is 6 units larger than the picture on each side, so it shows as a border around
    // it.
    Node& frame =
        At(panel, "PictureFrame",
           {L::kPicture.x - 6, L::kPicture.y - 6, L::kPicture.w + 12, L::kPicture.h + 12});
    auto& frameImage = Fill(frame, EColor::Rgb(120, 120, 120));
    frameImage.SetCornerRadius(10);
    reskin(&frameImage, nullptr, Role::Primary);
    Node& pictureNode = At(panel, "PillImage", L::kPicture);
    auto& picture = pictureNode.AddComponent<CardPicture>();
    // The picture is for display and should not take pointer input.
    picture.SetRaycastTarget(false);
    popup.pillImage = engine::Handle<CardPicture>(&picture);

    auto& title = Text(At(panel, "Title", L::kTitle), 56, kInk, ui::HorizontalAlign::Center);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetAutoSize(true, 36, 56);
    popup.titleText = engine::Handle<ui::Label>(&title);

    // Half the row is 440, so the date covers 56 to 486 and the place 506 to 936. The equal
    // widths, and equal margins of 56 to the panel's edges, are what let PillPopup::ApplyDirection
    // swap the two boxes exactly; keep them equal when changing the row.
    const float half = L::kDateRow.w * 0.5f;
    auto& date = Text(At(panel, "Date", {L::kDateRow.x, L::kDateRow.y, half - 10, L::kDateRow.h}),
                      34, kMuted, ui::HorizontalAlign::Left);
    date.SetAutoSize(true, 24, 34);
    popup.dateText = engine::Handle<ui::Label>(&date);
    auto& place = Text(
        At(panel, "Location", {L::kDateRow.x + half + 10, L::kDateRow.y, half - 10, L::kDateRow.h}),
        34, kMuted, ui::HorizontalAlign::Right);
    place.SetFontStyle(engine::FontStyle::Italic);
    place.SetAutoSize(true, 24, 34);
    popup.locationNameText = engine::Handle<ui::Label>(&place);

    auto& rule = Fill(At(panel, "Rule", L::kRule), EColor::Rgb(120, 120, 120));
    rule.SetCornerRadius(2.5f);
    reskin(&rule, nullptr, Role::Primary);

    // The size of 40 and the justified alignment are starting values; SetBodyTextSize and
    // SetAlignment replace them for each card.
    auto& body = Text(At(panel, "Body", L::kBody), 40, kInk, ui::HorizontalAlign::Justified,
                      ui::VerticalAlign::Top);

    body.SetOverflow(ui::TextOverflow::Linked);
    auto& linked = Text(At(panel, "BodyLinked", L::kBodyLinked), 40, kInk,
                        ui::HorizontalAlign::Justified, ui::VerticalAlign::Top);

    // The last box shows what is left; a body too long for both shows as cut.
    linked.SetOverflow(ui::TextOverflow::Truncate);
    // Text that does not fit the body box continues in this label, so the translated body is
    // written to the first label alone.
    body.SetOverflowLabel(&linked);
    // The order matters: PillPopup writes, measures and joins from the first entry. The linked
    // label is listed too, so it gets the same size and alignment as the body.
    popup.bodyTexts = {engine::Handle<ui::Label>(&body), engine::Handle<ui::Label>(&linked)};
    popup.bodyLinkedText = engine::Handle<ui::Label>(&linked);

    popup.prevPillButton =
        engine::Handle<ui::Button>(&Arrow(panel, "PrevPillButton", false, popup));
    popup.nextPillButton = engine::Handle<ui::Button>(&Arrow(panel, "NextPillButton", true, popup));
    return popup;
}

}  // namespace zt::game
