/*
 * Draws coloured and textured triangles into RGBA8 images in memory, deciding coverage with
 * integer edge functions so that it involves no rounding after the vertices are snapped.
 * BeginFrame clears the screen image, DrawTriangles resolves indices and passes each triangle to
 * Triangle, which finds the covered span of every row, interpolates and blends, and EndFrame keeps
 * a copy of the screen for ReadPixels. Drawing goes to the screen unless SetRenderTarget has
 * chosen a texture. Choosing a target also drops the clip, so a clip has to be set after it. With
 * `rasterize_` off, triangles are counted but not drawn.
 */
#include "platform/headless/SoftwareRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace zt::platform {
namespace {

// Sub-pixel precision of the rasterizer: 8 bits, like most GPUs.
constexpr std::int64_t kSub = 256;
// Coordinates beyond this are treated as garbage and the triangle is skipped.
constexpr float kMaxCoordinate = 1 << 20;
// At this limit an image takes 16384 * 16384 * 4 bytes, which is 1 GiB.
constexpr std::int32_t kMaxTextureSide = 16384;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    // C++ division rounds towards zero, which is wrong left of or above the origin: -3 / 2 is -1,
    // but the floor is -2.
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return -FloorDiv(-a, b);
}

std::uint8_t ToByte(float v) {
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// x / 255 rounded, for x up to 255 * 255.
std::uint8_t Div255(std::uint32_t x) {
    // Avoids a division: for 128 * 255 = 32640, t is 32768, t >> 8 is 128, and 32896 >> 8 gives
    // 128.
    const std::uint32_t t = x + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

bool ValidSize(std::int32_t w, std::int32_t h) {
    return w > 0 && h > 0 && w <= kMaxTextureSide && h <= kMaxTextureSide;
}

std::size_t ByteSize(std::int32_t w, std::int32_t h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

// A position in 1/256 pixel, so 1.5 is stored as 384. With coordinates limited to 2^20 pixels
// these values stay within 2^28, and the products of two differences within 2^58, which is why 64
// bits are enough.
struct Fixed {
    std::int64_t x, y;
};

}  // namespace

SoftwareRenderer::SoftwareRenderer(std::int32_t width, std::int32_t height) {
    screen_.w = std::clamp(width, 1, kMaxTextureSide);
    screen_.h = std::clamp(height, 1, kMaxTextureSide);
    screen_.rgba.assign(ByteSize(screen_.w, screen_.h), 0);
    // The screen starts as opaque black: every fourth byte is an alpha.
    for (std::size_t i = 3; i < screen_.rgba.size(); i += 4) screen_.rgba[i] = 255;
}

SoftwareRenderer::Image* SoftwareRenderer::Current() {
    if (target_ != engine::kNoTexture) {
        if (auto it = textures_.find(target_); it != textures_.end()) return &it->second;
    }
    return &screen_;
}

const SoftwareRenderer::Image* SoftwareRenderer::Find(engine::TextureId id) const {
    if (id == engine::kNoTexture) return nullptr;
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

// The size follows the current target, unlike ReadPixels, which reports the screen's size.
std::int32_t SoftwareRenderer::Width() const {
    const Image* t = Find(target_);
    return t != nullptr ? t->w : screen_.w;
}

std::int32_t SoftwareRenderer::Height() const {
    const Image* t = Find(target_);
    return t != nullptr ? t->h : screen_.h;
}

void SoftwareRenderer::BeginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Reset ahead of the early return, so that target and clip behave the same whether or not
    // pixels are drawn.
    target_ = engine::kNoTexture;
    clipOn_ = false;
    // Counting triangles only: the pixels are never looked at.
    if (!rasterize_) return;
    auto& px = screen_.rgba;
    px.resize(ByteSize(screen_.w, screen_.h));
    px[0] = r;
    px[1] = g;
    px[2] = b;
    px[3] = 255;
    // Doubling copies: a few memcpy calls instead of a loop over every byte.
    for (std::size_t done = 4; done < px.size();) {
        // `n` never exceeds what is already filled, so source and destination do not overlap, as
        // memcpy requires. For 12 bytes the loop copies 4 and then the remaining 4.
        const std::size_t n = std::min(done, px.size() - done);
        std::memcpy(px.data() + done, px.data(), n);
        done += n;
    }
}

void SoftwareRenderer::SetClip(const engine::RectI* clip) {
    clipOn_ = clip != nullptr;
    // The rectangle is copied, so the caller's need not outlive the call.
    if (clip != nullptr) clip_ = *clip;
}

void SoftwareRenderer::EndFrame() {
    if (!rasterize_) return;
    // A copy, so ReadPixels keeps returning the finished frame while the next one is being drawn.
    lastFrame_ = screen_.rgba;
    hasFrame_ = true;
}

bool SoftwareRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, std::int32_t& w,
                                  std::int32_t& h) {
    if (!hasFrame_) return false;
    rgba = lastFrame_;
    w = screen_.w;
    h = screen_.h;
    return true;
}

std::span<const std::uint8_t> SoftwareRenderer::CurrentPixels() const {
    const Image* t = Find(target_);
    // This is a view of the live image, not a copy: later drawing shows through it, and destroying
    // the texture leaves it dangling.
    return t != nullptr ? std::span<const std::uint8_t>(t->rgba)
                        : std::span<const std::uint8_t>(screen_.rgba);
}

bool SoftwareRenderer::ReadTexture(engine::TextureId id, std::vector<std::uint8_t>& rgba,
                                   std::int32_t& w, std::int32_t& h) const {
    const Image* t = Find(id);
    if (t == nullptr) return false;
    rgba = t->rgba;
    w = t->w;
    h = t->h;
    return true;
}

engine::TextureId SoftwareRenderer::CreateTexture(std::int32_t w, std::int32_t h,
                                                  std::span<const std::uint8_t> rgba) {
    if (!ValidSize(w, h)) return engine::kNoTexture;
    Image image;
    image.w = w;
    image.h = h;
    const std::size_t bytes = ByteSize(w, h);
    // Surplus bytes are ignored, while too few give a fully transparent image instead of a
    // failure. CreateRenderTarget depends on that when it passes no pixels.
    if (rgba.size() >= bytes) {
        image.rgba.assign(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(bytes));
    } else {
        image.rgba.assign(bytes, 0);
    }
    const engine::TextureId id = nextId_++;
    textures_.emplace(id, std::move(image));
    return id;
}

void SoftwareRenderer::UpdateTexture(engine::TextureId id, const engine::RectI& area,
                                     std::span<const std::uint8_t> rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end() || area.w <= 0 || area.h <= 0) return;
    // The data must cover the whole area even if part of it falls outside the texture, because
    // source rows are spaced by the area's width.
    if (rgba.size() < ByteSize(area.w, area.h)) return;
    Image& t = it->second;
    // Only the part of the area inside the texture is copied.
    const std::int32_t x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const std::int32_t x1 = std::min(area.x + area.w, t.w), y1 = std::min(area.y + area.h, t.h);
    if (x1 <= x0 || y1 <= y0) return;
    const auto rowBytes = static_cast<std::size_t>(x1 - x0) * 4u;
    for (std::int32_t y = y0; y < y1; ++y) {
        // Skips the source pixels that were cut off: for an area with x = -2 and w = 4, x0 is 0
        // and each row is read from its third pixel.
        const std::size_t src =
            (static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.w) +
             static_cast<std::size_t>(x0 - area.x)) *
            4u;
        const std::size_t dst = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.w) +
                                 static_cast<std::size_t>(x0)) *
                                4u;
        std::memcpy(t.rgba.data() + dst, rgba.data() + src, rowBytes);
    }
}

void SoftwareRenderer::DestroyTexture(engine::TextureId id) {
    textures_.erase(id);
    // Keeps `target_` from naming a texture that is gone; drawing returns to the screen.
    if (target_ == id) target_ = engine::kNoTexture;
}

engine::TextureId SoftwareRenderer::CreateRenderTarget(std::int32_t w, std::int32_t h) {
    return CreateTexture(w, h, {});
}

void SoftwareRenderer::SetRenderTarget(engine::TextureId target) {
    // An unknown id selects the screen rather than failing.
    target_ = Find(target) != nullptr ? target : engine::kNoTexture;
    clipOn_ = false;
    // Like the window backend: a target starts transparent each time it is chosen.
    if (target_ != engine::kNoTexture) {
        Image* t = Current();
        std::fill(t->rgba.begin(), t->rgba.end(), std::uint8_t{0});
    }
}

void SoftwareRenderer::DrawTriangles(std::span<const engine::Vertex> vertices,
                                     std::span<const std::int32_t> indices,
                                     engine::TextureId texture, engine::BlendMode blend) {
    ++stats_.drawCalls;
    const Image* tex = Find(texture);
    // Integer division drops one or two leftover vertices or indices at the end.
    const std::size_t count = indices.empty() ? vertices.size() / 3 : indices.size() / 3;
    for (std::size_t t = 0; t < count; ++t) {
        std::size_t i[3];
        bool ok = true;
        for (std::size_t k = 0; k < 3; ++k) {
            if (indices.empty()) {
                i[k] = 3 * t + k;
            } else {
                const std::int32_t index = indices[3 * t + k];
                // One bad index drops its own triangle and leaves the others. Once `ok` is false
                // it stays false, and the 0 stored for the index is never used.
                ok = ok && index >= 0 && static_cast<std::size_t>(index) < vertices.size();
                i[k] = ok ? static_cast<std::size_t>(index) : 0;
            }
        }
        if (!ok) continue;
        // Counted before any geometry test, so triangles that are empty or clipped away are
        // included.
        ++stats_.triangles;
        if (rasterize_) Triangle(vertices[i[0]], vertices[i[1]], vertices[i[2]], tex, blend);
    }
}

void SoftwareRenderer::Sample(const Image& texture, float u, float v, float out[4]) const {
    const std::uint8_t* px = texture.rgba.data();
    const std::int32_t w = texture.w, h = texture.h;
    auto at = [&](std::int32_t x, std::int32_t y) {
        return px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)) *
                        4u;
    };
    // Converting NaN or a huge float to an integer is undefined. This line and the clamps below
    // keep the products small enough to convert, and coordinates outside the texture end up on its
    // border texel.
    if (!std::isfinite(u) || !std::isfinite(v)) u = v = 0;
    const float fx = std::clamp(u, -4.0f, 5.0f) * static_cast<float>(w);
    const float fy = std::clamp(v, -4.0f, 5.0f) * static_cast<float>(h);
    if (filter_ == TextureFilter::Nearest) {
        const std::int32_t x = std::clamp(static_cast<std::int32_t>(std::floor(fx)), 0, w - 1);
        const std::int32_t y = std::clamp(static_cast<std::int32_t>(std::floor(fy)), 0, h - 1);
        const std::uint8_t* p = at(x, y);
        for (int c = 0; c < 4; ++c) out[c] = static_cast<float>(p[c]) * (1.0f / 255.0f);
        return;
    }
    // Texel centres lie at half positions, hence the shift. In a texture 4 wide, u = 0.5 gives fx
    // = 2 and sx = 1.5, an even mix of texels 1 and 2.
    const float sx = fx - 0.5f, sy = fy - 0.5f;
    const float flx = std::floor(sx), fly = std::floor(sy);
    const float tx = sx - flx, ty = sy - fly;
    // The indices are clamped after the weights are taken. At u = 0, sx is -0.5 and both columns
    // become 0, so the border texel comes out unmixed.
    const std::int32_t x0 = std::clamp(static_cast<std::int32_t>(flx), 0, w - 1);
    const std::int32_t y0 = std::clamp(static_cast<std::int32_t>(fly), 0, h - 1);
    const std::int32_t x1 = std::clamp(static_cast<std::int32_t>(flx) + 1, 0, w - 1);
    const std::int32_t y1 = std::clamp(static_cast<std::int32_t>(fly) + 1, 0, h - 1);
    const std::uint8_t *p00 = at(x0, y0), *p10 = at(x1, y0), *p01 = at(x0, y1), *p11 = at(x1, y1);
    for (int c = 0; c < 4; ++c) {
        const float top = static_cast<float>(p00[c]) +
                          (static_cast<float>(p10[c]) - static_cast<float>(p00[c])) * tx;
        const float bottom = static_cast<float>(p01[c]) +
                             (static_cast<float>(p11[c]) - static_cast<float>(p01[c])) * tx;
        out[c] = (top + (bottom - top) * ty) * (1.0f / 255.0f);
    }
}

void SoftwareRenderer::Triangle(const engine::Vertex& a, const engine::Vertex& b,
                                const engine::Vertex& c, const Image* texture,
                                engine::BlendMode blend) {
    const engine::Vertex* v[3] = {&a, &b, &c};
    Fixed p[3];
    for (int k = 0; k < 3; ++k) {
        // Tested before the conversion to fixed point, which relies on finite values in this range
        // to avoid overflow.
        if (!std::isfinite(v[k]->x) || !std::isfinite(v[k]->y) ||
            std::fabs(v[k]->x) > kMaxCoordinate || std::fabs(v[k]->y) > kMaxCoordinate) {
            return;
        }
        p[k] = {std::llround(static_cast<double>(v[k]->x) * kSub),
                std::llround(static_cast<double>(v[k]->y) * kSub)};
    }
    std::int64_t area =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // Without area no pixel is inside, and the plane equations further down would divide by zero.
    if (area == 0) return;
    if (area < 0) {
        // Positions and vertices are swapped together so that attributes stay with their corners.
        // Afterwards the area is positive and inside means positive for each edge, so both
        // windings are drawn.
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }

    Image& dst = *Current();
    std::int32_t cx0 = 0, cy0 = 0, cx1 = dst.w, cy1 = dst.h;
    if (clipOn_) {
        cx0 = std::max(cx0, clip_.x);
        cy0 = std::max(cy0, clip_.y);
        // A negative clip size counts as empty. The clip can only shrink the target's bounds,
        // which keeps the writes below inside the image.
        cx1 = std::min(cx1, clip_.x + std::max(0, clip_.w));
        cy1 = std::min(cy1, clip_.y + std::max(0, clip_.h));
    }
    // Pixel (px, py) is covered when its centre (px + 0.5, py + 0.5) is inside.
    const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}),
                       maxX = std::max({p[0].x, p[1].x, p[2].x});
    const std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}),
                       maxY = std::max({p[0].y, p[1].y, p[2].y});
    // The centre of pixel px is px * 256 + 128. For x from 1.5 to 2.5, that is 384 to 640, the
    // first column is (384 - 128) / 256 = 1 and the last is (640 - 128) / 256 = 2.
    const std::int64_t px0 = std::max<std::int64_t>(cx0, CeilDiv(minX - kSub / 2, kSub));
    const std::int64_t px1 = std::min<std::int64_t>(cx1 - 1, FloorDiv(maxX - kSub / 2, kSub));
    const std::int64_t py0 = std::max<std::int64_t>(cy0, CeilDiv(minY - kSub / 2, kSub));
    const std::int64_t py1 = std::min<std::int64_t>(cy1 - 1, FloorDiv(maxY - kSub / 2, kSub));
    if (px0 > px1 || py0 > py1) return;

    // Edge k is opposite vertex k; its function is positive inside.
    struct Edge {
        std::int64_t start, stepX, stepY;
    } edge[3];
    // The centre of the first pixel in fixed point, from which the edge functions start.
    const std::int64_t sx = px0 * kSub + kSub / 2, sy = py0 * kSub + kSub / 2;
    for (int k = 0; k < 3; ++k) {
        const Fixed& i = p[(k + 1) % 3];
        const Fixed& j = p[(k + 2) % 3];
        const std::int64_t dx = j.x - i.x, dy = j.y - i.y;
        // Top-left rule: a centre exactly on an edge belongs to the triangle only
        // if that edge is a top edge or a left edge.
        const bool topLeft = (dy == 0 && dx > 0) || dy < 0;
        // On the edge the function is 0. Subtracting 1 makes that negative for edges that are
        // neither top nor left, so a single test for >= 0 serves all three, and two triangles
        // sharing an edge do not both draw a centre lying on it.
        edge[k].start = dx * (sy - i.y) - dy * (sx - i.x) + (topLeft ? 0 : -1);
        // Moving one pixel right adds 256 to x, and one row down adds 256 to y, so the function
        // changes by these constants.
        edge[k].stepX = -dy * kSub;
        edge[k].stepY = dx * kSub;
    }

    // Colour and texture coordinates as planes over the pixel grid: the value at a
    // pixel centre is base + dx * column + dy * row from the first pixel (px0, py0).
    struct Plane {
        float base, dx, dy;
    };
    const double ax = static_cast<double>(p[0].x) / kSub, ay = static_cast<double>(p[0].y) / kSub;
    const double e1x = static_cast<double>(p[1].x - p[0].x) / kSub,
                 e1y = static_cast<double>(p[1].y - p[0].y) / kSub;
    const double e2x = static_cast<double>(p[2].x - p[0].x) / kSub,
                 e2y = static_cast<double>(p[2].y - p[0].y) / kSub;
    const double det = e1x * e2y - e2x * e1y;
    // The offset from vertex 0 to the centre of the first pixel, which turns the value at the
    // vertex into the plane's base.
    const double cx = static_cast<double>(px0) + 0.5 - ax, cy = static_cast<double>(py0) + 0.5 - ay;
    auto plane = [&](float f0, float f1, float f2) {
        const double d1 = static_cast<double>(f1) - static_cast<double>(f0);
        const double d2 = static_cast<double>(f2) - static_cast<double>(f0);
        // Solves for the gradients that match the differences along both sides from vertex 0. For
        // corners (0,0), (4,0), (0,4) with values 0, 1, 0, det is 16, dx is 4 / 16 = 0.25 and dy
        // is 0.
        const double dx = (d1 * e2y - d2 * e1y) / det, dy = (d2 * e1x - d1 * e2x) / det;
        return Plane{static_cast<float>(static_cast<double>(f0) + dx * cx + dy * cy),
                     static_cast<float>(dx), static_cast<float>(dy)};
    };
    auto channel = [&](std::uint8_t engine::Vertex::*member) {
        return plane(static_cast<float>(v[0]->*member) / 255.0f,
                     static_cast<float>(v[1]->*member) / 255.0f,
                     static_cast<float>(v[2]->*member) / 255.0f);
    };
    // With one colour and no texture nothing varies over the triangle, so the planes can stay
    // unset and the quicker fills below apply.
    const bool flat = texture == nullptr && v[0]->r == v[1]->r && v[0]->r == v[2]->r &&
                      v[0]->g == v[1]->g && v[0]->g == v[2]->g && v[0]->b == v[1]->b &&
                      v[0]->b == v[2]->b && v[0]->a == v[1]->a && v[0]->a == v[2]->a;
    Plane planes[6] = {};
    if (!flat) {
        planes[0] = channel(&engine::Vertex::r);
        planes[1] = channel(&engine::Vertex::g);
        planes[2] = channel(&engine::Vertex::b);
        planes[3] = channel(&engine::Vertex::a);
        if (texture != nullptr) {
            planes[4] = plane(v[0]->u, v[1]->u, v[2]->u);
            planes[5] = plane(v[0]->v, v[1]->v, v[2]->v);
        }
    }
    const float flatColor[4] = {
        static_cast<float>(v[0]->r) / 255.0f, static_cast<float>(v[0]->g) / 255.0f,
        static_cast<float>(v[0]->b) / 255.0f, static_cast<float>(v[0]->a) / 255.0f};
    // A solid opaque fill (backgrounds, panels) is a plain copy of one pixel value.
    const bool solid = flat && ((blend == engine::BlendMode::Alpha && v[0]->a == 255) ||
                                blend == engine::BlendMode::None);
    const std::uint8_t solidPixel[4] = {v[0]->r, v[0]->g, v[0]->b, v[0]->a};
    const std::size_t stride = static_cast<std::size_t>(dst.w) * 4u;
    const int attributes = texture != nullptr ? 6 : 4;

    for (std::int64_t py = py0; py <= py1; ++py) {
        const std::int64_t row = py - py0;
        // `kMin` and `kMax` are columns counted from px0. Each edge narrows this range by solving
        // start + step * k >= 0 for k, which avoids testing pixel by pixel.
        std::int64_t kMin = 0, kMax = px1 - px0;
        bool empty = false;
        for (int k = 0; k < 3 && !empty; ++k) {
            const std::int64_t e = edge[k].start + edge[k].stepY * row;
            const std::int64_t step = edge[k].stepX;
            if (step > 0) {
                // Entering the triangle: e = -300 with step 256 gives 2, where the function is
                // 212; at column 1 it is still -44.
                kMin = std::max(kMin, CeilDiv(-e, step));
            } else if (step < 0) {
                // Leaving the triangle: e = 600 with step -256 gives 2, where 88 is left; column 3
                // would be at -168.
                kMax = std::min(kMax, FloorDiv(e, -step));
            } else if (e < 0) {
                // The edge is horizontal, so the whole row lies on one side of it, here the outer
                // one.
                empty = true;
            }
        }
        if (empty || kMin > kMax) continue;
        std::uint8_t* out = dst.rgba.data() + static_cast<std::size_t>(py) * stride +
                            static_cast<std::size_t>(px0 + kMin) * 4u;
        // Counts covered pixels, including those a zero alpha then leaves unchanged.
        stats_.pixels += kMax - kMin + 1;
        if (solid) {
            for (std::int64_t k = kMin; k <= kMax; ++k, out += 4) std::memcpy(out, solidPixel, 4);
            continue;
        }
        if (flat && blend == engine::BlendMode::Alpha) {  // one translucent colour
            const std::uint32_t a8 = v[0]->a, keep = 255 - a8;
            if (a8 == 0) continue;
            // The source's share is the same along the run, so it is multiplied once. Each sum
            // stays within 255 * 255, the range of Div255: 200 at alpha 128 over 100 is 25600 +
            // 12700 = 38300, which gives 150.
            const std::uint32_t pre[3] = {v[0]->r * a8, v[0]->g * a8, v[0]->b * a8};
            for (std::int64_t k = kMin; k <= kMax; ++k, out += 4) {
                out[0] = Div255(pre[0] + out[0] * keep);
                out[1] = Div255(pre[1] + out[1] * keep);
                out[2] = Div255(pre[2] + out[2] * keep);
                // The kept share is at most 255 - a8, so the sum cannot exceed 255, and an opaque
                // destination stays opaque.
                out[3] = static_cast<std::uint8_t>(a8 + Div255(out[3] * keep));
            }
            continue;
        }
        float value[6];
        for (int i = 0; i < attributes; ++i) {
            // Computed afresh for each row, so the rounding error of the repeated additions below
            // does not build up from row to row.
            value[i] = planes[i].base + planes[i].dx * static_cast<float>(kMin) +
                       planes[i].dy * static_cast<float>(row);
        }
        for (std::int64_t k = kMin; k <= kMax; ++k, out += 4) {
            float src[4];
            if (flat) {
                // Flat colours with None or Alpha were handled above, so this serves modes such as
                // Additive.
                src[0] = flatColor[0], src[1] = flatColor[1], src[2] = flatColor[2],
                src[3] = flatColor[3];
            } else {
                src[0] = value[0], src[1] = value[1], src[2] = value[2], src[3] = value[3];
                if (texture != nullptr) {
                    float t[4];
                    Sample(*texture, value[4], value[5], t);
                    // The texel is multiplied by the vertex colour, so opaque white vertices show
                    // the texture unchanged.
                    for (int ch = 0; ch < 4; ++ch) src[ch] *= t[ch];
                }
                // Moves on to the next pixel, so it has to follow the reads of `value` above.
                for (int i = 0; i < attributes; ++i) value[i] += planes[i].dx;
            }
            // Interpolated values can slip a little outside 0 to 1. ToByte clamps the colours, but
            // alpha is also used as a factor and is clamped here.
            const float sa = std::clamp(src[3], 0.0f, 1.0f);
            switch (blend) {
                case engine::BlendMode::None:
                    out[0] = ToByte(src[0]), out[1] = ToByte(src[1]), out[2] = ToByte(src[2]),
                    out[3] = ToByte(sa);
                    break;
                case engine::BlendMode::Additive:
                    for (int ch = 0; ch < 3; ++ch) {
                        // The source is weighted by its alpha and ToByte caps the sum: 200 / 255
                        // plus 0.5 saturates at 255. The destination's alpha is left alone.
                        out[ch] = ToByte(static_cast<float>(out[ch]) / 255.0f + src[ch] * sa);
                    }
                    break;
                case engine::BlendMode::Alpha: {
                    // In 8-bit integers, as the GPU path does: src * a + dst * (1 - a).
                    const std::uint32_t a8 = ToByte(sa);
                    // The cases 0 and 255 give what the general formula would, since Div255(x *
                    // 255) is x; they only save work on fully transparent and fully opaque pixels.
                    if (a8 == 0) break;
                    if (a8 == 255) {
                        out[0] = ToByte(src[0]), out[1] = ToByte(src[1]), out[2] = ToByte(src[2]),
                        out[3] = 255;
                        break;
                    }
                    const std::uint32_t keep = 255 - a8;
                    for (int ch = 0; ch < 3; ++ch) {
                        out[ch] = Div255(ToByte(src[ch]) * a8 + out[ch] * keep);
                    }
                    out[3] = static_cast<std::uint8_t>(a8 + Div255(out[3] * keep));
                    break;
                }
            }
        }
    }
}

}  // namespace zt::platform
