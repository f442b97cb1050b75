#include "game/progress/ScreenContext.hpp"

#include "engine/Localization.hpp"
#include "game/ui/SoundPlayer.hpp"

namespace zt::game {

std::string ScreenContext::Translate(std::string_view key) const {
    if (localization == nullptr) return std::string(key);
    return localization->TryTranslate(key).value_or(std::string(key));
}

SoundPlayer& ScreenContext::Sounds() const {
    return sounds != nullptr ? *sounds : SoundPlayer::Silent();
}

}  // namespace zt::game
