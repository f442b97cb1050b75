// Any bytes as text, in any direction and style: shaping must not crash, and the
// quads it returns must lie on real atlas pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* renderer = new zt::platform::SoftwareRenderer(16, 16);
    static auto* shaper = new zt::platform::FontShaper(renderer);
    if (size < 2) return 0;
    const auto style = static_cast<zt::engine::FontStyle>(data[0] & 3u);
    const bool rtl = (data[0] & 4u) != 0;
    const float pixelSize = 4.0f + static_cast<float>(data[1] % 96);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const zt::engine::ShapedRun run = shaper->Shape(text, pixelSize, style, rtl);
    if (run.clusters.size() != run.quads.size()) std::abort();
    for (const auto& q : run.quads) {
        if (!(q.x1 >= q.x0 && q.y1 >= q.y0) || q.texture == zt::engine::kNoTexture) std::abort();
    }
    for (std::uint32_t offset : run.clusters) {
        if (offset >= text.size()) std::abort();
    }
    return 0;
}
