/*
 * Answers lookups about cards, pictures, level names and level numbers by scanning tables in order
 * and handing back copies. Card queries first settle which region and guardian are meant, then
 * filter the shared, read-only region bundle. The random queries drop unfit cards before they
 * draw, so no draw has to be repeated. Names, level numbers and quiz types come from the content
 * tables and work with no bundle attached. Attaching another region replaces the pointer to the
 * bundle, not the contents behind it.
 */
#include "rules/progress/ContentQueries.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/Log.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/RegionContents.hpp"

namespace zt::game {

std::optional<std::string> FindLevelName(const LevelsTable& levels, ERegionType region,
                                         EGuardian guardian) {
    for (const auto& entry : levels.levelNamesList) {
        if (entry.region == region && entry.guardian == guardian) return entry.name;
    }
    return std::nullopt;
}

// Gives each region a block of levelsPerRegion numbers: with 5 per region, order 3 in the region
// of sort order 2 is 2 * 5 + 3 = 13. The sum is built in 64 bits and clamped, so extreme table
// values end at the int limits instead of overflowing.
std::optional<int> ComputeLevelNumber(const GameContent& content, ERegionType region,
                                      int sortOrder) {
    const RegionData* data = content.regions.Find(region);
    if (data == nullptr) return std::nullopt;
    const std::int64_t number =
        static_cast<std::int64_t>(data->sortOrder) * content.settings.levelsPerRegion + sortOrder;
    return static_cast<int>(std::clamp<std::int64_t>(number, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

ContentQueries::ContentQueries(const GameContent& content, const Progression& progression,
                               const GameSession& session, Random& random)
    : content_(content), progression_(progression), session_(session), random_(random) {}

// Fills absent arguments in place. Once it returns true, both optionals hold a value and bundle_
// is set, so callers dereference all three without checking again. After false, region may already
// be filled in, but the caller must not go on.
bool ContentQueries::ResolveCardFilter(std::optional<ERegionType>& region,
                                       std::optional<EGuardian>& guardian,
                                       const char* operation) const {
    if (!region) region = session_.currentRegion;
    if (!guardian) {
        if (session_.currentLevel == nullptr) {
            Log::Error(std::string(operation) + ": no guardian given and no current level");
            return false;
        }
        guardian = session_.currentLevel->guardian;
    }
    if (!bundle_) {
        Log::Error(std::string(operation) + ": no region content attached");
        return false;
    }
    return true;
}

// The by-value parameters are what ResolveCardFilter writes its defaults into, so the caller's
// arguments stay as they were.
std::vector<PillData> ContentQueries::GetPills(std::optional<ERegionType> region,
                                               std::optional<EGuardian> guardian) const {
    std::vector<PillData> pills;
    if (!ResolveCardFilter(region, guardian, "GetPills")) return pills;
    for (const auto& pill : bundle_->pills) {
        if (pill.region == *region && pill.guardian == *guardian) pills.push_back(pill);
    }
    return pills;
}

// Both arguments are required here, so there is no default to resolve and only the bundle has to
// be checked. A region without a marked card gives nothing and logs nothing.
std::optional<PillData> ContentQueries::GetLevelPill(ERegionType region, EGuardian guardian) const {
    if (!bundle_) {
        Log::Error("GetLevelPill: no region content attached");
        return std::nullopt;
    }
    for (const auto& pill : bundle_->pills) {
        if (pill.region == region && pill.guardian == guardian && pill.isLevelPill) return pill;
    }
    return std::nullopt;
}

std::optional<PillData> ContentQueries::DrawOne(const std::vector<PillData>& candidates) {
    // An empty list leaves before random_ is used, since a range of 0 to 0 has no index to give.
    if (candidates.empty()) return std::nullopt;
    // Range works with 32-bit integers, so the size is capped before the cast; a larger size would
    // otherwise turn into a wrong count.
    const auto count = static_cast<std::int32_t>(
        std::min<std::size_t>(candidates.size(), std::numeric_limits<std::int32_t>::max()));
    // Every candidate, the last one included.
    const std::int32_t index = random_.Range(0, count);
    return candidates[static_cast<std::size_t>(index)];
}

// A failed lookup reaches DrawOne as an empty list, so an error and a pair without cards both end
// as nothing; only the error is logged.
std::optional<PillData> ContentQueries::GetRandomPill(std::optional<ERegionType> region,
                                                      std::optional<EGuardian> guardian) {
    return DrawOne(GetPills(region, guardian));
}

std::vector<std::string> ContentQueries::GetAvailableTypesForQuiz() const {
    std::vector<std::string> names;
    for (const auto& type : content_.types.types) {
        if (type.isAvailableForQuiz) names.push_back(type.name);
    }
    return names;
}

// Filters first and draws once, so a refused card costs no draw and the accepted ones share the
// odds evenly. With 6 cards of which 2 are accepted, each of the 2 has a chance of one half.
std::optional<PillData> ContentQueries::GetRandomQuizPill(
    std::optional<ERegionType> region, std::optional<EGuardian> guardian,
    const std::function<bool(const PillData&)>& askable) {
    const auto quizTypes = GetAvailableTypesForQuiz();
    std::vector<PillData> candidates;
    for (auto& pill : GetPills(region, guardian)) {
        // The type test comes first, so askable only sees cards of a quiz type. An empty askable
        // is skipped, because calling an empty std::function throws.
        if (std::find(quizTypes.begin(), quizTypes.end(), pill.pillType) != quizTypes.end() &&
            (!askable || askable(pill))) {
            // The list from GetPills is this loop's own copy, so moving out of it leaves the
            // bundle untouched.
            candidates.push_back(std::move(pill));
        }
    }
    return DrawOne(candidates);
}

// Shuffles by sorting on random keys: candidates A, B, C with keys 0.7, 0.2, 0.5 and quantity 2
// give B, then C. One key is drawn for each candidate whatever the quantity, so the quantity does
// not change how far the random sequence advances.
std::vector<PillData> ContentQueries::DrawSimilar(const PillData& pillData,
                                                  const std::vector<PillData>& source,
                                                  int quantity) {
    // Has to come before the cast to size_t below, where -1 would become a huge number and let the
    // whole list through.
    if (quantity <= 0) return {};
    struct Keyed {
        float key;
        // Points into source, which must outlive the sort; cards are copied only once they are
        // chosen.
        const PillData* pill;
    };
    std::vector<Keyed> candidates;
    for (const auto& pill : source) {
        if (pill.id != pillData.id && pill.pillType == pillData.pillType &&
            pill.guardian == pillData.guardian) {
            candidates.push_back({random_.Value(), &pill});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    // Asking for more than there is gives all candidates, still shuffled.
    const auto take = std::min(candidates.size(), static_cast<std::size_t>(quantity));
    std::vector<PillData> chosen;
    chosen.reserve(take);
    for (std::size_t i = 0; i < take; ++i) chosen.push_back(*candidates[i].pill);
    return chosen;
}

std::vector<PillData> ContentQueries::GetRandomSimilarPills(const PillData& pillData,
                                                            int quantity) {
    if (!bundle_) {
        Log::Error("GetRandomSimilarPills: no region content attached");
        return {};
    }
    // Keep the bundle alive while drawing, whatever the callers do.
    const auto bundle = bundle_;
    return DrawSimilar(pillData, bundle->pills, quantity);
}

std::vector<PillData> ContentQueries::GetRandomSimilarPills(const PillData& pillData,
                                                            const std::vector<PillData>& pool,
                                                            int quantity) {
    return DrawSimilar(pillData, pool, quantity);
}

std::vector<PillData> ContentQueries::GetRandomSimilarPills(const PillData& pillData,
                                                            const PillsTable& pillsDatabase,
                                                            int quantity) {
    return DrawSimilar(pillData, pillsDatabase.pills, quantity);
}

// An unknown id is not an error: it gets the bundle's placeholder without a log line.
std::optional<ImageRef> ContentQueries::GetPillImage(const std::string& id) const {
    if (!bundle_) {
        Log::Error("GetPillImage: no region content attached");
        return std::nullopt;
    }
    const auto it = bundle_->pillImages.find(id);
    return it != bundle_->pillImages.end() ? it->second : bundle_->pillImageNotFound;
}

std::optional<ImageRef> ContentQueries::GetPillImage(
    const std::string& id, const std::map<std::string, ImageRef>& imagesPool) const {
    // The pool is asked before the bundle, so a picture found there is returned even with no
    // region attached.
    const auto it = imagesPool.find(id);
    if (it != imagesPool.end()) return it->second;
    if (!bundle_) {
        Log::Error("GetPillImage: no picture for card " + id + " and no region content attached");
        return std::nullopt;
    }
    return bundle_->pillImageNotFound;
}

// The first level that matches the card's region and guardian decides, even when it is not
// completed; later matches are not looked at.
bool ContentQueries::IsPillUnlocked(const PillData& pill) const {
    for (const auto& level : content_.levels.levelsList) {
        if (level.region == pill.region && level.guardian == pill.guardian) {
            return progression_.IsLevelCompleted(level);
        }
    }
    Log::Error("IsPillUnlocked: no level awards card " + pill.id);
    return false;
}

std::optional<std::string> ContentQueries::GetLevelName(ERegionType region,
                                                        EGuardian guardian) const {
    auto name = FindLevelName(content_.levels, region, guardian);
    if (!name) {
        Log::Error("GetLevelName: no name for " + std::string(ToString(region)) + " " +
                   std::string(ToString(guardian)));
    }
    return name;
}

// Turns the optional into a plain int for callers that want a number at any price.
int ContentQueries::GetLevelNumber(ERegionType region, int sortOrder) const {
    const auto number = ComputeLevelNumber(content_, region, sortOrder);
    if (!number) {
        Log::Error("GetLevelNumber: " + std::string(ToString(region)) +
                   " is not in the regions table");
        return -1;
    }
    return *number;
}

std::optional<ImageRef> ContentQueries::GetLevelPreview(ERegionType region,
                                                        EGuardian guardian) const {
    if (!bundle_) {
        Log::Error("GetLevelPreview: no region content attached");
        return std::nullopt;
    }
    for (const auto& preview : bundle_->levelPreviews) {
        if (preview.region == region && preview.guardian == guardian) return preview.levelPreview;
    }
    return std::nullopt;
}

// Only the region is compared, so a second call for the same region keeps the bundle even if
// content differs. The new bundle is fully built before it replaces the old one, and whoever still
// holds the old pointer keeps that bundle alive.
void ContentQueries::AttachRegion(const GameContent& content, ERegionType region) {
    if (Attached() && Bundle()->region == region) return;
    Attach(std::make_shared<const RegionContents>(BuildRegionContents(content, region)));
}

}  // namespace zt::game
