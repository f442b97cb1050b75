/*
 * Shows a level attempt as a board seen from above, and turns taps, long presses, right clicks and
 * keys into rotations and lock marks. The attempt's grid is the truth: a tap rotates it at once,
 * Refresh recomputes the links, and the piece's `turn` timer merely animates the drawing towards
 * the new pose. Setup must run first, as it creates the camera and the pieces. Hit tests, drawing
 * and the element list share one camera, which SyncCamera fits to the view's rectangle before use.
 */
#include "game/level/BoardView.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Collider.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Sequence.hpp"
#include "engine/effects/MaterialEffects.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/level/BoardPieces.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game {

using EColor = engine::Color;
using engine::PointF;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kCameraHeight = 20;

float CubicIn(float k) {
    return k * k * k;
}
float CubicOut(float k) {
    const float m = k - 1;
    return m * m * m + 1;
}

// 0 at rest, 1 at the top of the lift: up fast, down slow, as a piece is
// picked up and set down.
float LiftAt(float t) {
    // A negative time means the piece is at rest. A quarter of the way through, the lift is
    // CubicOut(0.5) = 0.875; at half it is 1; at three quarters it is 1 - CubicIn(0.5) = 0.875
    // again.
    if (t < 0) return 0;
    return t < 0.5f ? CubicOut(2 * t) : 1 - CubicIn(2 * t - 1);
}

bool IsTerminal(ETile t) {
    return t == ETile::Start || t == ETile::PrimaryEnd || t == ETile::SecondaryEnd;
}

// The view's y grows downwards, so a positive angle turns clockwise on screen.
PointF Rotated(PointF v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Keeps pointers to the attempt and the sounds, so both must live as long as the view uses them.
// The geometry is sized before the camera is placed, because the zoom-out shot is worked out from
// it.
void BoardView::Setup(LevelAttempt& attempt, Int2 activeDimensions, engine::Node& worldRoot,
                      SoundPlayer* sounds, BoardTuning tuning, BoardLook look) {
    attempt_ = &attempt;
    sounds_ = sounds;
    tuning_ = tuning;
    look_ = std::move(look);
    active_ = activeDimensions;
    const TileGrid& grid = attempt.CurrentTiles();
    geometry_.size = grid.Size();

    engine::Node& camNode = worldRoot.AddChild("BoardCamera");
    // Looking straight down, north up.
    camNode.GetTransform().eulerAngles = Vec3{90, 0, 0};
    auto& cam = camNode.AddComponent<engine::Camera>();
    camera_ = engine::Handle<engine::Camera>(&cam);
    // Framed for the board's own rectangle, not the window's.
    SyncCamera();
    const engine::CameraShot out = ZoomOutShot();
    camNode.GetTransform().position = out.position;
    cam.orthographicSize = out.orthographicSize;

    pieces_.clear();
    pieces_.reserve(grid.Cells().size());
    // Pieces are stored column by column, the order Index relies on; changing one without the
    // other would mix up the cells.
    for (std::int32_t x = 0; x < grid.Width(); ++x) {
        for (std::int32_t y = 0; y < grid.Height(); ++y) {
            const Int2 cell{x, y};
            engine::Node& n =
                worldRoot.AddChild("Tile " + std::to_string(x) + "," + std::to_string(y));
            n.SetLayer(kLayer);
            n.GetTransform().position = geometry_.CellCenter(cell);
            n.AddComponent<engine::Collider>().SetBox(
                {0, 0}, {geometry_.cellSize * 0.98f, geometry_.cellSize * 0.98f});
            Piece p;
            p.cell = cell;
            p.node = n.GetHandle();
            // Read once here, so the view assumes that a cell's right to turn does not change
            // during the attempt.
            p.turnable = attempt.CanRotate(cell);
            pieces_.push_back(p);
        }
    }
    mask_.SetColor(engine::material::kColor, EColor{6, 8, 20, 150});
    mask_.SetFloat(engine::material::kNoise, 0.12f);
    barrierMaterial_.SetColor(engine::material::kColor, look_.barrier);
    barrierMaterial_.SetColor(engine::material::kEdgeColor, EColor{255, 255, 255, 255});
    // A solved board closes: no more turns, and the barriers open.
    completed_ = attempt.LevelCompleted.Subscribe([this] {
        SetInputEnabled(false);
        DissolveBarriers();
        Completed.Invoke();
    });
    failed_ = attempt.LevelFailed.Subscribe([this] {
        SetInputEnabled(false);
        Failed.Invoke();
    });
    Refresh();
    Changed();
}

void BoardView::SetInputEnabled(bool on) {
    // Listeners of InputSwitched hear real changes only, not repeated calls with the same value.
    if (inputEnabled_ == on) return;
    inputEnabled_ = on;
    InputSwitched.Invoke(on);
}

void BoardView::SetWasCompleted(bool completed) {
    wasCompleted_ = completed;
    Changed();
}

void BoardView::SetBackdrop(EColor color) {
    look_.backdrop = color;
    Changed();
}

// Also the layout FindLinked fills, so one index serves pieces_ and linked_. On a board 7 high,
// cell (3, 2) is 3 * 7 + 2 = 23.
std::size_t BoardView::Index(Int2 cell) const {
    return static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(geometry_.size.y) +
           static_cast<std::size_t>(cell.y);
}

BoardView::Piece* BoardView::PieceAt(Int2 cell) {
    // The index alone cannot catch this: on a board 7 high, (0, 7) would give 7, which is the cell
    // (1, 0).
    if (cell.x < 0 || cell.y < 0 || cell.x >= geometry_.size.x || cell.y >= geometry_.size.y)
        return nullptr;
    const std::size_t i = Index(cell);
    return i < pieces_.size() ? &pieces_[i] : nullptr;
}

const BoardView::Piece* BoardView::PieceAt(Int2 cell) const {
    return const_cast<BoardView*>(this)->PieceAt(cell);
}

bool BoardView::IsLocked(Int2 cell) const {
    const Piece* p = PieceAt(cell);
    return p != nullptr && p->locked;
}
bool BoardView::IsLinked(Int2 cell) const {
    // The size test covers the time before the first Refresh, when linked_ is still empty.
    return PieceAt(cell) != nullptr && Index(cell) < linked_.size() && linked_[Index(cell)];
}
bool BoardView::IsTurning(Int2 cell) const {
    const Piece* p = PieceAt(cell);
    return p != nullptr && p->turn >= 0;
}
bool BoardView::IsTurnable(Int2 cell) const {
    const Piece* p = PieceAt(cell);
    return p != nullptr && p->turnable;
}

void BoardView::Refresh() {
    if (attempt_ != nullptr) FindLinked(attempt_->CurrentTiles(), linked_, scratch_);
}

// Returns whether the tap was taken. A piece in mid-turn refuses, so a fast double tap turns it
// once. The gate is asked last, after the board's own refusals.
bool BoardView::TapCell(Int2 cell) {
    if (!inputEnabled_ || attempt_ == nullptr) return false;
    Piece* p = PieceAt(cell);
    // Refusals first; only a tap the board would take is put to the tutorial.
    if (p == nullptr || !p->turnable || p->locked || p->turn >= 0) return false;
    if (tileGate && !tileGate(cell)) return false;
    attempt_->RotateTile(cell);
    if (!ascendingAudioList.empty()) {
        const auto last = static_cast<std::int32_t>(ascendingAudioList.size()) - 1;
        // Clamped because the list is public and may have become shorter since the last tap. With
        // three clips, quick taps play 0, 1, 2, 2, until tilePitchTime passes without a tap.
        tapAudioIndex_ = std::clamp(tapAudioIndex_, 0, last);
        SoundPlayer::Or(sounds_).PlayOneShot(
            ascendingAudioList[static_cast<std::size_t>(tapAudioIndex_)]);
        tapAudioIndex_ = std::min(last, tapAudioIndex_ + 1);
    }
    pitchTimer_ = 0;
    const bool snap = tuning_.turnTime <= 0 || Engine().GetTime().ReduceMotion();
    p = PieceAt(cell);
    // Zero starts the animation, -1 means at rest. When snapping, the piece is simply drawn in its
    // new pose.
    if (p != nullptr) p->turn = snap ? -1.0f : 0.0f;
    Refresh();
    Changed();
    TileSelected.Invoke(cell);
    return true;
}

// A lock only stops taps on the tile. Fixed pieces take no mark, as they cannot be turned anyway.
bool BoardView::ToggleLock(Int2 cell) {
    if (!inputEnabled_ || !lockMarksEnabled) return false;
    Piece* p = PieceAt(cell);
    if (p == nullptr || !p->turnable) return false;
    p->locked = !p->locked;
    Changed();
    return true;
}

// Returns true when the board used the key. Escape and B count as used only if someone listens, so
// otherwise they stay free for others.
bool BoardView::OnKey(std::string_view key) {
    if (!inputEnabled_ || pieces_.empty()) return false;
    if (key == "Escape" && PauseKey.Count() > 0) {
        PauseKey.Invoke();
        return true;
    }
    if ((key == "B" || key == "b") && BoostKey.Count() > 0) {
        BoostKey.Invoke();
        return true;
    }
    Int2 step{0, 0};
    if (key == "Left") step = {-1, 0};
    if (key == "Right") step = {1, 0};
    // Up adds to y, because a cell's y grows to the north.
    if (key == "Up") step = {0, 1};
    if (key == "Down") step = {0, -1};
    if (step.x != 0 || step.y != 0) {
        // The first arrow shows the ring where it is.
        if (focusShown_) {
            focus_.x = std::clamp(focus_.x + step.x, 0, geometry_.size.x - 1);
            focus_.y = std::clamp(focus_.y + step.y, 0, geometry_.size.y - 1);
        }
        focusShown_ = true;
        Changed();
        return true;
    }
    // Until an arrow has shown the ring, the action keys do nothing, so no tile turns without the
    // player seeing which.
    if (!focusShown_) return false;
    if (key == "Space" || key == "Return" || key == "Enter" || key == "Keypad Enter") {
        // The key counts as used even if the tile refuses the tap.
        TapCell(focus_);
        return true;
    }
    if (key == "L" || key == "l") {
        ToggleLock(focus_);
        return true;
    }
    return false;
}

void BoardView::DissolveBarriers() {
    // Does nothing once the bars are gone or already dissolving, so a second call cannot restart
    // the effect.
    if (!barriers_ || dissolving_) return;
    // A duration of zero must end here: Update divides by it while dissolving_ is set.
    if (tuning_.barriersDissolveDuration <= 0 || Engine().GetTime().ReduceMotion()) {
        dissolve_ = 1;
        barriers_ = false;
    } else {
        dissolving_ = true;
    }
    Changed();
}

engine::CameraShot BoardView::ZoomOutShot() const {
    const float aspect = camera_ ? std::max(0.1f, camera_->Aspect()) : 1080.0f / 1920.0f;
    const float fit = std::max(geometry_.HalfDepth(), geometry_.HalfWidth() / aspect);
    engine::CameraShot shot;
    shot.position = {0, kCameraHeight, 0};
    shot.orthographicSize = tuning_.zoomOutSize > 0 ? tuning_.zoomOutSize : fit * 1.06f + 0.3f;
    shot.duration = 1.5f;
    shot.ease = engine::Ease::InOutQuad;
    return shot;
}

// Frames the active area, which begins at cell (0, 0) and so may lie off the board's centre. With
// 5 by 5 active on a 9 by 9 board of unit cells, the corner centres are -4 and 0, so the camera
// moves to -2 on both axes, with half extents of 2.5.
engine::CameraShot BoardView::ZoomInShot() const {
    const float aspect = camera_ ? std::max(0.1f, camera_->Aspect()) : 1080.0f / 1920.0f;
    // An active size of zero falls back to the first cell instead of a negative one.
    const Int2 last{std::max(0, active_.x - 1), std::max(0, active_.y - 1)};
    const Vec3 a = geometry_.CellCenter({0, 0}), b = geometry_.CellCenter(last);
    const float halfW = (b.x - a.x) * 0.5f + geometry_.cellSize * 0.5f;
    const float halfD = (b.z - a.z) * 0.5f + geometry_.cellSize * 0.5f;
    engine::CameraShot shot;
    shot.position = {(a.x + b.x) * 0.5f, kCameraHeight, (a.z + b.z) * 0.5f};
    shot.orthographicSize = tuning_.zoomInSize > 0
                                ? tuning_.zoomInSize
                                : std::max(halfD, halfW / aspect) * 1.12f + 0.25f;
    shot.duration = 1.5f;
    shot.ease = engine::Ease::InOutQuad;
    return shot;
}

// Without a camera `onDone` runs at once, so callers waiting for it do not hang. Killing a shot
// does not run its `onDone`; only completion does.
void BoardView::PlayShot(const engine::CameraShot& shot, std::function<void()> onDone) {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) {
        if (onDone) onDone();
        return;
    }
    // Killed before shotRunning_ is set below, since the old shot's OnKill clears that flag.
    if (engine::Sequence* running = shot_.Get()) running->Kill();
    engine::Sequence& s = cam->PlayShot(shot);
    shot_ = engine::Handle<engine::Sequence>(&s);
    shotRunning_ = true;
    // The sequence may outlive the view, so the callbacks hold a handle and check it; `onDone`
    // runs either way.
    const engine::Handle<BoardView> self(this);
    s.OnComplete([self, onDone = std::move(onDone)] {
        if (BoardView* view = self.Get()) {
            view->shotRunning_ = false;
            view->Changed();
        }
        if (onDone) onDone();
    });
    s.OnKill([self] {
        if (BoardView* view = self.Get()) view->shotRunning_ = false;
    });
}

void BoardView::SyncCamera() {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    // With the view's own size as the screen, WorldToScreen gives points relative to the view's
    // corner; drawing code adds the rectangle's x and y.
    cam->screenSize = GetRectTransform().Size();
    cam->viewport = {0, 0, 1, 1};
}

Vec2 BoardView::ToView(Vec2 canvas) {
    Vec2 local;
    // When no local point can be found, the answer lies so far out that no tile is hit.
    if (!GetRectTransform().CanvasToLocal(canvas, local)) return {-1e9f, -1e9f};
    const engine::Rect r = GetRectTransform().GetRect();
    return {local.x - r.x, local.y - r.y};
}

// Finds the tile under a canvas point by a ray through the camera, so it follows zoom and pan.
// `cell` is left untouched when the result is false.
bool BoardView::CellAt(Vec2 canvas, Int2& cell) {
    SyncCamera();
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return false;
    const auto hit = cam->Raycast(ToView(canvas), kLayer);
    if (!hit) return false;
    for (const Piece& p : pieces_) {
        if (p.node.Get() == hit->node) {
            cell = p.cell;
            return true;
        }
    }
    return false;
}

// `out` is filled in even when the cell's centre is outside the view; false then tells the caller
// it cannot be seen.
bool BoardView::CellCanvasPoint(Int2 cell, Vec2& out) {
    SyncCamera();
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr || PieceAt(cell) == nullptr) return false;
    const Vec3 s = cam->WorldToScreen(geometry_.CellCenter(cell));
    const engine::Rect bounds = GetRectTransform().CanvasBounds();
    out = {bounds.x + s.x, bounds.y + s.y};
    return bounds.Contains(out);
}

void BoardView::OnPointerDown(engine::ui::PointerEventData& data) {
    // The first finger starts a fresh press. A second marks it as crowded, and that lasts until
    // every finger is up, so neither a tap nor a long press comes out of a gesture with several
    // fingers.
    if (down_.empty()) {
        crowded_ = false;
        pressLocked_ = false;
        pressStart_ = Engine().GetTime().UnscaledTimeSinceStart();
        pressAt_ = data.position;
    } else {
        crowded_ = true;
    }
    down_.push_back(data.pointerId);
}

void BoardView::OnPointerUp(engine::ui::PointerEventData& data) {
    std::erase(down_, data.pointerId);
}

void BoardView::OnPointerClick(engine::ui::PointerEventData& data) {
    // Taps come on release: the finger that tapped must have been alone.
    if (data.dragging || crowded_ || pressLocked_) return;
    for (std::int32_t id : down_) {
        // The tapping finger's own id is ignored, so it does not matter whether its up event came
        // before the click.
        if (id != data.pointerId) return;
    }
    Int2 cell;
    if (CellAt(data.position, cell)) TapCell(cell);
}

void BoardView::Update() {
    // The level clock runs on scaled time, and the animations below on unscaled time, so slowing
    // or stopping the game time does not freeze a turning piece.
    if (owned_ != nullptr) owned_->Tick(Engine().GetTime().DeltaTime());
    const float dt = Engine().GetTime().UnscaledDeltaTime();
    pitchTimer_ += dt;
    if (pitchTimer_ >= tuning_.tilePitchTime) tapAudioIndex_ = 0;
    bool moving = false;
    const bool snap = tuning_.turnTime <= 0 || Engine().GetTime().ReduceMotion();
    for (Piece& p : pieces_) {
        if (p.turn < 0) continue;
        // With a turnTime of 0.2 and frames of 0.05 seconds, each frame adds 0.25 and the turn
        // takes four frames. Snapping also avoids a division by a zero turnTime.
        p.turn = snap ? 1.0f : p.turn + dt / tuning_.turnTime;
        // It ends exactly on its pose: at rest the piece is drawn from its orientation.
        if (p.turn >= 1) p.turn = -1;
        // Set on the last frame as well, so the resting pose still gets drawn.
        moving = true;
    }
    if (dissolving_) {
        dissolve_ = std::min(1.0f, dissolve_ + dt / tuning_.barriersDissolveDuration);
        if (Engine().GetTime().ReduceMotion()) dissolve_ = 1;
        if (dissolve_ >= 1) {
            dissolving_ = false;
            barriers_ = false;
        }
        moving = true;
    }
    if (!down_.empty() && !crowded_ && !pressLocked_ &&
        Engine().GetTime().UnscaledTimeSinceStart() - pressStart_ >=
            static_cast<double>(tuning_.longPress)) {
        // Set even if no tile lies under the finger, so a press fires once and its release is not
        // a tap.
        pressLocked_ = true;
        Int2 cell;
        if (CellAt(pressAt_, cell)) ToggleLock(cell);
    }
    if (moving || shotRunning_ || worldPieces.NeedsRedraw()) Changed();
    AskForTimedFrames();
}

// The clock, the long press and the rising tap pitch run out in real time, even
// when nothing on the board moves and the window would sleep until input.
void BoardView::AskForTimedFrames() {
    // Each request is the time left until something is due. The clock's seconds are scaled, so
    // they are divided by the time scale: 1 second left at half speed is 2 real seconds. A held or
    // stopped clock asks for nothing, which also keeps the divisor above zero.
    engine::EngineLoop& engine = Engine();
    const engine::Time& time = engine.GetTime();
    if (owned_ != nullptr && !time.Held() && time.TimeScale() > 0)
        engine.WakeWithin(owned_->SecondsUntilClockChanges() /
                          static_cast<double>(time.TimeScale()));
    if (!down_.empty() && !crowded_ && !pressLocked_)
        engine.WakeWithin(static_cast<double>(tuning_.longPress) -
                          (time.UnscaledTimeSinceStart() - pressStart_));
    // At index 0 there is no rising pitch to reset, so no frame is needed.
    if (tapAudioIndex_ > 0)
        engine.WakeWithin(static_cast<double>(tuning_.tilePitchTime - pitchTimer_));
}

void BoardView::OnEnable() {
    engine::ui::UiRegistry& ui = Engine().Ui();
    // The callbacks capture this view, so OnDisable has to remove them. The owner pointer records
    // which view put them there.
    ui.keyTaker = [this](std::string_view key) { return OnKey(key); };
    ui.keyTakerOwner = this;
    // A right click over a tile marks it, as a long press does.
    ui.rightClickTaker = [this](float x, float y) {
        engine::ui::UiCanvas* canvas = OwnerCanvas();
        Int2 cell;
        if (canvas != nullptr && CellAt(canvas->ScreenToCanvas({x, y}), cell)) ToggleLock(cell);
    };
}

void BoardView::OnDisable() {
    engine::ui::UiRegistry& ui = Engine().Ui();
    // If another view has taken the keys since, its callbacks must stay.
    if (ui.keyTakerOwner != this) return;
    ui.keyTaker = nullptr;
    ui.rightClickTaker = nullptr;
    ui.keyTakerOwner = nullptr;
}

void BoardView::OnDestroy() {
    // The shot would otherwise go on after the board that asked for it is gone.
    if (engine::Sequence* running = shot_.Get()) running->Kill();
}

// Draws one tile without its badge. The camera and the attempt must exist; Draw checks both before
// calling.
void BoardView::DrawPiece(engine::Canvas& canvas, const engine::Rect& rect, const Piece& piece) {
    engine::Camera* cam = camera_.Get();
    const Vec3 sc = cam->WorldToScreen(geometry_.CellCenter(piece.cell));
    const PointF c{rect.x + sc.x, rect.y + sc.y};
    // Pixels per cell: the view's height shows twice the orthographic size, so a height of 1300 at
    // size 6.5 gives 100 for a cell of 1.
    const float px = geometry_.cellSize * rect.h / (cam->orthographicSize * 2);
    // Skips tiles out of view, with a whole cell as margin so that lifted ones at the edge are
    // kept.
    if (c.x + px < rect.x || c.x - px > rect.x + rect.w || c.y + px < rect.y ||
        c.y - px > rect.y + rect.h)
        return;
    const TileData tile = attempt_->CurrentTiles().At(piece.cell);
    const bool linked = IsLinked(piece.cell);
    const float lift = LiftAt(piece.turn);
    const float scale = 1 + tuning_.lift * lift;
    // Turned back by what is left of the quarter turn: the piece already has its new pose.
    const float spin = piece.turn >= 0 ? -(1 - piece.turn) * std::numbers::pi_v<float> / 2 : 0;
    const float half = px * 0.46f * scale;
    const float corner = px * 0.14f;

    if (tile.tile == ETile::None) {
        canvas.StrokeRoundedRect({c.x - half, c.y - half, half * 2, half * 2},
                                 engine::CornerRadii::All(corner), std::max(1.0f, px * 0.02f),
                                 EColor{255, 255, 255, 18});
        return;
    }
    // The shadow moves away as the piece rises, from 3 to 12 percent of a cell.
    const float shadow = px * (0.03f + 0.09f * lift);
    canvas.FillRoundedRect({c.x - half + shadow, c.y - half + shadow, half * 2, half * 2},
                           engine::CornerRadii::All(corner), EColor{0, 0, 0, 110});
    canvas.FillRoundedRect({c.x - half, c.y - half, half * 2, half * 2},
                           engine::CornerRadii::All(corner),
                           piece.turnable ? look_.tile : look_.tileFixed);

    // Arms from the centre to each opening, cut square at the side so they
    // meet the neighbour's flush and never overhang the board's edge.
    const PieceArms arms = ArmsOf(geometry_, piece.cell, tile);
    const EColor ink = linked ? look_.linked : look_.path;
    engine::StrokeStyle style;
    style.width = px * 0.24f * scale;
    style.cap = engine::LineCap::Butt;
    for (const PieceArm& arm : arms) {
        const Vec3 a = cam->WorldToScreen(arm.to);
        // Only the offset from the centre is rotated and scaled, so an arm stays fixed to the
        // tile's middle while it turns.
        const PointF d = Rotated({rect.x + a.x - c.x, rect.y + a.y - c.y}, spin) * scale;
        const PointF line[2] = {c, {c.x + d.x, c.y + d.y}};
        canvas.StrokePolyline(line, style, ink);
        // Linked arms carry beads as well as colour.
        if (linked) {
            canvas.FillCircle({c.x + d.x * 0.55f, c.y + d.y * 0.55f}, px * 0.055f,
                              look_.linkedMark);
        }
    }
    // Terminals get no hub here, as DrawBadge covers their centre.
    if (arms.count > 0 && !IsTerminal(tile.tile)) {
        canvas.FillCircle(c, px * 0.12f * scale, ink);  // rounds the joins
        if (linked) canvas.StrokeCircle(c, px * 0.07f, px * 0.035f, look_.linkedMark);
    }

    if (piece.locked) {
        canvas.StrokeRoundedRect({c.x - half, c.y - half, half * 2, half * 2},
                                 engine::CornerRadii::All(corner), px * 0.05f, look_.lock);
        // A padlock in the corner.
        const PointF at{c.x + half - px * 0.17f, c.y - half + px * 0.2f};
        const float w = px * 0.2f;
        canvas.FillCircle(at, w * 0.75f, EColor{0, 0, 0, 120});
        canvas.StrokeArc({at.x, at.y - w * 0.1f}, w * 0.28f, std::numbers::pi_v<float>,
                         std::numbers::pi_v<float>, w * 0.13f, look_.lock);
        canvas.FillRoundedRect({at.x - w * 0.4f, at.y - w * 0.1f, w * 0.8f, w * 0.55f},
                               engine::CornerRadii::All(w * 0.1f), look_.lock);
    }
}

// A pass of its own, because badges are drawn after the mask that darkens the tiles.
void BoardView::DrawBadge(engine::Canvas& canvas, const engine::Rect& rect, const Piece& piece) {
    engine::Camera* cam = camera_.Get();
    const TileData tile = attempt_->CurrentTiles().At(piece.cell);
    if (!IsTerminal(tile.tile)) return;
    const Vec3 sc = cam->WorldToScreen(geometry_.CellCenter(piece.cell));
    const PointF c{rect.x + sc.x, rect.y + sc.y};
    const float px = geometry_.cellSize * rect.h / (cam->orthographicSize * 2);
    const bool linked = IsLinked(piece.cell);
    // Terminals are badges of their own shape: a disc with the emblem for the
    // start, crystal sockets (a hexagon, a diamond) for the ends, filled once
    // the path reaches them.
    const float r = px * 0.3f;
    if (tile.tile == ETile::Start) {
        canvas.FillCircle(c, r * 1.08f, look_.linkedMark);
        canvas.FillCircle(c, r, look_.guardian);
        if (!look_.emblem.empty())
            DrawEmblem(canvas, look_.emblem, {c.x - r * 0.7f, c.y - r * 0.7f, r * 1.4f, r * 1.4f});
    } else if (tile.tile == ETile::PrimaryEnd || tile.tile == ETile::SecondaryEnd) {
        points_.clear();
        const bool primary = tile.tile == ETile::PrimaryEnd;
        const int corners = primary ? 6 : 4;
        const float rr = primary ? r : r * 0.92f;
        for (int k = 0; k < corners; ++k) {
            // Starting at minus a quarter turn puts the first corner straight up; the others
            // follow every 60 degrees for the hexagon and every 90 for the diamond.
            const float t = static_cast<float>(k) * 2 * std::numbers::pi_v<float> /
                                static_cast<float>(corners) -
                            std::numbers::pi_v<float> / 2;
            // The primary crystal stands taller than it is wide.
            const float tall = primary ? 1.15f : 1.0f;
            points_.push_back({c.x + std::cos(t) * rr, c.y + std::sin(t) * rr * tall});
        }
        canvas.FillPolygon(points_, linked ? look_.linked : EColor{20, 26, 44, 255});
        engine::StrokeStyle edge;
        edge.width = px * 0.045f;
        edge.closed = true;
        canvas.StrokePolyline(points_, edge, linked ? look_.linkedMark : look_.path);
        if (!primary) canvas.FillCircle(c, r * 0.18f, linked ? look_.linkedMark : look_.path);
    }
}

// Layers go from back to front: backdrop, tiles, mask, badges, barriers, world pieces, focus ring,
// overlay. Moving a step changes what covers what. The clip pushed here must be popped on the way
// out.
void BoardView::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr || attempt_ == nullptr) return;
    SyncCamera();
    engine::Canvas& canvas = context.canvas;
    canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
    canvas.FillRect({rect.x, rect.y, rect.w, rect.h}, look_.backdrop);
    auto toView = [&](Vec3 world) {
        const Vec3 s = cam->WorldToScreen(world);
        return PointF{rect.x + s.x, rect.y + s.y};
    };
    const float px = geometry_.cellSize * rect.h / (cam->orthographicSize * 2);
    // North is up in the view, so the corner with the smallest x and the largest z is the top
    // left.
    const PointF nw = toView({-geometry_.HalfWidth(), 0, geometry_.HalfDepth()});
    const PointF se = toView({geometry_.HalfWidth(), 0, -geometry_.HalfDepth()});
    const engine::RectF board{nw.x, nw.y, se.x - nw.x, se.y - nw.y};
    const float pad = px * 0.25f;
    canvas.FillRoundedRect({board.x - pad, board.y - pad, board.w + pad * 2, board.h + pad * 2},
                           engine::CornerRadii::All(pad), EColor{255, 255, 255, 14});
    for (const Piece& p : pieces_) DrawPiece(canvas, rect, p);

    // The area in play is lit and the frame around it dark; once the level has
    // been completed before it is the other way round.
    const Int2 last{std::max(0, active_.x - 1), std::max(0, active_.y - 1)};
    const PointF a0 = toView(geometry_.CellCenter({0, 0})), a1 = toView(geometry_.CellCenter(last));
    // Cell (0, 0) is the south-west one, so the top comes from the last cell and the bottom from
    // the first. Adding one cell turns distances between centres into full extents: five cells of
    // 100 pixels have centres 400 apart and a box 500 wide.
    const engine::Rect activeBox{a0.x - px * 0.5f, a1.y - px * 0.5f, a1.x - a0.x + px,
                                 a0.y - a1.y + px};
    // When the active area fills the board there is no frame to darken, and the mask is needed
    // only for a level completed before.
    const bool frame = active_.x < geometry_.size.x || active_.y < geometry_.size.y;
    if (frame || wasCompleted_) {
        mask_.SetCutOutBox(0, activeBox);
        mask_.SetCutOutCount(1);
        mask_.SetFloat(engine::material::kInvert, wasCompleted_ ? 1.0f : 0.0f);
        const auto outline = engine::RoundedRectOutline(
            {board.x - pad, board.y - pad, board.w + pad * 2, board.h + pad * 2}, pad, 3);
        engine::DrawCutOut(canvas, outline, mask_, noise_, Engine().GetQuality());
    }

    // Terminals stay bright over the dark frame.
    for (const Piece& p : pieces_) DrawBadge(canvas, rect, p);

    // Glowing bars close the far edges of the area in play until it is solved.
    if (barriers_) {
        const float t = px * 0.16f;
        // Just the north and east edges: the area starts at cell (0, 0), so its south and west
        // edges lie on the board's own.
        const engine::RectF bars[2] = {
            {activeBox.x, activeBox.y - t * 0.5f, activeBox.w, t},
            {activeBox.x + activeBox.w - t * 0.5f, activeBox.y, t, activeBox.h}};
        barrierMaterial_.SetFloat(engine::material::kDissolve, dissolve_);
        for (const engine::RectF& bar : bars) {
            if (dissolving_) {
                const auto outline = engine::RoundedRectOutline(bar, t * 0.5f, 3);
                engine::DrawDissolved(canvas, outline, barrierMaterial_, noise_,
                                      Engine().GetQuality());
            } else {
                canvas.FillRoundedRect(
                    {bar.x - t * 0.4f, bar.y - t * 0.4f, bar.w + t * 0.8f, bar.h + t * 0.8f},
                    engine::CornerRadii::All(t), look_.barrier.Faded(0.25f));
                canvas.FillRoundedRect(bar, engine::CornerRadii::All(t * 0.5f), look_.barrier);
            }
        }
    }

    const WorldView world{cam, rect, context.shaper, context.deviceScale};
    worldPieces.DrawWorld(canvas, world);

    // Hidden while input is off, as the keys would do nothing then.
    if (focusShown_ && inputEnabled_) {
        const PointF f = toView(geometry_.CellCenter(focus_));
        const float h = px * 0.53f;
        canvas.StrokeRoundedRect({f.x - h, f.y - h, h * 2, h * 2},
                                 engine::CornerRadii::All(px * 0.18f), px * 0.06f, look_.focus);
    }
    worldPieces.DrawOverlay(canvas, world);
    canvas.PopClip();
}

// Lists the visible tiles with screen rectangles and state. The cast is needed because syncing the
// camera and finding the canvas are not const, though neither changes the level.
void BoardView::AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const {
    auto* self = const_cast<BoardView*>(this);
    engine::Camera* cam = camera_.Get();
    engine::ui::UiCanvas* canvas = self->OwnerCanvas();
    if (cam == nullptr || canvas == nullptr || attempt_ == nullptr) return;
    self->SyncCamera();
    const engine::Rect bounds = self->GetRectTransform().CanvasBounds();
    worldPieces.Locate({cam, bounds, nullptr, 1},
                       [canvas](Vec2 p) { return canvas->CanvasToScreen(p); });
    const float half = geometry_.cellSize * 0.46f * bounds.h / (cam->orthographicSize * 2);
    for (const Piece& p : pieces_) {
        const Vec3 s = cam->WorldToScreen(geometry_.CellCenter(p.cell));
        const Vec2 centre{bounds.x + s.x, bounds.y + s.y};
        // A tile whose centre is outside the view is left out, even if part of it still shows.
        if (!bounds.Contains(centre)) continue;
        const Vec2 a = canvas->CanvasToScreen({centre.x - half, centre.y - half});
        const Vec2 b = canvas->CanvasToScreen({centre.x + half, centre.y + half});
        // Minimum and absolute value keep the size positive, whichever way the screen's axes run.
        const engine::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                             std::fabs(b.y - a.y)};
        if (r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= static_cast<float>(space.width) ||
            r.y >= static_cast<float>(space.height))
            continue;
        const TileData tile = attempt_->CurrentTiles().At(p.cell);
        ScreenElement e;
        e.id = "tile:" + std::to_string(p.cell.x) + "," + std::to_string(p.cell.y);
        e.kind = "tile";
        e.name = e.id;
        e.rect = r;
        // Follows the refusals in TapCell, except for tileGate, so an enabled tile can still be
        // turned down by the gate.
        e.enabled = !space.transition && inputEnabled_ && p.turnable && !p.locked && p.turn < 0;
        e.fields["cell"] = {p.cell.x, p.cell.y};
        e.fields["tile"] = std::string(ToString(tile.tile));
        e.fields["orientation"] = std::string(ToString(tile.orientation));
        e.fields["turnable"] = p.turnable;
        e.fields["locked"] = p.locked;
        e.fields["linked"] = IsLinked(p.cell);
        if (focusShown_ && inputEnabled_ && focus_.x == p.cell.x && focus_.y == p.cell.y)
            e.fields["focused"] = true;
        out.push_back(std::move(e));
    }
}

// Names what is still moving, or returns null when the board is at rest. Turning pieces come
// first, so they hide a camera shot or a dissolve that runs at the same time.
const char* BoardView::Activity() const {
    for (const Piece& p : pieces_) {
        if (p.turn >= 0) return "a piece turning";
    }
    if (shotRunning_) return "camera shot playing";
    if (dissolving_) return "barriers dissolving";
    return nullptr;
}

}  // namespace zt::game
