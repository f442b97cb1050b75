/*
 * Carries out the engine's drawing calls on an SDL renderer, either borrowed from a window or
 * owned together with an offscreen surface. Textures and render targets live in one map under ids
 * handed out here, and Find turns an id back into SDL's pointer for drawing, updating and
 * targeting. A frame runs from BeginFrame through the draws to EndFrame, which also takes a
 * requested capture; ReadPixels later hands out that stored copy and does not read the screen.
 */
#include "platform/sdl/SdlRenderer.hpp"

#include <cstddef>

#include "base/Log.hpp"

namespace zt::platform {
namespace {

// DrawTriangles lets SDL read colours and texture coordinates straight out of Vertex memory. A
// changed size or a moved field must stop the build here, or SDL would read the wrong bytes.
static_assert(sizeof(engine::Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(engine::Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(engine::Vertex, u) == offsetof(SDL_Vertex, tex_coord));

SDL_BlendMode ToSdl(engine::BlendMode blend) {
    switch (blend) {
        case engine::BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case engine::BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case engine::BlendMode::Alpha:
            // Alpha leaves the switch for the return below, which also gives any value outside the
            // enum a defined result.
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

// surface_ stays null, which is how the destructor and EndFrame recognise a borrowed renderer.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(std::int32_t width, std::int32_t height,
                                                    std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
        error = std::string("offscreen image: ") + SDL_GetError();
        return nullptr;
    }
    // The renderer draws into the surface's own memory, so the surface has to outlive it. Until
    // the object below exists nothing else owns the surface, hence the explicit free on failure.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::~SdlRenderer() {
    // Textures go first: destroying a renderer also frees its textures, and these pointers would
    // then be dangling. For the same reason a borrowed renderer must still be alive when this
    // runs.
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    if (surface_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

// Asked of SDL on each call, so a resize shows at once; 0 when the query fails.
std::int32_t SdlRenderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

std::int32_t SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Back to the default target before anything else, since the clear hits whatever target is
    // set. The clip follows because SDL restores the default target's earlier clip on the switch,
    // and it would cut the new frame's draws.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
}

// Draws one batch with one texture and one blend mode. A texture id that is not in the map draws
// the triangles in their vertex colours alone.
void SdlRenderer::DrawTriangles(std::span<const engine::Vertex> vertices,
                                std::span<const std::int32_t> indices, engine::TextureId texture,
                                engine::BlendMode blend) {
    if (vertices.empty()) return;
    SDL_Texture* tex = Find(texture);
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise.
    // Both are lasting state, so the mode is set again for each batch.
    if (tex != nullptr) {
        SDL_SetTextureBlendMode(tex, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    const auto* base = reinterpret_cast<const std::uint8_t*>(vertices.data());
    const int stride = static_cast<int>(sizeof(engine::Vertex));
    // Position, colour and texture coordinate are interleaved, so all three pointers step by a
    // whole Vertex. Without indices SDL takes the vertices three by three: 6 vertices make two
    // triangles, while 4 vertices need indices such as 0, 1, 2, 0, 2, 3 for the same.
    SDL_RenderGeometryRaw(
        renderer_, tex, reinterpret_cast<const float*>(base + offsetof(engine::Vertex, x)), stride,
        reinterpret_cast<const SDL_Color*>(base + offsetof(engine::Vertex, r)), stride,
        reinterpret_cast<const float*>(base + offsetof(engine::Vertex, u)), stride,
        static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
        static_cast<int>(indices.size()),
        indices.empty() ? 0 : static_cast<int>(sizeof(std::int32_t)));
}

void SdlRenderer::SetClip(const engine::RectI* clip) {
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::EndFrame() {
    if (captureRequested_) {
        // Cleared before the attempt, so a failed capture is not repeated on every later frame.
        captureRequested_ = false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // Four bytes a pixel: 540 x 960 takes 2,073,600 bytes. The previous capture is gone from
        // here on, even if the read fails.
        capture_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
        // Must come before the present, after which the back buffer's content is no longer
        // defined.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, capture_.data(),
                                 w * 4) != 0) {
            zt::Log::Warning(std::string("screenshot failed: ") + SDL_GetError());
            // An empty buffer is what HasCapture and ReadPixels take as no capture.
            capture_.clear();
        } else {
            captureW_ = w;
            captureH_ = h;
        }
    }
    // Offscreen there is no window to present to: the queued drawing is done now.
    if (surface_ != nullptr) {
        SDL_RenderFlush(renderer_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

engine::TextureId SdlRenderer::CreateTexture(std::int32_t w, std::int32_t h,
                                             std::span<const std::uint8_t> rgba) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        zt::Log::Error(std::string("texture creation failed: ") + SDL_GetError());
        return engine::kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Said here, not left to the window's hint, so the offscreen renderer filters alike.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // A span shorter than w * h * 4 bytes skips the upload, so SDL never reads past its end. The
    // texture is still returned, and its pixels are undefined until UpdateTexture fills them.
    if (rgba.size() >= static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u) {
        SDL_UpdateTexture(texture, nullptr, rgba.data(), w * 4);
    }
    // Ids only count up and are not reused after a destroy, so a stale id finds nothing instead of
    // someone else's texture.
    const engine::TextureId id = nextId_++;
    textures_[id] = texture;
    return id;
}

// Replaces one rectangle from tightly packed rows of area.w * 4 bytes. An unknown id or too few
// bytes leaves the texture as it was, without a message.
void SdlRenderer::UpdateTexture(engine::TextureId id, const engine::RectI& area,
                                std::span<const std::uint8_t> rgba) {
    SDL_Texture* texture = Find(id);
    if (texture == nullptr) return;
    if (rgba.size() < static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4u)
        return;
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_UpdateTexture(texture, &rect, rgba.data(), area.w * 4);
}

void SdlRenderer::DestroyTexture(engine::TextureId id) {
    if (auto it = textures_.find(id); it != textures_.end()) {
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }
}

// The target joins the same map as ordinary textures, so its id can later be drawn with
// DrawTriangles and freed with DestroyTexture.
engine::TextureId SdlRenderer::CreateRenderTarget(std::int32_t w, std::int32_t h) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture == nullptr) {
        zt::Log::Error(std::string("render target creation failed: ") + SDL_GetError());
        return engine::kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const engine::TextureId id = nextId_++;
    textures_[id] = texture;
    return id;
}

void SdlRenderer::SetRenderTarget(engine::TextureId target) {
    SDL_SetRenderTarget(renderer_, Find(target));
    // Binding a target wipes it to full transparency, so its picture has to be drawn in one go.
    // Going back with kNoTexture clears nothing and keeps what the frame already shows.
    if (target != engine::kNoTexture) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
}

// Copies the last capture, which stays in place for further calls. With none, it returns false and
// leaves the arguments untouched.
bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, std::int32_t& w, std::int32_t& h) {
    if (capture_.empty()) return false;
    rgba = capture_;
    w = captureW_;
    h = captureH_;
    return true;
}

// An unset id and an unknown one both give null, so callers need a single test.
SDL_Texture* SdlRenderer::Find(engine::TextureId id) const {
    if (id == engine::kNoTexture) return nullptr;
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace zt::platform
