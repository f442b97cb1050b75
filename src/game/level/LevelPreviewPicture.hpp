#pragma once
// The picture of a level ("preview:<level id>"), drawn from its grid instead of
// an image file: a mini-board in the guardian's colours, one rounded cell per
// square 3 units apart, each piece drawn from its open sides as thick strokes
// reaching the cell's edges and rounded where they meet in the middle, the start
// as a disc and the ends as rings, north up. Cells outside the playable area are
// shaded and their pieces faded (the start and the ends keep their colour).
// The board is fitted into the element's rectangle with a margin.

#include <string_view>

#include "engine/math/Rect.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/GeneralSettings.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

class LevelPreviewPicture final : public engine::ui::Graphic {
public:
    static constexpr std::string_view kPrefix = "preview:";
    static constexpr float kGap = 3;

    // The level a preview reference names, or null (not a preview, or no such level).
    static const LevelData* FindLevel(std::string_view picture, const LevelsTable& levels);

    // False (the picture cleared) when the reference names no level of the table.
    bool SetPicture(std::string_view picture, const GameContent& content);
    // The level keeps pointing into its table; null clears the picture.
    void SetLevel(const LevelData* level, const GeneralSettings& settings);
    const LevelData* Level() const { return level_; }

    // Where cell (x, y) is drawn in the element's own space.
    engine::Rect CellRect(const engine::Rect& rect, Int2 cell) const;

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

private:
    struct Fit {
        float cell = 0;
        float x = 0, y = 0;  // top-left of the board
    };
    Fit FitInto(const engine::Rect& rect) const;

    const LevelData* level_ = nullptr;
    engine::Color primary_ = engine::Color::Rgb(120, 120, 120);
    engine::Color secondary_ = engine::Color::Rgb(220, 220, 220);
};

}  // namespace zt::game
