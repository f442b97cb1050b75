/*
 * Keeps which slots are unlocked and draws them as centred rows of gems with a counter below.
 * Setup or SetupExceptLast sizes the list and Unlock fills single slots afterwards. Draw places
 * everything through SlotCentre and CounterRect, so a caller asking them with the same view gets
 * the spots that are painted. It has no clock: the caller moves shown_, which drives both the
 * slide and the fade.
 */
#include "game/level/CrystalSlots.hpp"

#include <algorithm>
#include <array>

namespace zt::game {

namespace {

using EColor = engine::Color;
using engine::PointF;

constexpr std::int32_t kPerRow = 10;  // twenty regions: two rows of ten
constexpr EColor kLocked{96, 104, 122, 255};
constexpr EColor kPanel{14, 18, 34, 230};

// Unit gem outline, y down, pointing up.
constexpr std::array<PointF, 6> kGem = {
    {{0, -1}, {0.58f, -0.42f}, {0.46f, 0.72f}, {0, 1}, {-0.46f, 0.72f}, {-0.58f, -0.42f}}};
// Shares its first two points with the gem, so the lit face lies flush with the upper right edge.
constexpr std::array<PointF, 4> kFacet = {
    {{0, -1}, {0.58f, -0.42f}, {0.08f, 0.1f}, {-0.2f, -0.3f}}};

}  // namespace

// The outline is stretched by radius and narrowed by 0.8: radius 10 gives a gem 20 high and about
// 9.3 wide, inside a faint halo of radius 13.5.
void DrawCrystal(engine::Canvas& canvas, PointF at, float radius, EColor color, float opacity) {
    std::array<PointF, 6> gem;
    for (std::size_t i = 0; i < gem.size(); ++i)
        gem[i] = {at.x + kGem[i].x * radius * 0.8f, at.y + kGem[i].y * radius};
    std::array<PointF, 4> facet;
    for (std::size_t i = 0; i < facet.size(); ++i)
        facet[i] = {at.x + kFacet[i].x * radius * 0.8f, at.y + kFacet[i].y * radius};
    canvas.FillCircle(at, radius * 1.35f, color.Faded(0.22f * opacity));
    canvas.FillPolygon(gem, color.Faded(opacity));
    canvas.FillPolygon(facet, Lerp(color, EColor{255, 255, 255, 255}, 0.55f).Faded(opacity));
}

void CrystalSlots::Setup(std::int32_t total, std::int32_t completed) {
    // Replaces the earlier state completely; a negative total gives no slots.
    unlocked_.assign(static_cast<std::size_t>(std::max(0, total)), false);
    // Capped by the slot count, so 25 completed of 20 unlocks 20, and a negative count unlocks
    // none.
    for (std::int32_t i = 0; i < std::min(completed, Count()); ++i) Unlock(i);
}

std::optional<std::int32_t> CrystalSlots::SetupExceptLast(std::int32_t total,
                                                          std::int32_t completed) {
    Setup(total, completed - 1);
    if (total <= 0 || completed <= 0) return std::nullopt;
    // With 20 slots and 7 completed, Setup has unlocked slots 0 to 5 and slot 6 is returned, ready
    // for a later Unlock.
    const std::int32_t last = std::min(completed, total) - 1;
    return last;
}

void CrystalSlots::Unlock(std::int32_t slot) {
    // An index outside the row is ignored, so callers need not check it.
    if (slot >= 0 && slot < Count()) unlocked_[static_cast<std::size_t>(slot)] = true;
}

bool CrystalSlots::IsUnlocked(std::int32_t slot) const {
    return slot >= 0 && slot < Count() && unlocked_[static_cast<std::size_t>(slot)];
}

std::int32_t CrystalSlots::UnlockedCount() const {
    return static_cast<std::int32_t>(std::count(unlocked_.begin(), unlocked_.end(), true));
}

void CrystalSlots::SetCounter(std::int32_t current, std::int32_t max) {
    counter_ = std::to_string(current) + "/" + std::to_string(max);
}

EColor CrystalSlots::CrystalColor(std::int32_t slot) const {
    if (colors_.empty()) return EColor{214, 240, 255, 255};
    return colors_[static_cast<std::size_t>(slot) % colors_.size()];
}

float CrystalSlots::SlotRadius(const engine::Rect& view) const {
    // A view 1000 wide gives a radius of 30 against a pitch of 84 in SlotCentre, which keeps
    // neighbouring sockets apart.
    return view.w / static_cast<float>(kPerRow) * 0.3f;
}

PointF CrystalSlots::SlotCentre(std::int32_t slot, const engine::Rect& view) const {
    const float pitch = view.w * 0.84f / static_cast<float>(kPerRow);
    // Rounds up, so 12 slots make 2 rows; at least one row is assumed even with no slots.
    const std::int32_t rows = std::max(1, (Count() + kPerRow - 1) / kPerRow);
    const std::int32_t row = slot / kPerRow, col = slot % kPerRow;
    // A short last row is centred by its own length: with 13 slots the second row holds 3.
    const std::int32_t inRow = std::min(kPerRow, Count() - row * kPerRow);
    const float left = view.x + view.w * 0.5f - pitch * static_cast<float>(inRow) * 0.5f;
    // Slid up by its own height when hidden.
    const float height = pitch * 1.25f * static_cast<float>(rows) + view.w * 0.12f;
    // In a view 1000 wide with two rows, height is 84 * 1.25 * 2 + 120 = 330. At shown_ 0 the top
    // margin cancels out and the rows start 330 above the view; the 120 is room for the counter.
    const float top = view.y + view.h * 0.06f - (1.0f - shown_) * (height + view.h * 0.06f);
    return {left + pitch * (static_cast<float>(col) + 0.5f),
            top + pitch * 1.25f * (static_cast<float>(row) + 0.5f)};
}

engine::Rect CrystalSlots::CounterRect(const engine::Rect& view) const {
    const std::int32_t rows = std::max(1, (Count() + kPerRow - 1) / kPerRow);
    // Only the y of the last row's first slot is used. As it comes from SlotCentre, the counter
    // slides along with the rows.
    const PointF below = SlotCentre((rows - 1) * kPerRow, view);
    const float h = view.w * 0.09f;
    return {view.x + view.w * 0.3f, below.y + SlotRadius(view) * 1.6f, view.w * 0.4f, h};
}

void CrystalSlots::Draw(engine::Canvas& canvas, const engine::Rect& view,
                        engine::TextShaper* shaper) const {
    if (shown_ <= 0 || Count() == 0) return;
    // Paired with PopOpacity at the end; a return added in between would leave the canvas faded.
    canvas.PushOpacity(std::clamp(shown_, 0.0f, 1.0f));
    const float r = SlotRadius(view);
    const PointF first = SlotCentre(0, view);
    const engine::Rect counter = CounterRect(view);
    const float pad = r * 1.4f;
    // The panel reaches from one pad above the first row to 0.6 pad below the counter, so it grows
    // with the number of rows.
    canvas.FillRoundedRect({view.x + view.w * 0.05f, first.y - pad, view.w * 0.9f,
                            counter.y + counter.h + pad * 0.6f - (first.y - pad)},
                           engine::CornerRadii::All(r * 1.2f), kPanel);
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PointF c = SlotCentre(i, view);
        canvas.FillCircle(c, r * 1.05f, EColor{34, 40, 62, 255});
        canvas.StrokeCircle(c, r * 1.05f, std::max(1.0f, r * 0.08f), kLocked);
        if (IsUnlocked(i))
            DrawCrystal(canvas, c, r * 0.85f, CrystalColor(i));
        else
            DrawCrystal(canvas, c, r * 0.6f, kLocked, 0.55f);
    }
    if (shaper != nullptr && !counter_.empty()) {
        const float size = counter.h * 0.8f;
        // The size follows the view's width, so a resized view shapes the text again while an
        // unchanged one reuses the run. The cache fields are mutable because Draw is const.
        if (runText_ != counter_ || runSize_ != size) {
            run_ = shaper->Shape(counter_, size, engine::FontStyle::Bold, false);
            runText_ = counter_;
            runSize_ = size;
        }
        // Centres the glyphs, not the baseline: ascent 20 and descent 5 put the baseline 7.5 below
        // the counter's middle.
        const float baseline = counter.y + counter.h * 0.5f + (run_.ascent - run_.descent) * 0.5f;
        canvas.DrawShapedRun(run_, {counter.x + (counter.w - run_.advance) * 0.5f, baseline},
                             EColor{255, 255, 255, 255});
    }
    canvas.PopOpacity();
}

}  // namespace zt::game
