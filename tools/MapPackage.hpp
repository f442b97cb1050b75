#pragma once
// Reads a map package as plain text: the outlines of its locations and the
// package's own description. Nothing from the package is ever executed; its
// index.js is a JSON object behind "export default", read as text.

#include <string>
#include <vector>

namespace zt::tool {

struct MapLocation {
    std::string id;
    std::string name;
    std::string path;  // SVG path data
    int line = 0;      // where the location starts in the file (1-based)
};

struct MapPackageInfo {
    std::string name;
    std::string version;
    std::string author;   // without the e-mail address
    std::string license;  // as the package states it (an SPDX id)
    std::string url;
};

class MapPackage {
public:
    // `file` is index.js (or a .json holding the same object) or the .svg.
    // Errors are printed to stderr as "FILE:LINE: message"; false when any.
    static bool ReadLocations(const std::string& file, std::vector<MapLocation>& out);

    // package.json beside `file`.
    static bool ReadInfo(const std::string& file, MapPackageInfo& out);
};

}  // namespace zt::tool
