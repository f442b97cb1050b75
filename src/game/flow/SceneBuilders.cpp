/*
 * Turns scene names into builder functions for the scene manager to run. A main scene gets one
 * root node with a face built on it; a pattern scene reads a region from the name's argument and
 * receives either a canvas layer or that region's contents. RegisterGameScenes copies the context
 * into a shared object that the builders capture, so registering creates no nodes by itself. An
 * argument that names no region leaves its scene empty and raises no error.
 */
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
#include "game/progress/RegionContentsHolder.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/TextKey.hpp"
#include "game/util/Layer.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

// The box is twice the font size high, so size 72 gets 144 units and size 52 gets 104. The text is
// translated once, here; the key is marked on the label separately.
engine::ui::Label& AddLabel(const ScreenContext& screens, engine::Node& parent,
                            const std::string& name, const std::string& key, float y, float size) {
    auto& label = CenteredLabel(parent, name, y, {1000, size * 2}, size, {240, 236, 226, 255});
    label.SetText(screens.Translate(key));
    TextKey::Mark(label, key);
    return label;
}

using FaceBuilder = void (*)(engine::Node&, const ScreenContext&);

// A screen's main scene: its face (canvas, view, buttons) on one root.
engine::SceneBuilder MainScene(std::shared_ptr<const ScreenContext> screens, FaceBuilder build) {
    // The closure owns a share of the context, so the reference handed to `build` stays valid
    // however long the manager keeps the builder. The root node takes the scene's own name.
    return [screens = std::move(screens), build](engine::SceneBuildContext& ctx) {
        build(ctx.GetScene().CreateNode(ctx.GetScene().Name()), *screens);
    };
}

// Compares the argument with the text form of each region value. The match must be exact; anything
// else gives nullopt, which callers have to handle.
std::optional<ERegionType> RegionOf(const engine::SceneBuildContext& ctx) {
    for (ERegionType r : AllValues<ERegionType>()) {
        if (ToString(r) == ctx.Argument()) return r;
    }
    return std::nullopt;
}

// A region's layer on top of its screen. The region map names the region along
// the top; a level's top belongs to its limit bar, so it goes without.
void RegionLayer(engine::SceneBuildContext& ctx, const ScreenContext& screens, const char* what,
                 bool named) {
    const auto region = RegionOf(ctx);
    // Leaves before any node is created, so an unknown region gives an empty scene and not a
    // canvas without an owner.
    if (!region) return;
    engine::Node& root = ctx.GetScene().CreateNode(std::string(what) + "_" + ctx.Argument());
    auto& canvas = root.AddComponent<engine::ui::UiCanvas>();
    canvas.SetSortOrder(10);
    canvas.SetTextShaper(screens.shaper);
    if (!named) return;
    AddLabel(screens, root, "RegionName",
             LocalizationKey::Format(LocalizationKey::RegionName, *region), -760, 52);
}

}  // namespace

engine::ui::Label& CenteredLabel(engine::Node& parent, const std::string& name, float y,
                                 engine::Vec2 size, float fontSize, engine::Color color) {
    engine::Node& node = parent.AddChild(name);
    // `y` is measured from the centre and negative values lie higher: the screen title sits at
    // -600, the region name at -760.
    engine::ui::RectTransform::Of(node).Place({0.5f, 0.5f}, {0, y}, size);
    auto& label = node.AddComponent<engine::ui::Label>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);
    return label;
}

engine::Node& BuildScreenCanvas(engine::Node& root, const std::string& titleKey, int sortOrder,
                                const ScreenContext& screens) {
    root.SetLayer(Layer::UI);
    auto& canvas = root.AddComponent<engine::ui::UiCanvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetLetterbox(true, {0, 0, 0, 255});
    canvas.SetTextShaper(screens.shaper);
    engine::Node& bg = root.AddChild("Background");
    engine::ui::RectTransform::Of(bg).Stretch();
    bg.AddComponent<engine::ui::Image>().SetColor({30, 34, 48, 255});
    // An empty key: the scene draws its own title.
    if (!titleKey.empty()) AddLabel(screens, root, "Title", titleKey, -600, 72);
    return root;
}

void RegisterGameScenes(engine::SceneManager& scenes, const ScreenContext& context) {
    // One copy for every builder: the services it points to outlive the scenes.
    auto screens = std::make_shared<const ScreenContext>(context);
    // Built inline because the splash also needs its picture and a SplashScreen component that is
    // given the host. The canvas comes first, so the background is already there when the picture
    // is added.
    scenes.Register(SceneName::Splash, [screens](engine::SceneBuildContext& ctx) {
        engine::Node& root = ctx.GetScene().CreateNode("Splash");
        BuildScreenCanvas(root, "", 0, *screens);
        BuildSplashPicture(root, *screens);
        root.AddComponent<SplashScreen>().host = screens->host;
    });
    scenes.Register(SceneNames::Intro, MainScene(screens, BuildIntroFace));
    scenes.Register(SceneNames::WorldMap, MainScene(screens, BuildWorldMapFace));
    scenes.Register(SceneNames::RegionMap, MainScene(screens, BuildRegionMapFace));
    scenes.Register(SceneNames::Game, MainScene(screens, BuildGameFace));
    scenes.Register(SceneNames::Outro, MainScene(screens, BuildOutroFace));
    scenes.Register(SceneNames::Credits, MainScene(screens, BuildCreditsFace));
    scenes.RegisterPattern(SceneName::Region, [screens](engine::SceneBuildContext& ctx) {
        RegionLayer(ctx, *screens, "RegionMap", true);
    });
    scenes.RegisterPattern(SceneName::Game, [screens](engine::SceneBuildContext& ctx) {
        RegionLayer(ctx, *screens, "Game", false);
    });
    // Only this raw pointer is captured, so the tables must outlive the scenes. They are read when
    // a region scene is built, not at registration.
    const GameContent* tables = context.content;
    scenes.RegisterPattern(SceneName::AdditiveContent, [tables](engine::SceneBuildContext& ctx) {
        const auto region = RegionOf(ctx);
        // Null tables are accepted and give an empty scene, just as an unknown region does.
        if (!region || tables == nullptr) return;
        engine::Node& root = ctx.GetScene().CreateNode("RegionContents_" + ctx.Argument());
        // The contents are built anew for each scene and handed to the holder as shared, read-only
        // data.
        root.AddComponent<RegionContentsHolder>(
            std::make_shared<const RegionContents>(BuildRegionContents(*tables, *region)));
    });
}

}  // namespace zt::game
