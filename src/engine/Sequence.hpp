#pragma once
// Tweens and callbacks placed on one timeline. Append puts a tween after
// everything so far, Join starts it with the last one appended (or inserted),
// Insert places it at a given time. A tween handed to a sequence belongs to it
// from then on; it must not have started yet. The sequence is linked to every
// node its tweens are linked to, so it dies with any of them and never runs a
// callback on behalf of a dead object.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.hpp"

namespace zt::engine {

class Sequence final : public Tween {
public:
    Sequence() : Tween(0) {}
    ~Sequence() override;

    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float at, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float at, Callback callback);

    std::size_t ItemCount() const { return items_.size(); }

protected:
    void Render(double previous, double time, bool jump, std::int64_t loop) override;

private:
    struct Item {
        double start = 0;
        std::unique_ptr<Tween> tween;  // null for a callback
        Callback callback;
    };
    bool Adopt(Tween& tween, double at);

    std::vector<Item> items_;
    double lastStart_ = 0;
};

}  // namespace zt::engine
