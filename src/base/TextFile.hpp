#pragma once
#include <string>

#include "base/ContentError.hpp"

namespace zt {

// The whole file as bytes; false with an error "PATH: cannot read ..." when it
// cannot be opened or read.
bool ReadTextFile(const std::string& path, std::string& out, ContentErrors& errors);

}  // namespace zt
