#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Renderer.hpp"

namespace zt::platform {

// Draws the engine's triangle lists with SDL_RenderGeometryRaw. Our Vertex has
// the same layout as SDL_Vertex, so vertices are handed over without a copy.
class SdlRenderer final : public engine::Renderer {
public:
    // Draws through a renderer that the caller owns (a window's).
    explicit SdlRenderer(SDL_Renderer* renderer);
    // SDL's software renderer on a surface of its own in an X11 window's pixel
    // format: what a window without a GPU draws, with no display and no SDL_Init
    // (tests and benchmarks that hold it against the headless rasterizer). Null,
    // with `error`, when SDL cannot make it.
    static std::unique_ptr<SdlRenderer> Offscreen(std::int32_t width, std::int32_t height,
                                                  std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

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

    // The next EndFrame keeps a copy of the frame before presenting it (F12, --screenshot).
    void RequestCapture() { captureRequested_ = true; }
    bool HasCapture() const { return !capture_.empty(); }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Texture* Find(engine::TextureId id) const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // offscreen only, owned with the renderer
    std::unordered_map<engine::TextureId, SDL_Texture*> textures_;
    engine::TextureId nextId_ = 1;
    bool captureRequested_ = false;
    std::vector<std::uint8_t> capture_;
    std::int32_t captureW_ = 0, captureH_ = 0;
};

}  // namespace zt::platform
