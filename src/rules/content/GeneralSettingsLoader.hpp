#pragma once
// data/GeneralSettings.json: one JSON object holding every field of GeneralSettings
// under its field name. Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with
// floats in 0..1; the per-guardian and per-actor maps are objects keyed by the
// enumeration's name; pictures are drawing descriptions (ParseDrawing).
// A key the settings do not have, a missing key or a value of the wrong kind is
// an error with its line.

#include <string>
#include <string_view>

#include "base/ContentError.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

// `out` changes only when the whole file is good.
bool LoadGeneralSettings(const std::string& path, GeneralSettings& out, ContentErrors& errors);

// The same from text already read; `file` names it in errors.
bool ParseGeneralSettings(std::string_view text, const std::string& file, GeneralSettings& out,
                          ContentErrors& errors);

// "#RRGGBB" or "#RRGGBBAA", either letter case.
bool ParseHexColor(std::string_view text, Color& out);

// The shapes a drawing description may name, in the order of the documentation.
const std::vector<std::string_view>& DrawingShapes();

// Layers separated by "|", each a run of key:value words starting with shape:
// (keys fill, stroke, width, scale, rotate, at). False with the problem in
// `message` when the text is not a drawing description.
bool ParseDrawing(std::string_view text, Drawing& out, std::string& message);

}  // namespace zt::game
