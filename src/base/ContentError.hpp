#pragma once
#include <string>
#include <vector>

namespace zt {

// A problem in a content or save file, printed as "FILE:LINE: message"
// (or "FILE: message" when no line applies).
struct ContentError {
    std::string file;
    int line = 0;  // 1-based; 0 = no line
    std::string message;

    std::string ToString() const {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + message
                        : file + ": " + message;
    }
};

using ContentErrors = std::vector<ContentError>;

}  // namespace zt
