/*
 * Builds a float tween over one named material property, or none without a material or name.
 */
#include "game/util/MaterialFloatTweener.hpp"

#include "engine/TweenManager.hpp"

namespace zt::game {

engine::Tween* MaterialFloatTweener::AssignTween() {
    if (!mat || propName.empty()) return nullptr;
    // Copies, so changing mat or propName later does not redirect this tween.
    const std::shared_ptr<engine::Material> m = mat;
    const std::string name = propName;
    auto& t =
        Tweens().Float([m, name] { return m->GetFloat(name); },
                       [m, name](const float& v) { m->SetFloat(name, v); }, endValue, duration);
    return &WithValueSettings(t);
}

}  // namespace zt::game
