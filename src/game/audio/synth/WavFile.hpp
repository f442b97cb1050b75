#pragma once
// Clips as RIFF WAV files (16-bit PCM), so people can listen to what we render.

#include <string>
#include <vector>

#include "engine/platform/AudioDevice.hpp"

namespace zt::game {

std::vector<unsigned char> EncodeWav(const engine::AudioClip& clip);
// False with a reason when the file cannot be written.
bool WriteWavFile(const std::string& path, const engine::AudioClip& clip, std::string& error);

}  // namespace zt::game
