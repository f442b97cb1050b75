// The world map face's side of the landing: the flight, the popup opened
// without one, the tutorial's locks, the unlock burst, the splash picture, and
// the header's tooltips and crystal panel.

#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/flow/ScreenFaces.hpp"
#include "game/flow/SplashScreen.hpp"
#include "game/maps/CrystalPanel.hpp"
#include "game/maps/RegionPopup.hpp"
#include "game/maps/UnlockParticles.hpp"
#include "game/maps/WorldMapHotspots.hpp"
#include "game/maps/WorldMapScreen.hpp"
#include "game/maps/WorldMapView.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UIObject.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {

namespace ui = engine::ui;
using engine::Node;

void WorldMapFace::SetInputEnabled(bool enabled) {
    SetScreenInput(enabled);
}

// Passes the tutorial state to the popup, then works out the screen's input afresh. Input stays
// off while the popup is up, whatever the tutorial does; otherwise it follows the map's own input
// state, and a face without a map counts as enabled.
void WorldMapFace::SetTutorialActive(bool on) {
    tutorial_ = on;
    if (RegionPopup* popup = regionPopup.Get()) popup->SetTutorial(on);
    const WorldMapView* view = map.Get();
    const RegionPopup* popup = regionPopup.Get();
    const bool popupUp = popup != nullptr && popup->IsVisible();
    SetScreenInput(!popupUp && (view == nullptr || view->InputEnabled()));
}

void WorldMapFace::HighlightRegion(ERegionType) {
    // The map outlines the region to play next itself (none once it is completed).
    if (WorldMapView* view = map.Get()) view->Refresh();
}

// Hands the camera flight to the map, which also takes over the callback. Without a map there is
// nothing to fly, so the callback runs at once, before this returns; a caller waiting on it would
// otherwise never go on. An empty callback is accepted on that path.
void WorldMapFace::FocusRegionAnimation(ERegionType region, std::function<void()> onDone) {
    WorldMapView* view = map.Get();
    if (view == nullptr) {
        if (onDone) onDone();
        return;
    }
    view->FocusRegion(region, std::move(onDone));
}

// Opens the popup on a region without a camera flight. Configuring comes before the visibility
// test, so a popup already up switches to the new region without being shown a second time. On a
// first showing, the screen's input goes off before the popup appears and the region names are
// hidden with it.
void WorldMapFace::RegionSelectedAuto(ERegionType region) {
    RegionPopup* popup = regionPopup.Get();
    if (popup == nullptr) return;
    popup->Configure(region);
    if (popup->IsVisible()) return;
    SetScreenInput(false);
    popup->Show();
    if (WorldMapHotspots* names = hotspots.Get()) names->SetShown(false);
}

void WorldMapFace::HotspotsSelected() {
    if (WorldMapHotspots* names = hotspots.Get()) names->Toggle();
}

void WorldMapFace::CelebrateUnlock(ERegionType region) {
    UnlockParticles* burst = particles.Get();
    WorldMapView* view = map.Get();
    if (burst == nullptr || view == nullptr) return;
    // A region the map gives no rectangle for gets no burst; otherwise the sparks start at the
    // middle of that rectangle, in canvas units.
    if (const auto box = view->RegionCanvasRect(region)) burst->Burst(box->Center());
}

void WorldMapFace::SetSplashVisible(bool visible) {
    if (Node* picture = splash.Get()) picture->SetActive(visible);
}

// Names the wait while the splash picture is still switched on, and gives null once it is off or
// was never built.
const char* WorldMapFace::Activity() const {
    const Node* picture = splash.Get();
    return picture != nullptr && picture->ActiveSelf() ? "splash handover" : nullptr;
}

namespace {

// Shows `mine`, hiding `other`; a second tap on the same counter hides it.
void ToggleTooltip(UIObject* mine, UIObject* other) {
    // The other tooltip goes first, even when this one is missing, so the two are not left open
    // together. With stars open, a tap on coins hides stars and shows coins; another tap on coins
    // leaves both hidden.
    if (other != nullptr && other->IsVisible()) other->Hide();
    if (mine == nullptr) return;
    if (mine->IsVisible()) {
        mine->Hide();
    } else {
        mine->Show();
    }
}

}  // namespace

void WorldMapFace::StarsSelected() {
    ToggleTooltip(starsTooltip.Get(), coinsTooltip.Get());
}

void WorldMapFace::CoinsSelected() {
    ToggleTooltip(coinsTooltip.Get(), starsTooltip.Get());
}

namespace {

constexpr engine::Color kBubble{12, 16, 30, 230};

// A bubble under the header, pointing up at its counter; hidden.
UIObject& Tooltip(ScreenFace& face, Node& root, const char* name, float x, std::string_view key) {
    // The header ends at y 50 + 110 = 160, so the bubble starts 16 units below it. At 520 wide,
    // the stars' bubble runs from x 40 to 560 and the coins' from 520 to 1040, both inside the
    // 1080 canvas.
    Node& node = uibuild::At(root, name, {x, 176, 520, 170});
    auto& back = uibuild::Fill(node, kBubble);
    back.SetCornerRadius(30);
    // The bubble lets taps through to whatever lies under it.
    back.SetRaycastTarget(false);
    auto& label = uibuild::Text(uibuild::At(node, "Text", {30, 16, 460, 138}), 38,
                                engine::Color::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    label.SetAutoSize(true, 24, 38);
    face.Bind(label, std::string(key));
    node.AddComponent<ui::CanvasGroup>();
    auto& tip = node.AddComponent<UIObject>();
    tip.hideOnEnabled = true;
    node.SetActive(false);
    return tip;
}

// The counter's chip takes taps.
void MakeTappable(ScreenFace& face, Node& root, const char* chip, std::function<void()> action) {
    // Finds the chip by name under the header, so the header must be built before this runs, and a
    // renamed chip quietly stays untappable.
    Node* header = root.FindChild("Header");
    Node* node = header != nullptr ? header->FindChild(chip) : nullptr;
    if (node == nullptr) return;
    auto* back = node->GetComponent<ui::Image>();
    if (back == nullptr) return;
    // Counters are built with raycasts off; the button's target graphic has to receive them for
    // taps to land.
    back->SetRaycastTarget(true);
    auto& button = node->AddComponent<ui::Button>();
    button.SetTargetGraphic(back);
    face.Keep(button.onClick.Subscribe(std::move(action)));
    face.buttons.push_back(engine::MakeHandle(&button));
    // The button joins two lists: the screen's own and, when the root carries the world map face,
    // the one the tutorial disables.
    if (auto* world = root.GetComponent<WorldMapFace>())
        world->tutorialDisableButtons.push_back(engine::MakeHandle(&button));
}

// The regions' names and the button that shows them, over the sea on the right
// and clear of the debug row.
void BuildPlaces(WorldMapFace& face, ScreenFace& screen, Node& root, const ScreenContext& context) {
    Node& panel = root.AddChild("HotspotsPanel");
    ui::RectTransform::Of(panel).Stretch();
    auto& names = panel.AddComponent<WorldMapHotspots>();
    // Copies the face's map handle, so the face must already hold its map when this is called;
    // with an empty handle the names would never be placed.
    names.map = face.map;
    names.Build(context);
    // The names start hidden, and the first tap on the button below shows them.
    panel.SetActive(false);
    face.hotspots = engine::MakeHandle(&names);

    Node& node = uibuild::At(root, "PlacesButton", {760, 1430, 280, 100});
    auto& back = uibuild::Fill(node, engine::Color{12, 16, 30, 190});
    back.SetCornerRadius(50);
    auto& label = uibuild::Text(uibuild::At(node, "Text", {20, 0, 240, 100}), 40,
                                engine::Color::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    label.SetAutoSize(true, 24, 40);
    label.SetWrapping(false);
    screen.Bind(label, std::string(UiKey::WorldMapPlaces));
    TextKey::Mark(node, UiKey::WorldMapPlaces, label);
    auto& button = node.AddComponent<ui::Button>();
    button.SetTargetGraphic(&back);
    face.hotspotsButton = engine::MakeHandle(&button);
    // The callback holds a handle and looks the face up at each tap, so a tap after the face is
    // gone plays the sound and does nothing more.
    auto self = engine::MakeHandle(&face);
    screen.Keep(button.onClick.Subscribe([self, sounds = context.sounds] {
        SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::TAP_GENERIC);
        if (WorldMapFace* f = self.Get()) f->HotspotsSelected();
    }));
    screen.buttons.push_back(face.hotspotsButton);
    face.tutorialDisableButtons.push_back(face.hotspotsButton);
}

}  // namespace

// Adds the burst, the tooltips and the Places button under the root, in that order, then makes two
// header counters tappable. It relies on the header and the face's map being in place already. The
// regions counter gets no tooltip and stays untappable.
void BuildWorldMapOverlays(WorldMapFace& face, WorldMapParts& parts, Node& root,
                           const ScreenContext& context) {
    (void)parts;
    Node& burstNode = root.AddChild("UnlockParticles");
    ui::RectTransform::Of(burstNode).Stretch();
    auto& burst = burstNode.AddComponent<UnlockParticles>();
    // The burst's node is stretched over the whole screen, so with raycasts on it would take taps
    // meant for the map beneath.
    burst.SetRaycastTarget(false);
    face.particles = engine::MakeHandle(&burst);

    // The burst is already set up at this point; a root without a screen face goes without the
    // tooltips, the Places button and the counter taps.
    ScreenFace* screen = root.GetComponent<ScreenFace>();
    if (screen == nullptr) return;
    // Under the counters, kept inside the screen.
    face.starsTooltip = engine::MakeHandle(
        &Tooltip(*screen, root, "StarsTooltip", 40, UiKey::WorldMapStarsTooltip));
    // The left edge of 520 makes the bubble end at x 1040, level with the right edge of the coins
    // counter (40 + 680 + 320).
    face.coinsTooltip = engine::MakeHandle(
        &Tooltip(*screen, root, "CoinsTooltip", 520, UiKey::WorldMapCoinsTooltip));
    auto self = engine::MakeHandle(&face);
    SoundPlayer* sounds = context.sounds;
    BuildPlaces(face, *screen, root, context);
    MakeTappable(*screen, root, "StarsCounter", [self, sounds] {
        SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::TAP_GENERIC);
        if (WorldMapFace* f = self.Get()) f->StarsSelected();
    });
    MakeTappable(*screen, root, "CoinsCounter", [self, sounds] {
        SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::TAP_GENERIC);
        if (WorldMapFace* f = self.Get()) f->CoinsSelected();
    });
}

// Adds the crystal panel and then the splash picture as the root's last children. The face's popup
// handle must be filled beforehand, since the crystal tap is wired here only if the popup is
// found.
void BuildWorldMapTopLayers(WorldMapFace& face, Node& root, const ScreenContext& context) {
    CrystalPanel& crystal = BuildCrystalPanel(root, context);
    face.crystalPanel = engine::MakeHandle(&crystal);
    if (RegionPopup* popup = face.regionPopup.Get()) {
        auto self = engine::MakeHandle(&face);
        if (ScreenFace* screen = root.GetComponent<ScreenFace>()) {
            screen->Keep(popup->onCrystalSelected.Subscribe([self] {
                WorldMapFace* f = self.Get();
                RegionPopup* shown = f != nullptr ? f->regionPopup.Get() : nullptr;
                CrystalPanel* panel = f != nullptr ? f->crystalPanel.Get() : nullptr;
                // The region is read at the moment of the tap, so the panel opens on whatever the
                // popup was last configured for. A popup never configured has no region and opens
                // nothing.
                if (shown == nullptr || panel == nullptr || !shown->Region()) return;
                panel->Configure(*shown->Region());
                panel->Show();
            }));
        }
    }

    Node& picture = root.AddChild("SplashCanvas");
    ui::RectTransform::Of(picture).Stretch();
    // The stretched background is added before the picture's other pieces so that it lies behind
    // them.
    Node& back = picture.AddChild("Background");
    ui::RectTransform::Of(back).Stretch();
    back.AddComponent<ui::Image>();
    BuildSplashPicture(picture, context);
    // Starts switched off, which also keeps the face from reporting a splash handover until the
    // picture is made visible.
    picture.SetActive(false);
    face.splash = engine::MakeHandle(&picture);
}

}  // namespace zt::game
