/*
 * Puts a playable level together from the screen's context. LookFor turns the guardian's settings
 * into colours and an emblem, BuildBoard sets up a view over an attempt, and PlayCurrentLevel
 * creates the attempt, adds the widgets and hands ownership to the board. Content, progression and
 * session may each be null.
 */
#include "game/level/BoardBuilder.hpp"

#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

namespace {

BoardLook LookFor(const ScreenContext& context, EGuardian guardian) {
    BoardLook look;
    if (context.content == nullptr) return look;
    const GeneralSettings& s = context.content->settings;
    if (const auto it = s.guardianPrimaryColors.find(guardian); it != s.guardianPrimaryColors.end())
        look.guardian = ToEngineColor(it->second);
    if (const auto it = s.guardianIcons.find(guardian); it != s.guardianIcons.end()) {
        std::string problem;
        // A drawing that fails to parse is emptied, so no half-read emblem is drawn.
        if (!ParseDrawing(it->second, look.emblem, problem)) look.emblem.clear();
    }
    return look;
}

}  // namespace

BoardView& BuildBoard(engine::Node& parent, const ScreenContext& context, LevelAttempt& attempt,
                      const LevelData& level, const engine::Rect& r, BoardTuning tuning) {
    engine::Node& node = uibuild::At(parent, "Board", r);
    auto& view = node.AddComponent<BoardView>();
    // The content's duration replaces the one the caller passed in `tuning`.
    if (context.content != nullptr)
        tuning.barriersDissolveDuration = context.content->settings.barriersDissolveDuration;
    engine::Node& world = parent.GetScene().CreateNode("BoardWorld");
    view.Setup(attempt, level.activeDimensions, world, context.sounds, tuning,
               LookFor(context, level.guardian));
    if (context.progression != nullptr)
        view.SetWasCompleted(context.progression->IsLevelCompleted(level));
    return view;
}

LevelPlay PlayCurrentLevel(engine::Node& parent, const ScreenContext& context,
                           const engine::Rect& r) {
    LevelPlay play;
    const LevelData* level = context.session != nullptr ? context.session->currentLevel : nullptr;
    // Without a session or a current level the result keeps its null pointers and nothing is
    // built.
    if (level == nullptr) return play;
    auto attempt = std::make_shared<LevelAttempt>(*level);
    play.board = &BuildBoard(parent, context, *attempt, *level, r);
    play.widgets = BuildLevelWidgets(parent, context, *attempt);
    // Taken before the move below, which leaves the local pointer empty. The attempt itself stays
    // where it is, so the references given to the board and the widgets remain valid.
    play.attempt = attempt.get();
    play.board->Own(std::move(attempt));
    return play;
}

}  // namespace zt::game
