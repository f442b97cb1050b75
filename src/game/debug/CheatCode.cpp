/*
 * Watches for a fixed run of swipes and, once it is complete, opens a small popup for a typed
 * code; the right code fires the map view's OnUnlockSelected. CheatSequence keeps the progress and
 * two time limits, CheatCode feeds it swipes and frame time, and CheatPopup reports the text
 * entered. AttachCheatCode builds the pieces and joins them through events. It does this only when
 * debug logging is on and the content sets a code, and returns null otherwise.
 */
#include "game/debug/CheatCode.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

namespace ui = engine::ui;
using engine::Node;
using namespace uibuild;

// One clock times the whole try and the other the gap since the last right swipe. Reaching a limit
// exactly already ends the try. Both also run between tries, which does not matter because the
// first right swipe sets them to zero.
void CheatSequence::Advance(float dt, bool gameCompleted) {
    if (gameCompleted) return;
    sinceStart_ += dt;
    sinceLast_ += dt;
    if (sinceStart_ >= timeForCode || sinceLast_ >= timeBetweenKeyPress) index_ = 0;
}

double CheatSequence::SecondsLeft() const {
    // With no try under way there is nothing to wait for, hence the infinite time.
    if (index_ == 0) return std::numeric_limits<double>::infinity();
    // The nearer limit counts. With limits of 10 and 2 seconds, for example, 4 seconds into the
    // try and 0.5 after the last swipe there are 6 and 1.5 left, so the result is 1.5.
    return static_cast<double>(
        std::max(0.0f, std::min(timeForCode - sinceStart_, timeBetweenKeyPress - sinceLast_)));
}

bool CheatSequence::TestNextKey(std::optional<ESwipeDirection> key) {
    // No key is not a wrong key: the try goes on.
    if (!key) return false;
    if (*key != kCode[static_cast<std::size_t>(index_)]) {
        // The wrong swipe does not begin a new try, even if it is the first of the code.
        index_ = 0;
        return false;
    }
    // The whole try is timed from its first right swipe, the gap from each right swipe.
    if (index_ == 0) sinceStart_ = 0;
    sinceLast_ = 0;
    if (++index_ < static_cast<int>(kCode.size())) return false;
    // Back to the start, which keeps index_ within the code and makes the next success need the
    // full run again.
    index_ = 0;
    return true;
}

void CheatCode::TestNextKey(std::optional<ESwipeDirection> key) {
    if (!sequence.TestNextKey(key)) return;
    Log::Debug(codeName);
    OnSequenceCompleted.Invoke();
}

void CheatCode::Update() {
    // With no gameCompleted function set, the game counts as not completed.
    const bool completed = gameCompleted && gameCompleted();
    // The sequence counts scaled time, so what is left is divided by the time scale to get real
    // seconds: 1.5 at half speed is a wait of 3. At a scale of zero the division would have no
    // meaning, so no wake is asked for.
    const engine::Time& time = Engine().GetTime();
    sequence.Advance(time.DeltaTime(), completed);
    // The gaps between swipes are timed: a still window wakes to end a try.
    if (!completed && !time.Held() && time.TimeScale() > 0)
        Engine().WakeWithin(sequence.SecondsLeft() / static_cast<double>(time.TimeScale()));
}

void CheatPopup::Configure() {
    // The button and the field's submit both end in SelectConfirm, so either way of confirming
    // gives the same event.
    if (ui::Button* b = codeConfirmButton.Get())
        confirm_ = b->onClick.Subscribe([this] { SelectConfirm(); });
    if (ui::InputField* f = codeInputField.Get())
        submit_ = f->onSubmit.Subscribe([this](const std::string&) { SelectConfirm(); });
}

void CheatPopup::Activate() {
    if (ui::InputField* f = codeInputField.Get()) f->Activate();
}

void CheatPopup::Clear() {
    if (ui::InputField* f = codeInputField.Get()) {
        f->SetText({});
        // The field is ready for typing again, so a caller that means to close the popup has to
        // deactivate it after this call.
        f->Activate();
    }
}

void CheatPopup::SelectConfirm() {
    const ui::InputField* f = codeInputField.Get();
    // The choice between the field's text and a temporary string yields a string of its own. A
    // listener can therefore clear the field and still read what was typed.
    onCheatCodeConfirmed.Invoke(f != nullptr ? f->Text() : std::string());
}

namespace {

constexpr engine::Color kAccent = engine::Color::Rgb(92, 64, 140);
constexpr engine::Color kWhite = engine::Color::Rgb(255, 255, 255);
constexpr engine::Rect kPanel{190, 640, 700, 520};

ui::Button& PlainButton(Node& parent, const char* name, const engine::Rect& r, const char* text) {
    Node& n = At(parent, name, r);
    auto& body = Fill(n, kAccent);
    body.SetCornerRadius(r.h * 0.5f);
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&body);
    Node& words = At(n, "Text", {0, 0, r.w, r.h});
    Text(words, 44, kWhite, ui::HorizontalAlign::Center).SetText(text);
    return button;
}

CheatPopup& BuildCheatPopup(Node& parent) {
    const auto [root, panel] = PaperPopup(parent, "CheatPopup", kPanel);
    auto& popup = root.AddComponent<CheatPopup>();
    Node& title = At(panel, "Title", {40, 40, kPanel.w - 80, 80});
    Text(title, 52, kInk, ui::HorizontalAlign::Center).SetText("Code");

    Node& fieldNode = At(panel, "CodeInputField", {60, 170, kPanel.w - 120, 110});
    auto& back = Fill(fieldNode, engine::Color::Rgb(238, 233, 224));
    back.SetCornerRadius(24);
    back.SetOutline(3, kAccent);
    auto& field = fieldNode.AddComponent<ui::InputField>();
    field.SetTargetGraphic(&back);
    field.SetCharacterLimit(64);
    // Escape closes this popup, not the map behind it.
    field.cancelOnEscape = true;
    // The field is 580 wide and the text 532, which leaves 24 free at each side.
    Node& shown = At(fieldNode, "Text", {24, 0, kPanel.w - 168, 110});
    field.SetLabel(&Text(shown, 48, kInk, ui::HorizontalAlign::Center));
    popup.codeInputField = engine::MakeHandle(&field);

    popup.codeConfirmButton =
        engine::MakeHandle(&PlainButton(panel, "CodeConfirmButton", {60, 340, 380, 110}, "OK"));
    // It runs from x 500 to 640 and so ends level with the field above.
    Node& close = At(panel, "CloseButton", {kPanel.w - 200, 340, 140, 110});
    auto& disc = Fill(close, engine::Color::Rgb(200, 192, 180));
    disc.SetCornerRadius(55);
    auto& closeButton = close.AddComponent<ui::Button>();
    closeButton.SetTargetGraphic(&disc);
    Node& cross = At(close, "Text", {0, 0, 140, 110});
    Text(cross, 44, kInk, ui::HorizontalAlign::Center).SetText("X");
    popup.closeButton = engine::MakeHandle(&closeButton);
    return popup;
}

}  // namespace

CheatPopup* AttachCheatCode(Node& root, View_WorldMap& view, engine::Event<ESwipeDirection>& swipes,
                            const ScreenContext& ctx) {
    if (!Log::DebugEnabled() || ctx.content == nullptr) return nullptr;
    // A copy, because the confirm handler below keeps it after this function has returned.
    const std::string code = ctx.content->settings.cheatCodeText;
    if (code.empty()) return nullptr;
    auto& detector = root.AddComponent<CheatCode>();
    CheatPopup& popup = BuildCheatPopup(root);
    popup.Configure();
    // The subscriptions made here can outlast the objects they reach, so each call looks its
    // target up through a handle and does nothing when it is gone.
    const auto d = engine::MakeHandle(&detector);
    // Held as a plain pointer, so the progression has to live as long as the detector asks it.
    const Progression* progression = ctx.progression;
    swipes.SubscribeForever([d](ESwipeDirection direction) {
        if (CheatCode* c = d.Get()) c->TestNextKey(direction);
    });
    const auto p = engine::MakeHandle(&popup);
    const auto v = engine::MakeHandle(&view);
    detector.OnSequenceCompleted.SubscribeForever([p] {
        CheatPopup* shown = p.Get();
        // Repeating the swipes while the popup is open must not wipe what has been typed so far.
        if (shown == nullptr || shown->IsVisible()) return;
        // Shown first, because Clear also activates the field.
        shown->Show();
        shown->Clear();
    });
    if (ui::InputField* f = popup.codeInputField.Get()) {
        f->onCancel.SubscribeForever([p] {
            if (CheatPopup* shown = p.Get(); shown != nullptr && shown->IsVisible())
                shown->CloseButtonPressed();
        });
    }
    popup.onCheatCodeConfirmed.SubscribeForever([p, v, code](const std::string& typed) {
        CheatPopup* shown = p.Get();
        if (shown == nullptr) return;
        shown->Clear();
        // Clear has just activated the field, so this has to come after it.
        if (ui::InputField* f = shown->codeInputField.Get()) f->Deactivate();
        shown->Hide();
        // The popup closes in either case, and a wrong code has no further effect. The comparison
        // is exact, down to upper and lower case. An empty entry cannot match, since an empty code
        // never gets this far.
        if (typed != code) return;
        if (View_WorldMap* w = v.Get()) w->OnUnlockSelected.Invoke();
    });
    // The timers stop once the game is completed.
    detector.gameCompleted = [progression] {
        return progression != nullptr && progression->IsGameCompleted();
    };
    return &popup;
}

}  // namespace zt::game
