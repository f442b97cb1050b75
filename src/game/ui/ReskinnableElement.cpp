/*
 * Supplies the shared behaviour of reskinnable elements: Awake() applies the played level's
 * guardian if asked to, and Settings() prefers the element's own tables over the host's.
 */
#include "game/ui/ReskinnableElement.hpp"

#include <string>

#include "base/Log.hpp"
#include "engine/Node.hpp"
#include "game/ui/SettingsHost.hpp"

namespace zt::game {

void ReskinnableElement::Reskin(EGuardian) {}
void ReskinnableElement::ReskinLock() {}

void ReskinnableElement::Awake() {
    if (!reskinOnStart) return;
    if (host == nullptr) return;
    // Reskin() is virtual, so the derived element's version runs; with no level being played
    // nothing is changed.
    if (const auto guardian = host->CurrentLevelGuardian()) Reskin(*guardian);
}

const GeneralSettings* ReskinnableElement::Settings() const {
    if (settings != nullptr) return settings;
    return host != nullptr ? host->GetGeneralSettings() : nullptr;
}

void ReskinnableElement::MissingEntry(EGuardian guardian, const char* tableName) const {
    Log::Warning(GetNode().Name() + ": " + std::string(ToString(guardian)) + " missing from " +
                 tableName);
}

}  // namespace zt::game
