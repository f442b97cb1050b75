#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zt::engine {

enum class Ease : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InSine = 7,
    OutSine = 8,
    InOutSine = 9,
    InExpo = 10,
    OutExpo = 11,
    InOutExpo = 12,
    InBack = 13,
    OutBack = 14,
    InOutBack = 15,
    InElastic = 16,
    OutElastic = 17,
    InOutElastic = 18,
    InBounce = 19,
    OutBounce = 20,
    InOutBounce = 21,
};

// Progress 0..1 to eased progress. Exactly 0 at t <= 0 and exactly 1 at t >= 1;
// back and elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
// "OutBack" -> Ease::OutBack (authored data names curves this way).
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace zt::engine
