/*
 * Packs glyph bitmaps into square textures, left to right along shelves as high as their tallest
 * glyph. Insert checks its input, looks for room on the last page, has NewPage open another when
 * there is none, then uploads the pixels and hands back texture coordinates. Earlier pages are
 * never searched again, so room left on them stays empty. A non-null renderer is used up to the
 * destructor, so it must outlive the atlas.
 */
#include "platform/text/GlyphAtlas.hpp"

#include <algorithm>

namespace zt::platform {
namespace {

// Empty texels around each glyph, so linear filtering never bleeds a neighbour in.
constexpr std::int32_t kPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(engine::Renderer* renderer, std::int32_t pageSize)
    : renderer_(renderer), pageSize_(std::clamp(pageSize, 64, 4096)) {}

GlyphAtlas::~GlyphAtlas() {
    if (renderer_ == nullptr) return;
    for (const Page& page : pages_) renderer_->DestroyTexture(page.texture);
}

// The first glyph of a page goes at (1, 1). Callers must have ruled out a null renderer; on
// failure pages_ is unchanged.
bool GlyphAtlas::NewPage() {
    // Pages start transparent: a texture's first contents are otherwise undefined.
    std::vector<std::uint8_t> clear(
        static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_) * 4u, 0);
    const engine::TextureId id = renderer_->CreateTexture(pageSize_, pageSize_, clear);
    if (id == engine::kNoTexture) return false;
    pages_.push_back(Page{id, kPadding, 0, kPadding});
    return true;
}

bool GlyphAtlas::Insert(std::int32_t w, std::int32_t h, std::span<const std::uint8_t> coverage,
                        std::int32_t pitch, AtlasSlot& slot) {
    if (renderer_ == nullptr || w <= 0 || h <= 0 || pitch < w) return false;
    // The last row needs only w bytes, not a full pitch: w 5, h 3 and pitch 8 need 8 * 2 + 5 = 21
    // bytes.
    if (coverage.size() < static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h - 1) +
                              static_cast<std::size_t>(w)) {
        return false;
    }
    // This also guarantees that a fresh page has room, so the one opened below needs no second
    // check. On a 64-texel page the longest side that passes is 62.
    if (w + 2 * kPadding > pageSize_ || h + 2 * kPadding > pageSize_) return false;
    if (pages_.empty() && !NewPage()) return false;

    Page* page = &pages_.back();
    if (page->cursorX + w + kPadding > pageSize_) {  // next shelf
        page->shelfY += page->shelfH + kPadding;
        page->shelfH = 0;
        page->cursorX = kPadding;
    }
    if (page->shelfY + h + kPadding > pageSize_) {
        if (!NewPage()) return false;
        // push_back may have reallocated pages_, which leaves the old pointer dangling.
        page = &pages_.back();
    }
    const std::int32_t x = page->cursorX, y = page->shelfY;
    page->cursorX += w + kPadding;
    page->shelfH = std::max(page->shelfH, h);

    upload_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    for (std::int32_t row = 0; row < h; ++row) {
        for (std::int32_t col = 0; col < w; ++col) {
            std::uint8_t* px =
                upload_.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(col)) *
                                     4u;
            px[0] = px[1] = px[2] = 255;
            px[3] = coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch) +
                             static_cast<std::size_t>(col)];
        }
    }
    renderer_->UpdateTexture(page->texture, engine::RectI{x, y, w, h}, upload_);
    const auto size = static_cast<float>(pageSize_);
    slot = {page->texture, static_cast<float>(x) / size, static_cast<float>(y) / size,
            static_cast<float>(x + w) / size, static_cast<float>(y + h) / size};
    return true;
}

}  // namespace zt::platform
