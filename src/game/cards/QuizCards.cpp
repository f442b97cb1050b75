#include "game/cards/QuizCards.hpp"

#include <algorithm>

#include "rules/content/ContentTables.hpp"
#include "rules/progress/ContentQueries.hpp"

namespace zt::game {

std::vector<PillData> PickWrongAnswers(const PillData& correct, std::vector<PillData> similar,
                                       int count) {
    std::stable_partition(similar.begin(), similar.end(),
                          [&](const PillData& p) { return p.region != correct.region; });
    similar.resize(std::min(similar.size(), static_cast<std::size_t>(std::max(count, 0))));
    return similar;
}

std::optional<QuizCards> ChooseQuizCards(ContentQueries& queries, const PillsTable& pool) {
    // Only a card with three others to mistake it for: a quiz with fewer answers
    // would be a free boost.
    const auto askable = [&pool](const PillData& card) {
        int similar = 0;
        for (const PillData& p : pool.pills) {
            similar +=
                p.id != card.id && p.pillType == card.pillType && p.guardian == card.guardian;
        }
        return similar >= 3;
    };
    const std::optional<PillData> correct =
        queries.GetRandomQuizPill(std::nullopt, std::nullopt, askable);
    if (!correct) return std::nullopt;
    // Every candidate, shuffled by the queries' random source, then the picks.
    const auto all = static_cast<int>(pool.pills.size());
    return QuizCards{
        *correct, PickWrongAnswers(*correct, queries.GetRandomSimilarPills(*correct, pool, all))};
}

}  // namespace zt::game
