/*
 * Decodes UTF-8 into two parallel arrays, so that codepoints[i] starts at byte offsets[i]. The
 * lead byte sets how many continuation bytes are needed, and the result is kept only if the whole
 * sequence checks out.
 */
#include "base/Utf8.hpp"

namespace zt {

void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& codepoints,
                std::vector<std::uint32_t>& offsets) {
    codepoints.clear();
    offsets.clear();
    const std::size_t n = text.size();
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t b0 = byte(i);
        std::uint32_t cp = 0xFFFD;
        // A failed sequence advances by this one byte, so the bytes after it are looked at afresh:
        // E2 82 41 gives U+FFFD, U+FFFD and 'A' at offsets 0, 1 and 2.
        std::size_t len = 1;
        std::size_t need = 0;
        std::uint32_t minimum = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1Fu;
            minimum = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0Fu;
            minimum = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07u;
            minimum = 0x10000;
        }
        if (need > 0) {
            bool ok = true;
            for (std::size_t k = 1; ok && k <= need; ++k) {
                if (i + k >= n || (byte(i + k) & 0xC0u) != 0x80u)
                    ok = false;
                else
                    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
            }
            if (ok && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                len = need + 1;
            } else {
                // `cp` may hold a half-built value by now and has to be put back.
                cp = 0xFFFD;
            }
        }
        codepoints.push_back(cp);
        offsets.push_back(static_cast<std::uint32_t>(i));
        i += len;
    }
}

}  // namespace zt
