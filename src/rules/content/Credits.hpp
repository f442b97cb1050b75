#pragma once
// The credits (data/credits.json): the team, the map data and its licence, the
// fonts and the libraries with theirs, the cards' sources. Headings, roles and
// notes are localization keys; names, authors and licences are shown as written.

#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"

namespace zt::game {

struct CreditsEntry {
    std::string name, role, author, license, url, note;  // role and note: keys
};

struct CreditsSection {
    std::string heading;  // key
    std::vector<CreditsEntry> entries;
};

struct Credits {
    std::string title = "Credits/Title";
    std::string authorLabel = "Credits/Label/Author";    // "by {0}"
    std::string licenseLabel = "Credits/Label/License";  // "Licence: {0}"
    std::vector<CreditsSection> sections;
    std::string closing;  // key, may be empty

    // Every problem with its line; `out` changes only when the whole text is good.
    static bool Parse(std::string_view text, const std::string& file, Credits& out,
                      ContentErrors& errors);
    static bool Load(const std::string& path, Credits& out, ContentErrors& errors);
};

}  // namespace zt::game
