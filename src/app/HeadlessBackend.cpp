/*
 * Sets up the frame loop's backend without a window: an in-memory renderer, scripted input and a
 * pacer that hands out one fixed time step. Open works in order of need: the final size, the
 * renderer, the shaper that is given a pointer to it, and last the Platform, which only refers to
 * this object's members. The screenshot callback captures this, so the backend must stay where it
 * is once opened.
 */
#include "app/HeadlessBackend.hpp"

#include <algorithm>
#include <vector>

#include "base/Log.hpp"
#include "platform/headless/PngWriter.hpp"
#include "platform/sdl/SdlWindow.hpp"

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

platform::FontSet GameFonts(const std::shared_future<platform::FontSet>& found) {
    // An invalid future means no lookup was started, so the fonts are searched for here. A valid
    // one blocks until its lookup is done.
    return found.valid() ? found.get() : platform::FindGameFonts();
}

bool HeadlessBackend::Open(const HeadlessOptions& options, zt::ContentErrors& /*errors*/) {
    options_ = options;
    // No display bounds an offscreen frame; past this a frame is gigabytes.
    const std::string asked = std::to_string(options.width) + "x" + std::to_string(options.height);
    // Shrinks the copy in options_, not the caller's options; everything below must size itself
    // from options_.
    if (platform::FitWindowSize(options_.width, options_.height, kMaxSide, kMaxSide)) {
        zt::Log::Warning("Offscreen size " + asked + " is larger than " + std::to_string(kMaxSide) +
                         " a side; drawing at " + std::to_string(options_.width) + "x" +
                         std::to_string(options_.height));
    }
    // Assigned in place, so the reference Platform takes below stays good. The pacer gets the same
    // dt, which keeps script time and frame time equal.
    input_ = platform::ScriptedInput(options.dt);

    renderer_ = std::make_unique<platform::SoftwareRenderer>(options_.width, options_.height);
    renderer_->SetRasterize(options.rasterize);
    shaper_ = std::make_unique<platform::FontShaper>(renderer_.get(), GameFonts(options.fonts));
    pacer_.dt = static_cast<float>(options.dt);

    // A driven run lasts until the driver quits; any other at least one frame.
    std::optional<std::int64_t> frames = options.frames;
    // Without a driver, no limit becomes 1, 0 becomes 1 and 5 stays 5.
    if (!options.driven) frames = std::max<std::int64_t>(1, frames.value_or(1));

    // The values follow Platform's member order. The two empty braces are shouldRender and
    // screenshot, set just below.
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
