#pragma once
#include <string_view>

namespace zt {

// ASCII letters compared without regard to case; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace zt
