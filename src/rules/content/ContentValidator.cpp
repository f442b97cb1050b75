/*
 * Checks loaded content across its tables and returns the problems found with file and line.
 * ValidateContent builds one Validator, whose Run calls each of its own checks only when the
 * tables it needs loaded without error, then adds the findings of the layout, tutorial and
 * localization validators. The checks append to one error list, so their order is the order of the
 * report. They also share an id map, filled by levels and then regions, and a set of region and
 * guardian pairs built on first use. Records find their source lines by index, so line lists must
 * run parallel to the tables.
 */
#include "rules/content/ContentValidator.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "rules/board/LevelGenerator.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/content/LayoutValidator.hpp"
#include "rules/content/LocalizationValidator.hpp"

namespace zt::game {
namespace {

using Key = std::pair<ERegionType, EGuardian>;

std::string Name(ERegionType region) {
    return std::string(ToString(region));
}
std::string Name(EGuardian guardian) {
    return std::string(ToString(guardian));
}
std::string PairName(ERegionType region, EGuardian guardian) {
    return Name(region) + " " + Name(guardian);
}

// An empty id would leave nothing to search for, so the region and guardian stand in for it.
std::string LevelLabel(const LevelData& level) {
    return level.id.empty() ? "level of " + PairName(level.region, level.guardian)
                            : "level \"" + level.id + "\"";
}

std::string AlsoAt(int line) {
    return line > 0 ? " (also at line " + std::to_string(line) + ")" : std::string();
}

// Holds the content and locations by reference, so both must outlive it. Good for one Run: errors_
// is moved out but ids_ keeps its entries, so a second call would report ids already registered as
// duplicates.
class Validator {
public:
    Validator(const GameContent& content, const ContentLocations& where)
        : c_(content), w_(where), levels_(content.levels.levelsList) {}

    ContentErrors Run() {
        const auto& l = w_.loaded;
        // The region records themselves come from the level source; only their
        // stars needed come from Regions.json.
        if (l.levels) {
            CheckLevelIds();
            CheckLevelsPlayable();
            CheckOneLevelPerPair();
            CheckRegionIds();
            CheckRegionSortOrders();
            CheckLevelSortOrders();
        }
        // The stars check needs Regions.json as well, while the level count does not; passing the
        // flag keeps the count check alive when only that file is broken.
        if (l.levels && l.settings) CheckRegionSizes(l.regions);
        if (l.levels && l.names) CheckNames();
        if (l.types) CheckTypes();
        if (l.pills) CheckCards();
        if (l.pills && l.sources) CheckSources();
        ValidateLayouts(c_, w_, errors_);
        if (l.levels) ValidateTutorialScripts(c_, w_.dialoguesDir, errors_);
        for (ContentError& e : LocalizationValidator::Validate(c_, w_)) {
            errors_.push_back(std::move(e));
        }
        return std::move(errors_);
    }

private:
    void Add(const std::string& file, int line, std::string message) {
        errors_.push_back({file, line, std::move(message)});
    }
    void AddLevel(std::size_t i, std::string message) {
        Add(w_.levelsFile, w_.LevelLine(i), std::move(message));
    }
    int RegionLine(std::size_t i) const { return ContentLocations::At(w_.regionLines, i); }
    // For a card named inside an error about another file, where the error's own line points
    // elsewhere.
    std::string PillLine(std::size_t i) const {
        const int line = ContentLocations::At(w_.pillLines, i);
        return line > 0 ? " (line " + std::to_string(line) + ")" : std::string();
    }

    // Levels and regions share the save file's id space with the player record.
    void CheckLevelIds() {
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const LevelData& level = levels_[i];
            // Moving on here keeps empty ids out of ids_, where two of them would also be reported
            // as duplicates of each other.
            if (level.id.empty()) {
                AddLevel(i, LevelLabel(level) + " has an empty Id");
                continue;
            }
            if (level.id == kReservedSaveId) {
                AddLevel(i, "level Id \"" + level.id + "\" is reserved for the player record");
                continue;
            }
            // emplace keeps the first entry, so a third use of an id still points back to the
            // first line, not the second.
            const auto [it, added] = ids_.emplace(level.id, w_.LevelLine(i));
            if (!added) AddLevel(i, "Id \"" + level.id + "\" is used twice" + AlsoAt(it->second));
        }
    }

    // Must follow CheckLevelIds: the map already holds the level ids, so a region that reuses a
    // level's id is caught here and reported at the region, pointing back to the level.
    void CheckRegionIds() {
        const auto& regions = c_.regions.regionsList;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const RegionData& region = regions[i];
            if (region.id.empty()) {
                Add(w_.levelsFile, RegionLine(i),
                    "region " + Name(region.region) + " has an empty Id");
                continue;
            }
            if (region.id == kReservedSaveId) {
                Add(w_.levelsFile, RegionLine(i),
                    "region Id \"" + region.id + "\" is reserved for the player record");
                continue;
            }
            const auto [it, added] = ids_.emplace(region.id, RegionLine(i));
            if (!added) {
                Add(w_.levelsFile, RegionLine(i),
                    "Id \"" + region.id + "\" is used twice" + AlsoAt(it->second));
            }
        }
    }

    // Each step relies on the one before: IsSolved and the search see only levels that passed
    // IsValid, and a par is compared only with the minimum of a solvable level. The first failure
    // ends the checks for that level, except a limit below 1, which is reported alongside whatever
    // follows.
    void CheckLevelsPlayable() {
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const LevelData& level = levels_[i];
            const std::string label = LevelLabel(level);
            if (level.limitValue < 1) {
                AddLevel(i, label + ": LimitValue " + std::to_string(level.limitValue) +
                                " must be at least 1");
            }
            std::string message;
            if (!LevelSolver::IsValid(level, message)) {
                AddLevel(i, label + ": " + message);
                continue;
            }
            LevelSolver::Path primary, secondary;
            if (LevelSolver::IsSolved(level.Tiles(), primary, secondary)) {
                AddLevel(i, label + " is already solved at the start");
                continue;
            }
            const LevelSearchResult search = FindMinimumTaps(level);
            if (!search.solvable) {
                AddLevel(i, label + " cannot be solved");
                continue;
            }
            // The par may equal the minimum: with 7 taps proven, a par of 7 passes and 6 is
            // reported.
            if (level.limit == ELimit::Moves && level.limitValue < search.minimumTaps) {
                AddLevel(i, label + ": par " + std::to_string(level.limitValue) +
                                " is below the proven minimum of " +
                                std::to_string(search.minimumTaps) + " taps");
            }
            // A time limit is compared with the par MinimumTimePar gives for the same tap count;
            // an equal value passes, a smaller one is reported.
            if (level.limit == ELimit::Time &&
                level.limitValue < MinimumTimePar(search.minimumTaps)) {
                AddLevel(i, label + ": " + std::to_string(level.limitValue) +
                                " seconds are below the proven minimum of " +
                                std::to_string(search.minimumTaps) + " taps at " +
                                std::to_string(kSecondsPerTap) + " seconds a tap");
            }
        }
    }

    void CheckOneLevelPerPair() {
        // Maps each pair to the index of its first level, not to a line, so the message can name
        // that level as well as its line. A third level for a pair is again compared with the
        // first.
        std::map<Key, std::size_t> first;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const LevelData& level = levels_[i];
            const auto [it, added] = first.emplace(Key{level.region, level.guardian}, i);
            if (!added) {
                AddLevel(i, LevelLabel(level) + " is a second level for " +
                                PairName(level.region, level.guardian) + " after " +
                                LevelLabel(levels_[it->second]) + AlsoAt(w_.LevelLine(it->second)));
            }
        }
    }

    // The table is in sort order already, so sort order i belongs at position i.
    void CheckRegionSortOrders() {
        const auto& regions = c_.regions.regionsList;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            // With sort orders 0, 1, 3 the record at position 2 is reported as having 3 where 2 is
            // due; with 0, 0, 1 it is position 1, having 0 where 1 is due.
            if (regions[i].sortOrder == static_cast<std::int32_t>(i)) continue;
            Add(w_.levelsFile, RegionLine(i),
                "region " + Name(regions[i].region) + " has SortOrder " +
                    std::to_string(regions[i].sortOrder) + " where " + std::to_string(i) +
                    " is due: region sort orders run 0, 1, 2, ... without gaps or repeats");
            return;  // every later region would repeat the same complaint
        }
    }

    void CheckLevelSortOrders() {
        // Levels are grouped with their list index because sorting loses their place, and the
        // index is what finds the level and its line again.
        std::map<ERegionType, std::vector<std::pair<std::int32_t, std::size_t>>> byRegion;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            byRegion[levels_[i].region].emplace_back(levels_[i].sortOrder, i);
        }
        for (const RegionData& region : c_.regions.regionsList) {
            auto& orders = byRegion[region.region];
            // The level list keeps source order inside a region, so it must be sorted here, unlike
            // the regions. Stability makes the later of two equal orders the one reported: 0, 1, 1
            // fails at position 2 on the second 1.
            std::stable_sort(orders.begin(), orders.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t k = 0; k < orders.size(); ++k) {
                if (orders[k].first == static_cast<std::int32_t>(k)) continue;
                const LevelData& level = levels_[orders[k].second];
                AddLevel(orders[k].second,
                         LevelLabel(level) + " has SortOrder " + std::to_string(level.sortOrder) +
                             " where " + std::to_string(k) + " is due: the levels of " +
                             Name(region.region) + " run 0, 1, 2, ... without gaps or repeats");
                break;
            }
        }
    }

    void CheckRegionSizes(bool checkStars) {
        const auto& regions = c_.regions.regionsList;
        const std::int32_t perRegion = c_.settings.levelsPerRegion;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const RegionData& region = regions[i];
            const auto count = static_cast<std::int32_t>(region.levels.size());
            if (count != perRegion) {
                Add(w_.levelsFile, RegionLine(i),
                    "region " + Name(region.region) + " has " + std::to_string(count) +
                        " levels; levelsPerRegion in " + w_.settingsFile + " is " +
                        std::to_string(perRegion));
            }
            // Stars come from the region's other levels before its last one opens.
            const std::int64_t reachable =
                std::int64_t{std::max(count - 1, 0)} * c_.settings.maxStarsPerLevel;
            // With 5 levels and 3 stars each, the 4 others give 12, so needing 12 passes and 13 is
            // reported. An empty region gives 0 because max stops count - 1 from going negative.
            if (checkStars && region.lastLevelStarsNeeded > reachable) {
                Add(w_.regionsFile, ContentLocations::At(w_.regionEntryLines, i),
                    "region " + Name(region.region) + " needs " +
                        std::to_string(region.lastLevelStarsNeeded) +
                        " stars for its last level, but its other levels give at most " +
                        std::to_string(reachable));
            }
        }
    }

    void CheckNames() {
        const auto& names = c_.levels.levelNamesList;
        std::map<Key, std::size_t> rowOf;
        for (std::size_t r = 0; r < names.size(); ++r) {
            const LevelName& name = names[r];
            const int line = ContentLocations::At(w_.nameLines, r);
            const Key key{name.region, name.guardian};
            // An empty name still goes into rowOf, so its level is not reported a second time as
            // having no name.
            if (name.name.empty()) {
                Add(w_.namesFile, line,
                    "the name of " + PairName(key.first, key.second) + " is empty");
            }
            const auto [it, added] = rowOf.emplace(key, r);
            if (!added) {
                Add(w_.namesFile, line,
                    "a second name for " + PairName(key.first, key.second) +
                        AlsoAt(ContentLocations::At(w_.nameLines, it->second)));
                // The first row for this pair was already matched against the levels, so the
                // repeat is not.
                continue;
            }
            if (!LevelPairs().contains(key)) {
                Add(w_.namesFile, line,
                    "name \"" + name.name + "\" is for " + PairName(key.first, key.second) +
                        ", which has no level");
            }
        }
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            if (!rowOf.count({levels_[i].region, levels_[i].guardian})) {
                AddLevel(i, LevelLabel(levels_[i]) + " has no name in " + w_.namesFile);
            }
        }
    }

    void CheckTypes() {
        const auto& types = c_.types.types;
        std::map<std::string, int> seen;
        for (std::size_t t = 0; t < types.size(); ++t) {
            const int line = ContentLocations::At(w_.typeLines, t);
            if (types[t].name.empty()) Add(w_.typesFile, line, "a type has an empty Name");
            const auto [it, added] = seen.emplace(types[t].name, line);
            if (!added) {
                Add(w_.typesFile, line,
                    "type \"" + types[t].name + "\" is listed twice" + AlsoAt(it->second));
            }
        }
    }

    void CheckCards() {
        const auto& pills = c_.pills.pills;
        // Cards can be checked without levels or types; these flags switch off only the parts that
        // need the table that failed.
        const bool checkLevels = w_.loaded.levels;
        const bool checkTypes = w_.loaded.types;
        std::map<std::string, int> seen;
        std::map<Key, int> levelCard;  // line of each pair's IsLevelPill card
        // Views into the names held by the content, so no strings are copied; they stay valid
        // because the content is not changed during validation.
        std::set<std::string_view> typeNames;
        for (const TypeData& t : c_.types.types) typeNames.insert(t.name);
        for (std::size_t p = 0; p < pills.size(); ++p) {
            const PillData& pill = pills[p];
            const int line = ContentLocations::At(w_.pillLines, p);
            const std::string label = "card " + pill.id;
            const auto [it, added] = seen.emplace(pill.id, line);
            // A repeated id does not end the checks: the same card may also have an unlisted type
            // or a pair without a level.
            if (!added)
                Add(w_.pillsFile, line,
                    "card Id " + pill.id + " is used twice" + AlsoAt(it->second));
            if (checkTypes) {
                if (!typeNames.contains(pill.pillType)) {
                    Add(w_.pillsFile, line,
                        label + " has type \"" + pill.pillType + "\", which " + w_.typesFile +
                            " does not list");
                }
            }
            if (!checkLevels) continue;
            const Key key{pill.region, pill.guardian};
            if (!LevelPairs().contains(key)) {
                Add(w_.pillsFile, line,
                    label + " is for " + PairName(key.first, key.second) + ", which has no level");
                continue;
            }
            if (!pill.isLevelPill) continue;
            const auto [first, isFirst] = levelCard.emplace(key, line);
            if (!isFirst) {
                Add(w_.pillsFile, line,
                    label + " is a second IsLevelPill card for " + PairName(key.first, key.second) +
                        AlsoAt(first->second));
            }
        }
        // The quiz check also walks the levels, so it too is skipped when they failed to load.
        if (!checkLevels) return;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            if (!levelCard.count({levels_[i].region, levels_[i].guardian})) {
                AddLevel(i, LevelLabel(levels_[i]) + " has no IsLevelPill card in " + w_.pillsFile);
            }
        }
        if (checkTypes) CheckQuizCards();
    }

    // The rescue quiz asks about a card of the level's region and guardian and
    // takes its wrong answers from three other cards of the same type and guardian.
    void CheckQuizCards() {
        const auto& pills = c_.pills.pills;
        std::set<std::string_view> quizTypes;
        for (const TypeData& t : c_.types.types) {
            if (t.isAvailableForQuiz) quizTypes.insert(t.name);
        }
        // The region is not part of the key, so wrong answers may come from cards of other
        // regions.
        std::map<std::pair<EGuardian, std::string_view>, int> sameKind;
        for (const PillData& pill : pills) ++sameKind[{pill.guardian, pill.pillType}];
        // Any quiz-type card can be the right answer, so each needs its own three.
        for (std::size_t p = 0; p < pills.size(); ++p) {
            // The count includes the card itself: 4 cards of a kind leave 3 others and pass, while
            // 3 leave 2 and each of the three is reported. The lookup cannot create an entry,
            // since each card was counted above.
            const int others = sameKind[{pills[p].guardian, pills[p].pillType}] - 1;
            if (!quizTypes.contains(pills[p].pillType) || others >= 3) continue;
            Add(w_.pillsFile, ContentLocations::At(w_.pillLines, p),
                "card " + pills[p].id + " can be asked in the quiz (type \"" + pills[p].pillType +
                    "\") but has " + std::to_string(others) + " other card(s) of that type and " +
                    Name(pills[p].guardian) + " for wrong answers; the quiz needs three");
        }
        // Pairs with at least one card that can be asked. The threshold of 4 below is the card
        // plus its three wrong answers, the same rule as others >= 3 above; change both together.
        std::set<Key> askable;
        for (const PillData& p : pills) {
            if (quizTypes.contains(p.pillType) && sameKind[{p.guardian, p.pillType}] >= 4) {
                askable.insert({p.region, p.guardian});
            }
        }
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const LevelData& level = levels_[i];
            if (!askable.contains({level.region, level.guardian})) {
                AddLevel(i,
                         LevelLabel(level) + ": no card of " +
                             PairName(level.region, level.guardian) +
                             " can be asked in the quiz (one of a type available for the quiz, "
                             "with three other cards of that type and guardian as wrong answers)");
            }
        }
    }

    // Credits pair with cards by position, so one slip shifts every later credit.
    void CheckSources() {
        const auto& pills = c_.pills.pills;
        const auto& sources = c_.sources.sources;
        // Only positions present in both lists are compared, which keeps the indexing in range; a
        // difference in length gets its own error below.
        const std::size_t both = std::min(pills.size(), sources.size());
        for (std::size_t i = 0; i < both; ++i) {
            if (sources[i].id == pills[i].id) continue;
            Add(w_.sourcesFile, ContentLocations::At(w_.sourceLines, i),
                "credit " + std::to_string(i + 1) + " has Id " + sources[i].id + " but card " +
                    std::to_string(i + 1) + " of " + w_.pillsFile + PillLine(i) + " is " +
                    pills[i].id + ": credits must list the cards in the same order");
            // One inserted or dropped row shifts the pairs after it, so only the first mismatch is
            // worth reporting.
            break;
        }
        if (pills.size() != sources.size()) {
            Add(w_.sourcesFile, 0,
                std::to_string(sources.size()) + " credits for " + std::to_string(pills.size()) +
                    " cards in " + w_.pillsFile);
        }
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const std::string& url = sources[i].url;
            // rfind with start 0 can match only at the beginning, so this is a prefix test. It is
            // case-sensitive, and an empty Url is accepted as no address given.
            if (url.empty() || url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0)
                continue;
            Add(w_.sourcesFile, ContentLocations::At(w_.sourceLines, i),
                "credit " + sources[i].id + ": Url \"" + url + "\" is not an http(s) address");
        }
    }

    // Region and guardian of every level, made once: names and cards look them up.
    const std::set<Key>& LevelPairs() {
        // The optional tells a set not yet built from one built and empty, so content without
        // levels does not rebuild it on each lookup.
        if (!levelPairs_) {
            levelPairs_.emplace();
            for (const LevelData& level : levels_)
                levelPairs_->insert({level.region, level.guardian});
        }
        return *levelPairs_;
    }

    const GameContent& c_;
    const ContentLocations& w_;
    std::optional<std::set<Key>> levelPairs_;
    const std::vector<LevelData>& levels_;
    std::map<std::string, int> ids_;
    ContentErrors errors_;
};

}  // namespace

ContentErrors ValidateContent(const GameContent& content, const ContentLocations& locations) {
    return Validator(content, locations).Run();
}

}  // namespace zt::game
