#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace zt {

// Code points of a UTF-8 text with the byte offset each starts at. Every byte
// that does not begin a well-formed sequence (overlong forms and surrogates
// included) becomes U+FFFD on its own, so bad text still shapes.
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& codepoints,
                std::vector<std::uint32_t>& offsets);

}  // namespace zt
