#pragma once
// A Renderer that rasterizes triangle lists into RGBA8 images in memory: the
// headless backend's screen, for tests and screenshots. It follows the SDL
// renderer's rules so a screenshot matches the window: pixel centres sample at
// +0.5, a shared edge belongs to exactly one triangle (top-left rule), textures
// are modulated by the vertex colour, blending works on straight alpha.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/platform/Renderer.hpp"

namespace zt::platform {

enum class TextureFilter { Nearest, Linear };

struct SoftwareRendererStats {
    std::int64_t drawCalls = 0;
    std::int64_t triangles = 0;
    std::int64_t pixels = 0;  // pixels written
};

class SoftwareRenderer final : public engine::Renderer {
public:
    SoftwareRenderer(std::int32_t width, std::int32_t height);

    std::int32_t Width() const override;
    std::int32_t Height() const override;

    void BeginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void DrawTriangles(std::span<const engine::Vertex> vertices,
                       std::span<const std::int32_t> indices, engine::TextureId texture,
                       engine::BlendMode blend) override;
    void SetClip(const engine::RectI* clip) override;
    void EndFrame() override;

    engine::TextureId CreateTexture(std::int32_t w, std::int32_t h,
                                    std::span<const std::uint8_t> rgba) override;
    void UpdateTexture(engine::TextureId id, const engine::RectI& area,
                       std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(engine::TextureId id) override;
    engine::TextureId CreateRenderTarget(std::int32_t w, std::int32_t h) override;
    void SetRenderTarget(engine::TextureId target) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, std::int32_t& w, std::int32_t& h) override;

    void SetTextureFilter(TextureFilter filter) { filter_ = filter; }
    // Off: triangles are counted but not drawn (frame-cost runs without pixels).
    void SetRasterize(bool on) { rasterize_ = on; }
    const SoftwareRendererStats& Stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

    // The image being drawn now (the screen or the current render target).
    std::span<const std::uint8_t> CurrentPixels() const;
    // Pixels of a texture or render target; false for an unknown id.
    bool ReadTexture(engine::TextureId id, std::vector<std::uint8_t>& rgba, std::int32_t& w,
                     std::int32_t& h) const;
    std::size_t TextureCount() const { return textures_.size(); }

private:
    struct Image {
        std::int32_t w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
    };

    Image* Current();
    const Image* Find(engine::TextureId id) const;
    void Triangle(const engine::Vertex& v0, const engine::Vertex& v1, const engine::Vertex& v2,
                  const Image* texture, engine::BlendMode blend);
    void Sample(const Image& texture, float u, float v, float out[4]) const;

    Image screen_;
    std::unordered_map<engine::TextureId, Image> textures_;
    engine::TextureId nextId_ = 1;
    engine::TextureId target_ = engine::kNoTexture;
    bool clipOn_ = false;
    engine::RectI clip_{};
    TextureFilter filter_ = TextureFilter::Linear;
    bool rasterize_ = true;
    std::vector<std::uint8_t> lastFrame_;
    bool hasFrame_ = false;
    SoftwareRendererStats stats_;
};

}  // namespace zt::platform
