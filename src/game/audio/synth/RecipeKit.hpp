#pragma once
// Shared by the recipe files: what a recipe returns, the lists each file
// provides, and the helpers music and ambience loops are built with.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "game/audio/synth/Instruments.hpp"
#include "game/audio/synth/Sequencer.hpp"
#include "game/audio/synth/SignalOps.hpp"

namespace zt::game::synth {

constexpr int kMusicRate = 22050;
constexpr int kAmbienceRate = 16000;
constexpr int kEffectRate = 22050;

// Peaks by kind: music sits under the effects, ambience under the music.
constexpr float kMusicPeak = 0.5f;
constexpr float kAmbiencePeak = 0.4f;
constexpr float kEffectPeak = 0.7f;

struct Rendered {
    int sampleRate = kEffectRate;
    Samples samples;
};

using RecipeFn = Rendered (*)();

struct Recipe {
    std::string_view name;
    RecipeFn render;
};

// The recipe list of a table of rows: one entry per row, named by the row's
// `name`, rendering that row with `kRender`.
template <const auto& kRows, auto kRender, std::size_t I>
Rendered RenderRow() {
    return kRender(kRows[I]);
}
template <const auto& kRows, auto kRender, std::size_t... I>
constexpr std::array<Recipe, sizeof...(I)> RecipesOfRows(std::index_sequence<I...>) {
    return {Recipe{kRows[I].name, &RenderRow<kRows, kRender, I>}...};
}
template <const auto& kRows, auto kRender>
constexpr auto RecipesOf() {
    return RecipesOfRows<kRows, kRender>(std::make_index_sequence<std::size(kRows)>());
}

// Up to N values held in place, so rows of a recipe table can be constexpr.
template <class T, std::size_t N>
class SmallList {
public:
    constexpr SmallList() = default;
    constexpr SmallList(std::initializer_list<T> values) {
        for (const T& v : values) {
            if (size_ < N) items_[size_++] = v;
        }
    }
    constexpr std::size_t size() const { return size_; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }

private:
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

// Visits a row's parts: one lambda per kind of part.
template <class... Fn>
struct Overloaded : Fn... {
    using Fn::operator()...;
};
template <class... Fn>
Overloaded(Fn...) -> Overloaded<Fn...>;

std::span<const Recipe> MusicRecipes();
std::span<const Recipe> AmbienceRecipes();
std::span<const Recipe> EffectRecipes();

// A loop under construction: notes and layers are added at their times, and
// Finish folds the tails over the loop point, adds the room and sets the level.
class LoopBuilder {
public:
    LoopBuilder(int sampleRate, double seconds);
    float Rate() const { return rate_; }
    double Seconds() const { return seconds_; }
    std::size_t Length() const { return length_; }
    Samples& Mix() { return mix_; }
    void Add(const std::vector<Note>& notes, Voice voice, float gain);
    // Sines tuned to repeat exactly within the loop, swelling `swells` times.
    void Drone(const std::vector<float>& midis, float gain, int swells, float depth);
    void AddLayer(const Samples& layer, float gain, std::size_t offset = 0);
    Rendered Finish(float reverbWet, float room, float damping, float peak);

private:
    float rate_;
    double seconds_;
    std::size_t length_;
    Samples mix_;
};

// A frequency nudged so a whole number of cycles fits in `seconds`.
float LoopTuned(float hz, double seconds);

}  // namespace zt::game::synth
