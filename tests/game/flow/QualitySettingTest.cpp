// The saved quality switch acts: at start and when flipped, the engine draws
// the real screens at that quality (hard edges, less to draw when low).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../support/NullRenderer.hpp"
#include "GameHarness.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/ui/SettingsActions.hpp"

namespace zt::game {
namespace {

namespace fs = std::filesystem;
using testing::GameHarness;

std::size_t VerticesDrawn(engine::EngineLoop& engine) {
    testsupport::NullRenderer renderer;
    engine::Canvas canvas(renderer);
    canvas.Begin();
    engine::ui::UiCanvas::DrawAll(engine, canvas);
    canvas.End();
    return renderer.vertices;
}

class QualitySetting : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::MakeTempDir(); }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(QualitySetting, TheSavedSwitchSetsWhatTheScreensAreDrawnAt) {
    {
        GameHarness game(dir);
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("Intro"); }));
        EXPECT_EQ(game.engine->GetQuality(), engine::Quality::High);
        const std::size_t high = VerticesDrawn(*game.engine);
        ASSERT_GT(high, 0u);

        SettingsActions::SetValue(*game.Controller(), ESettingType::Quality, false);
        EXPECT_EQ(game.engine->GetQuality(), engine::Quality::Low);
        EXPECT_LT(VerticesDrawn(*game.engine), high) << "the same screen, drawn with less";
    }
    // Saved: the next start draws low from its first frame.
    GameHarness game(dir);
    game.Step(2);
    ASSERT_NE(game.Controller(), nullptr);
    EXPECT_EQ(game.engine->GetQuality(), engine::Quality::Low);
    SettingsActions::SetValue(*game.Controller(), ESettingType::Quality, true);
    EXPECT_EQ(game.engine->GetQuality(), engine::Quality::High);
}

}  // namespace
}  // namespace zt::game
