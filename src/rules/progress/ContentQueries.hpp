#pragma once
// Synchronous content queries: cards, card pictures, level names, numbers and
// previews. Card queries read the attached region bundle (at most one at a time);
// without one they log an error and answer an empty list or nothing. Absent
// region / guardian arguments default to the session's current region and the
// current level's guardian; a guardian default with no current level logs an
// error and answers empty / nothing. Answers are copies, so they stay valid after
// the bundle is detached.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Random.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/PillData.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/RegionContents.hpp"

namespace zt::game {

class Progression;

// Name of the first level-table name entry with that region and guardian.
std::optional<std::string> FindLevelName(const LevelsTable& levels, ERegionType region,
                                         EGuardian guardian);
// Region sort order x levelsPerRegion + sortOrder, counted from 0; nothing when the
// region is not in the regions table.
std::optional<int> ComputeLevelNumber(const GameContent& content, ERegionType region,
                                      int sortOrder);

class ContentQueries {
public:
    ContentQueries(const GameContent& content, const Progression& progression,
                   const GameSession& session, Random& random);

    void Attach(std::shared_ptr<const RegionContents> bundle) { bundle_ = std::move(bundle); }
    void Detach() { bundle_.reset(); }
    bool Attached() const { return bundle_ != nullptr; }
    // Attaches `region`'s bundle, built from `content`, unless it is the one attached.
    void AttachRegion(const GameContent& content, ERegionType region);
    const std::shared_ptr<const RegionContents>& Bundle() const { return bundle_; }

    // The bundle's cards of that region and guardian, in bundle order. The bundle is
    // filtered, never swapped: another region's cards give an empty list.
    std::vector<PillData> GetPills(std::optional<ERegionType> region = std::nullopt,
                                   std::optional<EGuardian> guardian = std::nullopt) const;
    // The first bundle card of that region and guardian marked as the level's card.
    std::optional<PillData> GetLevelPill(ERegionType region, EGuardian guardian) const;
    // Uniform over every card of GetPills; nothing when there is none.
    std::optional<PillData> GetRandomPill(std::optional<ERegionType> region = std::nullopt,
                                          std::optional<EGuardian> guardian = std::nullopt);
    // Names of the quiz types, in types-table order (no bundle needed).
    std::vector<std::string> GetAvailableTypesForQuiz() const;
    // Uniform over the cards of GetPills whose type is a quiz type (exact match)
    // and that `askable` accepts (none: every one).
    std::optional<PillData> GetRandomQuizPill(
        std::optional<ERegionType> region = std::nullopt,
        std::optional<EGuardian> guardian = std::nullopt,
        const std::function<bool(const PillData&)>& askable = {});

    // Up to `quantity` cards of the same type and guardian as `pillData` (any region,
    // never a card with its id), in random order: one random key per candidate, a
    // stable sort, so equal keys keep source order. None when quantity <= 0. Sources:
    // the attached bundle, a pool, or the whole card table (spell a braced pool as
    // std::vector<PillData>{...}: a bare brace list also fits PillsTable).
    std::vector<PillData> GetRandomSimilarPills(const PillData& pillData, int quantity);
    std::vector<PillData> GetRandomSimilarPills(const PillData& pillData,
                                                const std::vector<PillData>& pool, int quantity);
    std::vector<PillData> GetRandomSimilarPills(const PillData& pillData,
                                                const PillsTable& pillsDatabase, int quantity);

    // The bundle's picture for the card, else its not-found picture; nothing only
    // without a bundle.
    std::optional<ImageRef> GetPillImage(const std::string& id) const;
    // The pool's picture, else the attached bundle's not-found picture; nothing when
    // the id is missing and no bundle is attached.
    std::optional<ImageRef> GetPillImage(const std::string& id,
                                         const std::map<std::string, ImageRef>& imagesPool) const;
    // Whether the first table level of the card's region and guardian is completed;
    // false (and an error) when there is no such level.
    bool IsPillUnlocked(const PillData& pill) const;

    // Nothing (and an error) when the level table has no name for the pair.
    std::optional<std::string> GetLevelName(ERegionType region, EGuardian guardian) const;
    // Counted from 0 (views add 1); -1 (and an error) for a region missing from the
    // regions table.
    int GetLevelNumber(ERegionType region, int sortOrder) const;
    // The first bundle preview of that region and guardian; nothing if none.
    std::optional<ImageRef> GetLevelPreview(ERegionType region, EGuardian guardian) const;

private:
    bool ResolveCardFilter(std::optional<ERegionType>& region, std::optional<EGuardian>& guardian,
                           const char* operation) const;
    std::optional<PillData> DrawOne(const std::vector<PillData>& candidates);
    std::vector<PillData> DrawSimilar(const PillData& pillData, const std::vector<PillData>& source,
                                      int quantity);

    const GameContent& content_;
    const Progression& progression_;
    const GameSession& session_;
    Random& random_;
    std::shared_ptr<const RegionContents> bundle_;
};

}  // namespace zt::game
