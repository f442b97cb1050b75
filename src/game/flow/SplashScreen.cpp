/*
 * Starts the game flow through the host when the splash scene runs, and builds the picture shown
 * there. The builder adjusts nodes the canvas already has, then adds a halo, a ring of guardian
 * discs and the text labels. Content settings are optional: without them the discs fall back to
 * the loading screen's colours and carry no emblems.
 */
#include "game/flow/SplashScreen.hpp"

#include <cmath>
#include <string>

#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/SceneBuilders.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/TextKey.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

// The node is a square with sides of `size`, so the circle shape gives a disc of that diameter.
// Raycasts are off, which keeps these decorations from catching taps.
engine::ui::Image& Disc(engine::Node& parent, const std::string& name, engine::Vec2 pos, float size,
                        engine::Color color) {
    engine::Node& node = parent.AddChild(name);
    engine::ui::RectTransform::Of(node).Place({0.5f, 0.5f}, pos, {size, size});
    auto& image = node.AddComponent<engine::ui::Image>();
    image.SetShape(engine::ui::ImageShape::Circle);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

void SplashScreen::Start() {
    if (host != nullptr) host->StartFlow();
}

void BuildSplashPicture(engine::Node& root, const ScreenContext& screens) {
    if (engine::Node* bg = root.FindChild("Background")) {
        if (auto* img = bg->GetComponent<engine::ui::Image>()) img->SetColor({16, 22, 36, 255});
    }
    // The screen canvas's own title is too small for the game's name.
    if (engine::Node* title = root.FindChild("Title")) title->SetActive(false);

    const GeneralSettings* settings =
        screens.content != nullptr ? &screens.content->settings : nullptr;

    // A ring of the five guardians around the centre, each on a disc of its colour.
    constexpr float kRing = 300.0f, kDisc = 190.0f;
    // Degrees, 72 apart. The first, -90, gives the offset (0, 40 - 300) = (0, -260), on the same
    // side of the centre as the name label.
    constexpr float kAngles[5] = {-90.0f, -18.0f, 54.0f, 126.0f, 198.0f};
    // The diameter is 2 * 300 + 190 + 40 = 830, which covers the ring with its discs and leaves a
    // margin of 20 all round.
    Disc(root, "Halo", {0, 40}, 2 * kRing + kDisc + 40, {28, 36, 56, 255});
    int i = 0;
    for (EGuardian g : {EGuardian::Art, EGuardian::Design, EGuardian::Drama, EGuardian::Food,
                        EGuardian::Nature}) {
        const float a = kAngles[i] * 3.14159265f / 180.0f;
        const engine::Vec2 pos{kRing * std::cos(a), 40 + kRing * std::sin(a)};
        // A fallback that stands unless the settings hold a colour for this guardian.
        engine::Color color = LoadingScreenUI::GuardianColor(g);
        if (settings != nullptr) {
            if (auto it = settings->guardianPrimaryColors.find(g);
                it != settings->guardianPrimaryColors.end()) {
                color = ToEngineColor(it->second);
            }
        }
        auto& disc = Disc(root, "Guardian" + std::to_string(i), pos, kDisc, color);
        if (settings != nullptr) {
            // A guardian without an icon in the settings keeps a plain disc.
            if (auto it = settings->guardianIcons.find(g); it != settings->guardianIcons.end()) {
                engine::Node& iconNode = disc.GetNode().AddChild("Emblem");
                engine::ui::RectTransform::Of(iconNode).Place({0.5f, 0.5f}, {0, 0},
                                                              {kDisc * 0.72f, kDisc * 0.72f});
                auto& icon = iconNode.AddComponent<DrawingImage>();
                icon.SetPicture(it->second);
                icon.SetRaycastTarget(false);
            }
        }
        // Pairs guardians with angles by position, so a longer guardian list needs a longer
        // kAngles too.
        ++i;
    }

    const engine::Color ink{244, 238, 226, 255};
    CenteredLabel(root, "Name", -640, {1000, 220}, 156, ink).SetText("Zentaro");
    // Both labels exist before the loop body runs; each is then translated and marked with the
    // same key.
    for (const auto& [label, key] :
         {std::pair{&CenteredLabel(root, "Tagline", -480, {960, 110}, 44, {190, 198, 216, 255}),
                    UiKey::SplashTagline},
          std::pair{&CenteredLabel(root, "TapToStart", 620, {900, 100}, 52, ink),
                    UiKey::SplashTapToStart}}) {
        label->SetText(screens.Translate(key));
        TextKey::Mark(*label, key);
    }
    Disc(root, "Dot", {0, 700}, 14, {226, 150, 40, 255});
}

}  // namespace zt::game
