#pragma once
// What the engine asks of a graphics backend. Everything the game draws is
// tessellated by the engine into coloured, optionally textured triangles, so a
// backend only has to draw triangle lists (SDL_RenderGeometry does exactly this;
// the headless backend rasterizes them in software).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zt::engine {

struct Vertex {
    float x = 0, y = 0;          // pixels, origin top-left of the current target
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;          // texture coordinates 0..1 (ignored without a texture)
};

using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;

enum class BlendMode { Alpha, Additive, None };

struct RectI {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size in pixels of what is drawn (window drawable size, or the offscreen image).
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;

    virtual void BeginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const std::int32_t> indices,
                               TextureId texture, BlendMode blend) = 0;
    virtual void SetClip(const RectI* clip) = 0;  // null = no clip
    virtual void EndFrame() = 0;                   // present (window) or finish (offscreen)

    // RGBA8 textures (premultiplied = false). Updating keeps the id.
    virtual TextureId CreateTexture(std::int32_t w, std::int32_t h, std::span<const std::uint8_t> rgba) = 0;
    virtual void UpdateTexture(TextureId id, const RectI& area, std::span<const std::uint8_t> rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    // Render into a texture instead of the screen (generated pictures); null id = screen.
    virtual TextureId CreateRenderTarget(std::int32_t w, std::int32_t h) = 0;
    virtual void SetRenderTarget(TextureId target) = 0;

    // RGBA8 pixels of the last finished frame (screenshots, visual tests).
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, std::int32_t& w, std::int32_t& h) = 0;
};

}  // namespace zt::engine
