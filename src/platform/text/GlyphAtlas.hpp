#pragma once
// Glyph images packed into texture pages (shelf packing). A full page stays as it
// is and a new one is opened, so texture coordinates handed out earlier remain
// valid for as long as the atlas lives.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/Renderer.hpp"

namespace zt::platform {

struct AtlasSlot {
    engine::TextureId texture = engine::kNoTexture;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlyphAtlas {
public:
    // `renderer` may be null: nothing is stored and Insert always fails. A page
    // is RGBA (1 MiB at 512) and the glyphs of a screen fit in one, so a bigger
    // page would be mostly empty memory.
    GlyphAtlas(engine::Renderer* renderer, std::int32_t pageSize = 512);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Stores a w x h coverage bitmap (one byte per pixel, `pitch` bytes per row) as
    // white with that alpha. False when it cannot fit on an empty page.
    bool Insert(std::int32_t w, std::int32_t h, std::span<const std::uint8_t> coverage,
                std::int32_t pitch, AtlasSlot& slot);

    std::size_t PageCount() const { return pages_.size(); }
    std::int32_t PageSize() const { return pageSize_; }

private:
    struct Page {
        engine::TextureId texture = engine::kNoTexture;
        std::int32_t shelfY = 0, shelfH = 0, cursorX = 0;
    };
    bool NewPage();

    engine::Renderer* renderer_;
    std::int32_t pageSize_;
    std::vector<Page> pages_;
    std::vector<std::uint8_t> upload_;
};

}  // namespace zt::platform
