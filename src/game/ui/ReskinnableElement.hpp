#pragma once
// Base of the elements recoloured for a guardian (card popup, album, map pins
// and place entries). Reskin(g) takes guardian g's look, ReskinLock() the look
// of something still locked; both do nothing here. Colours and pictures come
// from the general settings; an element keeps its last reskin. With
// reskinOnStart, an element created while a level is being played takes that
// level's guardian at once.

#include <map>

#include "engine/Component.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

class SettingsHost;

class ReskinnableElement : public engine::Component {
public:
    bool reskinOnStart = false;
    // Null: the host's tables.
    const GeneralSettings* settings = nullptr;
    // The guardian being played (reskinOnStart) and the tables; may be null.
    SettingsHost* host = nullptr;

    void ReskinElement(EGuardian guardian) { Reskin(guardian); }
    virtual void Reskin(EGuardian guardian);
    virtual void ReskinLock();

protected:
    void Awake() override;
    const GeneralSettings* Settings() const;
    // The guardian's entry, or null (logged: every guardian must be in every table).
    template <typename V>
    const V* Lookup(const std::map<EGuardian, V>& table, EGuardian guardian,
                    const char* tableName) const {
        const auto it = table.find(guardian);
        if (it != table.end()) return &it->second;
        MissingEntry(guardian, tableName);
        return nullptr;
    }

private:
    void MissingEntry(EGuardian guardian, const char* tableName) const;
};

}  // namespace zt::game
