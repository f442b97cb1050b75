/*
 * Creates the nodes of the level screen's widgets and stores handles to the parts in the fields of
 * each widget class, which then drives those parts through them. BuildLevelWidgets runs the
 * builders in turn, ties the limit bar to the attempt and configures the coin and boost displays,
 * while the popups are left as built. Rectangles are relative to the parent node and written for a
 * language read from the left. Side turns them round for the other direction, so each call needs
 * the width of the direct parent, be it a panel, a box or a button.
 */
#include "game/level/LevelWidgetsBuilder.hpp"

#include <string>
#include <string_view>

#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelPreviewPicture.hpp"
#include "game/level/LevelText.hpp"
#include "game/level/LimitBar.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/GameSession.hpp"

namespace zt::game {

namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;
using L = LevelWidgetsLayout;
using uibuild::At;
using uibuild::Fill;
using uibuild::kInk;
using uibuild::kMuted;
using uibuild::Text;

constexpr EColor kWhite = EColor::Rgb(255, 255, 255);
constexpr EColor kAccent = EColor::Rgb(0, 114, 178);
constexpr EColor kSoft = EColor::Rgb(238, 233, 224);
constexpr EColor kTrack = EColor::Rgb(214, 208, 198);
constexpr const char* kStarEarned = "shape:star fill:#F5B400 stroke:#FFFFFF width:0.1";
constexpr const char* kStarEmpty = uibuild::kStarNotWon;
constexpr const char* kCoin =
    "shape:circle fill:#F2C230 stroke:#C68A12 width:0.14 | shape:star fill:#C68A12 scale:0.5";
constexpr const char* kHand =
    "shape:circle fill:#FFFFFF stroke:#1A1A1A width:0.1 | shape:triangle fill:#1A1A1A scale:0.5 "
    "rotate:180";

// Takes no raycasts, so a picture laid on a button does not catch the press meant for the button's
// face.
DrawingImage& Picture(Node& parent, const char* name, const Rect& r, const char* picture) {
    Node& n = At(parent, name, r);
    auto& image = n.AddComponent<DrawingImage>();
    image.SetRaycastTarget(false);
    image.SetPicture(picture);
    return image;
}

// `r` mirrored inside a parent `width` wide when the language reads from the right.
Rect Side(const Rect& r, float width, const ScreenContext& context) {
    // In a parent 250 wide, {12, 10, 70, 70} becomes x = 250 - 12 - 70 = 168, keeping its margin
    // of 12 on the other side. A centred rectangle maps onto itself, which is why centred parts
    // are placed without this call.
    if (!level_text::RightToLeft(context)) return r;
    return {width - r.x - r.w, r.y, r.w, r.h};
}

// The text may shrink to 60 percent of `size` to fit: 64 goes down to 38.4 at the least. Without a
// key the label gets no text here, and the caller hands its handle to the widget instead.
ui::Label& Words(Node& parent, const char* name, const Rect& r, float size, EColor color,
                 const ScreenContext& context, std::string_view key = {}, bool bold = false) {
    auto& label = Text(At(parent, name, r), size, color, ui::HorizontalAlign::Center);
    label.SetAutoSize(true, size * 0.6f, size);
    if (bold) label.SetFontStyle(engine::FontStyle::Bold);
    if (!key.empty()) level_text::Show(label, context, key);
    return label;
}

// Holds references into the node tree and owns nothing, so it is for use while building; what a
// popup keeps is a handle made from it.
struct LabelledButton {
    ui::Button& button;
    ui::Label& label;
    Node& node;
};

// Half the height as corner radius gives round ends. The label is inset by 24 on both sides and
// does not wrap, so a long word shrinks from 44 towards 26.4. Callers that put a picture or a
// second line on the button move this label afterwards.
LabelledButton TextButton(Node& parent, const char* name, const Rect& r, EColor fill, EColor ink,
                          std::string_view key, const ScreenContext& context) {
    Node& n = At(parent, name, r);
    auto& face = Fill(n, fill);
    face.SetCornerRadius(r.h * 0.5f);
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&face);
    auto& label = Words(n, "Label", {24, 0, r.w - 48, r.h}, 44, ink, context, key, true);
    label.SetWrapping(false);
    return {button, label, n};
}

engine::Handle<ui::Label> H(ui::Label& l) {
    return engine::Handle<ui::Label>(&l);
}

// A caption over a big value, on a soft rounded box.
ui::Label& InfoBox(Node& panel, const char* name, const Rect& r, std::string_view caption,
                   const ScreenContext& context, const char* icon = nullptr) {
    Node& box = At(panel, name, r);
    Fill(box, kSoft).SetCornerRadius(24);
    Words(box, "Caption", {12, 12, r.w - 24, 46}, 32, kMuted, context, caption);
    float x = 12;
    // The icon spans 28 to 92, so the value starts at 92 and a box 250 wide leaves it 250 - 92 -
    // 12 = 146. Without an icon it starts at 12 and gets 226. Both rectangles are mirrored within
    // the box, not the panel.
    if (icon != nullptr) {
        Picture(box, "Icon", Side({28, 66, 64, 64}, r.w, context), icon);
        x = 92;
    }
    return Words(box, "Value", Side({x, 62, r.w - x - 12, 72}, r.w, context), 56, kInk, context, {},
                 true);
}

// The frame is a sibling of the picture, not its parent, and reaches 8 units past it on each side:
// a picture of 400 gets a frame of 416. `r` is therefore in panel coordinates for both.
void Preview(Node& panel, const Rect& r, engine::Handle<LevelPreviewPicture>& out) {
    Node& frame = At(panel, "PreviewFrame", {r.x - 8, r.y - 8, r.w + 16, r.h + 16});
    Fill(frame, EColor::Rgb(255, 255, 255)).SetCornerRadius(r.w * 0.07f);
    // Fill has just put the Image on this node, so the lookup can be used without a null check.
    frame.GetComponent<ui::Image>()->SetOutline(3, EColor{0, 0, 0, 30});
    auto& picture = At(panel, "LevelPreview", r).AddComponent<LevelPreviewPicture>();
    picture.SetRaycastTarget(false);
    out = engine::Handle<LevelPreviewPicture>(&picture);
}

ui::Button& CloseButton(Node& panel, float width, const ScreenContext& context) {
    // In a panel 900 wide the button starts at 790 and ends at 874, which leaves 26 at the side,
    // the same as at the top. Mirrored, it starts at 26.
    const Rect r = Side({width - 110, 26, 84, 84}, width, context);
    Node& n = At(panel, "CloseButton", r);
    auto& disc = Fill(n, EColor::Rgb(150, 142, 132));
    disc.SetShape(ui::ImageShape::Circle);
    // Two bars of 44 by 8 share the disc's centre and are turned 45 degrees either way to form the
    // cross. They take no raycasts, so the disc stays the target of the press.
    for (int k = 0; k < 2; ++k) {
        Node& bar = n.AddChild(k == 0 ? "Bar1" : "Bar2");
        auto& rt = ui::RectTransform::Of(bar);
        rt.Place({0.5f, 0.5f}, {0, 0}, {44, 8});
        rt.SetRotation(k == 0 ? 45.0f : -45.0f);
        Fill(bar, kWhite).SetRaycastTarget(false);
    }
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&disc);
    // The cross says it; the word stays unseen for whoever reads the screen as data.
    TextKey::Mark(n, UiKey::CommonClose,
                  Words(n, "Name", {0, 0, r.w, r.h}, 20, EColor{255, 255, 255, 0}, context,
                        UiKey::CommonClose));
    return button;
}

// The popup component sits on the frame's root, while its visible parts belong in the panel, so
// both are handed back: the component as the result and the panel through `panelNode`. The context
// is set before the caller adds anything.
template <typename P>
P& PopupOn(Node& parent, const char* name, const Rect& panel, const ScreenContext& context,
           Node*& panelNode) {
    const auto frame = uibuild::PaperPopup(parent, name, panel);
    auto& popup = frame.root.AddComponent<P>();
    popup.SetContext(context);
    panelNode = &frame.panel;
    return popup;
}

}  // namespace

// Fills in the bar's handles and nothing more. The icon, the number and the places of the star
// markers come from LimitBar::Initialize, which Follow calls. The layout is the same for both
// reading directions, as no context is passed in.
LimitBar& BuildLimitBar(Node& parent, const Rect& r) {
    Node& root = At(parent, "LimitBar", r);
    root.AddComponent<ui::CanvasGroup>();
    auto& bar = root.AddComponent<LimitBar>();
    auto& back = Fill(root, EColor{255, 255, 255, 235});
    back.SetCornerRadius(r.h * 0.5f);
    back.SetOutline(3, EColor{0, 0, 0, 35});
    back.SetRaycastTarget(false);

    // For a bar 150 high the disc is 110 across and the icon 82, which leaves 14 around the icon:
    // 14 + 82 + 14 = 110.
    Node& iconDisc = At(root, "IconDisc", {20, 20, r.h - 40, r.h - 40});
    Fill(iconDisc, kSoft).SetShape(ui::ImageShape::Circle);
    bar.limitIcon = engine::Handle<DrawingImage>(
        &Picture(iconDisc, "LimitIcon", {14, 14, r.h - 68, r.h - 68}, ""));

    // A bar of 960 by 150 gets a track from x = 160 to 780 and from y = 53 to 97. It starts 10
    // after the square kept for the icon and ends 10 before the number, which begins at 960 - 170
    // = 790.
    const Rect track{r.h + 10, r.h * 0.5f - 22, r.w - r.h - 190, 44};
    Node& trackNode = At(root, "Track", track);
    auto& trackImage = Fill(trackNode, kTrack);
    trackImage.SetCornerRadius(22);
    trackImage.SetRaycastTarget(false);
    Node& fillNode = At(trackNode, "Fill", {0, 0, track.w, track.h});
    // The colour is the one the bar starts with; Initialize replaces highColor from the settings
    // and paints the fill again.
    auto& fill = Fill(fillNode, bar.highColor);
    fill.SetCornerRadius(22);
    // The image keeps the full size of the track. LimitBar::SetFill changes the share of it that
    // is shown, not its width.
    fill.SetFillMethod(ui::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    bar.fillImage = engine::Handle<ui::Image>(&fill);

    // The ice reaches 6 past the track at the ends and 8 above and below, so it covers the track
    // and its fill completely.
    Node& ice = At(root, "Ice", {track.x - 6, track.y - 8, track.w + 12, track.h + 16});
    auto& iceImage = ice.AddComponent<IceOverlay>();
    iceImage.SetColor(kWhite);
    iceImage.SetRaycastTarget(false);
    bar.iceImage = engine::Handle<IceOverlay>(&iceImage);

    // This container has the same rectangle as the track. LimitBar places a marker at a share of
    // the container's width, so the marker meets the end of the fill only while the two rectangles
    // agree.
    Node& stars = At(root, "Stars", track);
    bar.starsContainer = engine::Handle<ui::RectTransform>(&ui::RectTransform::Of(stars));
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = "StarMarker" + std::to_string(i + 1);
        Node& marker = stars.AddChild(name);
        auto& rt = ui::RectTransform::Of(marker);
        // Anchored at the left end, halfway up, with the pivot in the star's middle, so the x that
        // Initialize sets later is the centre of the star. Until then the markers stand together
        // at x = 0.
        rt.Place({0, 0.5f}, {0, 0}, {62, 62});
        rt.SetPivot({0.5f, 0.5f});
        auto& empty = marker.AddComponent<DrawingImage>();
        empty.SetPicture(kStarEmpty);
        empty.SetRaycastTarget(false);
        bar.stars[i] = marker.GetHandle();
        // The gold star covers the empty one exactly. LimitBar::SetStars switches this child on
        // and off, and the empty star shows when it is off.
        Node& filled = At(marker, "Filled", {0, 0, 62, 62});
        auto& gold = filled.AddComponent<DrawingImage>();
        gold.SetPicture(kStarEarned);
        gold.SetRaycastTarget(false);
        bar.filledStars[i] = filled.GetHandle();
    }

    auto& value = Text(At(root, "LimitValue", {r.w - 170, 10, 150, r.h - 20}), 64, kInk,
                       ui::HorizontalAlign::Center);
    value.SetFontStyle(engine::FontStyle::Bold);
    value.SetAutoSize(true, 36, 64);
    value.SetWrapping(false);
    bar.valueText = H(value);
    return bar;
}

BoostUI& BuildBoostUI(Node& parent, const Rect& r, const ScreenContext& context, bool pressable) {
    Node& root = At(parent, "BoostUI", r);
    auto& boost = root.AddComponent<BoostUI>();
    boost.SetContext(context);
    auto& face = Fill(root, EColor{255, 255, 255, 240});
    face.SetCornerRadius(r.w * 0.2f);
    face.SetOutline(3, EColor{0, 0, 0, 35});
    // A display gets no Button component and boost.button keeps its default, so code that uses
    // that handle has to allow for it being unset.
    if (pressable) {
        auto& button = root.AddComponent<ui::Button>();
        button.SetTargetGraphic(&face);
        boost.button = engine::Handle<ui::Button>(&button);
    }
    // Sizes follow from `r`. At 200 by 200 the icon is 124 wide, starts at x = 38 and y = 12, and
    // ends at y = 136, just where the value's strip of 60 begins.
    const float icon = r.h * 0.62f;
    boost.boostImage = engine::Handle<DrawingImage>(
        &Picture(root, "BoostIcon", {(r.w - icon) * 0.5f, r.h * 0.06f, icon, icon}, ""));
    auto& value = Text(At(root, "BoostValue", {0, r.h * 0.68f, r.w, r.h * 0.3f}), r.h * 0.2f,
                       kAccent, ui::HorizontalAlign::Center);
    value.SetFontStyle(engine::FontStyle::Bold);
    boost.boostValue = H(value);
    // At a height of 200 the badge is 68 across and starts at -17, so a quarter of it hangs over
    // the top left corner of the box on both axes.
    const float badge = r.h * 0.34f;
    Node& badgeNode = At(root, "Quantity", {-badge * 0.25f, -badge * 0.25f, badge, badge});
    auto& disc = Fill(badgeNode, kWhite);
    disc.SetShape(ui::ImageShape::Circle);
    disc.SetOutline(4, kAccent);
    disc.SetRaycastTarget(false);
    auto& quantity = Text(At(badgeNode, "Count", {0, 0, badge, badge}), badge * 0.55f, kInk,
                          ui::HorizontalAlign::Center);
    quantity.SetFontStyle(engine::FontStyle::Bold);
    boost.boostQuantity = H(quantity);
    TextKey::Mark(root, UiKey::HudBoost, value);
    return boost;
}

CoinUI& BuildCoinUI(Node& parent, const Rect& r, const ScreenContext& context) {
    Node& root = At(parent, "CoinUI", r);
    auto& coins = root.AddComponent<CoinUI>();
    coins.SetContext(context);
    auto& back = Fill(root, EColor{255, 255, 255, 235});
    back.SetCornerRadius(r.h * 0.5f);
    back.SetOutline(3, EColor{0, 0, 0, 35});
    back.SetRaycastTarget(false);
    // For 250 by 90 the coin is 70 across and starts at 12, and the count runs from 94 to 234.
    // Mirrored, the coin starts at 168 and the count at 16, so the two never overlap.
    const float d = r.h - 20;
    Picture(root, "CoinIcon", Side({12, 10, d, d}, r.w, context), kCoin);
    auto& count = Text(At(root, "Coins", Side({d + 24, 0, r.w - d - 40, r.h}, r.w, context)),
                       r.h * 0.55f, kInk, ui::HorizontalAlign::Center);
    count.SetFontStyle(engine::FontStyle::Bold);
    coins.coinQuantity = H(count);
    return coins;
}

CompletedPopup& BuildCompletedPopup(Node& parent, const ScreenContext& context) {
    Node* panel = nullptr;
    auto& popup = PopupOn<CompletedPopup>(parent, "CompletedPopup", L::kCompleted, context, panel);
    const float w = L::kCompleted.w;
    Words(*panel, "Title", {40, 36, w - 80, 90}, 64, kInk, context, UiKey::CompletedTitle, true);
    for (std::size_t i = 0; i < 3; ++i) {
        // The middle star is 150 wide and the outer ones 120. Adding half the difference, 15,
        // keeps the centres 170 apart: in a panel 900 wide they lie at 280, 450 and 620. The outer
        // stars also sit slightly lower, with centres at y = 220 against 205.
        const float size = i == 1 ? 150 : 120;
        const Rect r{w * 0.5f - 75 + (static_cast<float>(i) - 1) * 170 + (150 - size) * 0.5f,
                     i == 1 ? 130.0f : 160.0f, size, size};
        const std::string name = "Star" + std::to_string(i + 1);
        // The first star stands where reading starts.
        Node& slot = At(*panel, (name + "Slot").c_str(), Side(r, w, context));
        auto& empty = slot.AddComponent<DrawingImage>();
        empty.SetPicture(kStarEmpty);
        empty.SetRaycastTarget(false);
        Node& star = At(slot, name.c_str(), {0, 0, size, size});
        // Pivot and anchor both move to the middle of the slot, so scaling or turning the star
        // works about its centre and not a corner.
        ui::RectTransform::Of(star).SetPivot({0.5f, 0.5f});
        ui::RectTransform::Of(star).Place({0.5f, 0.5f}, {0, 0}, {size, size});
        star.AddComponent<DrawingImage>().SetPicture(kStarEarned);
        // The handle is to the gold star, not to the slot: switching it off leaves the empty star
        // visible in its place.
        popup.starIcons[i] = star.GetHandle();
    }
    Preview(*panel, {w * 0.5f - 200, 320, 400, 400}, popup.levelPreviewImage);
    // Overlaps the upper corner of the preview on the side where reading starts: x runs from 200
    // to 310 while the preview begins at 250. It is created after the preview.
    popup.levelGuardianImage = engine::Handle<DrawingImage>(
        &Picture(*panel, "GuardianIcon", Side({w * 0.5f - 250, 280, 110, 110}, w, context), ""));
    popup.levelNameText =
        H(Words(*panel, "LevelName", {40, 744, w - 80, 70}, 52, kInk, context, {}, true));
    popup.levelDifficultyText =
        H(Words(*panel, "Difficulty", {40, 814, w - 80, 52}, 36, kMuted, context));
    // The width left over is shared by four gaps: (900 - 750) / 4 = 37.5. The boxes start at 37.5,
    // 325 and 612.5. The middle one is centred and so needs no mirroring, while the outer two swap
    // sides.
    const float boxW = 250, gapW = (w - 3 * boxW) / 4;
    popup.levelNumberText = H(InfoBox(*panel, "LevelBox", Side({gapW, 890, boxW, 150}, w, context),
                                      UiKey::CompletedLevel, context));
    popup.coinsQuantityText = H(InfoBox(*panel, "CoinsBox", {gapW * 2 + boxW, 890, boxW, 150},
                                        UiKey::CompletedCoins, context, kCoin));
    popup.pillsQuantityText =
        H(InfoBox(*panel, "CardsBox", Side({gapW * 3 + boxW * 2, 890, boxW, 150}, w, context),
                  UiKey::CompletedCards, context));

    // With a panel 1260 high the row starts at 1090 and ends at 1206. The buttons start at 50, 325
    // and 600, with 25 between them.
    const float by = L::kCompleted.h - 170;
    auto retry = TextButton(*panel, "RetryButton", Side({50, by, 250, 116}, w, context), kSoft,
                            kInk, UiKey::CompletedRetry, context);
    auto album = TextButton(*panel, "AlbumButton", {325, by, 250, 116}, kSoft, kInk,
                            UiKey::CompletedAlbum, context);
    // The card on the album button: the guardian's colour, grey when disabled.
    Node& card = At(album.node, "AlbumCard", Side({26, 26, 46, 64}, 250, context));
    // This image is what the popup gets as albumPillsImage, so accent is just its colour until the
    // popup sets another.
    auto& cardImage = Fill(card, kAccent);
    cardImage.SetCornerRadius(8);
    cardImage.SetRaycastTarget(false);
    // Replaces the label rectangle made by TextButton, which starts at 24 and would run under the
    // card at 26 to 72. The text now runs from 84 to 234, or from 16 to 166 when mirrored. The
    // width given is that of the button, 250.
    const Rect albumText = Side({84, 0, 250 - 100, 116}, 250, context);
    ui::RectTransform::Of(album.label.GetNode())
        .Place({0, 0}, {albumText.x, 0}, {albumText.w, 116});
    popup.albumPillsImage = engine::Handle<ui::Image>(&cardImage);
    auto next = TextButton(*panel, "NextButton", Side({600, by, 250, 116}, w, context), kAccent,
                           kWhite, UiKey::CompletedNext, context);
    popup.retryButton = engine::Handle<ui::Button>(&retry.button);
    popup.albumRedirectButton = engine::Handle<ui::Button>(&album.button);
    popup.nextButton = engine::Handle<ui::Button>(&next.button);
    return popup;
}

GameOverPopup& BuildGameOverPopup(Node& parent, const ScreenContext& context) {
    Node* panel = nullptr;
    auto& popup = PopupOn<GameOverPopup>(parent, "GameOverPopup", L::kGameOver, context, panel);
    const float w = L::kGameOver.w;
    Words(*panel, "Title", {40, 36, w - 80, 90}, 64, kInk, context, UiKey::GameOverTitle, true);
    popup.outOfText =
        H(Words(*panel, "OutOf", {40, 126, w - 80, 64}, 44, EColor::Rgb(213, 94, 0), context));
    const Rect preview{w * 0.5f - 200, 230, 400, 400};
    Preview(*panel, preview, popup.levelPreviewImage);
    // Never completed: the picture shows through a veil with a lock-like mark.
    Node& veil = At(*panel, "PreviewOverlay", preview);
    auto& veilImage = Fill(veil, EColor{250, 248, 242, 170});
    veilImage.SetCornerRadius(preview.w * 0.06f);
    veilImage.SetRaycastTarget(false);
    // Centred in the veil of 400: 150 + 100 + 150. It must be changed along with the preview's
    // size.
    Picture(veil, "Mark", {150, 150, 100, 100},
            "shape:circle fill:#8C8C8C | shape:lock fill:#FFFFFF scale:0.55");
    // The mark is a child of the veil, so switching this one node hides or shows both.
    popup.levelPreviewOverlay = veil.GetHandle();
    // Two boxes of 300 leave three gaps of (900 - 600) / 3 = 100, so they start at 100 and 500.
    const float boxW = 300, gapW = (w - 2 * boxW) / 3;
    popup.levelNumberText = H(InfoBox(*panel, "LevelBox", Side({gapW, 680, boxW, 150}, w, context),
                                      UiKey::GameOverLevel, context));
    Node& diffBox =
        At(*panel, "DifficultyBox", Side({gapW * 2 + boxW, 680, boxW, 150}, w, context));
    // Styled like an InfoBox, but without the caption that InfoBox always adds, so the word has
    // the full height of 150.
    Fill(diffBox, kSoft).SetCornerRadius(24);
    popup.levelDifficultyText =
        H(Words(diffBox, "Difficulty", {12, 0, boxW - 24, 150}, 48, kInk, context, {}, true));
    const float by = L::kGameOver.h - 180;
    auto retry = TextButton(*panel, "RetryButton", Side({60, by, 370, 120}, w, context), kAccent,
                            kWhite, UiKey::GameOverRetry, context);
    auto next = TextButton(*panel, "NextButton", Side({470, by, 370, 120}, w, context), kSoft, kInk,
                           UiKey::GameOverNext, context);
    popup.retryButton = engine::Handle<ui::Button>(&retry.button);
    popup.nextButton = engine::Handle<ui::Button>(&next.button);
    return popup;
}

namespace {

// The boost and coin displays side by side, centred on `y`.
void BoostAndCoins(Node& panel, float width, float y, const ScreenContext& context,
                   engine::Handle<BoostUI>& boost, engine::Handle<CoinUI>& coins) {
    // `y` is the top of the boost box, not the middle of the row. The boost is 200 high and the
    // coins 90, so starting the coins 55 lower puts both centres at y + 100: 450 for the y of 350
    // that both callers pass. The boost is not pressable here, as the popup's own button takes the
    // press.
    auto& b = BuildBoostUI(panel, Side({width * 0.5f - 260, y, 200, 200}, width, context), context,
                           false);
    boost = engine::Handle<BoostUI>(&b);
    auto& c =
        BuildCoinUI(panel, Side({width * 0.5f + 20, y + 55, 250, 90}, width, context), context);
    coins = engine::Handle<CoinUI>(&c);
}

}  // namespace

OutOfPopup& BuildOutOfPopup(Node& parent, const ScreenContext& context) {
    Node* panel = nullptr;
    auto& popup = PopupOn<OutOfPopup>(parent, "OutOfPopup", L::kOutOf, context, panel);
    const float w = L::kOutOf.w;
    popup.titleText = H(Words(*panel, "Title", {40, 36, w - 80, 90}, 64, kInk, context, {}, true));
    auto& body =
        Text(At(*panel, "Body", {70, 140, w - 140, 180}), 42, kInk, ui::HorizontalAlign::Center);
    body.SetAutoSize(true, 30, 42);
    popup.bodyText = H(body);
    BoostAndCoins(*panel, w, 350, context, popup.boostUI, popup.coinUI);
    // No key is given, so the button has no words yet; confirmText lets the popup set them.
    auto confirm = TextButton(*panel, "ConfirmButton", {w * 0.5f - 260, 600, 520, 124}, kAccent,
                              kWhite, {}, context);
    popup.confirmText = H(confirm.label);
    popup.confirmButton = engine::Handle<ui::Button>(&confirm.button);
    // Buying costs a coin: its picture stands on the button's leading side.
    DrawingImage& coin =
        Picture(confirm.node, "CoinIcon", Side({36, 26, 72, 72}, 520, context), kCoin);
    // The popup keeps the coin's node rather than its image, so the picture can be switched off
    // apart from the button.
    popup.coinIcon = coin.GetNode().GetHandle();
    auto giveUp = TextButton(*panel, "GiveUpButton", {w * 0.5f - 200, 768, 400, 104}, kSoft, kMuted,
                             UiKey::OutOfGiveUp, context);
    // Giving up fills the closeButton slot; this popup has no cross as BuildBuyBoostPopup does.
    popup.closeButton = engine::Handle<ui::Button>(&giveUp.button);
    return popup;
}

BuyBoostPopup& BuildBuyBoostPopup(Node& parent, const ScreenContext& context) {
    Node* panel = nullptr;
    auto& popup = PopupOn<BuyBoostPopup>(parent, "BuyBoostPopup", L::kBuyBoost, context, panel);
    const float w = L::kBuyBoost.w;
    popup.closeButton = engine::Handle<ui::Button>(&CloseButton(*panel, w, context));
    // The side insets of 130 keep the title clear of the cross in both directions: the title spans
    // 130 to 770, and the cross 790 to 874 or, mirrored, 26 to 110.
    popup.titleText =
        H(Words(*panel, "Title", {130, 36, w - 260, 90}, 64, kInk, context, {}, true));
    auto& body =
        Text(At(*panel, "Body", {70, 140, w - 140, 180}), 42, kInk, ui::HorizontalAlign::Center);
    body.SetAutoSize(true, 30, 42);
    popup.bodyText = H(body);
    BoostAndCoins(*panel, w, 350, context, popup.boostUI, popup.coinUI);
    auto confirm = TextButton(*panel, "ConfirmButton", {w * 0.5f - 260, 620, 520, 124}, kAccent,
                              kWhite, UiKey::BuyBoostConfirm, context);
    // TextButton gave the label the full height of 124. It is moved into the upper part, 6 to 76,
    // to make room for the price, which runs from 70 to 116.
    ui::RectTransform::Of(confirm.label.GetNode()).Place({0, 0}, {24, 6}, {472, 70});
    auto& price =
        Words(confirm.node, "Price", {24, 70, 472, 46}, 32, EColor{255, 255, 255, 220}, context);
    popup.priceText = H(price);
    popup.confirmButton = engine::Handle<ui::Button>(&confirm.button);

    // Over the buying part of the panel: no coin to pay with.
    Node& notEnough = At(*panel, "NotEnoughCoins", {50, 560, w - 100, 350});
    notEnough.AddComponent<ui::CanvasGroup>();
    ui::ShowHideSettings fade;
    fade.hiddenScale = 0.9f;
    notEnough.AddComponent<ui::ShowHideAnimation>(fade);
    auto& card = Fill(notEnough, EColor::Rgb(253, 236, 226));
    card.SetCornerRadius(30);
    card.SetOutline(4, EColor::Rgb(213, 94, 0));
    Picture(notEnough, "CoinIcon", Side({30, 30, 90, 90}, w - 100, context), kCoin);
    // The insets of 130 on both sides leave room for the coin, whichever side it stands on: it
    // ends at 120, or starts at 680 when mirrored, while the title ends at 670.
    Words(notEnough, "Title", {130, 30, w - 360, 90}, 48, EColor::Rgb(160, 60, 0), context,
          UiKey::CommonNotEnoughCoinsTitle, true);
    auto& why =
        Text(At(notEnough, "Body", {40, 130, w - 180, 190}), 38, kInk, ui::HorizontalAlign::Center);
    why.SetAutoSize(true, 28, 38);
    level_text::Show(why, context, UiKey::CommonNotEnoughCoinsBody);
    auto& notEnoughObject = notEnough.AddComponent<UIObject>();
    // Switched off once its parts are in place; the popup reaches it through notEnoughPopup.
    notEnough.SetActive(false);
    popup.notEnoughPopup = engine::Handle<UIObject>(&notEnoughObject);

    // Points at the buy button during the boost lesson.
    DrawingImage& hand = Picture(*panel, "TutorialHand", {w * 0.5f + 170, 700, 110, 110}, kHand);
    hand.GetNode().SetActive(false);
    popup.tutorialHand = hand.GetNode().GetHandle();
    return popup;
}

PausePopup& BuildPausePopup(Node& parent, const ScreenContext& context) {
    Node* panel = nullptr;
    auto& popup = PopupOn<PausePopup>(parent, "PausePopup", L::kPause, context, panel);
    const float w = L::kPause.w;
    Words(*panel, "Title", {40, 40, w - 80, 100}, 60, kInk, context, UiKey::PauseTitle, true);
    // The three buttons are 120 high and start 150 apart, which leaves 30 between them and 40
    // below the last one in a panel 640 high.
    auto resume = TextButton(*panel, "ResumeButton", {90, 180, w - 180, 120}, kAccent, kWhite,
                             UiKey::PauseResume, context);
    auto restart = TextButton(*panel, "RestartButton", {90, 330, w - 180, 120}, kSoft, kInk,
                              UiKey::PauseRestart, context);
    auto exit = TextButton(*panel, "ExitButton", {90, 480, w - 180, 120}, kSoft, kInk,
                           UiKey::PauseExit, context);
    // Resume fills the closeButton slot, so resuming the level is the same action as closing this
    // popup.
    popup.closeButton = engine::Handle<ui::Button>(&resume.button);
    popup.restartButton = engine::Handle<ui::Button>(&restart.button);
    popup.exitButton = engine::Handle<ui::Button>(&exit.button);
    return popup;
}

// The returned pointers own nothing: the components live on nodes under `parent` and the pointers
// are good only as long as those nodes are.
LevelWidgets BuildLevelWidgets(Node& parent, const ScreenContext& context, LevelAttempt& attempt) {
    LevelWidgets w;
    w.limitBar = &BuildLimitBar(parent, L::kLimitBar);
    const LevelData* level = context.session != nullptr ? context.session->currentLevel : nullptr;
    // Without a session, a current level or content the bar is still built but follows nothing,
    // and its markers and number stay unset. The other widgets are built in any case.
    if (level != nullptr && context.content != nullptr) {
        w.limitBar->Follow(attempt, level->limitValue, context.content->settings);
    }
    w.coins = &BuildCoinUI(parent, L::kCoins, context);
    // Comes after the builder because that is where the context and the handles are set.
    w.coins->Configure();
    w.boost = &BuildBoostUI(parent, L::kBoost, context);
    w.boost->Configure();
    w.completed = &BuildCompletedPopup(parent, context);
    w.gameOver = &BuildGameOverPopup(parent, context);
    w.outOf = &BuildOutOfPopup(parent, context);
    w.buyBoost = &BuildBuyBoostPopup(parent, context);
    w.pause = &BuildPausePopup(parent, context);
    return w;
}

}  // namespace zt::game
