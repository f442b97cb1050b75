/*
 * Builds the quiz notice and fills it in. BuildPreQuizPopup creates the nodes, stores handles to
 * the two labels and the icon in the popup, then calls Configure, which reaches the widgets only
 * through those handles and reads the context for texts and icon.
 */
#include "game/level/PreQuizPopup.hpp"

#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/level/LevelText.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {

namespace ui = engine::ui;
using uibuild::At;

void PreQuizPopup::Configure() {
    if (ui::Label* title = titleText.Get()) level_text::Show(*title, context_, UiKey::QuizPreTitle);
    if (ui::Label* body = bodyText.Get()) level_text::Show(*body, context_, UiKey::QuizPreBody);
    // With no content there are no settings to read, so the icon keeps whatever picture it had.
    if (DrawingImage* icon = boostIcon.Get(); icon != nullptr && context_.content != nullptr) {
        const GeneralSettings& s = context_.content->settings;
        // Any limit other than Time gets the moves icon.
        icon->SetPicture(CurrentLimit() == ELimit::Time ? s.timeBoostIcon : s.movesBoostIcon);
    }
}

PreQuizPopup& BuildPreQuizPopup(engine::Node& parent, const ScreenContext& context) {
    const engine::Rect& r = PreQuizPopup::kPanel;
    const auto frame = uibuild::PaperPopup(parent, "PreQuizPopup", r);
    auto& popup = frame.root.AddComponent<PreQuizPopup>();
    popup.SetContext(context);
    // A question mark over the boost it can win.
    engine::Node& badge = At(frame.panel, "Badge", {r.w * 0.5f - 90, 40, 180, 180});
    auto& disc = uibuild::Fill(badge, engine::Color::Rgb(0, 114, 178));
    disc.SetShape(ui::ImageShape::Circle);
    // Neither the disc nor the icon on it is a raycast target, as the badge is only decoration.
    disc.SetRaycastTarget(false);
    auto& icon = At(badge, "BoostIcon", {30, 30, 120, 120}).AddComponent<DrawingImage>();
    icon.SetRaycastTarget(false);
    popup.boostIcon = engine::Handle<DrawingImage>(&icon);
    auto& title = uibuild::Text(At(frame.panel, "Title", {40, 240, r.w - 80, 100}), 64,
                                uibuild::kInk, ui::HorizontalAlign::Center);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetAutoSize(true, 40, 64);
    popup.titleText = engine::Handle<ui::Label>(&title);
    auto& body = uibuild::Text(At(frame.panel, "Body", {60, 350, r.w - 120, 170}), 44,
                               uibuild::kInk, ui::HorizontalAlign::Center);
    body.SetAutoSize(true, 30, 44);
    popup.bodyText = engine::Handle<ui::Label>(&body);
    // Comes last: it skips a widget whose handle is still empty, and it needs the context set
    // above.
    popup.Configure();
    return popup;
}

}  // namespace zt::game
