#pragma once
// SVG path data ("d" attribute) to polylines. Every command of the path grammar
// is understood, absolute and relative, with implicit repeats; curves and arcs
// are flattened into straight pieces.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "MapGeometry.hpp"

namespace zt::tool {

struct SvgSubpath {
    std::vector<GeoPoint> points;  // in drawing order; a closed subpath does not repeat its start
    bool closed = false;
};

struct SvgPathError {
    std::size_t offset = 0;  // byte offset into the path data
    std::string message;
};

class SvgPath {
public:
    // `flatness`: the most a flattened curve may stray from the true curve, in
    // path units. Fails on the first syntax error and keeps nothing.
    static bool Parse(std::string_view data, double flatness, std::vector<SvgSubpath>& out,
                      SvgPathError& error);
};

}  // namespace zt::tool
