#pragma once
// The level's board: the attempt's grid seen from above through an
// orthographic camera, drawn by a UI graphic (as the gallery's camera field
// is). One tile node per cell carries a collider on the "Tile" layer; a tap
// casts a ray through the camera. The board turns the attempt's cells itself
// and raises TileSelected after each accepted turn; it decides nothing about
// the rules.
//
// Taps count on release with no other finger down. A long press or a right
// click marks a tile locked: a locked tile refuses turns and the mark costs
// nothing. Keys: the arrows move a focus
// ring, Space or Return turns, L locks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.hpp"
#include "base/Int2.hpp"
#include "engine/Camera.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/effects/Material.hpp"
#include "engine/effects/NoiseField.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/audio/synth/AudioClipEnum.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/level/BoardGeometry.hpp"
#include "game/level/WorldView.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::engine {
class Node;
class Sequence;
}  // namespace zt::engine

namespace zt::game {

class LevelAttempt;
class LevelCamera;
class SoundPlayer;

struct BoardTuning {
    float turnTime = 0.2f;       // one quarter turn, seconds; 0 or less snaps
    float lift = 0.12f;          // the scale pulse at the top of a turn
    float tilePitchTime = 1.0f;  // idle seconds before the tap sounds start low again
    float longPress = 0.5f;      // a press held this long locks instead of turning
    float barriersDissolveDuration = 1.0f;
    float zoomInSize = 0;  // camera half-heights; 0: framed from the board
    float zoomOutSize = 0;
};

// Colours and the start's emblem: from the level's guardian.
struct BoardLook {
    engine::Color backdrop = engine::Color::Rgb(18, 24, 42);
    engine::Color tile = engine::Color::Rgb(58, 70, 98);
    engine::Color tileFixed = engine::Color::Rgb(40, 48, 68);
    engine::Color path = engine::Color::Rgb(150, 164, 190);
    engine::Color linked = engine::Color::Rgb(255, 196, 61);
    engine::Color linkedMark = engine::Color::Rgb(255, 250, 235);
    engine::Color guardian = engine::Color::Rgb(0, 114, 178);
    engine::Color focus = engine::Color::Rgb(255, 255, 255);
    engine::Color lock = engine::Color::Rgb(230, 97, 80);
    engine::Color barrier = engine::Color::Rgb(120, 220, 255);
    Drawing emblem;  // drawn on the start badge; empty: a star-less disc
};

class BoardView final : public engine::ui::Graphic,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler,
                        public engine::ui::PointerClickHandler,
                        public engine::ui::DragHandler,
                        public engine::ui::EndDragHandler,
                        public engine::ui::ScrollHandler,
                        public ScreenPieces {
public:
    static constexpr const char* kLayer = "Tile";

    BoardView();
    ~BoardView() override;

    // Builds the tiles of the attempt's grid (read in place: the attempt's copy
    // is the only one) under `worldRoot`, a node outside the canvas.
    void Setup(LevelAttempt& attempt, Int2 activeDimensions, engine::Node& worldRoot,
               SoundPlayer* sounds, BoardTuning tuning = {}, BoardLook look = {});
    // Keeps the attempt alive as long as the board and runs its clock each
    // frame: for a board that is the only player of its attempt.
    void Own(std::shared_ptr<LevelAttempt> attempt) { owned_ = std::move(attempt); }

    // Raised after an accepted turn, the attempt's cell already turned.
    Event<Int2> TileSelected;
    // The attempt ended, after the board stopped taking turns.
    Event<> Completed;
    Event<> Failed;
    // Escape while the board takes input: the screen pauses.
    Event<> PauseKey;
    // B while the board takes input: the screen's boost button.
    Event<> BoostKey;
    // The input switch changed (to the value given): the boost button follows it.
    Event<bool> InputSwitched;
    // Asked only about taps the board would accept (a tutorial's say); null: yes.
    std::function<bool(Int2)> tileGate;
    // Off while a tutorial waits for a tile: a lock there would block the lesson.
    bool lockMarksEnabled = true;
    // The orb and the creature: drawn over the tiles through the board's camera.
    WorldPieceList worldPieces;
    // The rising tap sounds, lowest first.
    std::vector<AudioClipEnum> ascendingAudioList{
        AudioClipEnum::TILE_SELECTED_01, AudioClipEnum::TILE_SELECTED_02,
        AudioClipEnum::TILE_SELECTED_03, AudioClipEnum::TILE_SELECTED_04,
        AudioClipEnum::TILE_SELECTED_05, AudioClipEnum::TILE_SELECTED_06};

    // Switches: taps and keys; whether the level had been completed before
    // (which area is lit).
    void SetInputEnabled(bool on);
    bool InputEnabled() const { return inputEnabled_; }
    void SetWasCompleted(bool completed);
    // The player's pan and zoom (LevelCamera), within the board and out to the
    // zoom-out view.
    void SetCameraControlsEnabled(bool on);
    bool CameraControlsEnabled() const;
    // Null until the controls were first switched on.
    const LevelCamera* CameraControls() const { return cameraControls_.get(); }
    // What shows where no tile is: a scenery drawn under the board sets it clear.
    void SetBackdrop(engine::Color color);

    // A tap on a cell as the player's finger would make it; false when refused.
    bool TapCell(Int2 cell);
    // Toggles the lock mark of a turnable cell; false when it cannot be marked.
    bool ToggleLock(Int2 cell);
    // A key by its SDL name; true when the board used it.
    bool OnKey(std::string_view key);

    // The barriers dissolve (on completion, once).
    void DissolveBarriers();
    // Camera shots: every shot kills the running one; reduce motion cuts.
    void PlayShot(const engine::CameraShot& shot, std::function<void()> onDone = {});
    engine::CameraShot ZoomInShot() const;
    engine::CameraShot ZoomOutShot() const;

    // Reading.
    engine::Camera* GetCamera() const { return camera_.Get(); }
    const LevelAttempt* Attempt() const { return attempt_; }
    const BoardGeometry& Geometry() const { return geometry_; }
    bool IsLocked(Int2 cell) const;
    bool IsLinked(Int2 cell) const;
    bool IsTurning(Int2 cell) const;
    bool IsTurnable(Int2 cell) const;
    Int2 Focus() const { return focus_; }
    std::int32_t TapAudioIndex() const { return tapAudioIndex_; }
    float BarrierDissolve() const { return dissolve_; }
    bool BarriersPresent() const { return barriers_; }
    // The cell's centre in canvas units; false when out of the view.
    bool CellCanvasPoint(Int2 cell, engine::Vec2& out);
    // What a tap at this canvas point hits; false for nothing.
    bool CellAt(engine::Vec2 canvas, Int2& cell);

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;

    void AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const override;
    const char* Activity() const override;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Piece {
        Int2 cell;
        engine::Handle<engine::Node> node;
        bool turnable = false;
        bool locked = false;
        float turn = -1;  // 0..1 through a turn; below 0 at rest
    };
    std::size_t Index(Int2 cell) const;
    Piece* PieceAt(Int2 cell);
    const Piece* PieceAt(Int2 cell) const;
    void SyncCamera();
    void Refresh();
    void AskForTimedFrames();
    engine::Vec2 ToView(engine::Vec2 canvas);
    void DrawPiece(engine::Canvas& canvas, const engine::Rect& rect, const Piece& piece);
    void DrawBadge(engine::Canvas& canvas, const engine::Rect& rect, const Piece& piece);

    LevelAttempt* attempt_ = nullptr;
    SoundPlayer* sounds_ = nullptr;
    BoardTuning tuning_;
    BoardLook look_;
    BoardGeometry geometry_;
    Int2 active_;
    engine::Handle<engine::Camera> camera_;
    std::vector<Piece> pieces_;
    std::vector<bool> linked_;
    std::vector<Int2> scratch_;
    std::vector<engine::PointF> points_;
    engine::Material mask_, barrierMaterial_;
    engine::NoiseField noise_{32, 7};
    bool inputEnabled_ = true;
    bool wasCompleted_ = false;
    bool barriers_ = true;
    bool dissolving_ = false;
    float dissolve_ = 0;
    std::int32_t tapAudioIndex_ = 0;
    float pitchTimer_ = 0;
    Int2 focus_{0, 0};
    bool focusShown_ = false;
    // Presses on the board: a tap needs its finger alone, a long one locks.
    std::vector<std::int32_t> down_;
    bool crowded_ = false;
    bool pressLocked_ = false;
    double pressStart_ = 0;
    engine::Vec2 pressAt_;
    zt::Connection completed_, failed_;
    std::shared_ptr<LevelAttempt> owned_;
    engine::Handle<engine::Sequence> shot_;
    bool shotRunning_ = false;
    std::unique_ptr<LevelCamera> cameraControls_;
};

}  // namespace zt::game
