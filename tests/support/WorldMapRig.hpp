#pragma once
// The world map's screen built alone on an engine, from the shipped content and
// a save of its own in memory, at 1080 x 1920: the face with its map, header
// and region popup, and the player's progress set region by region in their
// unlocking order.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/Random.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/flow/ScreenFaces.hpp"
#include "game/maps/RegionPopup.hpp"
#include "game/maps/WorldMapView.hpp"
#include "game/progress/ScreenContext.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game::test {

inline const GameContent& WorldMapContent() {
    static const GameContent content = [] {
        GameContent c;
        ContentErrors errors;
        EXPECT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", c, errors))
            << (errors.empty() ? "" : errors[0].ToString());
        return c;
    }();
    return content;
}

class WorldMapRig {
public:
    explicit WorldMapRig(const std::string& language = "English",
                         engine::TextShaper* shaper = nullptr)
        : tables(BuildSaveTables(WorldMapContent())),
          player(std::string(SaveLoadId::PersistentDataId), language),
          progression(WorldMapContent(), tables.regionSaves, tables.levelSaves, player, session,
                      [] {}),
          queries(WorldMapContent(), progression, session, random) {
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(std::string(ZT_SOURCE_DIR) + "/data/Localization.csv",
                                              errors));
        localization.SetCurrentLanguage(language);
        progression.UnlockFirstRegion();
        ctx.content = &WorldMapContent();
        ctx.session = &session;
        ctx.progression = &progression;
        ctx.queries = &queries;
        ctx.player = &player;
        ctx.localization = &localization;
        ctx.shaper = shaper;
    }

    // The regions in their unlocking order: the first `count` completed, the next open.
    void CompleteRegions(int count) {
        for (int i = 0; i < count; ++i) {
            const auto next = progression.GetLastUnlockedRegion();
            if (!next || progression.IsRegionCompleted(*next)) break;
            progression.CompleteWholeRegion(*next);
        }
    }

    // Builds the screen (after the progress is set) and runs its first frames.
    WorldMapFace& Build() {
        engine::Node& root =
            engine.Scenes()
                .CreateScene("WorldMap")
                .Instantiate([&](engine::Node& n) { BuildWorldMapFace(n, ctx); }, "WorldMap");
        engine::ui::UiCanvas::SetScreenSizeAll(engine, 1080, 1920);
        face = root.GetComponent<WorldMapFace>();
        Frames(2);
        return *face;
    }
    void Frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Until the camera has landed and the popup has finished showing.
    void Settle() {
        for (int i = 0; i < 300 && Busy(); ++i) engine.Frame(1.0f / 30.0f);
    }
    bool Busy() const {
        const WorldMapView* map = face != nullptr ? face->map.Get() : nullptr;
        const RegionPopup* popup = face != nullptr ? face->regionPopup.Get() : nullptr;
        return (map != nullptr && map->Flying()) || (popup != nullptr && popup->IsAnimating());
    }
    WorldMapView& Map() { return *face->map.Get(); }
    RegionPopup& Popup() { return *face->regionPopup.Get(); }

    SaveTables tables;
    PersistentData player;
    GameSession session;
    Random random;
    Progression progression;
    ContentQueries queries;
    engine::Localization localization;
    ScreenContext ctx;
    engine::EngineLoop engine;
    WorldMapFace* face = nullptr;
};

}  // namespace zt::game::test
