#pragma once
// Shaped text: the backend turns a UTF-8 run into positioned glyphs (HarfBuzz
// shaping, bidi reordering for right-to-left) and rasterizes glyphs into an
// atlas the renderer can draw from.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Renderer.hpp"

namespace zt::engine {

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels relative to the run's origin on the baseline
    float u0, v0, u1, v1;  // atlas coordinates
    // Atlas page of this glyph; kNoTexture means the run's atlas.
    TextureId texture = kNoTexture;
};

struct ShapedRun {
    std::vector<GlyphQuad> quads;
    float advance = 0;      // width of the run in pixels
    float ascent = 0;       // above the baseline, positive
    float descent = 0;      // below the baseline, positive
    TextureId atlas = kNoTexture;
    bool missingGlyphs = false;  // some character had no glyph in any font (tofu)
    // Per quad: byte offset in the text of the first character the glyph draws
    // (carets, hit tests, and checking where right-to-left text went).
    std::vector<std::uint32_t> clusters;
};

class TextShaper {
public:
    virtual ~TextShaper() = default;
    // `rtl` sets the paragraph direction; mixed runs are reordered visually.
    virtual ShapedRun Shape(std::string_view utf8, float pixelSize, FontStyle style, bool rtl) = 0;
    virtual float LineHeight(float pixelSize) const = 0;
};

}  // namespace zt::engine
