/*
 * Looks up recipes by name across the music, ambience and effect lists, and renders the one found
 * into a clip. An id reaches its recipe through its lower-cased clip name. Nothing is kept between
 * calls, so each request renders anew.
 */
#include "game/audio/synth/SynthRecipes.hpp"

#include "game/audio/synth/RecipeKit.hpp"

namespace zt::game {
namespace {

// The first match wins, in the order music, ambience, effects. The pointer outlives `list`, so the
// three functions have to return views of lasting storage.
const synth::Recipe* Find(std::string_view name) {
    for (const auto list :
         {synth::MusicRecipes(), synth::AmbienceRecipes(), synth::EffectRecipes()}) {
        for (const synth::Recipe& r : list) {
            if (r.name == name) return &r;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string_view> SynthRecipeNames() {
    std::vector<std::string_view> names;
    for (const auto list :
         {synth::MusicRecipes(), synth::AmbienceRecipes(), synth::EffectRecipes()}) {
        for (const synth::Recipe& r : list) names.push_back(r.name);
    }
    return names;
}

bool HasSynthRecipe(std::string_view recipe) {
    return Find(recipe) != nullptr;
}

std::string DefaultRecipeName(AudioClipEnum id) {
    std::string name(AudioClipName(id));
    for (char& c : name) {
        // Changes only ASCII letters, independent of the locale; digits and underscores pass
        // through.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

std::optional<engine::AudioClip> SynthesizeRecipe(std::string_view recipe, std::string clipName) {
    const synth::Recipe* r = Find(recipe);
    if (r == nullptr) return std::nullopt;
    const synth::Rendered rendered = r->render();
    return synth::ToClip(std::move(clipName), rendered.sampleRate, rendered.samples);
}

std::optional<engine::AudioClip> SynthesizeClip(AudioClipEnum id) {
    // Ids without a name stop here, before any lookup.
    if (AudioClipName(id).empty()) return std::nullopt;
    return SynthesizeRecipe(DefaultRecipeName(id), std::string(AudioClipName(id)));
}

}  // namespace zt::game
