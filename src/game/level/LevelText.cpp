/*
 * Writes text to labels and keeps translated text current through a small component on the label's
 * own node. Show and ShowCounted wrap a key in a function and pass it to ShowWords, which hands it
 * to LiveWords to run now and again after each language change. ShowPlain first stops that
 * component, so a later language change cannot overwrite the plain text.
 */
#include "game/level/LevelText.hpp"

#include <utility>

#include "base/Event.hpp"
#include "engine/Component.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Label.hpp"
#include "game/ui/TextKey.hpp"

namespace zt::game::level_text {

namespace {

// On the label's node: writes its text again after a language change.
class LiveWords final : public engine::Component {
public:
    // Replaces the writer but subscribes only once, so a label reused for many texts has one
    // listener, which runs the latest writer. Without a localization the text is written once.
    void Follow(engine::Localization* localization, std::function<void()> write) {
        write_ = std::move(write);
        if (localization != nullptr && !languageChanged_.Connected())
            languageChanged_ =
                localization->OnLanguageChanged.Subscribe([this](const std::string&) {
                    if (write_) write_();
                });
        write_();
    }
    // Keeps the subscription: the listener skips an empty writer, and a later Follow reuses it.
    void Stop() { write_ = nullptr; }

protected:
    // The listener captures this, so it must not outlive the component.
    void OnDestroy() override { languageChanged_.Disconnect(); }

private:
    std::function<void()> write_;
    engine::Connection languageChanged_;
};

void Write(engine::ui::Label& label, const ScreenContext& context, const std::string& text) {
    // Set on each write, as the new language may read the other way.
    label.SetRightToLeft(RightToLeft(context));
    label.SetText(text);
}

}  // namespace

bool RightToLeft(const ScreenContext& context) {
    return context.localization != nullptr && context.localization->IsRightToLeft();
}

void ShowPlain(engine::ui::Label& label, const ScreenContext& context, const std::string& text) {
    if (auto* live = label.GetNode().GetComponent<LiveWords>()) live->Stop();
    Write(label, context, text);
}

void ShowWords(engine::ui::Label& label, const ScreenContext& context,
               std::function<std::string(const ScreenContext&)> text) {
    auto* live = label.GetNode().GetComponent<LiveWords>();
    if (live == nullptr) live = &label.GetNode().AddComponent<LiveWords>();
    // The component lives on the label's node: the label outlives it.
    live->Follow(context.localization, [&label, context, text = std::move(text)] {
        Write(label, context, text(context));
    });
}

void Show(engine::ui::Label& label, const ScreenContext& context, std::string_view key) {
    // The key is copied because the caller's view may be gone by the next language change.
    ShowWords(label, context,
              [key = std::string(key)](const ScreenContext& c) { return c.Translate(key); });
    TextKey::Mark(label, key);
}

void ShowCounted(engine::ui::Label& label, const ScreenContext& context, std::string_view key,
                 std::int64_t count) {
    // The count is fixed here; a new number needs a new call, which replaces this writer.
    ShowWords(label, context, [key = std::string(key), count](const ScreenContext& c) {
        return c.localization != nullptr ? c.localization->TranslatePlural(key, count)
                                         : std::to_string(count);
    });
    TextKey::Mark(label, key);
}

std::string TwoDigits(int n) {
    // The sign is set aside so that padding counts digits only: -5 gives "-05", 123 stays "123".
    std::string s = std::to_string(n < 0 ? -n : n);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return n < 0 ? "-" + s : s;
}

}  // namespace zt::game::level_text
