/*
 * Types text into a label by tweening a character count and showing that long a prefix of the
 * goal, and tweens the label's colour beside it. Counting and cutting both go by UTF-8 code
 * points, so a character is not split between its bytes.
 */
#include "game/util/RichTextTweener.hpp"

#include <cmath>

#include "engine/TweenManager.hpp"
#include "engine/ui/Label.hpp"

namespace zt::game {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; in a two-byte character such as C3 A9, only A9
// matches.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

int RichTextTweener::CountCharacters(const std::string& utf8) {
    int n = 0;
    for (char c : utf8) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// Cuts at the first byte of the character after the last one wanted: for "aéb" and 2, the cut
// falls at byte 3, before "b". A count at or above the length returns the whole text.
std::string RichTextTweener::Prefix(const std::string& utf8, int characters) {
    if (characters <= 0) return {};
    int seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(utf8[i])) continue;
        if (seen == characters) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

engine::Tween* RichTextTweener::AssignTween() {
    engine::ui::Label* label = target.Get();
    if (label == nullptr) return nullptr;
    const engine::Handle<engine::ui::Label> h = target;
    engine::Tween* handled = nullptr;
    if (text) {
        const std::string goal = targetText;
        const float count = static_cast<float>(CountCharacters(goal));
        // Typing always starts from nothing, so a replay types the text again.
        auto& t = Tweens().Float([] { return 0.0f; },
                                 [h, goal](const float& v) {
                                     engine::ui::Label* l = h.Get();
                                     if (l == nullptr) return;
                                     // The small addition keeps a value like 2.99995 from being
                                     // floored to 2 when the third character is due.
                                     std::string shown =
                                         Prefix(goal, static_cast<int>(std::floor(v + 1e-4f)));
                                     // Many steps fall within the same character, so the label is
                                     // set only when the prefix changes.
                                     if (shown != l->Text()) l->SetText(std::move(shown));
                                 },
                                 count, duration);
        t.SetLink(label->GetNode());
        if (speedBased) t.SetSpeedBased(true);
        handled = &t;
    }
    if (color) {
        auto& t = Tweens().To<engine::Color>([h] { return h ? h->GetColor() : engine::Color{}; },
                                             [h](const engine::Color& c) {
                                                 if (engine::ui::Label* l = h.Get()) l->SetColor(c);
                                             },
                                             targetColor, duration);
        t.SetLink(label->GetNode());
        handled = &t;
    }
    // Null when neither text nor color is on.
    return handled;
}

}  // namespace zt::game
