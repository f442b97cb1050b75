/*
 * Puts buttons, a settings popup, labels and drawn tiles on a canvas and checks what the screen
 * reader reports for them: ids, front-to-back order, enabled state and rectangles. The tests build
 * nodes, run a frame, then ask the reader for its list, which they read in order when order
 * matters and by id otherwise. The fixture shares one engine between canvas, event system and
 * reader, so a change to a node shows in the list after the next frame.
 */
#include "game/debug/ScreenReader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../ui/RecordingSoundPlayer.hpp"
#include "../ui/SettingsTestKit.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "game/ui/SettingsPopupBuilder.hpp"
#include "game/ui/TextKey.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;

// Pieces drawn through a UI element (a board seen through a camera view).
class TwoTiles final : public engine::Component, public ScreenPieces {
public:
    // Ignores the screen space it is handed and reports fixed rectangles: x = 1 gives the id
    // "tile:1,0" at {100, 1500, 100, 100}. The ids are the same for every instance, so two listed
    // instances would collide.
    void AppendElements(std::vector<ScreenElement>& out, const ScreenSpace&) const override {
        for (int x = 0; x < 2; ++x) {
            ScreenElement e;
            e.id = "tile:" + std::to_string(x) + ",0";
            e.kind = "tile";
            e.rect = {static_cast<float>(100 * x), 1500, 100, 100};
            e.enabled = true;
            // Two numbers in braces become a JSON array, so the second tile's cell is [1, 0].
            e.fields["cell"] = {x, 0};
            out.push_back(std::move(e));
        }
    }
};

// Adds to the settings fixture the real translations, a host for the popup and a reader over the
// same engine.
class ScreenReaderTest : public test::SettingsFixture {
protected:
    ScreenReaderTest() {
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(test::DataPath("Localization.csv"), errors));
        host.localization = &localization;
        host.audio = audio;
    }
    // Puts a 400 x 100 button with a translated, key-marked label on the canvas. The key is what
    // the reader builds the id from when it is unique, as in "button:UI/WorldMap/Settings"; the
    // node name serves when it is shared. The button is returned so that a test can disable it or
    // hide its node.
    ui::Button& AddButton(const char* name, std::string_view key, engine::Vec2 at) {
        engine::Node& node = canvasNode->AddChild(name);
        ui::RectTransform::Of(node).Place({0, 0}, at, {400, 100});
        node.AddComponent<ui::Image>();
        auto& button = node.AddComponent<ui::Button>();
        engine::Node& text = node.AddChild("Text");
        ui::RectTransform::Of(text).Stretch();
        auto& label = text.AddComponent<ui::Label>();
        // The label covers the whole button, so it must not be a raycast target itself: the hit is
        // left to the button's image.
        label.SetRaycastTarget(false);
        label.SetText(localization.Translate(key));
        TextKey::Mark(label, key);
        return button;
    }
    // Takes a fresh list at each call and indexes it by id, failing the test on a repeated id. The
    // map sorts by id and so loses the reader's order; tests about order use Elements directly.
    std::map<std::string, ScreenElement> ById() {
        std::map<std::string, ScreenElement> out;
        for (ScreenElement& e : reader.Elements(1080, 1920)) {
            EXPECT_TRUE(out.emplace(e.id, e).second) << "ids are unique: " << e.id;
        }
        return out;
    }

    engine::Localization localization;
    test::FakeSettingsHost host;
    test::RecordingSoundPlayer player;
    // Declared before the reader, which is constructed with its address.
    ui::EventSystem events{engine};
    ScreenReader reader{engine, &events};
};

// Checks three moments: popup hidden, popup open, popup fading out. The button behind stays listed
// throughout, but is enabled only when nothing covers it.
TEST_F(ScreenReaderTest, APopupOpenOverAButtonTakesItsTapsAndListsItsControlsFirst) {
    AddButton("SettingsButton", UiKey::WorldMapSettings, {340, 900});
    SettingsPopup& popup = BuildSettingsPopup(*canvasNode, &host);
    Frames(1);
    auto before = ById();
    ASSERT_TRUE(before.contains("button:UI/WorldMap/Settings"));
    EXPECT_TRUE(before["button:UI/WorldMap/Settings"].enabled);
    EXPECT_EQ(before["button:UI/WorldMap/Settings"].text, "Settings");
    // Asked with contains, because operator[] on the map would insert an empty element under that
    // id.
    EXPECT_FALSE(before.contains("popup:Settings")) << "a hidden popup is not seen";

    popup.Configure();
    popup.Show();
    Frames(1);
    const std::vector<ScreenElement> list = reader.Elements(1080, 1920);
    // Position in the list, or -1 when the id is absent. Smaller means nearer the front.
    auto at = [&list](const std::string& id) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == id) return static_cast<int>(i);
        }
        return -1;
    };
    // These must stop the test on failure: a -1 cast to size_t below would index far outside the
    // list.
    ASSERT_GE(at("popup:Settings"), 0);
    ASSERT_GE(at("toggle:UI/Settings/Music"), 0);
    // Front to back: the popup's toggle, then the popup, then the button it covers.
    EXPECT_LT(at("toggle:UI/Settings/Music"), at("popup:Settings"));
    EXPECT_LT(at("popup:Settings"), at("button:UI/WorldMap/Settings"));
    const ScreenElement& under = list[static_cast<std::size_t>(at("button:UI/WorldMap/Settings"))];
    EXPECT_FALSE(under.enabled) << "under the backdrop";
    const ScreenElement& music = list[static_cast<std::size_t>(at("toggle:UI/Settings/Music"))];
    EXPECT_TRUE(music.enabled);
    EXPECT_EQ(music.text, "Music");
    EXPECT_TRUE(music.fields.contains("on"));
    // Four rows each with an On/Off word: told apart by their rows.
    for (const char* row : {"EffectsRow", "MusicRow", "QualityRow", "AnimationRow"})
        EXPECT_GE(at(std::string("label:") + row + "/State"), 0) << row;

    popup.Hide();
    Frames(1);
    EXPECT_FALSE(ById()["button:UI/WorldMap/Settings"].enabled) << "the popup is still fading out";
    // Runs until the fade ends, but at most 120 frames, so an animation that never finishes fails
    // the next check instead of hanging the test.
    for (int i = 0; i < 120 && popup.IsAnimating(); ++i) Frames(1);
    EXPECT_TRUE(ById()["button:UI/WorldMap/Settings"].enabled);
}

TEST_F(ScreenReaderTest, IdsFallBackToNamesAndNothingHiddenIsListed) {
    // Two buttons of one key: named by their nodes.
    AddButton("Level0Button", UiKey::LevelPopupPlay, {0, 100});
    AddButton("Level1Button", UiKey::LevelPopupPlay, {0, 300}).SetInteractable(false);
    // Uses a different key from the other two, so that if this inactive button were listed it
    // would appear under its own key and not disturb their fallback to names.
    AddButton("Gone", UiKey::WorldMapSettings, {0, 500}).GetNode().SetActive(false);
    engine::Node& faded = canvasNode->AddChild("Faded");
    ui::RectTransform::Of(faded).Stretch();
    // The zero alpha sits on the parent; Ghost has no group of its own and must be left out
    // because of its ancestor.
    faded.AddComponent<ui::CanvasGroup>().SetAlpha(0);
    engine::Node& ghost = faded.AddChild("Ghost");
    ui::RectTransform::Of(ghost).Place({0, 0}, {0, 700}, {400, 100});
    ghost.AddComponent<ui::Label>().SetText("invisible");
    // If these were listed, their ids would also clash with the tiles of Board and fail the
    // uniqueness check in ById.
    ghost.AddComponent<TwoTiles>();  // hidden with its element
    engine::Node& off = canvasNode->AddChild("OffScreen");
    // Starts at x = 2000, beyond the right edge of the 1080 wide screen.
    ui::RectTransform::Of(off).Place({0, 0}, {2000, 0}, {100, 100});
    off.AddComponent<ui::Label>().SetText("far away");
    engine::Node& board = canvasNode->AddChild("Board");
    ui::RectTransform::Of(board).Place({0, 0}, {0, 1500}, {200, 100});
    board.AddComponent<TwoTiles>();
    Frames(1);

    auto all = ById();
    std::vector<std::string> ids;
    for (const auto& [id, e] : all) ids.push_back(id);
    // The whole set is compared, so anything extra fails too. The ids come out of a map and are
    // therefore in alphabetical order.
    EXPECT_EQ(ids, (std::vector<std::string>{"button:Level0Button", "button:Level1Button",
                                             "tile:0,0", "tile:1,0"}));
    EXPECT_TRUE(all["button:Level0Button"].enabled);
    EXPECT_FALSE(all["button:Level1Button"].enabled) << "not interactable";
    // The key is still reported when the id had to fall back to the node name.
    EXPECT_EQ(all["button:Level1Button"].key, "UI/LevelPopup/Play");
    EXPECT_EQ(all["tile:1,0"].fields["cell"], nlohmann::ordered_json::array({1, 0}));
}

TEST_F(ScreenReaderTest, RectanglesAreWindowPixels) {
    AddButton("Half", UiKey::WorldMapSettings, {100, 200});
    // Half of 1080 x 1920, so everything is scaled by 0.5: {100, 200, 400, 100} on the canvas
    // becomes {50, 100, 200, 50} in the window.
    canvasNode->GetComponent<ui::UiCanvas>()->SetScreenSize(540, 960);
    Frames(1);
    const std::vector<ScreenElement> list = reader.Elements(540, 960);
    // One element, not two: the button's own label is not listed separately.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].rect, (engine::Rect{50, 100, 200, 50}));
    const nlohmann::ordered_json dump = reader.Dump(540, 960);
    EXPECT_EQ(dump["elements"][0]["rect"], nlohmann::ordered_json::array({50, 100, 200, 50}));
    EXPECT_EQ(dump["size"], nlohmann::ordered_json::array({540, 960}));
    EXPECT_FALSE(dump["settled"].get<bool>()) << "no game has started";
}

}  // namespace
}  // namespace zt::game
