/*
 * Stands in for a real renderer by answering the whole interface with fixed values and empty
 * bodies, so the cost measured is that of the code calling it.
 */
#pragma once
// A renderer that accepts everything and keeps nothing but a count of the
// vertices it was handed: for measuring the canvas without drawing pixels.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/Renderer.hpp"

namespace zt::testsupport {

class NullRenderer final : public engine::Renderer {
public:
    std::int32_t Width() const override { return 1080; }
    std::int32_t Height() const override { return 1920; }
    void BeginFrame(std::uint8_t, std::uint8_t, std::uint8_t) override {}
    void DrawTriangles(std::span<const engine::Vertex> v, std::span<const std::int32_t>,
                       engine::TextureId, engine::BlendMode) override {
        // Adds up over all draw calls and frames; BeginFrame does not reset it, so a caller
        // wanting a figure per frame must clear it or take differences.
        vertices += v.size();
    }
    void SetClip(const engine::RectI*) override {}
    void EndFrame() override {}
    engine::TextureId CreateTexture(std::int32_t, std::int32_t,
                                    std::span<const std::uint8_t>) override {
        // Every texture gets the same id, so callers cannot tell two of them apart; render targets
        // get 2.
        return 1;
    }
    void UpdateTexture(engine::TextureId, const engine::RectI&,
                       std::span<const std::uint8_t>) override {}
    void DestroyTexture(engine::TextureId) override {}
    engine::TextureId CreateRenderTarget(std::int32_t, std::int32_t) override { return 2; }
    void SetRenderTarget(engine::TextureId) override {}
    bool ReadPixels(std::vector<std::uint8_t>&, std::int32_t&, std::int32_t&) override {
        // Reports failure and leaves the output arguments untouched.
        return false;
    }

    std::size_t vertices = 0;
};

}  // namespace zt::testsupport
