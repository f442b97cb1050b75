/*
 * Maps a language name to a rule and the rule to a plural category, and builds and splits the keys
 * that carry the category's name. Select and CategoriesOf both go through RuleOf, so a new rule
 * needs a case in each, and the list of one must cover what the other can return.
 */
#include "base/PluralForms.hpp"

#include <array>

namespace zt {
namespace {

using C = PluralCategory;

constexpr std::array<C, 2> kOneOther = {C::One, C::Other};
constexpr std::array<C, 6> kArabic = {C::Zero, C::One, C::Two, C::Few, C::Many, C::Other};
// Indexed by the enum's value in Name and Parse, so the order must match PluralCategory.
constexpr std::array<std::string_view, 6> kNames = {"zero", "one", "two", "few", "many", "other"};

enum class Rule { OneOther, Arabic };

struct LanguageRule {
    std::string_view language;
    Rule rule;
};

// English and Italian: one for 1 only ("0 moves", "0 mosse").
constexpr std::array<LanguageRule, 3> kRules = {{
    {"English", Rule::OneOther},
    {"Italian", Rule::OneOther},
    {"Arabic", Rule::Arabic},
}};

Rule RuleOf(std::string_view language) {
    for (const auto& entry : kRules) {
        if (entry.language == language) return entry.rule;
    }
    // An unlisted language is treated like English here; HasRule is the way to tell the two apart.
    return Rule::OneOther;
}

}  // namespace

PluralCategory PluralForms::Select(std::string_view language, std::uint64_t count) {
    switch (RuleOf(language)) {
        case Rule::Arabic: {
            if (count == 0) return C::Zero;
            if (count == 1) return C::One;
            if (count == 2) return C::Two;
            // Only the last two digits count from here on: 103 leaves 3 and is Few, 111 leaves 11
            // and is Many, while 100 leaves 0 and falls through to Other.
            const std::uint64_t rest = count % 100;
            if (rest >= 3 && rest <= 10) return C::Few;
            if (rest >= 11) return C::Many;
            return C::Other;  // 100-102, 200-202, ...
        }
        case Rule::OneOther:
            break;
    }
    return count == 1 ? C::One : C::Other;
}

std::span<const PluralCategory> PluralForms::CategoriesOf(std::string_view language) {
    switch (RuleOf(language)) {
        case Rule::Arabic:
            return kArabic;
        case Rule::OneOther:
            break;
    }
    return kOneOther;
}

bool PluralForms::HasRule(std::string_view language) {
    for (const auto& entry : kRules) {
        if (entry.language == language) return true;
    }
    return false;
}

std::string_view PluralForms::Name(PluralCategory category) {
    return kNames[static_cast<std::size_t>(category)];
}

std::optional<PluralCategory> PluralForms::Parse(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<PluralCategory>(i);
    }
    return std::nullopt;
}

std::string PluralForms::KeyOf(std::string_view key, PluralCategory category) {
    std::string out(key);
    out += kSeparator;
    out += Name(category);
    return out;
}

// The last separator decides, so "a#b#few" splits into "a#b" and "few". Both parts are views into
// `key` and are valid only as long as its text is.
std::optional<PluralForms::Split> PluralForms::SplitKey(std::string_view key) {
    const std::size_t at = key.rfind(kSeparator);
    if (at == std::string_view::npos) return std::nullopt;
    return Split{key.substr(0, at), key.substr(at + 1)};
}

}  // namespace zt
