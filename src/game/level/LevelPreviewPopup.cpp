/*
 * Builds the level's opening banner in code and fills it from the current level.
 * BuildLevelPreviewPopup creates the node tree under a switched-off root, stores handles to the
 * parts that change, and returns the popup still hidden and unfilled. Configure then writes the
 * level's values through those handles, and can be called again for another level. Awake links the
 * full-screen backdrop to the same confirm action as Play, so it needs the backdrop handle to be
 * set by the time it runs.
 */
#include "game/level/LevelPreviewPopup.hpp"

#include <string>

#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "game/level/LevelText.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;
using uibuild::At;
using uibuild::Fill;

namespace {

constexpr EColor kAccent = EColor::Rgb(0, 114, 178);
constexpr EColor kTimed = EColor::Rgb(180, 80, 0);
constexpr const char* kStarEarned = "shape:star fill:#F5B400 stroke:#FFFFFF width:0.1";
constexpr const char* kStarEmpty = uibuild::kStarNotWon;

// The picture is not a raycast target, so it does not take pointer hits from what lies behind it.
DrawingImage& Picture(Node& parent, const char* name, const Rect& r, const char* picture) {
    auto& image = At(parent, name, r).AddComponent<DrawingImage>();
    image.SetRaycastTarget(false);
    image.SetPicture(picture);
    return image;
}

// Long translations shrink to fit instead of overflowing at once: a size of 54 may go down to 60
// percent, 32.4.
ui::Label& Words(Node& parent, const char* name, const Rect& r, float size, EColor color,
                 bool bold = false) {
    auto& label = uibuild::Text(At(parent, name, r), size, color, ui::HorizontalAlign::Center);
    label.SetAutoSize(true, size * 0.6f, size);
    if (bold) label.SetFontStyle(engine::FontStyle::Bold);
    return label;
}

}  // namespace

void LevelPreviewPopup::Awake() {
    LevelPopup::Awake();
    // A tap anywhere starts the level as Play does.
    if (ui::Button* b = backdropButton.Get())
        backdropClick_ = b->onClick.Subscribe([this] { ConfirmButtonPressed(); });
}

void LevelPreviewPopup::Configure() {
    const LevelData* level = CurrentLevel();
    if (level == nullptr || context_.content == nullptr) return;
    const GeneralSettings& settings = context_.content->settings;
    // This one flag picks the limit icon and shows or hides the notice, so the two cannot
    // disagree.
    const bool timed = level->limit == ELimit::Time;
    if (DrawingImage* icon = limitImage.Get())
        icon->SetPicture(timed ? settings.timeBarIcon : settings.movesBarIcon);
    if (DrawingImage* icon = guardianImage.Get()) {
        if (auto it = settings.guardianIcons.find(level->guardian);
            it != settings.guardianIcons.end())
            icon->SetPicture(it->second);
    }
    if (ui::Label* name = levelNameText.Get()) {
        std::string text;
        if (context_.queries != nullptr)
            text = context_.queries->GetLevelName(level->region, level->guardian).value_or("");
        // The text is captured by copy and translated with the context handed to the lambda, so
        // nothing here points back to a local variable.
        level_text::ShowWords(*name, context_,
                              [text](const ScreenContext& c) { return c.Translate(text); });
    }
    if (ui::Label* number = levelNumberText.Get()) {
        // Zero-based, as in LevelPopup::ShowNumberAndDifficulty: an n of 4 is shown as the
        // translated word for level followed by "05".
        const int n = context_.queries != nullptr
                          ? context_.queries->GetLevelNumber(level->region, level->sortOrder)
                          : level->sortOrder;
        level_text::ShowWords(*number, context_, [n](const ScreenContext& c) {
            return c.Translate(UiKey::LevelPopupLevel) + " " + level_text::TwoDigits(n + 1);
        });
    }
    if (ui::Label* limit = levelPreviewText.Get()) {
        // limitValue is passed as the count, so the phrase can follow the number as well as the
        // kind of limit.
        level_text::ShowCounted(
            *limit, context_,
            LocalizationKey::Format(LocalizationKey::LevelPreviewText, level->limit),
            level->limitValue);
    }
    if (ui::Label* notice = timedText.Get()) {
        // The label's whole node is switched, because a popup configured for a Time level may
        // later show a Moves level.
        notice->GetNode().SetActive(timed);
        level_text::Show(*notice, context_, UiKey::LevelPreviewTimed);
    }
    // Without progression no star counts as won.
    const int won =
        context_.progression != nullptr ? context_.progression->GetLevelStars(*level) : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Switches the gold star alone; the empty star sits on the parent slot and stays visible.
        // With 2 won, slots 1 and 2 are gold and slot 3 looks empty.
        if (Node* n = stars[i].Get()) n->SetActive(static_cast<int>(i) < won);
    }
}

LevelPreviewPopup& BuildLevelPreviewPopup(Node& parent, const ScreenContext& context) {
    using P = LevelPreviewPopup;
    Node& root = parent.AddChild("LevelPreviewPopup");
    // Switched off before the components are added, so the half-built banner is not shown while
    // its handles are still being filled.
    root.SetActive(false);
    ui::RectTransform::Of(root).Stretch();
    root.AddComponent<ui::CanvasGroup>();
    ui::ShowHideSettings fade;
    // A hidden scale of 1 keeps the banner at full size while hidden, so it does not zoom in.
    fade.hiddenScale = 1.0f;
    root.AddComponent<ui::ShowHideAnimation>(fade);
    auto& popup = root.AddComponent<P>();
    popup.SetContext(context);

    // A light veil: the board and its scenery stay in sight behind the banner.
    Node& veil = root.AddChild("Backdrop");
    ui::RectTransform::Of(veil).Stretch();
    auto& dim = Fill(veil, EColor{8, 10, 24, 70});
    auto& backdrop = veil.AddComponent<ui::Button>();
    // The veil serves as the button's target graphic, and it is stretched over the whole root,
    // which makes the tap area cover the screen around the panel too.
    backdrop.SetTargetGraphic(&dim);
    popup.backdropButton = engine::Handle<ui::Button>(&backdrop);

    const float w = P::kPanel.w;
    Node& panel = At(root, "Panel", P::kPanel);
    auto& paper = Fill(panel, uibuild::kPaper);
    paper.SetCornerRadius(44);
    paper.SetOutline(3, EColor{0, 0, 0, 40});
    const bool rtl = level_text::RightToLeft(context);
    // Mirrors a rectangle within the panel for right-to-left text. The panel is 900 wide, so the
    // disc at x = 34 with width 104 moves to 900 - 34 - 104 = 762.
    const auto side = [&](Rect r) { return rtl ? Rect{w - r.x - r.w, r.y, r.w, r.h} : r; };

    Node& disc = At(panel, "GuardianDisc", side({34, 30, 104, 104}));
    Fill(disc, EColor::Rgb(238, 233, 224)).SetShape(ui::ImageShape::Circle);
    // The icon is centred in the 104-unit disc: 14 + 76 + 14. Its picture stays empty until
    // Configure sets it.
    popup.guardianImage =
        engine::Handle<DrawingImage>(&Picture(disc, "GuardianIcon", {14, 14, 76, 76}, ""));
    // The 160 units left free on both sides clear the disc in either reading direction, so this
    // centred label needs no mirroring.
    popup.levelNameText = engine::Handle<ui::Label>(
        &Words(panel, "LevelName", {160, 30, w - 320, 70}, 54, uibuild::kInk, true));
    popup.levelNumberText = engine::Handle<ui::Label>(
        &Words(panel, "LevelNumber", {160, 100, w - 320, 44}, 34, uibuild::kMuted));

    Node& limitRow = At(panel, "Limit", {40, 160, w - 80, 84});
    // A radius of 42 is half the row's height of 84, which gives fully rounded ends.
    Fill(limitRow, EColor::Rgb(238, 233, 224)).SetCornerRadius(42);
    // Mirrored by hand because side() works with the panel's width, while this row is 80 narrower:
    // 820 - 22 - 60 = 738, the same as w - 80 - 82.
    popup.limitImage = engine::Handle<DrawingImage>(&Picture(
        limitRow, "LimitIcon", rtl ? Rect{w - 80 - 82, 12, 60, 60} : Rect{22, 12, 60, 60}, ""));
    popup.levelPreviewText = engine::Handle<ui::Label>(
        &Words(limitRow, "LimitText", {96, 6, w - 80 - 192, 72}, 40, uibuild::kInk, true));
    popup.timedText =
        engine::Handle<ui::Label>(&Words(panel, "Timed", {40, 252, w - 80, 46}, 32, kTimed));

    for (std::size_t i = 0; i < 3; ++i) {
        // The middle star is larger and starts 10 units higher. The left edges come out at 315,
        // 408 and 515, and mirroring swaps the outer two.
        const float size = i == 1 ? 84 : 70;
        const Rect r{w * 0.5f - size * 0.5f + (static_cast<float>(i) - 1) * 100,
                     i == 1 ? 300.0f : 310.0f, size, size};
        const std::string name = "Star" + std::to_string(i + 1);
        // The first star stands where reading starts.
        Node& slot = At(panel, (name + "Slot").c_str(), side(r));
        slot.AddComponent<DrawingImage>().SetPicture(kStarEmpty);
        slot.GetComponent<DrawingImage>()->SetRaycastTarget(false);
        // The gold star is a child of its slot and has the same size, so it covers the empty one
        // exactly when switched on.
        Node& star = At(slot, name.c_str(), {0, 0, size, size});
        auto& gold = star.AddComponent<DrawingImage>();
        gold.SetPicture(kStarEarned);
        gold.SetRaycastTarget(false);
        popup.stars[i] = star.GetHandle();
    }

    Node& play = At(panel, "PlayButton", {w * 0.5f - 220, 410, 440, 116});
    auto& face = Fill(play, kAccent);
    face.SetCornerRadius(58);
    auto& button = play.AddComponent<ui::Button>();
    button.SetTargetGraphic(&face);
    auto& label = Words(play, "Label", {24, 0, 392, 116}, 48, EColor::Rgb(255, 255, 255), true);
    // With wrapping off, a long translation shrinks on one line instead of breaking inside the
    // button.
    label.SetWrapping(false);
    level_text::Show(label, context, UiKey::LevelPreviewPlay);
    // Play is stored in the inherited confirm handle, while the backdrop has its own handle and is
    // linked in Awake.
    popup.confirmButton = engine::Handle<ui::Button>(&button);
    return popup;
}

}  // namespace zt::game
