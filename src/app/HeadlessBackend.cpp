#include "app/HeadlessBackend.hpp"

#include <algorithm>
#include <vector>

#include "platform/headless/PngWriter.hpp"

namespace zt::app {

bool WriteScreenshot(engine::Renderer& renderer, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    std::int32_t w = 0, h = 0;
    if (!renderer.ReadPixels(rgba, w, h)) {
        error = "no frame has been drawn yet";
        return false;
    }
    return platform::WritePng(path, rgba, w, h, error);
}

bool HeadlessBackend::Open(const HeadlessOptions& options, zt::ContentErrors& /*errors*/) {
    options_ = options;
    input_ = platform::ScriptedInput(options.dt);

    renderer_ = std::make_unique<platform::SoftwareRenderer>(options.width, options.height);
    renderer_->SetRasterize(options.rasterize);
    shaper_ = std::make_unique<platform::FontShaper>(renderer_.get());
    pacer_.dt = static_cast<float>(options.dt);

    // A driven run lasts until the driver quits; any other at least one frame.
    std::optional<std::int64_t> frames = options.frames;
    if (!options.driven) frames = std::max<std::int64_t>(1, frames.value_or(1));

    platform_ = std::unique_ptr<Platform>(new Platform{*renderer_,
                                                       input_,
                                                       audio_,
                                                       system_,
                                                       *shaper_,
                                                       pacer_,
                                                       frames,
                                                       [] { return false; },
                                                       {},
                                                       [] {},
                                                       {},
                                                       [] {},
                                                       [](int&, int&) { return false; }});
    platform_->shouldRender = [](const FrameFacts& f) { return f.last || f.capture; };
    platform_->screenshot = [this](const std::string& path, std::string& error) {
        return WriteScreenshot(*renderer_, path, error);
    };
    return true;
}

}  // namespace zt::app
