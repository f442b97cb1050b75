#pragma once
// What the offscreen screenshot tests share: a frame drawn by the software
// renderer at the reference size, read back as a picture and kept under
// artifacts/, and the checks run on it (ink where a text stands, glyphs for
// every character, nothing drawn outside a panel).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/math/Rect.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "platform/headless/PngWriter.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"

namespace zt::game::visual {

inline constexpr std::int32_t kWidth = 1080, kHeight = 1920;

inline std::string DataPath(const std::string& name) {
    return std::string(ZT_SOURCE_DIR) + "/data/" + name;
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    std::int32_t w = 0, h = 0;
    engine::Color At(std::int32_t x, std::int32_t y) const {
        const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                        static_cast<std::size_t>(x)) *
                       4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

inline int Distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Writes the picture to artifacts/<name>.
inline void SavePicture(const Picture& p, const std::string& name) {
    std::filesystem::create_directories(ZT_ARTIFACTS_DIR);
    std::string error;
    EXPECT_TRUE(
        platform::WritePng(std::string(ZT_ARTIFACTS_DIR) + "/" + name, p.rgba, p.w, p.h, error))
        << error;
}

// Pixels in the box that differ clearly from the colour at its top-left corner.
inline int InkIn(const Picture& p, engine::Rect box) {
    const auto x0 = std::max(0, static_cast<std::int32_t>(box.x));
    const auto y0 = std::max(0, static_cast<std::int32_t>(box.y));
    const auto x1 = std::min(p.w, static_cast<std::int32_t>(box.x + box.w));
    const auto y1 = std::min(p.h, static_cast<std::int32_t>(box.y + box.h));
    if (x1 <= x0 || y1 <= y0) return 0;
    const engine::Color bg = p.At(x0, y0);
    int ink = 0;
    for (auto y = y0; y < y1; ++y) {
        for (auto x = x0; x < x1; ++x) ink += Distance(p.At(x, y), bg) > 90 ? 1 : 0;
    }
    return ink;
}

// Mean x of the ink in the box (its horizontal centre of mass); -1 with no ink.
inline float InkCentre(const Picture& p, engine::Rect box) {
    const auto x0 = static_cast<std::int32_t>(box.x), y0 = static_cast<std::int32_t>(box.y);
    const auto x1 = static_cast<std::int32_t>(box.x + box.w);
    const auto y1 = static_cast<std::int32_t>(box.y + box.h);
    const engine::Color bg = p.At(x0, y0);
    double sum = 0;
    int n = 0;
    for (auto y = y0; y < y1; ++y) {
        for (auto x = x0; x < x1; ++x) {
            if (Distance(p.At(x, y), bg) > 90) {
                sum += x;
                ++n;
            }
        }
    }
    return n > 0 ? static_cast<float>(sum / n) : -1.0f;
}

inline bool Inside(const engine::Rect& b, const engine::Rect& panel) {
    return b.x >= panel.x && b.y >= panel.y && b.x + b.w <= panel.x + panel.w &&
           b.y + b.h <= panel.y + panel.h;
}

// Pixels, every `step`-th in each direction, outside the panel (with a 3-unit
// margin for its outline) whose colour differs from the corner's: with a popup
// open only the dimmed screen may show there.
inline int DrawnOutside(const Picture& p, const engine::Rect& panel, std::int32_t step = 1) {
    const engine::Color dim = p.At(2, 2);
    int outside = 0;
    for (std::int32_t y = 0; y < p.h; y += step) {
        for (std::int32_t x = 0; x < p.w; x += step) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (fx >= panel.x - 3 && fx < panel.x + panel.w + 3 && fy >= panel.y - 3 &&
                fy < panel.y + panel.h + 3) {
                continue;
            }
            outside += Distance(p.At(x, y), dim) > 3 ? 1 : 0;
        }
    }
    return outside;
}

// The software renderer with its text shaper and canvas, at the reference size.
struct Offscreen {
    platform::SoftwareRenderer renderer{kWidth, kHeight};
    platform::FontShaper shaper{&renderer};
    engine::Canvas canvas{renderer};

    // Draws every UI canvas of the loop over `clear` and reads the frame back.
    Picture Shot(engine::EngineLoop& loop, engine::Color clear) {
        renderer.BeginFrame(clear.r, clear.g, clear.b);
        canvas.Begin();
        engine::ui::UiCanvas::DrawAll(loop, canvas);
        canvas.End();
        renderer.EndFrame();
        Picture p;
        EXPECT_TRUE(renderer.ReadPixels(p.rgba, p.w, p.h));
        return p;
    }

    // False when some character of the label's text has no glyph in any font.
    bool HasGlyphs(engine::ui::Label& label) {
        return !shaper
                    .Shape(label.Text(), label.UsedFontSize(), label.BaseStyle(),
                           label.IsRightToLeft())
                    .missingGlyphs;
    }
};

}  // namespace zt::game::visual
