// Builds the dialogue layer: the dimming, the two portraits and the six boxes.
// Positions are canvas units of the 1080x1920 reference, y down; the boxes sit
// along the bottom, the portraits stand above them on their side.

#include <string>

#include "engine/Node.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/story/ActorPortraitController.hpp"
#include "game/story/DialogueBox.hpp"
#include "game/story/DialogueUI.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/util/Layer.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;

const EColor kPaper = EColor::Rgb(251, 248, 242);
const EColor kPlayerPaper = EColor::Rgb(230, 238, 246);
const EColor kInk = EColor::Rgb(38, 36, 31);
// Ink at alpha 150 of 255, a little under 60 percent opaque.
const EColor kMutedInk{38, 36, 31, 150};

// The portrait offset depends on these: box bottom 60 + box height 440 + tab rise 56 puts the top
// of a name tab 556 units above the canvas bottom, and the portraits at -572 stand 16 units
// higher. Change one of them and that offset must follow.
constexpr float kBoxWidth = 1000, kBoxHeight = 440, kMinimalHeight = 300, kBoxBottom = 60;
constexpr float kTabWidth = 440, kTabHeight = 92, kTabRise = 56;

// Leaves the raycast setting alone: callers switch it off for decoration, while the box body keeps
// the default.
ui::Image& Panel(Node& node, EColor color, float radius) {
    auto& image = node.AddComponent<ui::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

// Takes no touches, so a press on the words goes to what lies behind them. Placing the new node is
// left to the caller.
ui::Label& Text(Node& parent, const char* name, float size, EColor color) {
    Node& node = parent.AddChild(name);
    auto& label = node.AddComponent<ui::Label>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

ActorPortraitController& Portrait(Node& root, const char* name, bool left) {
    Node& node = root.AddChild(name);
    // Standing on the name tab's top edge, so the tab never hides the emblem badge.
    ui::RectTransform::Of(node).Place({left ? 0.0f : 1.0f, 1}, {left ? 40.0f : -40.0f, -572},
                                      {440, 460});
    Panel(node, EColor::Rgb(238, 234, 226), 48).SetRaycastTarget(false);
    Node& picture = node.AddChild("Picture");
    // The picture stands on the panel's bottom edge, 420 wide in 440, which leaves 10 units on
    // each side and 40 above.
    ui::RectTransform::Of(picture).Place({0.5f, 1}, {0, 0}, {420, 420});
    auto& image = picture.AddComponent<DrawingImage>();
    image.SetRaycastTarget(false);
    auto& portrait = node.AddComponent<ActorPortraitController>();
    portrait.actorImage = engine::MakeHandle(&image);
    // Inactive from the start, so no empty portrait shows before an actor enters.
    node.SetActive(false);
    return portrait;
}

DialogueBox& Box(Node& root, DialogueBoxSlot slot) {
    const bool left = slot == DialogueBoxSlot::Left || slot == DialogueBoxSlot::PlayerLeft ||
                      slot == DialogueBoxSlot::MinimalLeft;
    const bool minimal =
        slot == DialogueBoxSlot::MinimalLeft || slot == DialogueBoxSlot::MinimalRight;
    const bool player = slot == DialogueBoxSlot::PlayerLeft || slot == DialogueBoxSlot::PlayerRight;
    static constexpr const char* kNames[] = {"BoxLeft",        "BoxRight",       "BoxPlayerLeft",
                                             "BoxPlayerRight", "BoxMinimalLeft", "BoxMinimalRight"};
    // The slot's number indexes kNames, so the names must keep the order of the enumeration.
    Node& node = root.AddChild(kNames[static_cast<int>(slot)]);
    const float height = minimal ? kMinimalHeight : kBoxHeight;
    ui::RectTransform::Of(node).Place({0.5f, 1}, {0, -kBoxBottom}, {kBoxWidth, height});
    auto& body = Panel(node, player ? kPlayerPaper : kPaper, 36);
    body.SetOutline(3, {38, 36, 31, 60});
    auto& box = node.AddComponent<DialogueBox>();

    // A band of the speaker's colour along the top edge.
    Node& band = node.AddChild("Band");
    // The bottom inset of height - 12 leaves a strip 12 units high in both box sizes: 440 - 428 or
    // 300 - 288. The side insets equal the body's corner radius of 36, which keeps the strip off
    // the rounded corners.
    ui::RectTransform::Of(band).Stretch(36, 0, 36, height - 12);
    auto& bandImage = Panel(band, kInk, 6);
    bandImage.SetRaycastTarget(false);
    // Ink is only the starting colour; whatever goes into coloredImages is what takes the
    // speaker's colour later.
    box.coloredImages.push_back(engine::MakeHandle<ui::Graphic>(&bandImage));

    // Minimal boxes carry the speaker's icon at their outer corner instead of
    // a portrait; the name tab moves in beside it.
    float tabInset = 40;
    if (minimal) {
        Node& ring = node.AddChild("IconRing");
        ui::RectTransform::Of(ring).Place({left ? 0.0f : 1.0f, 0}, {left ? -16.0f : 16.0f, -84},
                                          {164, 164});
        auto& ringImage = ring.AddComponent<ui::Image>();
        ringImage.SetShape(ui::ImageShape::Circle);
        ringImage.SetColor(kInk);
        ringImage.SetRaycastTarget(false);
        box.coloredImages.push_back(engine::MakeHandle<ui::Graphic>(&ringImage));
        Node& iconNode = ring.AddChild("Icon");
        // An inset of 14 in a ring of 164 leaves the icon 136 units wide, with a coloured rim of
        // 14 around it.
        ui::RectTransform::Of(iconNode).Stretch(14, 14, 14, 14);
        auto& icon = iconNode.AddComponent<DrawingImage>();
        icon.SetRaycastTarget(false);
        box.actorMinimalIcon = engine::MakeHandle(&icon);
        // The left ring starts 16 units outside the box and ends at -16 + 164 = 148, so an inset
        // of 170 leaves 22 units between ring and tab. The right side mirrors this.
        tabInset = 170;
    }

    Node& tab = node.AddChild("NameTab");
    ui::RectTransform::Of(tab).Place(
        {left ? 0.0f : 1.0f, 0}, {left ? tabInset : -tabInset, -kTabRise}, {kTabWidth, kTabHeight});
    auto& tabImage = Panel(tab, kInk, kTabHeight * 0.5f);
    tabImage.SetRaycastTarget(false);
    box.coloredImages.push_back(engine::MakeHandle<ui::Graphic>(&tabImage));
    auto& name = Text(tab, "Name", 44, kPaper);
    ui::RectTransform::Of(name.GetNode()).Stretch(28, 0, 28, 0);
    name.SetFontStyle(engine::FontStyle::Bold);
    name.SetWrapping(false);
    // With wrapping off, a long name shrinks from 44 towards 28 rather than breaking onto a second
    // line.
    name.SetAutoSize(true, 28, 44);
    name.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
    box.actorName = engine::MakeHandle(&name);

    auto& speech = Text(node, "Speech", 46, kInk);
    // The top inset clears what hangs into the box. The tab reaches 92 - 56 = 36 units down, well
    // above 76; on minimal boxes the ring reaches 164 - 84 = 80, so the text starts at 88.
    ui::RectTransform::Of(speech.GetNode()).Stretch(60, minimal ? 88 : 76, 60, 62);
    speech.SetWrapping(true);
    speech.SetAutoSize(true, 28, 46);
    speech.SetLineSpacing(1.12f);
    speech.SetAlignment(ui::HorizontalAlign::Left, ui::VerticalAlign::Top);
    box.actorSpeech = engine::MakeHandle(&speech);

    // A small downward arrowhead at the end of the reading: tap to go on.
    Node& indicator = node.AddChild("TapIndicator");
    // The arrow takes up 22 + 38 = 60 units above the bottom edge, just inside the 62 the speech
    // leaves free. This is the left-to-right place.
    ui::RectTransform::Of(indicator).Place({1, 1}, {-44, -22}, {52, 38});
    auto& arrow = indicator.AddComponent<ui::Image>();
    arrow.SetPolygon({{0, 0}, {1, 0}, {0.5f, 1}});
    arrow.SetColor(kMutedInk);
    arrow.SetRaycastTarget(false);
    box.waitInputIndicator = engine::MakeHandle(&indicator);
    indicator.SetActive(false);
    // Box and indicator both start hidden; a line switches them on when it needs them.
    node.SetActive(false);
    return box;
}

}  // namespace

DialogueUI& BuildDialogueLayer(Node& parent, int sortOrder) {
    Node& root = parent.AddChild("DialogueLayer");
    root.SetLayer(Layer::UI);
    auto& canvas = root.AddComponent<ui::UiCanvas>();
    canvas.SetSortOrder(sortOrder);
    auto& group = root.AddComponent<ui::CanvasGroup>();
    auto& layer = root.AddComponent<DialogueUI>();
    layer.canvasGroup = engine::MakeHandle(&group);

    // Catches every touch while the layer is on: the screen below takes none.
    Node& dim = root.AddChild("Dim");
    ui::RectTransform::Of(dim).Stretch();
    auto& overlay = dim.AddComponent<ui::Image>();
    // Black matters even at alpha 0: a line changes only the alpha of this colour to dim the
    // scene.
    overlay.SetColor({0, 0, 0, 0});
    layer.blackOverlay = engine::MakeHandle(&overlay);

    layer.leftActor = engine::MakeHandle(&Portrait(root, "LeftActor", true));
    layer.rightActor = engine::MakeHandle(&Portrait(root, "RightActor", false));
    for (std::size_t i = 0; i < kDialogueBoxCount; ++i) {
        // The loop index is both the slot and the place in the array, which is how the layer later
        // finds a box from its slot.
        layer.boxes[i] = engine::MakeHandle(&Box(root, static_cast<DialogueBoxSlot>(i)));
    }
    // Must follow the canvasGroup assignment above, since without a group this call would hide
    // nothing.
    layer.SetUIEnabled(false);
    return layer;
}

}  // namespace zt::game
