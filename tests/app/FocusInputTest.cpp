// Window focus from each backend reaches the engine: SDL's window events, and
// the headless script's focus-lost / focus-gained, through the frame loop.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FrameLoop.hpp"
#include "app/HeadlessBackend.hpp"
#include "engine/EngineLoop.hpp"
#include "platform/sdl/SdlInput.hpp"

namespace {

TEST(FocusInput, SdlWindowFocusEventsBecomeFocusChanges) {
    // The events subsystem alone is enough: the test pushes its events by hand, so no video driver
    // or window is needed.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    zt::platform::SdlInput input(nullptr);
    struct Case {
        Uint8 event;
        bool focused;
    };
    for (const Case k :
         {Case{SDL_WINDOWEVENT_FOCUS_LOST, false}, Case{SDL_WINDOWEVENT_FOCUS_GAINED, true}}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = k.event;
        // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
        // negative value on error, so only 1 means Poll has something to read.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        const zt::engine::InputFrame frame = input.Poll();
        EXPECT_TRUE(frame.focusChanged);
        EXPECT_EQ(frame.focused, k.focused);
    }
    // With the queue drained, a further poll must report no change: the flag belongs to one frame
    // and does not stick.
    EXPECT_FALSE(input.Poll().focusChanged);
    SDL_Quit();
}

TEST(FocusInput, AHeadlessScriptLosesAndRegainsFocusThroughTheFrameLoop) {
    // A writable array, because mkdtemp puts the real name over the X's in place.
    char folder[] = "/tmp/zt-focus-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string script = std::string(folder) + "/focus.txt";
    std::ofstream(script) << "frames 2\nfocus-lost\nframes 3\nfocus-gained\nframes 2\n";

    zt::app::HeadlessOptions options;
    options.width = 108;
    options.height = 192;
    // Matches the script: 2 + 1 + 3 + 1 + 2 = 9, as each focus command takes a frame of its own.
    options.frames = 9;
    options.rasterize = false;
    zt::app::HeadlessBackend backend;
    zt::ContentErrors errors;
    ASSERT_TRUE(backend.Open(options, errors)) << errors.front().ToString();
    ASSERT_TRUE(backend.Input().LoadFile(script, errors)) << errors.front().ToString();

    zt::engine::EngineLoop engine;
    zt::engine::TouchInput touch;
    zt::app::FrameLoop loop(backend.Get(), engine, touch);
    // The sign cannot mark a loss on frame 0, so the script has to start with at least one plain
    // frame.
    std::vector<std::int64_t> changes;  // the frame of each change; negative: lost
    std::int64_t frame = 0;
    zt::engine::Connection c = engine.FocusChanged.Subscribe(
        [&](bool focused) { changes.push_back(focused ? frame : -frame); });
    std::vector<bool> focused;
    bool more = true;
    while (more) {
        // The counter goes up only after the step, so a callback fired inside Step records the
        // index of the frame being run. The last step returns false but its focus is still pushed,
        // which gives nine entries.
        more = loop.Step();
        focused.push_back(engine.Focused());
        ++frame;
    }
    // Frames 0-1, lost on 2, 3-5, gained on 6, 7-8.
    EXPECT_EQ(changes, (std::vector<std::int64_t>{-2, 6}));
    EXPECT_EQ(focused,
              (std::vector<bool>{true, true, false, false, false, false, true, true, true}));
    EXPECT_TRUE(engine.Focused());
    std::filesystem::remove_all(folder);
}

TEST(FocusInput, FocusCommandsTakeNoArguments) {
    zt::platform::ScriptedInput input;
    zt::ContentErrors errors;
    EXPECT_FALSE(input.Load("focus-lost now\n", "s.txt", errors));
    // Fatal on purpose: the next check indexes errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("takes 0 arguments"), std::string::npos)
        << errors[0].ToString();
}

}  // namespace
