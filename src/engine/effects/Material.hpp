#pragma once
// A material: the named float and colour properties a drawing effect reads
// ("_Dissolve", "_Color", "_Blend", ...), plus up to four cut-out boxes. Tweens and
// game code write the properties; the effect that draws with the material reads
// them every frame, so one tween of "_Dissolve" is all a fade-out needs.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/math/Rect.hpp"
#include "engine/render/Color.hpp"

namespace zt::engine {

class Material {
public:
    static constexpr int kMaxCutOutBoxes = 4;

    void SetFloat(const std::string& name, float value);
    // `fallback` when the property was never set.
    float GetFloat(const std::string& name, float fallback = 0) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

    void SetColor(const std::string& name, Color value);
    Color GetColor(const std::string& name, Color fallback = {255, 255, 255, 255}) const;
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }

    // Boxes in the space the effect draws in; index 0..3. Count says how many are live.
    void SetCutOutBox(int index, const Rect& box);
    const Rect& CutOutBox(int index) const;
    void SetCutOutCount(int count);
    int CutOutCount() const { return cutOutCount_; }

    // Bumped on every change, so a drawing that caches can tell it went stale.
    std::uint32_t Version() const { return version_; }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::array<Rect, kMaxCutOutBoxes> boxes_{};
    int cutOutCount_ = 0;
    std::uint32_t version_ = 0;
};

// Property names the game's effects share.
namespace material {
inline constexpr const char* kDissolve = "_Dissolve";    // 0 whole .. 1 gone
inline constexpr const char* kEdgeWidth = "_EdgeWidth";  // noise band that glows, 0..1
inline constexpr const char* kNoise = "_Noise";          // how ragged a cut-out edge is, 0..1
inline constexpr const char* kInvert = "_Invert";        // non-zero: keep inside the boxes
inline constexpr const char* kBlend = "_Blend";          // 0 first look .. 1 second look
inline constexpr const char* kColor = "_Color";
inline constexpr const char* kEdgeColor = "_EdgeColor";
}  // namespace material

}  // namespace zt::engine
