#pragma once
// Dresses the intro's and outro's views with their cinematics: the full-screen
// pictures, the animators (held until the flow state starts them) and what the
// views need from the run.

namespace zt::engine {
class Node;
}

namespace zt::game {

class IntroView;
class OutroView;
struct ScreenContext;

void DressIntro(engine::Node& root, IntroView& view, const ScreenContext& ctx);
void DressOutro(engine::Node& root, OutroView& view, const ScreenContext& ctx);

}  // namespace zt::game
