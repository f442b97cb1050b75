#include "game/level/LevelText.hpp"

#include "engine/Localization.hpp"
#include "engine/ui/Label.hpp"
#include "game/ui/TextKey.hpp"

namespace zt::game::level_text {

bool RightToLeft(const ScreenContext& context) {
    return context.localization != nullptr && context.localization->IsRightToLeft();
}

void ShowPlain(engine::ui::Label& label, const ScreenContext& context, const std::string& text) {
    label.SetRightToLeft(RightToLeft(context));
    label.SetText(text);
}

void Show(engine::ui::Label& label, const ScreenContext& context, std::string_view key) {
    ShowPlain(label, context, context.Translate(key));
    TextKey::Mark(label, key);
}

void ShowCounted(engine::ui::Label& label, const ScreenContext& context, std::string_view key,
                 std::int64_t count) {
    const std::string number = std::to_string(count);
    ShowPlain(label, context,
              context.localization != nullptr ? context.localization->TranslatePlural(key, count)
                                              : number);
    TextKey::Mark(label, key);
}

std::string TwoDigits(int n) {
    std::string s = std::to_string(n < 0 ? -n : n);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return n < 0 ? "-" + s : s;
}

}  // namespace zt::game::level_text
