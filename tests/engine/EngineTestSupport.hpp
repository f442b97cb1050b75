#pragma once
// Shared helpers of the engine tests: a component that writes its lifecycle
// into a log, and a way to run frames.

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"

namespace zt::engine::test {

using Log = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(Log* log, std::string tag = "r") : log_(log), tag_(std::move(tag)) {}
    int updates = 0;
    int value = 0;  // set by builders, read in Awake
    int valueSeenInAwake = -1;

protected:
    void Awake() override {
        valueSeenInAwake = value;
        Write("Awake");
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        ++updates;
        Write("Update");
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* what) { log_->push_back(tag_ + "." + what); }
    Log* log_;
    std::string tag_;
};

inline void RunFrames(EngineLoop& loop, int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) loop.Frame(dt);
}

}  // namespace zt::engine::test
