#pragma once
// The no-window backend: a fixed time step, input from a script, an offscreen
// image drawn only when it will be looked at (the last frame, or F12), silence
// that still keeps track of what plays.

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.hpp"
#include "app/Platform.hpp"
#include "base/ContentError.hpp"
#include "platform/headless/HeadlessSystemInfo.hpp"
#include "platform/headless/NullAudioDevice.hpp"
#include "platform/headless/ScriptedInput.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"

namespace zt::app {

struct HeadlessOptions {
    std::int32_t width = kHeadlessDefaultWidth, height = kHeadlessDefaultHeight;
    double dt = 1.0 / 30.0;
    // Input comes from the script driver (ScriptDriver), which ends the run;
    // else there is none and the run is one frame.
    bool driven = false;
    std::optional<std::int64_t> frames;           // a limit in any case
    bool rasterize = true;                        // off: triangles are counted, not drawn
    std::shared_future<platform::FontSet> fonts;  // none: looked up when the shaper is built
};

class HeadlessBackend {
public:
    // False (with errors) when the backend cannot be set up.
    bool Open(const HeadlessOptions& options, zt::ContentErrors& errors);
    static constexpr int kMaxSide = 8192;
    Platform& Get() { return *platform_; }

    platform::SoftwareRenderer& Renderer() { return *renderer_; }
    platform::ScriptedInput& Input() { return input_; }
    platform::NullAudioDevice& Audio() { return audio_; }

private:
    class FixedPacer final : public FramePacer {
    public:
        float dt = 1.0f / 30.0f;
        float WaitNextFrame(double) override { return dt; }
    };

    HeadlessOptions options_;
    std::unique_ptr<platform::SoftwareRenderer> renderer_;
    std::unique_ptr<platform::FontShaper> shaper_;
    platform::ScriptedInput input_;
    platform::NullAudioDevice audio_;
    platform::HeadlessSystemInfo system_;
    FixedPacer pacer_;
    std::unique_ptr<Platform> platform_;
};

// The fonts a backend's shaper starts with: those looked up while it opened,
// else looked up now.
platform::FontSet GameFonts(const std::shared_future<platform::FontSet>& found);

// The renderer's last finished frame as a PNG.
bool WriteScreenshot(engine::Renderer& renderer, const std::string& path, std::string& error);

}  // namespace zt::app
