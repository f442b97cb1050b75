#pragma once
// How the level's widgets put words on their labels: the current language's
// text of a key (marked with the key for the screen reader), counted texts, and
// the reading direction of the language. Translated texts are written again
// when the language changes (the settings popup can change it over a level's
// popup); a plain text ends that.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/progress/ScreenContext.hpp"

namespace zt::engine::ui {
class Label;
}

namespace zt::game::level_text {

bool RightToLeft(const ScreenContext& context);
// The key's text; the label remembers the key.
void Show(engine::ui::Label& label, const ScreenContext& context, std::string_view key);
// The counted text of `key` for `count` ({0} filled with it); the number alone
// without a language service.
void ShowCounted(engine::ui::Label& label, const ScreenContext& context, std::string_view key,
                 std::int64_t count);
// A text that is no translation (a number).
void ShowPlain(engine::ui::Label& label, const ScreenContext& context, const std::string& text);
// A text made from translations: `text` is asked again after each language change.
void ShowWords(engine::ui::Label& label, const ScreenContext& context,
               std::function<std::string(const ScreenContext&)> text);
// n written with at least two digits: 1 -> "01".
std::string TwoDigits(int n);

}  // namespace zt::game::level_text
