#pragma once
// Dates are written one way per language (data/README-texts.md). The patterns that
// can be checked are: ranges with an en dash; English "AD 79", "4th century AD",
// "c. 1400"; Italian "circa 1400", "a.C.", "d.C."; Arabic «43 ق.م», «79 م», «القرن
// السادس قبل الميلاد», «نحو 1400». A card's date marks its era in every language
// when the English does (BC, or AD for the first millennium), and only then.

#include <string>
#include <vector>

#include "base/ContentError.hpp"
#include "rules/content/GlossaryValidator.hpp"

namespace zt::game {

class DateStyleValidator {
public:
    // Checks the translation table's texts; problems name its file and line.
    static ContentErrors Validate(const std::string& localizationFile);
    static ContentErrors Check(const std::vector<TranslatedText>& texts,
                               const std::string& localizationFile);
};

}  // namespace zt::game
