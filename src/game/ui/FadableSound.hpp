#pragma once
// A sound source as the audio fader sees it: a volume and play/stop. The audio
// manager's sources implement it; the fader holds the component by handle, so a
// source destroyed mid-fade is simply no longer faded.

namespace zt::game {

class FadableSound {
public:
    virtual ~FadableSound() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

}  // namespace zt::game
