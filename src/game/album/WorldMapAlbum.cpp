/*
 * Joins the world map's album button, the album popup, the sources popup and the card popup into
 * one component. The builder makes the parts and stores handles to them, then Configure subscribes
 * to their events, so a tap runs through a handler here to the popup that shows next. The album
 * popup holds the current choice of region and guardian, and the other two are filled from it when
 * they open. Handles are looked up again on each use, so a destroyed part makes its step do
 * nothing.
 */
#include "game/album/WorldMapAlbum.hpp"

#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/album/AlbumPopup.hpp"
#include "game/album/AlbumPopupBuilder.hpp"
#include "game/album/SourcesPopup.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/cards/PillPopupBuilder.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;

// An open album: two pages, a card with a star on the right one.
constexpr const char* kAlbumIcon =
    "shape:square fill:#FBF8F2 stroke:#0072B2 width:0.1 scale:0.48 at:-0.47,0 | "
    "shape:square fill:#FBF8F2 stroke:#0072B2 width:0.1 scale:0.48 at:0.47,0 | "
    "shape:star fill:#F5B400 scale:0.3 at:0.47,0";

// The icon lets touches through to the button behind it. The label's node must keep the name
// "Text", since the language handler in Configure finds it by that name.
ui::Button& AlbumButton(Node& parent, const ScreenContext& context) {
    Node& n = uibuild::At(parent, "AlbumButton", {880, 190, 160, 180});
    auto& back = uibuild::Fill(n, EColor{12, 16, 30, 150});
    back.SetCornerRadius(36);
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&back);
    auto& icon = uibuild::At(n, "Icon", {30, 14, 100, 100}).AddComponent<DrawingImage>();
    icon.SetRaycastTarget(false);
    icon.SetPicture(kAlbumIcon);
    auto& label = uibuild::Text(uibuild::At(n, "Text", {8, 116, 144, 56}), 34,
                                EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetAutoSize(true, 20, 34);
    label.SetWrapping(false);
    TextKey::Mark(label, UiKey::WorldMapAlbum);
    label.SetText(context.Translate(UiKey::WorldMapAlbum));
    return button;
}

}  // namespace

void WorldMapAlbum::Configure(const ScreenContext& context) {
    context_ = context;
    // Old connections go first, so configuring again does not leave a second set of handlers
    // beside the new one.
    connections_.clear();
    if (auto* b = albumButton.Get()) {
        connections_.push_back(b->onClick.Subscribe([this] {
            context_.Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
            OpenAlbum();
        }));
        // The button's word follows the language.
        if (engine::Localization* loc = context_.localization) {
            // The handler holds the button's handle and not this component, and asks it on each
            // language change, so a button that is gone is skipped.
            const auto button = albumButton;
            connections_.push_back(
                loc->OnLanguageChanged.Subscribe([button, loc](const std::string&) {
                    ui::Button* shown = button.Get();
                    Node* text = shown != nullptr ? shown->GetNode().FindChild("Text") : nullptr;
                    if (auto* l = text != nullptr ? text->GetComponent<ui::Label>() : nullptr)
                        l->SetText(loc->Translate(UiKey::WorldMapAlbum));
                }));
        }
    }
    if (AlbumPopup* a = album.Get()) {
        a->sounds = context_.sounds;
        a->Configure(context_);
        connections_.push_back(
            a->onPillSelected.Subscribe([this](const PillData& pill) { OpenCard(pill); }));
        connections_.push_back(a->onImageSourcesSelected.Subscribe([this] {
            SourcesPopup* s = sources.Get();
            AlbumPopup* shown = album.Get();
            if (s == nullptr || shown == nullptr) return;
            s->ShowRegion(shown->Current().region);
            s->Show();
        }));
        // The choice is reset before OnClosed, so listeners find the album after its reset.
        connections_.push_back(a->onCloseButtonPressed.Subscribe([this] {
            if (AlbumPopup* closed = album.Get()) closed->ResetSelection();
            OnClosed.Invoke();
        }));
    }
    if (PillPopup* p = pillPopup.Get()) {
        p->sounds = context_.sounds;
        p->queries = context_.queries;
        // The popup gets a pointer into the content tables, not a copy, so the tables have to
        // outlive its use of the picture source.
        if (context_.content != nullptr && context_.content->worldMap)
            p->SetPictureSource(&*context_.content->worldMap, nullptr);
        p->Configure();
        connections_.push_back(p->onPrevPillButtonClicked.Subscribe([this] { StepCard(-1); }));
        connections_.push_back(p->onNextPillButtonClicked.Subscribe([this] { StepCard(+1); }));
    }
    if (SourcesPopup* s = sources.Get()) {
        s->sounds = context_.sounds;
        s->Configure(context_);
    }
}

// An album already on screen returns early, so OnOpened fires once per opening. The save is
// written only when the flag was set, and before listeners run.
void WorldMapAlbum::OpenAlbum() {
    AlbumPopup* a = album.Get();
    if (a == nullptr || a->IsVisible()) return;
    if (PersistentData* player = context_.player; player != nullptr && player->newPillToSee) {
        player->newPillToSee = false;
        context_.Save();
    }
    OnOpened.Invoke();
    a->Show();
}

bool WorldMapAlbum::IsOpen() const {
    const AlbumPopup* a = album.Get();
    return a != nullptr && a->IsVisible();
}

bool WorldMapAlbum::CloseTop() {
    // Front to back, the reverse of the order in which BuildWorldMapAlbum creates them. One call
    // closes one popup: with a card open over the album, the first call closes the card and the
    // second the album.
    for (UIPopup* popup :
         {static_cast<UIPopup*>(pillPopup.Get()), static_cast<UIPopup*>(sources.Get()),
          static_cast<UIPopup*>(album.Get())}) {
        if (popup != nullptr && popup->IsVisible()) {
            popup->CloseButtonPressed();
            return true;
        }
    }
    return false;
}

void WorldMapAlbum::OpenCard(const PillData& pill) {
    PillPopup* p = pillPopup.Get();
    AlbumPopup* a = album.Get();
    if (p == nullptr || a == nullptr || context_.localization == nullptr ||
        context_.content == nullptr)
        return;
    const AlbumChoice choice = a->Current();
    p->Configure(pill, choice.region, choice.guardian, *context_.localization,
                 context_.content->settings);
    p->SetBodyTextSize();
    p->SetAlignment();
    p->SetLinkedText();
    // When stepping from card to card the popup is already up, so it is only refilled.
    if (!p->IsVisible()) p->Show();
}

// The album decides which card comes next, from the id of the card now shown; without a result the
// popup keeps its card.
void WorldMapAlbum::StepCard(int step) {
    PillPopup* p = pillPopup.Get();
    AlbumPopup* a = album.Get();
    if (p == nullptr || a == nullptr) return;
    if (const auto next = a->StepCard(p->GetPillData().id, step)) OpenCard(*next);
}

WorldMapAlbum& BuildWorldMapAlbum(Node& buttons, Node& popups, const ScreenContext& context) {
    auto& host = popups.AddComponent<WorldMapAlbum>();
    host.albumButton = engine::MakeHandle(&AlbumButton(buttons, context));
    host.album = engine::MakeHandle(&BuildAlbumPopup(popups));
    host.sources = engine::MakeHandle(&BuildSourcesPopup(popups));
    host.pillPopup = engine::MakeHandle(&BuildPillPopup(popups));
    // Configure reads the handles set above, so it has to come last; a part built after it would
    // get no subscriptions.
    host.Configure(context);
    return host;
}

}  // namespace zt::game
