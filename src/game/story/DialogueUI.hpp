#pragma once
// The dialogue layer: a canvas over the screens that dims the scene, blocks its
// touches while a dialogue runs, and shows each line the runner asks for in one
// of six boxes, with the speaker's portrait on its side.
//
// A line is written out a word per 1/30 s (so a word a frame at 30 frames a
// second); a tap writes the whole line at once. Then the box waits for a tap
// (with an indicator) or, with waitForInput off, for finalDelay seconds, hides
// and continues. Right-to-left lines go the same way: the line is laid out
// whole and its words are revealed in reading order, so nothing reflows and
// both directions get the same waits. A voiced line shows its text whole and
// ends when its sound stops, its length has passed or a tap cuts it.
// Every wait runs on real time: a stopped game clock never freezes a line.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Random.hpp"
#include "engine/Component.hpp"
#include "engine/DialogueRunner.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/story/DialogueTypes.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class CanvasGroup;
class Image;
}  // namespace zt::engine::ui

namespace zt::game {

class ActorPortraitController;
class AudioManager;
class DialogueBox;
class ScreenHost;

class DialogueUI final : public engine::Component,
                         public engine::ui::PointerDownHandler,
                         public ScreenPieces {
public:
    static constexpr float kDimAlpha = 0.7f;
    static constexpr float kWordSeconds = 1.0f / 30.0f;
    // The typing sound never plays more than about twelve times a second.
    static constexpr float kTypeSoundGap = 1.0f / 12.0f;

    bool skipOnInput = true;
    bool waitForInput = true;
    float finalDelay = 1.0f;

    // Set by the builder.
    std::array<engine::Handle<DialogueBox>, kDialogueBoxCount> boxes;
    engine::Handle<ActorPortraitController> leftActor, rightActor;
    engine::Handle<engine::ui::Image> blackOverlay;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    // What the layer works with; each may be null.
    const GeneralSettings* settings = nullptr;
    ScreenHost* host = nullptr;  // the current view: no dimming in the intro and outro
    AudioManager* audio = nullptr;

    // Listens to the runner's line, pause and finish events from here on.
    void Attach(engine::DialogueRunner& runner);

    // Visible and blocking exactly when enabled.
    void SetUIEnabled(bool enabled);
    bool IsUIEnabled() const { return enabled_; }

    void SetActorType(EActorType type) { currentActorType_ = type; }
    void SetActorSide(EActorSide side) { currentActorSide_ = side; }
    void SetDialogueBoxType(EDialogueBoxType type) { currentBoxType_ = type; }
    EActorType CurrentActorType() const { return currentActorType_; }
    EActorSide CurrentActorSide() const { return currentActorSide_; }
    EDialogueBoxType CurrentBoxType() const { return currentBoxType_; }
    // The box the rule picks for the current speaker, side and box type.
    DialogueBox* ChooseBox() const;
    void SetActorNameAndColor(const std::string& name, engine::Color color);
    void PlayTypeSound();

    ActorPortraitController* LeftActor() const;
    ActorPortraitController* RightActor() const;
    void AllActorsExit();

    // --- the line on screen ---
    bool IsLineUp() const { return phase_ != Phase::None; }
    // Still being written out (or spoken): the player is not waited for.
    bool IsWriting() const;
    bool IsLineDone() const;
    const std::string& LineText() const { return line_.text; }
    bool LineRightToLeft() const { return line_.rightToLeft; }
    int LineWords() const { return line_.words; }
    int ShownWords() const { return line_.shown; }
    bool IsWaitingForTap() const { return phase_ == Phase::Waiting; }
    DialogueBox* CurrentBox() const;
    // Typing sounds played so far (throttled).
    int TypeSoundsPlayed() const { return typeSounds_; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    // Space and Return count as a tap while a line is up.
    bool OnKey(std::string_view key);

    void AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const override;
    const char* Activity() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Advance();
    enum class Phase { None, Voice, Writing, Skipped, Holding, Waiting, Closing };
    struct Line {
        std::string text;
        bool rightToLeft = false;
        engine::DialogueContinue next;
        int words = 0;
        int shown = 0;
        float elapsed = 0;
        float voiceLength = 0;
        engine::Handle<engine::Node> voice;
    };

    void OnLine(const engine::SubtitleInfo& info, const engine::DialogueContinue& next,
                bool rightToLeft);
    void HideLine();
    void OnPausedOrFinished(bool finished);
    void AfterText();
    void StopVoice();
    bool TakePress();
    void TakeKeys(bool on);
    bool VoicePlaying() const;

    engine::DialogueRunner* runner_ = nullptr;
    std::array<engine::Connection, 4> connections_;
    engine::Handle<DialogueBox> currentBox_;
    EActorType currentActorType_ = EActorType::None;
    EActorSide currentActorSide_ = EActorSide::None;
    EDialogueBoxType currentBoxType_ = EDialogueBoxType::Standard;
    Phase phase_ = Phase::None;
    Line line_;
    bool enabled_ = false;
    bool pressed_ = false;
    float sinceTypeSound_ = kTypeSoundGap;
    int typeSounds_ = 0;
    zt::Random random_;
};

// The layer's canvas (sort order `sortOrder`, under the screen cover) with its
// dimming, both portraits and the six boxes, all hidden and the layer off.
DialogueUI& BuildDialogueLayer(engine::Node& parent, int sortOrder);

}  // namespace zt::game
