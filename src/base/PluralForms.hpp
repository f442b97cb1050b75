#pragma once
// Plural categories (the CLDR names) and which one a count takes in each language.
// Shared by the translation service, which picks a text by count, and the content
// checks, which make sure every category a language uses has a text.
//
// A counted text is a family of keys "<key>#<category>": "UI/LevelPreview/Moves#one",
// "UI/LevelPreview/Moves#few", ... Languages without a rule here use English's.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zt {

enum class PluralCategory : std::uint8_t { Zero, One, Two, Few, Many, Other };

struct PluralForms {
    static constexpr char kSeparator = '#';

    // The category `count` takes in `language` (a language's English name).
    static PluralCategory Select(std::string_view language, std::uint64_t count);
    // The categories `language` uses, in the order above; always ends with Other.
    static std::span<const PluralCategory> CategoriesOf(std::string_view language);
    static bool HasRule(std::string_view language);

    static std::string_view Name(PluralCategory category);  // "zero", "one", ...
    static std::optional<PluralCategory> Parse(std::string_view name);

    // "<key>#<category>".
    static std::string KeyOf(std::string_view key, PluralCategory category);
    // Splits "<key>#<category>"; nullopt when `key` has no '#'. `category` is the
    // text after the last '#', which may not be a category name at all.
    struct Split {
        std::string_view base;
        std::string_view category;
    };
    static std::optional<Split> SplitKey(std::string_view key);
};

}  // namespace zt
