/*
 * Describes three state machines as plain data; nothing is played here. The helpers fix the two
 * kinds of state (a clip that runs once, a hold that repeats) and the two kinds of move (at the
 * clip's end, on a parameter), and the three builders combine them into a single layer each.
 * States are linked by name, so a renamed state must change in the states, the transitions and the
 * default state together.
 */
#include "game/story/CinematicClips.hpp"

#include <string>

namespace zt::game {
namespace {

using engine::AnimatorConditionDesc;
using engine::AnimatorParameterType;
using engine::AnimatorStateDesc;
using engine::AnimatorTransitionDesc;

// No conditions: playing to the end is what moves the machine on.
AnimatorTransitionDesc After(std::string from, std::string to) {
    return {std::move(from), std::move(to), {}, true, 1, true};
}

// The move waits for the parameter instead of the clip's end, so a scene such as Guardians can be
// left before its 2 seconds are over.
AnimatorTransitionDesc On(std::string from, std::string to, std::string_view parameter) {
    return {std::move(from),
            std::move(to),
            {AnimatorConditionDesc{std::string(parameter)}},
            false,
            1,
            true};
}

AnimatorStateDesc Clip(std::string name, float seconds, std::string_view event = {}) {
    AnimatorStateDesc state{std::move(name), seconds, false, 1, {}};
    // The event's time is a fraction of the clip: 1.0 is its end, so the 4 second Dusk raises
    // FadeIn after 4 seconds. A clip without an event name raises nothing.
    if (!event.empty()) state.events.push_back({1.0f, std::string(event)});
    return state;
}

// The one second length is only the period of the repeat; the state lasts until a transition takes
// it away.
AnimatorStateDesc Hold(std::string name) {
    return {std::move(name), 1.0f, true, 1, {}};
}

}  // namespace

engine::AnimatorDescription IntroCinematic() {
    engine::AnimatorDescription d;
    d.name = "IntroCinematic";
    // Proceed is a trigger because one request moves one scene on; CinematicEnd is a bool, a fact
    // that holds once the black step is over.
    d.parameters = {{std::string(CinematicParameters::Proceed), AnimatorParameterType::Trigger},
                    {std::string(CinematicParameters::CinematicEnd), AnimatorParameterType::Bool}};
    engine::AnimatorLayerDesc layer;
    layer.defaultState = "Dusk";
    layer.states = {Clip("Dusk", 4.0f, CinematicEvents::FadeIn),
                    Hold("Stairs"),
                    Clip("Climb", 2.5f, CinematicEvents::WhiteFadeIn),
                    Hold("Doorway"),
                    Clip("Guardians", 2.0f),
                    Clip("Crystals", 2.0f),
                    Clip("Route", 2.5f),
                    Clip("Map", 1.5f)};
    layer.transitions = {After("Dusk", "Stairs"),
                         On("Stairs", "Climb", CinematicParameters::CinematicEnd),
                         After("Climb", "Doorway"),
                         On("Doorway", "Guardians", CinematicParameters::Proceed),
                         On("Guardians", "Crystals", CinematicParameters::Proceed),
                         On("Crystals", "Route", CinematicParameters::Proceed),
                         On("Route", "Map", CinematicParameters::Proceed)};
    d.layers = {layer};
    return d;
}

engine::AnimatorDescription OutroCinematic() {
    engine::AnimatorDescription d;
    d.name = "OutroCinematic";
    d.parameters = {{std::string(CinematicParameters::Proceed), AnimatorParameterType::Trigger}};
    engine::AnimatorLayerDesc layer;
    layer.defaultState = "Lighting";
    // Lit has no way out, so the last picture stays until the view is left.
    layer.states = {Clip("Lighting", 5.0f, CinematicEvents::FadeIn), Hold("Lit")};
    layer.transitions = {After("Lighting", "Lit")};
    d.layers = {layer};
    return d;
}

engine::AnimatorDescription TorchAnimation() {
    engine::AnimatorDescription d;
    d.name = "OutroTorch";
    d.parameters = {{std::string(CinematicParameters::Lantern), AnimatorParameterType::Trigger}};
    engine::AnimatorLayerDesc layer;
    layer.defaultState = "Unlit";
    layer.states = {Hold("Unlit"), Clip("Lighting", 1.5f), Hold("Lit")};
    layer.transitions = {On("Unlit", "Lighting", CinematicParameters::Lantern),
                         After("Lighting", "Lit")};
    d.layers = {layer};
    return d;
}

}  // namespace zt::game
