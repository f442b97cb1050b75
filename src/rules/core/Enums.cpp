/*
 * Turns text into enumeration values, trying it first as a decimal number and then as a name from
 * the EnumNames table. The template's body lives here, so other source files can use it just for
 * the enumerations instantiated at the bottom.
 */
#include "rules/core/Enums.hpp"

#include <charconv>

#include "base/Text.hpp"
#include "rules/core/Utils.hpp"

namespace zt::game {

template <typename E>
std::optional<E> EnumFromString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars takes a minus sign but not a plus, so "+3" is read from the "3" on.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, number);
    // The number must fill the whole text; "3x" stops early and is tried as a name instead.
    if (ec == std::errc{} && ptr == last) {
        // A number outside the table ends the search: "20" is no ERegionType, whose last value is
        // 19.
        if (number < 0 || number >= EnumCount<E>()) return std::nullopt;
        return static_cast<E>(number);
    }
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (zt::EqualsIgnoreCase(text, EnumNames<E>::names[i])) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Another enumeration needs its own line here, or callers in other source files fail to link.
template std::optional<ETile> EnumFromString<ETile>(std::string_view);
template std::optional<EOrientation> EnumFromString<EOrientation>(std::string_view);
template std::optional<EDifficulty> EnumFromString<EDifficulty>(std::string_view);
template std::optional<ELimit> EnumFromString<ELimit>(std::string_view);
template std::optional<EEnvironmentCategory> EnumFromString<EEnvironmentCategory>(std::string_view);
template std::optional<EGuardian> EnumFromString<EGuardian>(std::string_view);
template std::optional<ERegionType> EnumFromString<ERegionType>(std::string_view);

}  // namespace zt::game
