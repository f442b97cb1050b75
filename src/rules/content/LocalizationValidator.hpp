#pragma once
// Checks the translation table against everything that asks for a text: the game's
// own keys (LocalizationKey.hpp), the cards, the level names, the dialogue trees and
// the credits. Every used key needs a text in every language; a key nobody uses,
// a duplicate, and {0}/{1} placeholders that differ between languages are errors.

#include <string>
#include <vector>

#include "base/ContentError.hpp"
#include "rules/content/ContentLocations.hpp"
#include "rules/content/ContentTables.hpp"

namespace zt::game {

class LocalizationValidator {
public:
    // One key and who asks for it ("Pills.csv:4", "dialogues/R03.json:12", "the game").
    struct Use {
        std::string key;
        std::string where;
    };

    // Reads locations.localizationFile, the trees in locations.dialoguesDir and
    // locations.creditsFile. Without a translation table (no path, or no file) there
    // is nothing to check. The unused-key check is skipped when a source of keys
    // could not be read, so one broken file does not flag every key it names.
    static ContentErrors Validate(const GameContent& content, const ContentLocations& locations);

    // Every key the game and its content ask for, for the given languages. Problems
    // reading the dialogue trees or the credits go to `errors`.
    static std::vector<Use> UsedKeys(const GameContent& content, const ContentLocations& locations,
                                     const std::vector<std::string>& languages,
                                     ContentErrors& errors);
};

}  // namespace zt::game
