/*
 * Builds the nodes of the level ending, gathers pointers to them in LevelEnding::Parts and hands
 * these to Setup as the last step. The orb and the creature go into the board's world, next to the
 * camera; the hotspots, preview, card popup, flight layer and Skip button go on the parent canvas,
 * in that order, which also settles what lies over what. One reading of completedBefore picks the
 * cards, sets up the creature and chooses the label of the card's button, so these agree with what
 * LevelEnding does later. Missing content or settings lead to fallbacks or to parts left null.
 */
#include <string>

#include "engine/Camera.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/cards/PillPopupBuilder.hpp"
#include "game/cards/PillPreviewButton.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/CardFlight.hpp"
#include "game/level/LevelEnding.hpp"
#include "game/level/LevelScenery.hpp"
#include "game/level/LevelText.hpp"
#include "game/level/NoCardPicture.hpp"
#include "game/level/Orb.hpp"
#include "game/level/PathEndCreature.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;
using uibuild::At;

// The level's own card first (on a replay one of its region's at random), then
// the rest of its region and guardian.
std::vector<PillData> CardsOf(const LevelData& level, bool completedBefore,
                              ContentQueries* queries) {
    std::vector<PillData> cards;
    // An empty list is what LevelEnding takes as a level without a card, so missing queries end up
    // there too.
    if (queries == nullptr || !queries->Attached()) return cards;
    const auto own = completedBefore ? queries->GetRandomPill(level.region, level.guardian)
                                     : queries->GetLevelPill(level.region, level.guardian);
    // Without a first card the list stays empty, even if the region and guardian have other cards.
    if (!own) return cards;
    cards.push_back(*own);
    for (const PillData& p : queries->GetPills(level.region, level.guardian)) {
        // The first card is left out by id so that browsing does not meet it twice: with 2 in
        // front and a set of 1, 2, 3 the result is 2, 1, 3.
        if (p.id != own->id) cards.push_back(p);
    }
    return cards;
}

ui::Button& PillButton(Node& parent, const char* name, const Rect& r, EColor fill, EColor ink,
                       std::string_view key, const ScreenContext& context) {
    Node& n = At(parent, name, r);
    auto& face = uibuild::Fill(n, fill);
    // Half the height as radius makes the ends full half circles: 48 for a button 96 high.
    face.SetCornerRadius(r.h * 0.5f);
    face.SetOutline(3, EColor{0, 0, 0, 40});
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&face);
    // The label keeps 20 free on either side, so a button 300 wide leaves 260 for the text.
    auto& label = uibuild::Text(At(n, "Label", {20, 0, r.w - 40, r.h}), r.h * 0.42f, ink,
                                ui::HorizontalAlign::Center);
    label.SetFontStyle(engine::FontStyle::Bold);
    // Longer translations shrink to fit, down to a quarter of the button's height: between 24 and
    // about 40 for a height of 96.
    label.SetAutoSize(true, r.h * 0.25f, r.h * 0.42f);
    level_text::Show(label, context, key);
    TextKey::Mark(n, key, label);
    return button;
}

void PlaceCreatureAndOrb(BoardView& board, const LevelData& level, const ScreenContext& context,
                         bool completedBefore, LevelEnding::Parts& parts) {
    engine::Camera* camera = board.GetCamera();
    // The camera's parent node serves as the world, so the pieces added here share its space with
    // the camera.
    Node* world = camera != nullptr ? camera->GetNode().Parent() : nullptr;
    // Both parts stay null on this return, and Run then passes over the walk and the catch.
    if (world == nullptr || context.content == nullptr) return;
    const GeneralSettings& settings = context.content->settings;
    Int2 start;
    // A grid without a start tile gets no orb, but its creature is still placed below.
    if (LevelSolver::TryFindPosition(level.Tiles(), ETile::Start, start)) {
        parts.orb = &world->AddChild("Orb").AddComponent<Orb>();
        parts.orb->Setup(board.Geometry(), start, OrbColors::For(level.guardian, settings));
    }
    auto& creature = world->AddChild("Creature").AddComponent<PathEndCreature>();
    PathEndCreature::Colors colors;
    if (const auto it = settings.guardianGlowColors.find(level.guardian);
        it != settings.guardianGlowColors.end())
        colors.glow = ToEngineColor(it->second);
    // The lambda keeps the pointer and asks for the totals when it is called, so it sees the
    // progress of that moment and not of the build.
    const Progression* progression = context.progression;
    creature.Setup(completedBefore, colors, [progression] {
        return progression != nullptr ? CrystalCount{progression->GetTotalCompletedRegions(),
                                                     progression->GetTotalRegions()}
                                      : CrystalCount{};
    });
    // Now that the tiles exist: no start signal to miss.
    creature.Place(board.Geometry(), level.Tiles());
    parts.creature = &creature;
    if (parts.orb != nullptr) {
        board.worldPieces.Add(*parts.orb);
        // SubscribeForever leaves no connection to drop, so the handle covers the case of a
        // creature that goes before the orb.
        const engine::Handle<PathEndCreature> c(&creature);
        // Passes the cells the orb reaches on to the creature. Run asks IsCatching right after the
        // walk, so this has to be connected before Play.
        parts.orb->Reached.SubscribeForever([c](Int2 cell) {
            if (PathEndCreature* k = c.Get()) k->OrbReached(cell);
        });
    }
    board.worldPieces.Add(creature);
}

}  // namespace

LevelEnding& BuildLevelEnding(Node& parent, const ScreenContext& context, const LevelPlay& play) {
    Node& root = parent.AddChild("LevelEnding");
    auto& ending = root.AddComponent<LevelEnding>();
    const LevelData* level = context.session != nullptr ? context.session->currentLevel : nullptr;
    // The caller still gets a component, but one without Setup: its parts are null and no button
    // is connected.
    if (play.board == nullptr || level == nullptr) return ending;
    // Without progression the level counts as not completed before, so a card it has is treated as
    // new.
    const bool completedBefore =
        context.progression != nullptr && context.progression->IsLevelCompleted(*level);
    LevelEnding::Parts parts;
    parts.board = play.board;
    parts.attempt = play.attempt;
    parts.completed = play.widgets.completed;
    // Run switches this node off when the ending starts.
    if (BoostUI* boost = play.widgets.boost) parts.playControls.push_back(&boost->GetNode());
    PlaceCreatureAndOrb(*play.board, *level, context, completedBefore, parts);
    std::vector<LevelScenery*> scenery;
    parent.GetComponentsInChildren(scenery, true);  // the screen is built inactive
    if (!scenery.empty()) {
        // Over the board, under the card and the popups built after it.
        parts.scenery = scenery.front();
        // Only the first scenery found is used; its hotspots get a layer of their own on the
        // canvas.
        parts.scenery->PutHotspotsOn(At(parent, "Hotspots", {0, 0, 1080, 1920}));
    }

    std::vector<PillData> cards = CardsOf(*level, completedBefore, context.queries);
    const GeneralSettings* settings =
        context.content != nullptr ? &context.content->settings : nullptr;
    // The map is optional within the content, so both levels are checked before its address is
    // taken.
    const WorldMap* map = context.content != nullptr && context.content->worldMap
                              ? &*context.content->worldMap
                              : nullptr;

    PillPreviewButton& preview = BuildPillPreview(parent, context.sounds);
    // With no cards the preview stays without a picture or a waiting time; Outro then opens the
    // popup directly and never shows it.
    if (!cards.empty())
        preview.Init(cards.front(), context.localization, {map, nullptr, settings},
                     settings != nullptr ? settings->pillWaitSeconds : 3);
    parts.preview = &preview;

    PillPopup& card = BuildPillPopup(parent);
    card.sounds = context.sounds;
    card.queries = context.queries;
    card.SetPictureSource(map, nullptr);
    // Sounds, queries and the picture source are set before this call. The card itself is filled
    // in later by ShowCard.
    card.Configure();
    parts.card = &card;
    // The overlay and the button below are placed on the picture's panel, so without a picture or
    // its parent neither is built.
    if (CardPicture* picture = card.pillImage.Get()) {
        if (Node* panel = picture->GetNode().Parent()) {
            Node& none = At(*panel, "NoCardImage", PillPopupLayout::kPicture);
            auto& drawn = none.AddComponent<NoCardPicture>();
            drawn.SetColor(EColor::Rgb(255, 255, 255));
            // Touches pass through the overlay to what lies beneath it.
            drawn.SetRaycastTarget(false);
            none.SetActive(false);
            parts.noCard = &none;
            // Between the arrows: a new card goes into the album, any other is closed.
            const float w = 520, h = PillPopupLayout::kButtonSize;
            // Centred across the panel, with its lower edge kButtonBottom above the panel's
            // bottom. On a panel 900 wide, x would be (900 - 520) / 2 = 190.
            const Rect r{(PillPopupLayout::kPanel.w - w) * 0.5f,
                         PillPopupLayout::kPanel.h - PillPopupLayout::kButtonBottom - h, w, h};
            // The same test as Run makes before the album step. Keep the two alike, or the label
            // promises something other than what follows.
            const bool album = !cards.empty() && !completedBefore;
            ui::Button& done = PillButton(
                *panel, "CardDoneButton", r, EColor::Rgb(0, 114, 178), EColor::Rgb(255, 255, 255),
                album ? UiKey::CardAddToAlbum : UiKey::CommonClose, context);
            const engine::Handle<PillPopup> popup(&card);
            // Goes through the popup's own close call, so the ending hears of it by the same event
            // as for any other close.
            done.onClick.SubscribeForever([popup] {
                if (PillPopup* p = popup.Get()) p->CloseButtonPressed();
            });
        }
    }

    Node& flightNode = parent.AddChild("CardFlight");
    ui::RectTransform::Of(flightNode).Stretch();
    auto& flight = flightNode.AddComponent<CardFlight>();
    // The layer stretches over the whole parent, so it must not take touches meant for the popup
    // below it.
    flight.SetRaycastTarget(false);
    flight.SetColor(EColor::Rgb(255, 255, 255));
    if (level_text::RightToLeft(context)) {
        // Mirrors the album's place across the 1080 wide canvas for right-to-left text: x of 900
        // with width 120 becomes 1080 - 900 - 120 = 60.
        const Rect a = CardFlight::kAlbum;
        flight.SetAlbumRect({1080 - a.x - a.w, a.y, a.w, a.h});
    }
    flightNode.SetActive(false);
    parts.flight = &flight;

    // Centred on the canvas: 390 + 300 + 390 = 1080.
    ui::Button& skip =
        PillButton(parent, "SkipButton", {390, 244, 300, 96}, EColor{255, 255, 255, 235},
                   uibuild::kInk, UiKey::CinematicSkip, context);
    // Hidden until Outro shows it.
    skip.GetNode().SetActive(false);
    parts.skip = &skip;

    // Comes last because it copies the parts as they are now and takes the cards over; `cards`
    // must not be read after this.
    ending.Setup(parts, context, std::move(cards), completedBefore);
    return ending;
}

}  // namespace zt::game
