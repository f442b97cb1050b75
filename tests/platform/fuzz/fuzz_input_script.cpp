// Input scripts from the command line must never crash the headless run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless/ScriptedInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::platform::ScriptedInput input(1.0 / 30.0);
    zt::ContentErrors errors;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (input.Load(text, "fuzz.zts", errors)) {
        // Play a bounded prefix: a script may legally wait for an hour.
        for (int i = 0; i < 2000 && !input.Finished(); ++i) input.Poll();
    }
    return 0;
}
