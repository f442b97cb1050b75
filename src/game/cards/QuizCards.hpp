#pragma once
// The cards a quiz asks about, for the level that hosts it: a quiz card of the
// level's region and guardian, and three of its type and guardian to choose
// among. Cards of other regions come first: their pictures are other regions'
// shapes, where one of the same region can look all but the same.

#include <optional>
#include <vector>

#include "rules/core/PillData.hpp"

namespace zt::game {

class ContentQueries;
struct PillsTable;

// The first `count` of `similar` (already in random order), those of another
// region than `correct`'s before those of its own, each group keeping its order.
std::vector<PillData> PickWrongAnswers(const PillData& correct, std::vector<PillData> similar,
                                       int count = 3);

struct QuizCards {
    PillData correct;
    std::vector<PillData> wrong;
};

// Nothing when the region and guardian have no quiz card with three similar
// cards in `pool`.
std::optional<QuizCards> ChooseQuizCards(ContentQueries& queries, const PillsTable& pool);

}  // namespace zt::game
