#include "game/flow/SceneBuilders.hpp"

#include <memory>

#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/flow/FSM_SceneLoader.hpp"
#include "game/flow/ScreenFaces.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/flow/SplashScreen.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/progress/RegionContentsHolder.hpp"
#include "game/ui/TextKey.hpp"
#include "game/util/Layer.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

std::string Translate(std::string_view key) {
    return ApplicationController::Translate(key);
}

engine::ui::Label& AddLabel(engine::Node& parent, const std::string& name, const std::string& key,
                            float y, float size) {
    auto& label = CenteredLabel(parent, name, y, {1000, size * 2}, size, {240, 236, 226, 255});
    label.SetText(Translate(key));
    TextKey::Mark(label, key);
    return label;
}

// A screen's main scene: its face (canvas, view, buttons) on one root.
void MainScene(engine::SceneBuildContext& ctx, void (*build)(engine::Node&)) {
    build(ctx.GetScene().CreateNode(ctx.GetScene().Name()));
}

std::optional<ERegionType> RegionOf(const engine::SceneBuildContext& ctx) {
    for (ERegionType r : AllValues<ERegionType>()) {
        if (ToString(r) == ctx.Argument()) return r;
    }
    return std::nullopt;
}

// A region's layer on top of its screen: the region's name along the top.
void RegionLayer(engine::SceneBuildContext& ctx, const char* what) {
    const auto region = RegionOf(ctx);
    if (!region) return;
    engine::Node& root = ctx.GetScene().CreateNode(std::string(what) + "_" + ctx.Argument());
    auto& canvas = root.AddComponent<engine::ui::UiCanvas>();
    canvas.SetSortOrder(10);
    if (ApplicationController* c = ApplicationController::Instance()) {
        canvas.SetTextShaper(c->Shaper());
    }
    AddLabel(root, "RegionName", LocalizationKey::Format(LocalizationKey::RegionName, *region),
             -760, 52);
}

}  // namespace

engine::ui::Label& CenteredLabel(engine::Node& parent, const std::string& name, float y,
                                 engine::Vec2 size, float fontSize, engine::Color color) {
    engine::Node& node = parent.AddChild(name);
    engine::ui::RectTransform::Of(node).Place({0.5f, 0.5f}, {0, y}, size);
    auto& label = node.AddComponent<engine::ui::Label>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);
    return label;
}

engine::Node& BuildScreenCanvas(engine::Node& root, const std::string& titleKey, int sortOrder) {
    root.SetLayer(Layer::UI);
    auto& canvas = root.AddComponent<engine::ui::UiCanvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetLetterbox(true, {0, 0, 0, 255});
    if (ApplicationController* c = ApplicationController::Instance()) {
        canvas.SetTextShaper(c->Shaper());
    }
    engine::Node& bg = root.AddChild("Background");
    engine::ui::RectTransform::Of(bg).Stretch();
    bg.AddComponent<engine::ui::Image>().SetColor({30, 34, 48, 255});
    // An empty key: the scene draws its own title.
    if (!titleKey.empty()) AddLabel(root, "Title", titleKey, -600, 72);
    return root;
}

void RegisterGameScenes(engine::SceneManager& scenes, const GameContent& content) {
    scenes.Register(SceneName::Splash, [](engine::SceneBuildContext& ctx) {
        engine::Node& root = ctx.GetScene().CreateNode("Splash");
        BuildScreenCanvas(root, "", 0);
        BuildSplashPicture(root);
        root.AddComponent<SplashScreen>();
    });
    scenes.Register(SceneNames::Intro,
                    [](engine::SceneBuildContext& ctx) { MainScene(ctx, BuildIntroFace); });
    scenes.Register(SceneNames::WorldMap,
                    [](engine::SceneBuildContext& ctx) { MainScene(ctx, BuildWorldMapFace); });
    scenes.Register(SceneNames::RegionMap,
                    [](engine::SceneBuildContext& ctx) { MainScene(ctx, BuildRegionMapFace); });
    scenes.Register(SceneNames::Game,
                    [](engine::SceneBuildContext& ctx) { MainScene(ctx, BuildGameFace); });
    scenes.Register(SceneNames::Outro,
                    [](engine::SceneBuildContext& ctx) { MainScene(ctx, BuildOutroFace); });
    scenes.Register(SceneNames::Credits,
                    [](engine::SceneBuildContext& ctx) { MainScene(ctx, BuildCreditsFace); });
    scenes.RegisterPattern(SceneName::Region,
                           [](engine::SceneBuildContext& ctx) { RegionLayer(ctx, "RegionMap"); });
    scenes.RegisterPattern(SceneName::Game,
                           [](engine::SceneBuildContext& ctx) { RegionLayer(ctx, "Game"); });
    const GameContent* tables = &content;
    scenes.RegisterPattern(SceneName::AdditiveContent, [tables](engine::SceneBuildContext& ctx) {
        const auto region = RegionOf(ctx);
        if (!region) return;
        engine::Node& root = ctx.GetScene().CreateNode("RegionContents_" + ctx.Argument());
        root.AddComponent<RegionContentsHolder>(
            std::make_shared<const RegionContents>(BuildRegionContents(*tables, *region)));
    });
}

}  // namespace zt::game
