#pragma once
// Finds the game's fonts among the installed ones with fontconfig.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::platform {

// Font files per style (Regular, Bold, Italic, BoldItalic, as FontStyle numbers
// them), in fallback order: the first file that has a character draws it.
struct FontSet {
    std::array<std::vector<std::string>, 4> styles;
    bool Empty() const;
};

// The file of an installed family in the given weight and slant; nothing when
// fontconfig would only offer a different family as a substitute.
std::optional<std::string> FindFontFile(std::string_view family, bool bold, bool italic);

// Noto Sans for Latin (four styles), Noto Sans Arabic (regular and bold; the
// italic styles use them upright), DejaVu Sans last. Missing families are left out.
FontSet FindGameFonts();

}  // namespace zt::platform
