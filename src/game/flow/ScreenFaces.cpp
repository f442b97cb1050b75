/*
 * Builds the face of each screen: a canvas, a view component that carries the screen's events, and
 * buttons that invoke them. ScreenFace sits on the same root and holds what the widgets need
 * later: text bindings, kept subscriptions and the list of buttons. Canvas therefore has to run
 * before any title or button is added. Callbacks hold handles to the view, never references, so a
 * press after the view is gone does nothing. On the world map, opening a popup or the album locks
 * the screen's input and closing it gives the input back.
 */
#include "game/flow/ScreenFaces.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/Log.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/album/CreditsPopup.hpp"
#include "game/album/WorldMapAlbum.hpp"
#include "game/cards/QuizPopupBuilder.hpp"
#include "game/debug/CheatCode.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/level/LevelOpening.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelScenery.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/level/LevelText.hpp"
#include "game/level/LevelTutorial.hpp"
#include "game/maps/RegionMapScreen.hpp"
#include "game/maps/RegionPopup.hpp"
#include "game/maps/WorldMapScreen.hpp"
#include "game/maps/WorldMapView.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/story/CinematicBuild.hpp"
#include "game/story/IntroView.hpp"
#include "game/story/OutroView.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "game/ui/SettingsPopupBuilder.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/util/Layer.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;

const EColor kInk = EColor::Rgb(240, 236, 226);
// The ink colour at alpha 150, used for the debug row's labels.
const EColor kMuted{240, 236, 226, 150};
const EColor kAccent = EColor::Rgb(0, 114, 178);
const EColor kPaper = EColor::Rgb(251, 248, 242);

// Offsets from the canvas centre, negative being higher. Button slots start at -200 and step down
// by 150, so slot 1 lies at -50 and slot 4 at 400.
constexpr float kTitleY = -600;
constexpr float kColumnTop = -200;
constexpr float kButtonStep = 150;
constexpr float kButtonW = 640, kButtonH = 120;

// Adds fixed text whose box is twice the font size high. It is no raycast target, so a label
// inside a button leaves the tap to the button.
ui::Label& Text(Node& parent, const char* name, float y, float size, EColor color, float w = 1000) {
    Node& node = parent.AddChild(name);
    ui::RectTransform::Of(node).Place({0.5f, 0.5f}, {0, y}, {w, size * 2});
    auto& label = node.AddComponent<ui::Label>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
    label.SetRaycastTarget(false);
    return label;
}

// The canvas, its background and the face that keeps the screen's bindings.
ScreenFace& Canvas(Node& root, EColor background, const ScreenContext& ctx) {
    root.SetLayer(Layer::UI);
    auto& canvas = root.AddComponent<ui::UiCanvas>();
    canvas.SetLetterbox(true, {0, 0, 0, 255});
    canvas.SetTextShaper(ctx.shaper);
    Node& bg = root.AddChild("Background");
    ui::RectTransform::Of(bg).Stretch();
    bg.AddComponent<ui::Image>().SetColor(background);
    // Title and the button helpers bind through this component, so it gets its localization and
    // sounds here, before anything else is added to the screen.
    auto& face = root.AddComponent<ScreenFace>();
    face.localization = ctx.localization;
    face.sounds = &ctx.Sounds();
    return face;
}

// The screen's view, registered with the run's host once the scene is up.
template <typename View>
View& AddView(Node& root, const ScreenContext& ctx) {
    auto& view = root.AddComponent<View>();
    view.host = ctx.host;
    return view;
}

ui::Label& Title(ScreenFace& face, Node& root, const std::string& key,
                 std::vector<std::string> args = {}) {
    auto& label = Text(root, "Title", kTitleY, 72, kInk);
    label.SetFontStyle(engine::FontStyle::Bold);
    // A long translation shrinks from 72 down to 40 at the least.
    label.SetAutoSize(true, 40, 72);
    face.Bind(label, key, std::move(args));
    return label;
}

// A rounded button in the column; `primary` ones are filled. A press plays the
// tap, then runs `action`.
ui::Button& AddButton(ScreenFace& face, Node& root, const char* name, int slot,
                      const std::string& key, bool primary, std::function<void()> action,
                      std::vector<std::string> args = {}) {
    Node& node = root.AddChild(name);
    // The slot gives a starting place only: the screens below all call Place again on the button
    // they get back.
    ui::RectTransform::Of(node).Place({0.5f, 0.5f},
                                      {0, kColumnTop + kButtonStep * static_cast<float>(slot)},
                                      {kButtonW, kButtonH});
    auto& body = node.AddComponent<ui::Image>();
    body.SetColor(primary ? kAccent : kPaper);
    body.SetCornerRadius(kButtonH * 0.5f);
    body.SetOutline(4, kAccent);
    auto& button = node.AddComponent<ui::Button>();
    button.SetTargetGraphic(&body);
    Node& textNode = node.AddChild("Text");
    ui::RectTransform::Of(textNode).Stretch(24, 0, 24, 0);
    auto& label = textNode.AddComponent<ui::Label>();
    label.SetFontSize(44);
    label.SetFontStyle(engine::FontStyle::Bold);
    // With wrapping off, a long word stays on one line and shrinks from 44 towards 28.
    label.SetAutoSize(true, 28, 44);
    label.SetColor(primary ? EColor::Rgb(255, 255, 255) : kAccent);
    label.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
    label.SetWrapping(false);
    label.SetRaycastTarget(false);
    face.Bind(label, key, std::move(args));
    // The sound pointer and the action are captured by value because the arguments are gone by the
    // time of a press. An empty action is allowed and leaves just the tap sound.
    face.Keep(button.onClick.Subscribe([sounds = face.sounds, action = std::move(action)] {
        SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::TAP_GENERIC);
        if (action) action();
    }));
    // This list is what FindButton searches and what SetScreenInput locks; a button left out of it
    // is reached by neither.
    face.buttons.push_back(engine::MakeHandle(&button));
    return button;
}

// The debug options' row along the bottom: small, plain, untranslated like the
// rest of the debug tools, and shown only with the debug log (--verbose), so a
// player never meets a reset button.
void AddDebugButton(ScreenFace& face, Node& root, const char* name, const char* text, int index,
                    int count, std::function<void()> action) {
    const float w = 300, gap = 30;
    // Centres the row as a whole. Three buttons take 3 * 300 + 2 * 30 = 960 units, so their
    // centres fall at -330, 0 and 330; a single button takes 300 and lands at 0.
    const float total = static_cast<float>(count) * w + static_cast<float>(count - 1) * gap;
    Node& node = root.AddChild(name);
    // The button is built even when it is hidden, so code that looks it up by name to move it
    // works the same with and without the debug log.
    node.SetActive(Log::DebugEnabled());
    ui::RectTransform::Of(node).Place(
        {0.5f, 0.5f}, {-total * 0.5f + w * 0.5f + (w + gap) * static_cast<float>(index), 820},
        {w, 90});
    auto& body = node.AddComponent<ui::Image>();
    body.SetColor({255, 255, 255, 30});
    body.SetCornerRadius(45);
    auto& button = node.AddComponent<ui::Button>();
    button.SetTargetGraphic(&body);
    auto& label = Text(node, "Text", 0, 32, kMuted, w - 20);
    label.SetText(text);
    face.Keep(button.onClick.Subscribe([sounds = face.sounds, action = std::move(action)] {
        SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::TAP_GENERIC);
        if (action) action();
    }));
    face.buttons.push_back(engine::MakeHandle(&button));
}

// Naming the type explicitly gives a handle to a base: HandleOf<View_RegionMap> accepts a
// RegionMapFace, so a callback can be written against the plain view.
template <typename View>
engine::Handle<View> HandleOf(View& view) {
    return engine::MakeHandle(&view);
}

}  // namespace

// --- ScreenFace ---

void ScreenFace::Bind(ui::Label& label, const std::string& key, std::vector<std::string> args,
                      std::string suffix) {
    // Ties a label to a key. Without a localization the key itself is shown, filled with its
    // arguments; otherwise a binding supplies the text and the callback puts it on the label. The
    // suffix is added after translation in both cases.
    TextKey::Mark(label, key);
    Binding b;
    b.label = engine::MakeHandle(&label);
    engine::Localization* loc = localization;
    if (loc == nullptr) {
        label.SetText((args.empty() ? key : engine::Localization::Format(key, args)) + suffix);
    } else {
        // The callback captures the handle, not the local Binding, because that Binding is moved
        // into the list below and its address would not last.
        engine::Handle<ui::Label> handle = b.label;
        b.binding.emplace(
            *loc, key,
            [handle, loc, suffix = std::move(suffix)](const std::string& text) {
                ui::Label* l = handle.Get();
                // The label may have been destroyed while its binding lives on.
                if (l == nullptr) return;
                // A wrapped line reads in the language's direction.
                l->SetRightToLeft(loc->IsRightToLeft());
                l->SetText(text + suffix);
            },
            std::move(args));
    }
    bindings_.push_back(std::move(b));
}

void ScreenFace::Rebind(ui::Label& label, const std::string& key, std::vector<std::string> args,
                        std::string suffix) {
    // The label's old binding has to go first, or two bindings would write to the same label and
    // the stale key could overwrite the new one.
    std::erase_if(bindings_, [&label](const Binding& b) { return b.label.Get() == &label; });
    Bind(label, key, std::move(args), std::move(suffix));
}

ui::Button* ScreenFace::FindButton(const std::string& name) const {
    // Matches the name of the button's node and returns the first hit. Handles whose button is
    // gone are skipped, and null means that no listed button has the name.
    for (const auto& h : buttons) {
        if (ui::Button* b = h.Get(); b != nullptr && b->GetNode().Name() == name) return b;
    }
    return nullptr;
}

// The argument is ignored: the popup is filled again for the region it already shows, and only
// while it is visible.
void WorldMapFace::ConfigureRegion(ERegionType) {
    // The words of the popup shown follow the language; a closed one is filled when it opens.
    RegionPopup* popup = regionPopup.Get();
    if (popup != nullptr && popup->IsVisible() && popup->Region())
        popup->Configure(*popup->Region());
}

// Handles at most one layer per press, in the order credits, album, region popup. True means the
// press was used up here; false leaves it to the caller.
bool WorldMapFace::SelectBackOnDevice() {
    if (CreditsPopup* credits = creditsPopup.Get(); credits != nullptr && credits->IsVisible()) {
        credits->CloseButtonPressed();
        return true;
    }
    if (WorldMapAlbum* a = album.Get(); a != nullptr && a->CloseTop()) return true;
    RegionPopup* popup = regionPopup.Get();
    if (popup == nullptr || !popup->IsVisible()) return false;
    // In the tutorial the popup stays: closed, nothing would take a tap.
    if (!popup->Tutorial()) popup->CloseButtonPressed();
    return true;
}

void WorldMapFace::OpenAlbum() {
    if (WorldMapAlbum* a = album.Get()) a->OpenAlbum();
}

// Locks the screen, lets the map focus on the region, then fills and shows the popup. Without a
// map the popup opens at once. A call while the popup is visible is dropped, so an open choice
// cannot be swapped underneath the player.
void WorldMapFace::SelectRegion(ERegionType region) {
    RegionPopup* popup = regionPopup.Get();
    if (popup == nullptr || popup->IsVisible()) return;
    // Looks up the face and the popup again when it runs, since the map may call it later and
    // either could be gone by then.
    auto open = [self = HandleOf<WorldMapFace>(*this), region] {
        WorldMapFace* face = self.Get();
        RegionPopup* shown = face != nullptr ? face->regionPopup.Get() : nullptr;
        if (shown == nullptr) return;
        shown->Configure(region);
        shown->Show();
    };
    // Taken before the map starts to focus, so a second tap cannot pick another region on the way.
    // The popup's close handler gives input back.
    SetScreenInput(false);
    WorldMapView* view = map.Get();
    if (view == nullptr) {
        open();
        return;
    }
    view->FocusRegion(region, open);
}

// Switches the map and the listed buttons together. Callers pass true or false without counting,
// so the last call wins.
void WorldMapFace::SetScreenInput(bool enabled) {
    if (WorldMapView* view = map.Get()) view->SetInputEnabled(enabled);
    // Under the popup the keyboard must not land on the screen's own buttons.
    if (ScreenFace* face = GetNode().GetComponent<ScreenFace>()) {
        for (const auto& h : face->buttons) {
            ui::Button* b = h.Get();
            // The popup's enter button is in the same list but must keep working while the screen
            // beneath is locked, so anything under a RegionPopup is left as it is.
            if (b == nullptr || b->GetNode().GetComponentInParent<RegionPopup>() != nullptr)
                continue;
            // During the tutorial the buttons in tutorialDisableButtons stay off even when input
            // is given back; on this screen the settings button is one of them.
            const bool locked = tutorial_ && std::ranges::find(tutorialDisableButtons, h) !=
                                                 tutorialDisableButtons.end();
            b->SetInteractable(enabled && !locked);
        }
    }
}

// --- the faces ---

void BuildWorldMapFace(Node& root, const ScreenContext& ctx) {
    ScreenFace& face = Canvas(root, EColor::Rgb(14, 22, 44), ctx);
    auto& view = AddView<WorldMapFace>(root, ctx);
    // The parts collect what the scene builders create. The map may be null, which is why it is
    // tested before each subscription below.
    WorldMapParts parts = BuildWorldMapScene(root, ctx);
    view.map = engine::MakeHandle(parts.map);
    auto v = HandleOf<WorldMapFace>(view);
    ui::Button& settings = AddButton(face, root, "SettingsButton", 0,
                                     std::string(UiKey::WorldMapSettings), false, [v] {
                                         if (WorldMapFace* w = v.Get())
                                             w->OnSettingsSelected.Invoke();
                                     });
    ui::RectTransform::Of(settings.GetNode()).Place({0.5f, 1}, {0, -90}, {kButtonW, kButtonH});
    view.tutorialDisableButtons.push_back(engine::MakeHandle(&settings));
    AddDebugButton(face, root, "OutroButton", "Outro", 0, 3, [v] {
        if (View_WorldMap* w = v.Get()) w->OnOutroSelected.Invoke();
    });
    AddDebugButton(face, root, "ResetButton", "Reset", 1, 3, [v] {
        if (View_WorldMap* w = v.Get()) w->OnResetSelected.Invoke();
    });
    AddDebugButton(face, root, "UnlockButton", "Unlock all", 2, 3, [v] {
        if (View_WorldMap* w = v.Get()) w->OnUnlockSelected.Invoke();
    });
    // The debug row sits above the settings button, clear of the map's south.
    for (const char* name : {"OutroButton", "ResetButton", "UnlockButton"}) {
        if (ui::Button* b = face.FindButton(name)) {
            ui::RectTransform& rt = b->GetRectTransform();
            // Changes the height alone: the centres at -330, 0 and 330 keep their x and move from
            // y 820 to 640.
            rt.Place({0.5f, 0.5f}, {rt.AnchoredPosition().x, 640}, rt.Size());
        }
    }

    BuildWorldMapOverlays(view, parts, root, ctx);
    // The album's button lies with the screen's own, under the region popup.
    Node& albumButtons = root.AddChild("AlbumButtonLayer");
    ui::RectTransform::Of(albumButtons).Stretch();
    BuildWorldMapPopup(parts, root, ctx);
    // Dereferenced without a test, so the popup must have been built by this point.
    RegionPopup& popup = *parts.popup;
    view.regionPopup = engine::MakeHandle(&popup);
    // Listed so that FindButton can reach it; SetScreenInput passes over it.
    if (ui::Button* enter = popup.enterButton.Get())
        face.buttons.push_back(engine::MakeHandle(enter));
    face.Keep(popup.onConfirmButtonPressed.Subscribe([v] {
        WorldMapFace* w = v.Get();
        RegionPopup* shown = w != nullptr ? w->regionPopup.Get() : nullptr;
        // A confirm counts only while a region is set and entering is enabled, so a press on a
        // locked region goes no further.
        if (shown == nullptr || !shown->Region() || !shown->EnterEnabled()) return;
        w->OnRegionEntered.Invoke(*shown->Region());
    }));
    // Gives back the input that SelectRegion took when the region was chosen.
    face.Keep(popup.onCloseButtonPressed.Subscribe([v] {
        if (WorldMapFace* w = v.Get()) w->SetScreenInput(true);
    }));
    if (WorldMapView* m = parts.map) {
        face.Keep(m->OnRegionSelected.Subscribe([v, sounds = face.sounds](ERegionType region) {
            WorldMapFace* w = v.Get();
            if (w == nullptr) return;
            // The tap sounds for a new choice; the same region again is quiet.
            RegionPopup* shown = w->regionPopup.Get();
            // Compared before SelectRegion runs, because opening the popup sets its region to the
            // new one and the two would then always be equal. Choosing the region it last showed
            // makes no sound.
            if (shown == nullptr || shown->Region() != region)
                SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::TAP_GENERIC);
            w->SelectRegion(region);
        }));
    }
    WorldMapAlbum& album = BuildWorldMapAlbum(albumButtons, root, ctx);
    view.album = engine::MakeHandle(&album);
    if (ui::Button* b = album.AlbumButton()) face.buttons.push_back(engine::MakeHandle(b));
    // The album uses the same lock as the region popup: off when it opens, on again when it
    // closes.
    face.Keep(album.OnOpened.Subscribe([v] {
        if (WorldMapFace* w = v.Get()) w->SetScreenInput(false);
    }));
    face.Keep(album.OnClosed.Subscribe([v] {
        if (WorldMapFace* w = v.Get()) w->SetScreenInput(true);
    }));
    view.settingsPopup = engine::MakeHandle(&BuildSettingsPopup(root, ctx.settings));
    // The cheat code listens to the map's swipes, so without a map it is not attached.
    if (WorldMapView* m = parts.map) AttachCheatCode(root, view, m->OnSwipe, ctx);
    view.creditsPopup = engine::MakeHandle(&BuildCreditsPopup(root, ctx));
    BuildWorldMapTopLayers(view, root, ctx);
}

void BuildRegionMapFace(Node& root, const ScreenContext& ctx) {
    ScreenFace& face = Canvas(root, EColor::Rgb(40, 70, 52), ctx);
    auto& view = AddView<RegionMapFace>(root, ctx);
    BuildRegionMapScene(view, root, ctx);
    auto v = HandleOf<View_RegionMap>(view);
    ui::Button& back =
        AddButton(face, root, "BackButton", 0, std::string(UiKey::RegionMapWorldMap), false, [v] {
            if (View_RegionMap* r = v.Get()) r->OnBackSelected.Invoke();
        });
    ui::Button& settings = AddButton(face, root, "SettingsButton", 1,
                                     std::string(UiKey::RegionMapSettings), false, [v] {
                                         if (View_RegionMap* r = v.Get())
                                             r->OnSettingsSelected.Invoke();
                                     });
    // Along the bottom, under the map's south; back where reading starts.
    const bool rtl = level_text::RightToLeft(ctx);
    ui::RectTransform::Of(back.GetNode())
        .Place({rtl ? 1.0f : 0.0f, 1}, {rtl ? -40.0f : 40.0f, -170}, {480, kButtonH});
    ui::RectTransform::Of(settings.GetNode())
        .Place({rtl ? 0.0f : 1.0f, 1}, {rtl ? 40.0f : -40.0f, -170}, {480, kButtonH});
    // Only settings is listed for the tutorial; the back button stays out of it.
    view.tutorialDisableButtons = {engine::MakeHandle(&settings)};
    AddDebugButton(face, root, "CompleteButton", "Complete region", 0, 1, [v] {
        if (View_RegionMap* r = v.Get()) r->OnRegionCompleted.Invoke();
    });
    // Below the bottom buttons, where no pin stands (above them it hid the last
    // pin of Calabria).
    if (ui::Button* complete = face.FindButton("CompleteButton")) {
        ui::RectTransform& rt = complete->GetRectTransform();
        rt.Place({0.5f, 1}, {0, -70}, rt.Size());
    }
    view.settingsPopup = engine::MakeHandle(&BuildSettingsPopup(root, ctx.settings));
    view.creditsPopup = engine::MakeHandle(&BuildCreditsPopup(root, ctx));
    BuildRegionMapPopups(view, root, ctx);
}

// Builds the level in stages and stops early when something is lacking: without a current level
// there is just a title, and without a board the level screen is neither hosted nor relayed.
void BuildGameFace(Node& root, const ScreenContext& ctx) {
    ScreenFace& face = Canvas(root, EColor::Rgb(56, 44, 36), ctx);
    auto& view = AddView<View_Game>(root, ctx);
    auto v = HandleOf(view);
    // The session itself may be null, so it is tested before its level is read.
    const LevelData* level = ctx.session != nullptr ? ctx.session->currentLevel : nullptr;
    if (level == nullptr) {
        Title(face, root, std::string(UiKey::HudLevel));
        return;
    }
    LevelScenery& scenery = BuildLevelScenery(root, ctx.content, level, {0, 0, 1080, 1920});
    // Under the level's popups: their backdrops cover it.
    auto& screen = root.AddComponent<LevelScreen>();
    const auto s = engine::MakeHandle(&screen);
    ui::Button& pause =
        AddButton(face, root, "PauseButton", 4, std::string(UiKey::HudPause), false, [s] {
            // Not during the opening: the board is not the player's yet.
            if (LevelScreen* l = s.Get(); l != nullptr && l->PlayStarted()) l->Pause();
        });
    // Moves the button from its slot to a smaller place measured from the top left corner.
    ui::RectTransform::Of(pause.GetNode()).Place({0, 0}, {770, 240}, {250, 90});
    const LevelPlay play = PlayCurrentLevel(root, ctx);
    if (play.board == nullptr) return;
    // The scenery is built before the board, so it can be told to follow it only now.
    scenery.Follow(*play.board);
    screen.Host(play, ctx, &BuildQuizPopup(root, ctx));
    LevelTutorial::Attach(root, screen, ctx);
    using Relay = std::pair<engine::Event<> LevelScreen::*, engine::Event<> View_Game::*>;
    // Each pair names an event of the level screen and the view event that passes it on;
    // OnNextSelected, for instance, comes out as OnContinueSelected. A new exit from the level
    // needs its own row here.
    for (const Relay& relay : {Relay{&LevelScreen::OnNextSelected, &View_Game::OnContinueSelected},
                               Relay{&LevelScreen::OnRetrySelected, &View_Game::OnRetrySelected},
                               Relay{&LevelScreen::OnAlbumSelected, &View_Game::OnAlbumSelected},
                               Relay{&LevelScreen::OnExitSelected, &View_Game::OnLeaveSelected}}) {
        (screen.*relay.first).SubscribeForever([v, to = relay.second] {
            if (View_Game* g = v.Get()) (g->*to).Invoke();
        });
    }
    // Comes last, so the tutorial is attached and the relays are in place before the level opens.
    OpenLevel(root, ctx, screen, *play.board);
}

namespace {
// The frame shared by intro and outro. `dress` adds what is particular to the cinematic, and the
// skip button then goes on a canvas of its own. Pressing skip invokes OnCinematicFinished on the
// view.
template <typename View, typename Dress>
View& CinematicFace(Node& root, EColor background, const ScreenContext& ctx, Dress dress) {
    ScreenFace& face = Canvas(root, background, ctx);
    auto& view = AddView<View>(root, ctx);
    auto v = HandleOf(view);
    dress(root, view, ctx);
    // Skip stays reachable over the dialogue layer (800), under the cover (900).
    Node& top = root.AddChild("SkipCanvas");
    top.SetLayer(Layer::UI);
    auto& topCanvas = top.AddComponent<ui::UiCanvas>();
    topCanvas.SetSortOrder(850);
    topCanvas.SetTextShaper(ctx.shaper);
    ui::Button& skip =
        AddButton(face, top, "SkipButton", 0, std::string(UiKey::CinematicSkip), true, [v] {
            if (View* cinematic = v.Get()) cinematic->OnCinematicFinished.Invoke();
        });
    // Top right corner, 48 units in from the side and 64 down.
    ui::RectTransform::Of(skip.GetNode()).Place({1, 0}, {-48, 64}, {300, 104});
    return view;
}
}  // namespace

// The returned view is dropped because it lives on as a component of the root; the same goes for
// the outro.
void BuildIntroFace(Node& root, const ScreenContext& ctx) {
    CinematicFace<IntroView>(root, EColor::Rgb(12, 14, 22), ctx, DressIntro);
}

void BuildOutroFace(Node& root, const ScreenContext& ctx) {
    CinematicFace<OutroView>(root, EColor::Rgb(12, 14, 22), ctx, DressOutro);
}

void BuildCreditsFace(Node& root, const ScreenContext& ctx) {
    ScreenFace& face = Canvas(root, EColor::Rgb(20, 20, 28), ctx);
    // Nothing on this screen invokes an event of the view, so it is added without keeping a
    // handle.
    AddView<View_Credits>(root, ctx);
    Title(face, root, std::string(UiKey::CreditsTitle));
    auto& thanks = Text(root, "Thanks", 0, 56, kInk);
    // Bound and not set once, so the text comes through the face's localization like the title
    // above it.
    face.Bind(thanks, std::string(UiKey::CreditsThanks));
}

}  // namespace zt::game
