/*
 * Draws a miniature board from level data. SetPicture resolves a text reference through FindLevel
 * and passes the result to SetLevel, which stores a pointer to the level and takes its guardian's
 * colours. Draw works out the layout through FitInto and CellRect from the rectangle it receives,
 * so no layout is kept that could go stale on a resize. Since the level is held by pointer, its
 * table has to outlive the picture's use of it.
 */
#include "game/level/LevelPreviewPicture.hpp"

#include <algorithm>

#include "engine/render/Canvas.hpp"
#include "engine/render/Tessellate.hpp"
#include "game/cards/CardEmblem.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/core/Utils.hpp"

namespace zt::game {
namespace {

constexpr float kMargin = 0.06f;  // of the shorter side, around the board

// Screen direction of each side, indexed by EOrientation (north is up).
constexpr engine::PointF kSide[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

}  // namespace

const LevelData* LevelPreviewPicture::FindLevel(std::string_view picture,
                                                const LevelsTable& levels) {
    // "preview:7" looks for the level whose id is "7"; text without the prefix is not a preview
    // reference.
    if (!picture.starts_with(kPrefix)) return nullptr;
    const std::string_view id = picture.substr(kPrefix.size());
    // Iterates by reference because the address returned must be that of the table's own element.
    // With duplicate ids the first one wins.
    for (const LevelData& level : levels.levelsList) {
        if (level.id == id) return &level;
    }
    return nullptr;
}

// An unknown reference still reaches SetLevel as null, so the previous level is not left on
// display. The result lets a caller try another source, as LevelPopup::ShowPreview does.
bool LevelPreviewPicture::SetPicture(std::string_view picture, const GameContent& content) {
    const LevelData* level = FindLevel(picture, content.levels);
    SetLevel(level, content.settings);
    return level != nullptr;
}

void LevelPreviewPicture::SetLevel(const LevelData* level, const GeneralSettings& settings) {
    level_ = level;
    // A null level, or a guardian without an entry, keeps the colours set before.
    if (level != nullptr) {
        if (auto it = settings.guardianPrimaryColors.find(level->guardian);
            it != settings.guardianPrimaryColors.end())
            primary_ = ToEngineColor(it->second);
        if (auto it = settings.guardianSecondaryColors.find(level->guardian);
            it != settings.guardianSecondaryColors.end())
            secondary_ = ToEngineColor(it->second);
    }
    Changed();
}

// Picks the largest square cell that fits both ways, then centres the board. For a 5 by 5 grid in
// a 300 by 300 rectangle the margin is 18, the cell is (300 - 36 - 12) / 5 = 50.4, the board is
// 264 wide and x is 18.
LevelPreviewPicture::Fit LevelPreviewPicture::FitInto(const engine::Rect& rect) const {
    Fit fit;
    if (level_ == nullptr) return fit;
    const TileGrid& grid = level_->Tiles();
    // Counting at least one column and one row avoids a division by zero on an empty grid.
    const float w = static_cast<float>(std::max(grid.Width(), 1));
    const float h = static_cast<float>(std::max(grid.Height(), 1));
    const float margin = kMargin * std::min(rect.w, rect.h);
    // A rectangle too small for the gaps would give a negative size; it becomes 0, which Draw
    // takes as nothing to draw.
    fit.cell = std::max(0.0f, std::min((rect.w - 2 * margin - kGap * (w - 1)) / w,
                                       (rect.h - 2 * margin - kGap * (h - 1)) / h));
    const float bw = fit.cell * w + kGap * (w - 1), bh = fit.cell * h + kGap * (h - 1);
    fit.x = rect.x + (rect.w - bw) * 0.5f;
    fit.y = rect.y + (rect.h - bh) * 0.5f;
    return fit;
}

engine::Rect LevelPreviewPicture::CellRect(const engine::Rect& rect, Int2 cell) const {
    const Fit fit = FitInto(rect);
    if (level_ == nullptr) return {};
    const float step = fit.cell + kGap;
    // Grid rows count upwards and screen rows downwards, so y is flipped: with a height of 5, y =
    // 0 lands in screen row 4 and y = 4 in row 0.
    const float row = static_cast<float>(level_->Tiles().Height() - 1 - cell.y);
    return {fit.x + static_cast<float>(cell.x) * step, fit.y + row * step, fit.cell, fit.cell};
}

void LevelPreviewPicture::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    const float alpha = static_cast<float>(DrawColor().a) / 255.0f;
    const engine::RectF box{rect.x, rect.y, rect.w, rect.h};
    const float corner = std::min(rect.w, rect.h) * 0.06f;
    // The backing is painted before the null check, so a cleared picture still shows an empty
    // panel in the last colours.
    canvas.FillRoundedRect(box, engine::CornerRadii::All(corner),
                           Lerp(secondary_, engine::Color::Rgb(255, 255, 255), 0.35f).Faded(alpha));
    if (level_ == nullptr) return;

    const TileGrid& grid = level_->Tiles();
    const Fit fit = FitInto(rect);
    if (fit.cell <= 0) return;
    const engine::Color paper = engine::Color::Rgb(255, 253, 248).Faded(alpha);
    const engine::Color shaded = Lerp(secondary_, primary_, 0.3f).Faded(alpha);
    const engine::Color ink = primary_.Faded(alpha);
    const engine::Color grey =
        Lerp(secondary_, engine::Color::Rgb(255, 255, 255), 0.6f).Faded(alpha);
    engine::StrokeStyle stroke;
    // Sizes inside a cell are fractions of it, so the drawing keeps its proportions at any scale.
    stroke.width = fit.cell * 0.26f;
    for (std::int32_t x = 0; x < grid.Width(); ++x) {
        for (std::int32_t y = 0; y < grid.Height(); ++y) {
            const engine::Rect c = CellRect(rect, {x, y});
            const bool active = Utils::IsBetween({x, y}, {0, 0}, level_->activeDimensions);
            canvas.FillRoundedRect({c.x, c.y, c.w, c.h}, engine::CornerRadii::All(c.w * 0.16f),
                                   active ? paper : shaded);
            const TileData cell = grid(x, y);
            const bool terminal = !Utils::IsTurnable(cell.tile);
            // The arms start from the middle of the cell, and the discs and rings below are
            // centred on it.
            const engine::PointF mid{c.x + c.w * 0.5f, c.y + c.h * 0.5f};
            // The path's ends keep their colour wherever they stand.
            const engine::Color pieceInk = active || terminal ? ink : grey;
            // Arms end flush with the cell's edge, so neighbours that open to each
            // other meet across the gap; the middle is rounded.
            for (const EOrientation side : LevelSolver::OpenSides(cell)) {
                // Screen y grows downwards, so north, {0, -1}, runs from the middle to the top
                // edge.
                const engine::PointF d = kSide[static_cast<std::size_t>(side)];
                const engine::PointF line[2] = {
                    mid, {mid.x + d.x * c.w * 0.5f, mid.y + d.y * c.h * 0.5f}};
                canvas.StrokePolyline(line, stroke, pieceInk);
            }
            // The middle is drawn after the arms because it has to cover them where they meet.
            const float r = c.w * 0.24f;
            if (cell.tile == ETile::Start) {
                canvas.FillCircle(mid, r, pieceInk);
            } else if (cell.tile == ETile::PrimaryEnd || cell.tile == ETile::SecondaryEnd) {
                const float k = cell.tile == ETile::PrimaryEnd ? 1.0f : 0.8f;
                // The paper disc hides the arm inside the ring; drawn before the arms, it would
                // leave the line visible there. A secondary end is smaller: 0.24 * 0.8 = 0.192 of
                // the cell.
                canvas.FillCircle(mid, r * k, paper);
                canvas.StrokeCircle(mid, r * k, c.w * 0.09f, pieceInk);
            } else if (LevelSolver::OpenSides(cell).Mask() != 0) {
                // Half the stroke width as radius makes the dot exactly as wide as the arms, which
                // rounds the corner of a bend. A cell with no open side gets no dot.
                canvas.FillCircle(mid, stroke.width * 0.5f, pieceInk);
            }
        }
    }
}

}  // namespace zt::game
