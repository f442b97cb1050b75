/*
 * Checks the helpers that Utils offers for region names, empty lists, localized level texts and
 * pointer tests over the interface. Each test stands alone and builds just what it needs: plain
 * values, a small translation table loaded from text, or an engine with one canvas and one panel.
 * No frame is run here, so the results must come straight from the calls.
 */
#include "game/util/EngineUtils.hpp"

#include <gtest/gtest.h>

#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Scene.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "rules/core/Utils.hpp"

namespace zt::game {
namespace {

// The names cannot be had by splitting the enumerator at its capitals alone: ValleDAosta needs an
// apostrophe to become "Valle D'Aosta". A region is checked only if it has a row here.
TEST(EngineUtils, ToNameOfEveryRegion) {
    const struct {
        ERegionType region;
        const char* name;
    } cases[] = {
        {ERegionType::FriuliVeneziaGiulia, "Friuli Venezia Giulia"},
        {ERegionType::TrentinoAltoAdige, "Trentino Alto Adige"},
        {ERegionType::ValleDAosta, "Valle D'Aosta"},
        {ERegionType::EmiliaRomagna, "Emilia Romagna"},
        {ERegionType::Lazio, "Lazio"},
        {ERegionType::Veneto, "Veneto"},
        {ERegionType::Sardegna, "Sardegna"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::ToName(c.region), c.name);
}

TEST(EngineUtils, IsNullOrEmpty) {
    const std::vector<int>* none = nullptr;
    const std::vector<int> empty, one{1};
    // The list is passed by pointer, so a missing list and an empty one give the same answer and
    // callers need no null check of their own.
    EXPECT_TRUE(Utils::IsNullOrEmpty(none));
    EXPECT_TRUE(Utils::IsNullOrEmpty(&empty));
    EXPECT_FALSE(Utils::IsNullOrEmpty(&one));
}

TEST(EngineUtils, LocalizedDifficultyAndLimit) {
    // The table has two languages and the test selects the second, so a helper that ignored the
    // current language would return the English text and fail. Keys ending in #one and #other hold
    // the singular and plural forms, and {0} is where the count goes.
    engine::Localization loc;
    ContentErrors errors;
    ASSERT_TRUE(
        loc.LoadFromText("Key,English,Italian\n"
                         "UI/LevelInfo/Easy,Easy,Facile\n"
                         "UI/LevelInfo/Hard,Hard,Difficile\n"
                         "UI/LevelSummary/Moves#one,{0} move,{0} mossa\n"
                         "UI/LevelSummary/Moves#other,{0} moves,{0} mosse\n"
                         "UI/LevelSummary/Time#one,{0} second,{0} secondo\n"
                         "UI/LevelSummary/Time#other,{0} seconds,{0} secondi\n",
                         "Localization.csv", errors));
    ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
    EXPECT_EQ(Utils::GetLocalizedDifficulty(loc, EDifficulty::Easy), "Facile");
    EXPECT_EQ(Utils::GetLocalizedDifficulty(loc, EDifficulty::Hard), "Difficile");
    // A count of 1 takes the #one row, "{0} mossa", and gives "1 mossa"; 12 takes #other. Zero is
    // plural as well: "0 secondi".
    EXPECT_EQ(Utils::GetLocalizedLimit(loc, ELimit::Moves, 1), "1 mossa");
    EXPECT_EQ(Utils::GetLocalizedLimit(loc, ELimit::Moves, 12), "12 mosse");
    EXPECT_EQ(Utils::GetLocalizedLimit(loc, ELimit::Time, 1), "1 secondo");
    EXPECT_EQ(Utils::GetLocalizedLimit(loc, ELimit::Time, 0), "0 secondi");
    // Values outside the enumerations give an empty text and not a key or a neighbour's text.
    EXPECT_EQ(Utils::GetLocalizedDifficulty(loc, static_cast<EDifficulty>(7)), "");
    EXPECT_EQ(Utils::GetLocalizedLimit(loc, static_cast<ELimit>(-1), 3), "");
}

TEST(EngineUtils, PointerOverTheInterface) {
    engine::EngineLoop loop;
    engine::Scene& scene = loop.Scenes().CreateScene("UI");
    engine::Node& canvasNode = scene.CreateNode("Canvas");
    auto& canvas = canvasNode.AddComponent<engine::ui::UiCanvas>();
    canvas.SetScreenSize(1080, 1920);
    engine::Node& panel = canvasNode.AddChild("panel");
    engine::ui::RectTransform::Of(panel).Place({0, 0}, {0, 0}, {200, 200});
    panel.AddComponent<engine::ui::Image>();
    engine::ui::EventSystem events(loop);
    EXPECT_TRUE(Utils::IsPointerOverUIObject(events, engine::Vec2{100, 100}));
    // This point is on the 1080 by 1920 canvas but outside the 200 by 200 panel, so the bare
    // canvas does not count as interface.
    EXPECT_FALSE(Utils::IsPointerOverUIObject(events, engine::Vec2{600, 900}));

    engine::TouchInput touch;
    // With no finger down there is no position to test, and the answer is false even though a
    // panel exists.
    EXPECT_FALSE(Utils::IsPointerOverUIObject(events, touch));  // no finger
    engine::InputFrame frame;
    frame.pointers.push_back({engine::PointerEvent::Kind::Down, 0, 50, 60, 0});
    // The press becomes visible to the helper only once the frame has been fed to touch; the same
    // call that gave false above then finds the panel.
    touch.Feed(frame, 0, 1920);
    EXPECT_TRUE(Utils::IsPointerOverUIObject(events, touch));
}

}  // namespace
}  // namespace zt::game
