#pragma once
// The TextShaper of every backend: FreeType loads and rasterizes, HarfBuzz shapes,
// FriBidi orders mixed left-to-right and right-to-left text, fontconfig finds the
// fonts. The window and the headless renderer both draw through it, so a
// screenshot shows the same glyphs as the screen.
//
// A text is split into runs by bidi level, font and script: each character goes
// to the first font of the style's chain that has it (neutral characters such as
// spaces and punctuation stay with their neighbours), each run is shaped on its
// own with the whole text as context (so Arabic letters join across runs), and
// runs are laid out in visual order. Glyph images are cached per (font, size,
// glyph) in a paged atlas. Only the regular style's first font opens up front;
// every other one when a text first reaches it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Renderer.hpp"
#include "engine/platform/TextShaper.hpp"
#include "platform/text/FontLocator.hpp"

namespace zt::platform {

class FontShaper final : public engine::TextShaper {
public:
    // Fonts found with fontconfig. `renderer` may be null: runs are still shaped and
    // measured, but carry no glyph quads. Otherwise it must outlive the shaper,
    // which owns atlas textures on it.
    explicit FontShaper(engine::Renderer* renderer);
    FontShaper(engine::Renderer* renderer, const FontSet& fonts);
    ~FontShaper() override;
    FontShaper(const FontShaper&) = delete;
    FontShaper& operator=(const FontShaper&) = delete;

    engine::ShapedRun Shape(std::string_view utf8, float pixelSize, engine::FontStyle style,
                            bool rtl) override;
    float LineHeight(float pixelSize) const override;

    // False when no font file could be opened: every visible character is then missing.
    bool HasFonts() const;
    // The files opened so far: a fallback opens when a text first needs it.
    std::vector<std::string> FontFiles() const;
    std::size_t OpenFaces() const;
    std::size_t CachedGlyphs() const;
    std::size_t AtlasPages() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zt::platform
