/*
 * Holds the one registered host as a plain pointer that is not owned, null until SetCurrent sets
 * it.
 */
#include "game/ui/SettingsHost.hpp"

#include "game/audio/AudioManager.hpp"

namespace zt::game {
namespace {
SettingsHost* g_current = nullptr;
}

AudioManager* SettingsHost::GetAudioManager() {
    return AudioManager::Instance();
}

SettingsHost* SettingsHost::Current() {
    return g_current;
}

void SettingsHost::SetCurrent(SettingsHost* host) {
    g_current = host;
}

}  // namespace zt::game
