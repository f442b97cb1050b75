/*
 * Keeps a channel's sources as an ordered list in which position decides the role: Play puts the
 * wanted clip last, and Update fades out those before it while moving the last towards the target
 * volume. Stopping makes the whole list fade, until a later Play clears the flag. Update must run
 * regularly, since it alone changes volumes after the start and removes finished sources.
 */
#include "game/audio/MusicChannel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt::game {
namespace {

// Fraction of the way a fade of `seconds` covers in one step of `dt`; a fade of
// no length is over at once.
float StepFraction(float dt, float seconds) {
    // Infinity takes any volume below zero in a fade-out, and is clamped to 1 in the approach to
    // the target.
    if (!(seconds > 0.0f)) return std::numeric_limits<float>::infinity();
    return dt / seconds;
}

}  // namespace

AudioSource* MusicChannelData::Current() const {
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
        if (AudioSource* s = it->Get()) return s;
    }
    return nullptr;
}

void MusicChannelData::Prune() {
    std::erase_if(sources, [](const engine::Handle<AudioSource>& h) {
        const AudioSource* s = h.Get();
        // A node awaiting destruction still resolves through its handle, so it is dropped
        // explicitly.
        return s == nullptr || s->GetNode().IsDestroyPending();
    });
}

void MusicChannelData::Play(engine::AudioDevice& device, const AudioClipPtr& clip,
                            float startVolume) {
    if (clip == nullptr) return;
    Prune();
    isStopping = false;
    // Handles are dereferenced unchecked here because Prune has just removed the dead ones.
    const auto same = std::find_if(sources.begin(), sources.end(),
                                   [&](const auto& h) { return h.Get()->clip == clip; });
    if (same != sources.end()) {
        // With A, B, C and a request for A, the order becomes C, B, A; A rises from its present
        // volume and startVolume is ignored.
        std::iter_swap(same, sources.end() - 1);
        return;
    }
    engine::Node* root = sourcesRoot.Get();
    if (root == nullptr) return;
    engine::Node& node = root->AddChild(clip->name);
    auto& source = node.AddComponent<AudioSource>(device, mixerGroup);
    source.clip = clip;
    source.loop = true;
    source.SetVolume(startVolume);
    source.Play();
    sources.push_back(engine::MakeHandle(&source));
}

void MusicChannelData::Update(float unscaledDeltaTime, float deltaTime,
                              const MusicFadeTimes& fades) {
    Prune();
    const float fadeTime = isStopping ? fades.musicStopTime : fades.musicCrossFadeTime;
    const std::size_t fading =
        isStopping ? sources.size() : sources.size() - std::min<std::size_t>(1, sources.size());
    const float step = StepFraction(unscaledDeltaTime, fadeTime);
    for (std::size_t i = 0; i < fading; ++i) {
        AudioSource* s = sources[i].Get();
        // The fade is linear: at 1.5 seconds, a source at volume 0.5 is gone after 0.75.
        const float volume = s->Volume() - step;
        if (volume <= 0.0f) {
            s->SetVolume(0.0f);
            s->Stop();
            s->GetNode().Destroy();
            sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase shifts later indices, so the remaining sources wait until the next frame
            // for their step.
            break;  // one source leaves per frame
        }
        s->SetVolume(volume);
    }
    if (!IsPlaying()) return;
    AudioSource* current = sources.back().Get();
    // Covers a share of the remaining gap: 0.15 s of 1.5 closes a tenth. The clamp keeps a long
    // frame from overshooting.
    const float t = std::clamp(StepFraction(deltaTime, fades.musicCrossFadeTime), 0.0f, 1.0f);
    const float v = current->Volume();
    current->SetVolume(v + (targetVolume - v) * t);
}

bool MusicChannelData::IsSettled() const {
    if (sources.empty()) return true;
    if (isStopping || sources.size() > 1) return false;
    const AudioSource* current = sources.back().Get();
    // The approach to the target is exponential: close enough is settled.
    return current == nullptr || std::fabs(current->Volume() - targetVolume) < 0.002f;
}

}  // namespace zt::game
