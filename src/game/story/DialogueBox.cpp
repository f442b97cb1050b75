/*
 * Applies a speaker's look and the reading direction to the parts of one dialogue box. Each part
 * is reached through a handle that is tested before use, so a box style without some part simply
 * skips that step. The setters do not depend on each other and can be called in whatever order
 * suits.
 */
#include "game/story/DialogueBox.hpp"

#include <cmath>

#include "engine/Node.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/DrawingImage.hpp"

namespace zt::game {

namespace ui = engine::ui;

void DialogueBox::SetAlignment(bool rightToLeft) {
    if (ui::Label* speech = actorSpeech.Get()) {
        speech->SetRightToLeft(rightToLeft);
        speech->SetHorizontalAlignment(rightToLeft ? ui::HorizontalAlign::Right
                                                   : ui::HorizontalAlign::Left);
    }
    if (ui::Label* name = actorName.Get()) name->SetRightToLeft(rightToLeft);
    if (engine::Node* indicator = waitInputIndicator.Get()) {
        auto& rt = ui::RectTransform::Of(*indicator);
        const float x = rightToLeft ? 0.0f : 1.0f;
        // Read before the anchors and pivot move, so the same margin can be applied at the other
        // edge.
        const engine::Vec2 offset = rt.AnchoredPosition();
        rt.SetAnchors({x, 1}, {x, 1});
        rt.SetPivot({x, 1});
        // The sign is set afresh from the distance, so repeated calls do not flip it: 24 becomes
        // -24 from the right edge, or 24 from the left.
        rt.SetAnchoredPosition({(rightToLeft ? 1.0f : -1.0f) * std::abs(offset.x), offset.y});
    }
}

namespace {
// Ink or white, whichever reads on the actor's colour: the name stands on a tab
// of that colour, and some actor colours (Elio's light, the lantern's yellow)
// would vanish as letters on paper.
engine::Color ReadableOn(engine::Color c) {
    // Undoes the sRGB curve, because the luminance weights apply to linear light.
    auto linear = [](std::uint8_t v) {
        const float s = static_cast<float>(v) / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    const float luminance = 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    // Pure red gives 0.2126 and gets white letters; pure green gives 0.7152 and gets ink.
    return luminance > 0.22f ? engine::Color::Rgb(38, 36, 31) : engine::Color::Rgb(255, 255, 255);
}
}  // namespace

void DialogueBox::SetNameAndColor(const std::string& name, engine::Color color) {
    if (ui::Label* label = actorName.Get()) {
        label->SetText(name);
        label->SetColor(ReadableOn(color));
    }
    // The images take the actor's colour itself, and only the name takes the contrasting one.
    for (const auto& handle : coloredImages) {
        if (ui::Graphic* graphic = handle.Get()) graphic->SetColor(color);
    }
}

void DialogueBox::SetIcon(const ImageRef& icon) {
    if (DrawingImage* image = actorMinimalIcon.Get()) image->SetPicture(icon);
}

void DialogueBox::Show(bool shown) {
    GetNode().SetActive(shown);
}

bool DialogueBox::IsShown() const {
    return GetNode().ActiveSelf();
}

void DialogueBox::ShowIndicator(bool shown) {
    if (engine::Node* indicator = waitInputIndicator.Get()) indicator->SetActive(shown);
}

bool DialogueBox::IsIndicatorShown() const {
    const engine::Node* indicator = waitInputIndicator.Get();
    // A box without an indicator counts as not showing one.
    return indicator != nullptr && indicator->ActiveSelf();
}

}  // namespace zt::game
