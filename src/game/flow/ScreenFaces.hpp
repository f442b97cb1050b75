#pragma once
// The screens' plain faces until their own content arrives: a centred title and
// a column of rounded buttons, one for each thing the screen's view can raise,
// so the whole flow can be walked by hand. Labels follow the language; every
// press plays the tap sound first. The maps also carry the settings popup.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Localization.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/flow/ScreenViews.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class CrystalPanel;
class RegionPopup;
class WorldMapAlbum;
class SoundPlayer;
class UIObject;
class UnlockParticles;
class WorldMapHotspots;
class WorldMapView;
struct ScreenContext;

// Keeps a face's label bindings and button subscriptions for as long as the
// screen lives.
class ScreenFace final : public engine::Component {
public:
    // The translation of `key` (with {0}.. filled, then `suffix`) now and after
    // every language change. Rebind replaces the label's earlier binding.
    void Bind(engine::ui::Label& label, const std::string& key, std::vector<std::string> args = {},
              std::string suffix = {});
    void Rebind(engine::ui::Label& label, const std::string& key,
                std::vector<std::string> args = {}, std::string suffix = {});
    void Keep(engine::Connection connection) { connections_.push_back(std::move(connection)); }
    // From the screen's context: the words (null: keys as written) and the taps.
    engine::Localization* localization = nullptr;
    SoundPlayer* sounds = nullptr;
    // The face's buttons by node name, in column order.
    std::vector<engine::Handle<engine::ui::Button>> buttons;
    engine::ui::Button* FindButton(const std::string& name) const;

private:
    struct Binding {
        engine::Handle<engine::ui::Label> label;
        std::optional<engine::LocalizationBinding> binding;
    };
    std::vector<Binding> bindings_;
    std::vector<engine::Connection> connections_;
};

// The world map's face: the map of Italy, whose regions open their popup, and
// the popup's Enter into the region.
class WorldMapFace final : public View_WorldMap, public ScreenPieces {
public:
    engine::Handle<WorldMapView> map;
    engine::Handle<RegionPopup> regionPopup;
    engine::Handle<WorldMapAlbum> album;
    void OpenAlbum() override;
    void ReopenAlbum() override { OpenAlbum(); }
    engine::Handle<UnlockParticles> particles;
    engine::Handle<CrystalPanel> crystalPanel;
    engine::Handle<engine::Node> splash;
    engine::Handle<UIObject> starsTooltip, coinsTooltip;
    engine::Handle<WorldMapHotspots> hotspots;
    engine::Handle<engine::ui::Button> hotspotsButton;
    // Locked while the world-map tutorial runs (the debug row is not).
    std::vector<engine::Handle<engine::ui::Button>> tutorialDisableButtons;
    void ConfigureRegion(ERegionType region) override;
    void SetInputEnabled(bool enabled) override;
    void SetTutorialActive(bool on) override;
    void HighlightRegion(ERegionType region) override;
    void FocusRegionAnimation(ERegionType region, std::function<void()> onDone) override;
    void RegionSelectedAuto(ERegionType region) override;
    void CelebrateUnlock(ERegionType region) override;
    void SetSplashVisible(bool visible) override;
    bool TutorialActive() const { return tutorial_; }
    // The header's counters: each shows its tooltip and hides the other's.
    void StarsSelected();
    void CoinsSelected();
    // The Places button: the regions' names over the map, or not.
    void HotspotsSelected();
    // The handover keeps the player waiting under the cover.
    const char* Activity() const override;
    // The back key closes the region popup first.
    bool SelectBackOnDevice() override;
    // The camera flies to the region, then its popup opens over a still map.
    void SelectRegion(ERegionType region);
    // The map and the screen's buttons take input (off while the popup is up).
    void SetScreenInput(bool enabled);

private:
    bool tutorial_ = false;
};

// Each builds the screen's canvas, its view and its buttons under `root`, with
// what `ctx` hands it (every service may be missing: the face still builds).
void BuildWorldMapFace(engine::Node& root, const ScreenContext& ctx);
void BuildRegionMapFace(engine::Node& root, const ScreenContext& ctx);
void BuildGameFace(engine::Node& root, const ScreenContext& ctx);
void BuildIntroFace(engine::Node& root, const ScreenContext& ctx);
void BuildOutroFace(engine::Node& root, const ScreenContext& ctx);
void BuildCreditsFace(engine::Node& root, const ScreenContext& ctx);

}  // namespace zt::game
