#pragma once
// A tween of one value through a getter and a setter: float, Vec2, Vec3 or
// Color. The start value is read when the tween first starts (after its delay),
// unless From() gives one. Relative and incremental tweens need + and - (not
// colours).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Tween.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/Color.hpp"

namespace zt::engine {

namespace tween_detail {
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return Lerp(a, b, t);
}
inline Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return Lerp(a, b, t);
}
inline Color Mix(Color a, Color b, float t) {
    return Lerp(a, b, t);
}
inline float Distance(float a, float b) {
    return std::fabs(b - a);
}
inline float Distance(Vec2 a, Vec2 b) {
    return Length(b - a);
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(b - a);
}
// Colours: channel steps (0..255) apart, for speed-based tweens.
inline float Distance(Color a, Color b) {
    auto d = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<float>(y) - static_cast<float>(x);
    };
    const float r = d(a.r, b.r), g = d(a.g, b.g), bl = d(a.b, b.b), al = d(a.a, b.a);
    return std::sqrt(r * r + g * g + bl * bl + al * al);
}
template <typename T>
concept Additive = requires(T a, T b, float s) {
    { a + b } -> std::convertible_to<T>;
    { (b - a) * s } -> std::convertible_to<T>;
};
}  // namespace tween_detail

template <typename T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(static_cast<double>(duration)),
          get_(std::move(getter)),
          set_(std::move(setter)),
          to_(end),
          speed_(duration) {}

    // Starts from `start` instead of the current value; shows it at once.
    ValueTween& From(T start, bool applyNow = true) {
        hasFrom_ = true;
        fromValue_ = start;
        if (applyNow && set_) set_(start);
        return *this;
    }
    // The end value is an offset from the start value.
    ValueTween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    // The duration given at creation is a speed in units per second.
    ValueTween& SetSpeedBased(bool speedBased = true) {
        speedBased_ = speedBased;
        return *this;
    }
    const T& StartValue() const { return from_; }
    const T& EndValue() const { return haveStart_ ? end_ : to_; }

protected:
    void Startup() override {
        haveStart_ = true;
        from_ = hasFrom_ ? fromValue_ : (get_ ? get_() : T{});
        end_ = to_;
        if constexpr (tween_detail::Additive<T>) {
            if (relative_) end_ = from_ + to_;
        }
        if (speedBased_ && !IsNested()) {
            const float distance = tween_detail::Distance(from_, end_);
            duration_ = speed_ > 0 ? static_cast<double>(distance / speed_) : 0.0;
        }
    }
    void Render(double, double time, bool, std::int64_t loop) override {
        if (!set_) return;
        const float ratio = duration_ > 0 ? static_cast<float>(time / duration_) : 1.0f;
        T value = tween_detail::Mix(from_, end_, ratio);
        if constexpr (tween_detail::Additive<T>) {
            if (GetLoopType() == LoopType::Incremental && loop > 0) {
                value = value + (end_ - from_) * static_cast<float>(loop);
            }
        }
        set_(value);
    }

private:
    Getter get_;
    Setter set_;
    T to_{};
    T from_{};
    T end_{};
    T fromValue_{};
    float speed_ = 0;
    bool hasFrom_ = false;
    bool relative_ = false;
    bool speedBased_ = false;
    bool haveStart_ = false;
};

}  // namespace zt::engine
