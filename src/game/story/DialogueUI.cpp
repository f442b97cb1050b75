/*
 * Plays one dialogue line at a time as a small state machine that moves on in Update. A subtitle
 * request from the runner enters OnLine, which picks a box from the current speaker, side and box
 * style, shows the text and sets the first phase. Advance then goes from writing or voice to
 * waiting for a tap or holding for a delay, and on to closing, where the line's continuation hands
 * control back to the runner. Taps and keys only set a flag, which the next Advance consumes.
 * Speaker, side and style must be set before the line arrives.
 */
#include "game/story/DialogueUI.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRegistry.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/AudioSource.hpp"
#include "game/debug/ScreenReader.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/story/ActorPortraitController.hpp"
#include "game/story/DialogueBox.hpp"
#include "game/ui/DrawingImage.hpp"

namespace zt::game {

namespace ui = engine::ui;

namespace {
// Words as the label numbers them: runs of anything but white space.
int CountWords(std::string_view text) {
    // "Go on,\nfriend" counts 3, and leading or doubled spaces add nothing. The result is compared
    // with the number of words the label is told to show, so both must split text the same way.
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}
}  // namespace

void DialogueUI::Awake() {
    // One draw from the engine's generator seeds a private one, so the number of typing sounds
    // played does not shift the engine's own sequence.
    random_.Seed(Engine().GetRandom().Bits());
}

void DialogueUI::Attach(engine::DialogueRunner& runner) {
    // The runner is kept by plain pointer and the handlers capture this, so the connections have
    // to be cut in OnDestroy before this component goes.
    runner_ = &runner;
    connections_[0] = runner.OnSubtitleRequest.Subscribe(
        [this](const engine::SubtitleInfo& info, const engine::DialogueContinue& next) {
            OnLine(info, next, false);
        });
    connections_[1] = runner.OnRightToLeftSubtitleRequest.Subscribe(
        [this](const engine::SubtitleInfo& info, const engine::DialogueContinue& next) {
            OnLine(info, next, true);
        });
    connections_[2] = runner.OnPaused.Subscribe([this] { OnPausedOrFinished(false); });
    connections_[3] = runner.OnFinished.Subscribe([this](bool) { OnPausedOrFinished(true); });
}

void DialogueUI::OnEnable() {
    // OnDisable gave the keys back, so a layer switched on again in the middle of a line must
    // claim them anew.
    if (phase_ != Phase::None) TakeKeys(true);
}

void DialogueUI::OnDisable() {
    TakeKeys(false);
}

void DialogueUI::OnDestroy() {
    TakeKeys(false);
    for (auto& c : connections_) c.Disconnect();
    runner_ = nullptr;
}

void DialogueUI::SetUIEnabled(bool enabled) {
    // Only the flag and the canvas group change. The node stays active, so Update keeps running on
    // a hidden layer, and OnKey reads the flag to refuse keys.
    enabled_ = enabled;
    if (ui::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(enabled ? 1.0f : 0.0f);
        group->SetInteractable(enabled);
        group->SetBlocksRaycasts(enabled);
    }
}

DialogueBox* DialogueUI::ChooseBox() const {
    const auto slot = ChooseBoxSlot(currentActorType_, currentActorSide_, currentBoxType_);
    return boxes[static_cast<std::size_t>(slot)].Get();
}

DialogueBox* DialogueUI::CurrentBox() const {
    return currentBox_.Get();
}

ActorPortraitController* DialogueUI::LeftActor() const {
    return leftActor.Get();
}
ActorPortraitController* DialogueUI::RightActor() const {
    return rightActor.Get();
}

void DialogueUI::AllActorsExit() {
    if (ActorPortraitController* p = leftActor.Get()) p->SetActorEnabled(false);
    if (ActorPortraitController* p = rightActor.Get()) p->SetActorEnabled(false);
}

void DialogueUI::SetActorNameAndColor(const std::string& name, engine::Color color) {
    DialogueBox* box = ChooseBox();
    currentBox_ = engine::MakeHandle(box);
    // Minimal boxes show the speaker's own icon, so the portraits leave. This also takes down the
    // one DialogueActorEnter has just switched on.
    if (currentBoxType_ == EDialogueBoxType::Minimal) AllActorsExit();
    if (box == nullptr) return;
    box->SetNameAndColor(name, color);
    if (settings != nullptr) {
        // A speaker without an entry leaves the box's icon untouched.
        if (const auto it = settings->actorIcons.find(currentActorType_);
            it != settings->actorIcons.end())
            box->SetIcon(it->second);
    }
}

void DialogueUI::PlayTypeSound() {
    if (audio == nullptr) return;
    ++typeSounds_;
    audio->PlayAndDestroySFX(AudioClipEnum::DIALOGUE_TYPE, random_.Range(0.6f, 1.0f));
}

void DialogueUI::OnLine(const engine::SubtitleInfo& info, const engine::DialogueContinue& next,
                        bool rightToLeft) {
    // Must come before line_ is reset further down: the reset drops the voice handle, and a voice
    // still playing could no longer be stopped.
    StopVoice();
    if (DialogueBox* old = currentBox_.Get()) old->Show(false);
    DialogueBox* box = ChooseBox();
    currentBox_ = engine::MakeHandle(box);
    if (box == nullptr) {
        next();  // a layer built without its boxes shows nothing and holds nothing up
        return;
    }
    box->SetAlignment(rightToLeft);
    if (ui::Image* overlay = blackOverlay.Get()) {
        UIView* view = host != nullptr ? host->CurrentView() : nullptr;
        const bool cinematic = dynamic_cast<View_Intro*>(view) != nullptr ||
                               dynamic_cast<View_Outro*>(view) != nullptr;
        engine::Color color = overlay->GetColor();
        // The alpha is written in both cases, so dimming left by an earlier line is cleared when a
        // minimal or cinematic line follows.
        const bool dim = currentBoxType_ != EDialogueBoxType::Minimal && !cinematic;
        color.a = static_cast<std::uint8_t>(dim ? std::lround(kDimAlpha * 255.0f) : 0);
        overlay->SetColor(color);
    }
    if (audio != nullptr) audio->PlayAndDestroySFX(AudioClipEnum::DIALOGUE_SHOW);

    line_ = Line{};
    line_.text = info.text;
    line_.rightToLeft = rightToLeft;
    line_.next = next;
    pressed_ = false;  // a press made for the line before is not one for this line
    TakeKeys(true);
    box->Show(true);
    box->ShowIndicator(false);
    ui::Label* speech = box->actorSpeech.Get();
    if (speech != nullptr) speech->SetText(line_.text);
    line_.words = CountWords(line_.text);

    if (!info.voice.empty() && audio != nullptr) {
        if (const auto id = AudioClipFromName(info.voice)) {
            if (const AudioClipPtr clip = audio->GetAudioClip(*id)) {
                line_.voice = engine::MakeHandle(audio->PlayDialogue(clip, 0));
                line_.voiceLength = clip->LengthSeconds();
            }
        }
    }
    // The test is on the voice name, not on a clip that was found. If the name is unknown or there
    // is no audio, VoicePlaying is false and the next Advance ends the phase, with the text
    // already whole.
    if (!info.voice.empty()) {
        // Spoken: the text stands whole while the voice plays.
        line_.shown = line_.words;
        if (speech != nullptr) speech->SetMaxVisibleWords(-1);
        phase_ = Phase::Voice;
        return;
    }
    // The first word shows at once. Empty text gives min(1, 0) = 0, so a line of no words or one
    // word is complete already and goes straight to AfterText.
    line_.shown = std::min(1, line_.words);
    if (speech != nullptr) speech->SetMaxVisibleWords(line_.shown);
    phase_ = Phase::Writing;
    if (line_.shown >= line_.words) AfterText();
}

void DialogueUI::AfterText() {
    // A finished line either waits for a tap with the indicator up, or closes by itself once
    // finalDelay has passed, counted from zero here.
    if (waitForInput) {
        if (DialogueBox* box = currentBox_.Get()) box->ShowIndicator(true);
        phase_ = Phase::Waiting;
    } else {
        line_.elapsed = 0;
        phase_ = Phase::Holding;
    }
}

// Presses arrive with the frame's input, before any Update: each counts once,
// in the Update that follows it.
bool DialogueUI::TakePress() {
    return std::exchange(pressed_, false);
}

bool DialogueUI::VoicePlaying() const {
    // A voice node that is gone, or one without a source, reads as not playing, which lets the
    // line end rather than hang.
    const engine::Node* node = line_.voice.Get();
    const AudioSource* source = node != nullptr ? node->GetComponent<AudioSource>() : nullptr;
    return source != nullptr && source->IsPlaying();
}

void DialogueUI::StopVoice() {
    if (engine::Node* node = line_.voice.Get()) {
        if (auto* source = node->GetComponent<AudioSource>()) source->Stop();
    }
    line_.voice = {};
}

void DialogueUI::Update() {
    // Runs before the wake time is chosen, so the switch sees the new phase, including that of a
    // next line begun inside Advance.
    Advance();
    // The line's own clock: a still window must still wake to go on writing,
    // end a voice or close after the final delay.
    switch (phase_) {
        case Phase::None:
        case Phase::Waiting:
            break;
        case Phase::Voice:
            Engine().WakeWithin(static_cast<double>(line_.voiceLength - line_.elapsed));
            break;
        case Phase::Writing:
            Engine().WakeWithin(static_cast<double>(kWordSeconds));
            break;
        case Phase::Holding:
            Engine().WakeWithin(static_cast<double>(finalDelay - line_.elapsed));
            break;
        case Phase::Skipped:
        case Phase::Closing:
            // These phases last a single frame and do their work in the next Update, so that frame
            // is asked for at once.
            Engine().WakeWithin(0);
            break;
    }
}

void DialogueUI::Advance() {
    if (phase_ == Phase::None) return;
    // Unscaled time keeps the text moving when the game's time scale is slowed or set to zero.
    const float dt = Engine().GetTime().UnscaledDeltaTime();
    // Taken in every phase with a line up, even those that ignore it, so a tap made while holding
    // is dropped and does not close something later.
    const bool pressed = TakePress();
    DialogueBox* box = currentBox_.Get();
    ui::Label* speech = box != nullptr ? box->actorSpeech.Get() : nullptr;
    sinceTypeSound_ += dt;
    switch (phase_) {
        case Phase::None:
            break;
        case Phase::Voice:
            line_.elapsed += dt;
            if (skipOnInput && pressed) {
                // The tap that cut the voice also answers the wait for a tap.
                StopVoice();
                // Without a wait for input the cut voice still leads to the final delay, so the
                // text stays readable for a moment.
                if (waitForInput) {
                    phase_ = Phase::Closing;
                } else {
                    AfterText();
                }
            } else if (!VoicePlaying() || line_.elapsed >= line_.voiceLength) {
                // A source that stops early, or never started, ends the line too.
                StopVoice();
                AfterText();
            }
            break;
        case Phase::Writing: {
            if (skipOnInput && pressed) {
                line_.shown = line_.words;
                if (speech != nullptr) speech->SetMaxVisibleWords(-1);
                // The whole text gets a frame of its own before the line can wait or close, and
                // the same press cannot do both.
                phase_ = Phase::Skipped;
                break;
            }
            line_.elapsed += dt;
            // A hair over the step, so 1/30 s frames land on a word each.
            const int due = 1 + static_cast<int>(std::floor(line_.elapsed / kWordSeconds + 1e-3f));
            // The first word was there at time zero, hence the 1 + above: after 2.5 steps the
            // third word is due. A long frame may bring several words at once, and the cap keeps
            // the count within the line.
            const int target = std::min(line_.words, due);
            if (target > line_.shown) {
                line_.shown = target;
                if (speech != nullptr)
                    speech->SetMaxVisibleWords(line_.shown >= line_.words ? -1 : line_.shown);
                // The gap limits how often the sound plays, so several words in quick succession
                // may share one. The clock behind it runs in all phases of a line.
                if (sinceTypeSound_ >= kTypeSoundGap) {
                    sinceTypeSound_ = 0;
                    PlayTypeSound();
                }
            }
            if (line_.shown >= line_.words) AfterText();
            break;
        }
        case Phase::Skipped:
            // AfterText picks the next phase first. If that is Waiting, a second tap landing in
            // this frame closes the line at once; if it is Holding, the tap is lost.
            AfterText();
            if (phase_ == Phase::Waiting && pressed) phase_ = Phase::Closing;
            break;
        case Phase::Holding:
            line_.elapsed += dt;
            if (line_.elapsed >= finalDelay) phase_ = Phase::Closing;
            break;
        case Phase::Waiting:
            if (pressed) {
                if (box != nullptr) box->ShowIndicator(false);
                phase_ = Phase::Closing;
            }
            break;
        case Phase::Closing: {
            // The continuation is copied because HideLine clears it. Hiding comes before the call
            // because next() may bring up the following line right away, and hiding afterwards
            // would take that new line down.
            const engine::DialogueContinue next = line_.next;
            HideLine();
            next();
            break;
        }
    }
}

// Also called when the runner pauses or finishes, perhaps with no line up, so each step copes with
// nothing to do. Clearing next makes sure a line that was cut off cannot continue the tree later.
void DialogueUI::HideLine() {
    StopVoice();
    if (DialogueBox* box = currentBox_.Get()) {
        box->ShowIndicator(false);
        box->Show(false);
    }
    phase_ = Phase::None;
    line_.next = {};
    TakeKeys(false);
}

// Only while a line is up: otherwise the keys stay the board's.
void DialogueUI::TakeKeys(bool on) {
    ui::UiRegistry& registry = Engine().Ui();
    if (on) {
        registry.overlayKeys = [this](std::string_view key) { return OnKey(key); };
        registry.overlayKeysOwner = this;
    } else if (registry.overlayKeysOwner == this) {
        // Only the current owner clears the handler, so a late release here cannot take the keys
        // from someone who has claimed them since.
        registry.overlayKeys = nullptr;
        registry.overlayKeysOwner = nullptr;
    }
}

bool DialogueUI::OnKey(std::string_view key) {
    // Keys are refused when no line is up or the layer is off. Accepted ones set the same flag as
    // a touch, so both follow the same path in Advance.
    if (phase_ == Phase::None || !enabled_) return false;
    if (key != "Space" && key != "Return" && key != "Enter" && key != "Keypad Enter" &&
        key != "KP_Enter")
        return false;
    pressed_ = true;
    return true;
}

void DialogueUI::OnPausedOrFinished(bool finished) {
    // A pause clears the line and the portraits but leaves the layer on; only a finish with no
    // other tree running turns it off.
    HideLine();
    AllActorsExit();
    // A nested tree ending leaves the one below it on screen.
    if (finished && (runner_ == nullptr || !runner_->IsRunning())) SetUIEnabled(false);
}

void DialogueUI::OnPointerDown(ui::PointerEventData&) {
    // A touch with no line up clears the flag, so it cannot carry over.
    pressed_ = phase_ != Phase::None;
}

bool DialogueUI::IsWriting() const {
    return phase_ == Phase::Writing || phase_ == Phase::Voice;
}

bool DialogueUI::IsLineDone() const {
    // Not the opposite of IsWriting: with no line up both are false.
    return phase_ != Phase::None && phase_ != Phase::Writing && phase_ != Phase::Voice;
}

const char* DialogueUI::Activity() const {
    if (!IsActiveAndEnabled()) return nullptr;
    switch (phase_) {
        case Phase::Voice:
        case Phase::Writing:
            return "dialogue line being written";
        case Phase::Skipped:
        case Phase::Holding:
        case Phase::Closing:
            return "dialogue line ending";
        case Phase::None:
        // Waiting reports nothing because it can last until the player taps, while the other
        // phases end by themselves.
        case Phase::Waiting:
            break;
    }
    return nullptr;
}

void DialogueUI::AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const {
    const DialogueBox* box = currentBox_.Get();
    // Nothing is reported unless a line is up in a box that is really visible.
    if (phase_ == Phase::None || box == nullptr || !box->GetNode().ActiveInHierarchy()) return;
    const auto* canvas = GetNode().GetComponentInParent<ui::UiCanvas>();
    if (canvas == nullptr) return;
    ScreenElement e;
    e.id = "dialogue";
    e.kind = "dialogue";
    e.name = "Dialogue";
    // The full text goes out even while only some words are visible; the "done" field tells the
    // two apart.
    e.text = line_.text;
    ui::RectTransform* rt = box->GetNode().GetComponent<ui::RectTransform>();
    if (rt == nullptr) return;
    const engine::Rect bounds = rt->CanvasBounds();
    const engine::Vec2 a = canvas->CanvasToScreen(bounds.Min());
    const engine::Vec2 b = canvas->CanvasToScreen(bounds.Max());
    // The conversion may flip an axis, so the corners are put in order: y values of 900 and 300
    // give a top of 300 and a height of 600, not a negative one.
    e.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    e.enabled = !space.transition && enabled_;
    e.fields["speaker"] = std::string(ToString(currentActorType_));
    if (const ui::Label* name = box->actorName.Get()) e.fields["name"] = name->Text();
    if (const ui::Label* speech = box->actorSpeech.Get())
        e.fields["px"] = DrawnPixelsField(*speech, *canvas);
    e.fields["rtl"] = line_.rightToLeft;
    e.fields["done"] = IsLineDone();
    out.push_back(std::move(e));
}

}  // namespace zt::game
