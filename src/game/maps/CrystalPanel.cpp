/*
 * Draws a turning crystal and runs the popup that presents it with a region's name. CrystalSpinner
 * fakes the turn in 2D: Update adds up time, Width turns it into a signed cosine, and Draw
 * squeezes the outline by its size and picks the shaded side by its sign. CrystalPanel pairs an
 * opening sound with a looped hum that starts in Show and ends in Hide. BuildCrystalPanel wires
 * the widgets but knows no region, so Configure has to be called before the title and body have
 * their texts.
 */
#include "game/maps/CrystalPanel.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/level/LevelText.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using engine::PointF;
using engine::Rect;

namespace {

constexpr Rect kPanel{140, 560, 800, 800};
constexpr Color kLight = Color::Rgb(190, 240, 255);
constexpr Color kMid = Color::Rgb(120, 220, 255);
constexpr Color kDeep = Color::Rgb(40, 150, 210);
constexpr Color kEdge = Color::Rgb(255, 255, 255);

}  // namespace

// Each time it is enabled the gem starts face on, since the cosine of 0 is 1.
void CrystalSpinner::OnEnable() {
    turned_ = 0;
}

void CrystalSpinner::Update() {
    // When this returns early turned_ keeps its value, so the gem freezes at its present angle
    // instead of snapping back.
    if (!animate || Engine().GetTime().ReduceMotion()) return;
    turned_ += static_cast<double>(Engine().GetTime().UnscaledDeltaTime());
    Changed();
}

// Signed share of the full width: 1 face on, 0 after a quarter turn, -1 after half a turn, when
// the back is in front.
float CrystalSpinner::Width() const {
    const double phase = turned_ / static_cast<double>(kTurnSeconds);
    return static_cast<float>(std::cos(2 * std::numbers::pi * phase));
}

void CrystalSpinner::Draw(ui::UiDrawContext& context, const Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    const float opacity = static_cast<float>(DrawColor().a) / 255.0f;
    if (opacity <= 0) return;
    const float cx = rect.x + rect.w * 0.5f, top = rect.y, h = rect.h;
    const float turn = Width();
    // Never quite edge-on: a sliver stays in sight.
    const float half = rect.w * 0.5f * std::max(0.08f, std::abs(turn));
    // Crown above the girdle, the pavilion down to the point.
    const float girdle = top + h * 0.34f, table = top + h * 0.08f;
    // The first point is repeated at the end so that the stroked polyline closes. In a 340 by 420
    // rectangle seen face on, half is 170, the table lies at 33.6 and the girdle at 142.8 from the
    // top.
    const std::array<PointF, 6> outline{
        PointF{cx - half * 0.55f, table}, PointF{cx + half * 0.55f, table},
        PointF{cx + half, girdle},        PointF{cx, top + h},
        PointF{cx - half, girdle},        PointF{cx - half * 0.55f, table}};
    canvas.FillPolygon(outline, kMid.Faded(opacity));
    // The facet that faces the light swaps sides as the gem turns.
    const float lit = turn >= 0 ? -1.0f : 1.0f;
    // Covers one half of the pavilion, from the centre line out to the girdle's corner: the left
    // half while turn is 0 or more, the right half otherwise.
    const std::array<PointF, 3> facet{PointF{cx + lit * half, girdle}, PointF{cx, top + h},
                                      PointF{cx, girdle}};
    canvas.FillPolygon(facet, kDeep.Faded(opacity));
    const std::array<PointF, 4> crown{PointF{cx - half * 0.55f, table},
                                      PointF{cx + half * 0.55f, table}, PointF{cx + half, girdle},
                                      PointF{cx - half, girdle}};
    // Painted after the body colour, which already fills the whole outline; the edges follow last
    // so that no fill covers them.
    canvas.FillPolygon(crown, kLight.Faded(opacity));
    engine::StrokeStyle edge;
    edge.width = std::max(2.0f, rect.w * 0.015f);
    edge.join = engine::LineJoin::Round;
    canvas.StrokePolyline(outline, edge, kEdge.Faded(opacity));
    const std::array<PointF, 2> girdleLine{PointF{cx - half, girdle}, PointF{cx + half, girdle}};
    canvas.StrokePolyline(girdleLine, edge, kEdge.Faded(opacity * 0.8f));
}

// The region's name is translated here and shown as finished text, while the body is looked up by
// its key.
void CrystalPanel::Configure(ERegionType region) {
    if (ui::Label* title = titleText.Get()) {
        level_text::ShowPlain(
            *title, context_,
            context_.Translate(LocalizationKey::Format(LocalizationKey::RegionName, region)));
    }
    if (ui::Label* body = bodyText.Get())
        level_text::Show(*body, context_, UiKey::RegionPopupCrystal);
}

void CrystalPanel::Show(Callback onCompleteAction) {
    // Read before the base call, which may change it. Showing a panel that is already visible
    // still passes the callback on but plays no second opening sound.
    const bool wasVisible = IsVisible();
    UIPopup::Show(std::move(onCompleteAction));
    if (wasVisible || context_.audio == nullptr) return;
    context_.audio->PlayAndDestroySFX(AudioClipEnum::CRYSTAL_PANEL_OPENS);
    // A hum still held by the handle is kept, so two loops never overlap.
    if (hum_.Get() == nullptr)
        hum_ = engine::MakeHandle(
            context_.audio->PlayLoopedSFX(AudioClipEnum::CRYSTAL_PANEL_ROTATION));
}

void CrystalPanel::Hide(Callback onCompleteAction) {
    // Only the hum: a tap sounding as the panel closes plays on.
    if (context_.audio != nullptr && hum_.Get() != nullptr) context_.audio->StopSFX(hum_, 0.2f);
    // Emptied so that the next Show starts a fresh hum.
    hum_ = {};
    UIPopup::Hide(std::move(onCompleteAction));
}

CrystalPanel& BuildCrystalPanel(Node& parent, const ScreenContext& context) {
    const auto frame = uibuild::PaperPopup(parent, "CrystalPanel", kPanel);
    auto& popup = frame.root.AddComponent<CrystalPanel>();
    popup.SetContext(context);
    popup.sounds = context.sounds;
    Node& panel = frame.panel;
    const float w = kPanel.w;
    auto& title = uibuild::Text(uibuild::At(panel, "Title", {100, 40, w - 200, 90}), 60,
                                uibuild::kInk, ui::HorizontalAlign::Center);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetAutoSize(true, 36, 60);
    popup.titleText = engine::MakeHandle(&title);
    // Centred in the 800 wide panel: 400 - 170 = 230 from the left, 340 wide.
    Node& gem = uibuild::At(panel, "Crystal", {w * 0.5f - 170, 150, 340, 420});
    auto& spinner = gem.AddComponent<CrystalSpinner>();
    spinner.SetRaycastTarget(false);
    popup.spinner = engine::MakeHandle(&spinner);
    auto& body = uibuild::Text(uibuild::At(panel, "Body", {60, 600, w - 120, 150}), 50,
                               uibuild::kInk, ui::HorizontalAlign::Center);
    body.SetAutoSize(true, 30, 50);
    popup.bodyText = engine::MakeHandle(&body);

    const Rect closeRect{w - 110, 26, 84, 84};
    Node& closeNode = uibuild::At(panel, "CrystalCloseButton", closeRect);
    auto& disc = uibuild::CloseMark(closeNode);
    disc.SetColor(Color::Rgb(150, 142, 132));
    auto& close = closeNode.AddComponent<ui::Button>();
    close.SetTargetGraphic(&disc);
    // Alpha 0 keeps this label invisible: the player sees the mark alone, while the node still
    // carries the translated word for closing.
    auto& word = uibuild::Text(uibuild::At(closeNode, "Name", {0, 0, closeRect.w, closeRect.h}), 20,
                               Color{255, 255, 255, 0}, ui::HorizontalAlign::Center);
    level_text::Show(word, context, UiKey::CommonClose);
    TextKey::Mark(closeNode, UiKey::CommonClose, word);
    popup.closeButton = engine::MakeHandle(&close);
    return popup;
}

}  // namespace zt::game
