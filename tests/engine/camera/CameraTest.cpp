/*
 * Checks the path from a screen pixel to a world ray to the collider it hits, and back from world
 * to screen. Most cases use one orthographic camera that looks straight down, so expected
 * positions can be worked out from a fixed scale of 50 pixels per world unit. Tiles with colliders
 * are placed under it, and rays are filtered by layer, active state and distance. Further cases
 * cover a camera facing the XY plane, animated camera shots driven by loop frames, and the
 * conversion between grid cells and world positions.
 */
#include <gtest/gtest.h>

#include "../EngineTestSupport.hpp"
#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/GridLayout.hpp"
#include "engine/Scene.hpp"
#include "engine/Sequence.hpp"

using namespace zt;
using namespace zt::engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The node hit, or null: keeps a missed hit a test failure instead of a crash.
const Node* HitNode(const std::optional<RaycastHit>& hit) {
    return hit ? hit->node : nullptr;
}

class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        // Looking down at the ground from y = 10, north up, 1000 x 500 pixels.
        Node& n = scene.CreateNode("camera");
        n.GetTransform().position = {5, 10, 2};
        n.GetTransform().eulerAngles = {90, 0, 0};
        camera = &n.AddComponent<Camera>();
        // This is half the visible height: 5 gives 10 units over 500 pixels, so 50 pixels per
        // unit, and the 1000 pixels of width show 20 units, from x = -5 to 15.
        camera->orthographicSize = 5;
        camera->screenSize = {1000, 500};
    }
    Node& Tile(const char* name, Vec3 at, const char* layer = "Tile") {
        Node& n = scene.CreateNode(name);
        n.GetTransform().position = at;
        n.SetLayer(layer);
        // The box is given by centre and full size, so a tile reaches 0.5 units to each side of
        // its node.
        n.AddComponent<Collider>().SetBox({0, 0}, {1, 1});
        return n;
    }

    EngineLoop loop;
    // Bound to a scene that loop owns, so loop has to be declared first.
    Scene& scene = loop.Scenes().CreateScene("S");
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraFixture, ScreenAndWorldMapOntoEachOther) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    struct Case {
        Vec2 screen;
        Vec3 ground;  // where the ray meets y = 0
    };
    // Worked through for the last case: 750 is 250 pixels right of the centre, or 5 units, giving
    // x = 10; 125 is 125 pixels above it, or 2.5 units, giving z = 4.5.
    const Case cases[] = {
        {{500, 250}, {5, 0, 2}},     // centre
        {{0, 0}, {-5, 0, 7}},        // top-left: west, north
        {{1000, 500}, {15, 0, -3}},  // bottom-right
        {{750, 125}, {10, 0, 4.5f}},
    };
    for (const Case& c : cases) {
        const Ray ray = camera->ScreenPointToRay(c.screen);
        ExpectNear(ray.direction, {0, -1, 0});
        // The camera is 10 units above the ground and the ray points straight down, so distance 10
        // lands on y = 0.
        ExpectNear(ray.At(10), c.ground);
        const Vec3 back = camera->WorldToScreen(c.ground);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(back.z, 10, 1e-3f);  // depth in front of the camera
    }
}

TEST_F(CameraFixture, ViewportLimitsTheScreenArea) {
    camera->viewport = {0.5f, 0, 0.5f, 1};  // right half of the screen
    // The half-width viewport is 500 x 500 pixels, so the view is 10 units wide and its centre,
    // pixel 750, maps to the camera's own x = 5.
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    EXPECT_TRUE(camera->ViewportContains({750, 250}));
    EXPECT_FALSE(camera->ViewportContains({100, 250}));
    ExpectNear(camera->ScreenPointToRay({750, 250}).At(10), {5, 0, 2});
    ExpectNear(camera->ScreenPointToRay({1000, 0}).At(10), {10, 0, 7});
}

TEST_F(CameraFixture, RaycastHitsTheNearestColliderOfTheLayer) {
    Node& low = Tile("low", {5, 0, 2});
    Node& high = Tile("high", {5, 1, 2});
    // Decor lies nearest to the camera, at distance 8 against 9 for high and 10 for low, so the
    // cast for "Tile" has to skip it by layer and not by distance.
    Node& decor = Tile("decor", {5, 2, 2}, "Decor");
    auto hit = camera->Raycast({500, 250}, "Tile");
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, &high);
    EXPECT_NEAR(hit->distance, 9, 1e-4f);
    ExpectNear(hit->point, {5, 1, 2});
    EXPECT_EQ(HitNode(camera->Raycast({500, 250}, "")), &decor);
    high.SetActive(false);
    EXPECT_EQ(HitNode(camera->Raycast({500, 250}, "Tile")), &low);
    // Switching off the collider alone is enough to take a tile out of the cast; its node stays
    // active.
    low.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(camera->Raycast({500, 250}, "Tile").has_value());
    // Beside every tile: nothing.
    high.SetActive(true);
    EXPECT_FALSE(camera->Raycast({0, 0}, "Tile").has_value());
    // Without a layer the ray meets high, which is active again, and decor; low still has its
    // collider disabled.
    EXPECT_EQ(loop.GetPhysics().RaycastAll(camera->ScreenPointToRay({500, 250})).size(), 2u);
}

TEST_F(CameraFixture, ShapesFollowTheirNodesTransform) {
    Node& parent = scene.CreateNode("board");
    parent.GetTransform().position = {5, 0, 2};
    parent.GetTransform().eulerAngles = {0, 45, 0};
    parent.GetTransform().scale = {2, 2, 2};
    Node& tile = parent.AddChild("tile");
    tile.SetLayer("Tile");
    tile.AddComponent<Collider>().SetBox({0, 0}, {1, 1});
    // Rotated 45 degrees and doubled: the corner reach along x is sqrt(2) units.
    const float reach = 1.41f;
    const float pxPerUnit = 50;  // 500 px for 10 units of height
    // The probe lies 1.36 units from the centre. The box would reach only 1 unit without the
    // rotation and about 0.71 without the scale, so a hit needs both to come from the parent.
    EXPECT_TRUE(camera->Raycast({500 + (reach - 0.05f) * pxPerUnit, 250}, "Tile").has_value());
    EXPECT_FALSE(camera->Raycast({500 + (reach + 0.1f) * pxPerUnit, 250}, "Tile").has_value());

    Node& round = scene.CreateNode("round");
    round.GetTransform().position = {0, 0, 0};
    round.SetLayer("Pin");
    round.AddComponent<Collider>().SetCircle({0, 0}, 1);
    Node& tri = scene.CreateNode("tri");
    tri.SetLayer("Pin");
    tri.GetTransform().position = {10, 0, 0};
    tri.AddComponent<Collider>().SetPolygon({{-1, -1}, {1, -1}, {0, 1}});
    // Both points lie within the circle's bounding square, but (0.6, 0.6) is 0.85 from the centre
    // and (0.8, 0.8) is 1.13, beyond the radius of 1.
    const Vec3 c0 = camera->WorldToScreen({0.6f, 0, 0.6f});
    const Vec3 c1 = camera->WorldToScreen({0.8f, 0, 0.8f});
    EXPECT_TRUE(camera->Raycast({c0.x, c0.y}, "Pin").has_value());
    EXPECT_FALSE(camera->Raycast({c1.x, c1.y}, "Pin").has_value());
    // The polygon's second coordinate runs along z here. At 0.5 the triangle is only 0.25 wide to
    // each side, so x = 10 is inside and 10.8 is outside, though still within its bounding box.
    const Vec3 inside = camera->WorldToScreen({10, 0, 0.5f});
    const Vec3 outside = camera->WorldToScreen({10.8f, 0, 0.5f});
    EXPECT_EQ(HitNode(camera->Raycast({inside.x, inside.y}, "Pin")), &tri);
    EXPECT_FALSE(camera->Raycast({outside.x, outside.y}, "Pin").has_value());
}

TEST_F(CameraFixture, MapCameraHitsShapesInTheXyPlane) {
    Node& mapCam = scene.CreateNode("map camera");
    mapCam.GetTransform().position = {0, 0, -10};
    auto& cam = mapCam.AddComponent<Camera>();
    cam.orthographicSize = 50;
    cam.screenSize = {1080, 1920};
    Node& region = scene.CreateNode("Veneto");
    region.SetLayer("MapElement");
    region.AddComponent<Collider>().SetPlane(Plane::XY).SetPolygon(
        {{10, 10}, {30, 10}, {30, 30}, {10, 30}});
    const Vec3 s = cam.WorldToScreen({20, 20, 0});
    // 100 units over 1920 pixels make 19.2 pixels per unit, so y = 20 lands 384 pixels above the
    // middle, at 576. Screen y grows downwards.
    EXPECT_LT(s.y, 960);  // north is up on screen
    auto hit = cam.Raycast({s.x, s.y}, "MapElement");
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, &region);
    EXPECT_NEAR(hit->distance, 10, 1e-3f);
}

TEST_F(CameraFixture, CameraShotMovesAndZoomsTogether) {
    Sequence& shot = camera->PlayShot({{0, 10, 0}, 2.5f, 0.5f, Ease::Linear});
    int done = 0;
    shot.OnComplete([&] { ++done; });
    loop.Frame(0.1f);
    // Together with the frame before, this makes 0.6 s, enough to pass the end of the 0.5 s shot.
    for (int i = 0; i < 5; ++i) loop.Frame(0.1f);
    EXPECT_EQ(done, 1);
    ExpectNear(camera->GetNode().WorldPosition(), {0, 10, 0});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
}

TEST_F(CameraFixture, WithReduceMotionAShotIsACutThatStillCompletes) {
    loop.GetTime().SetReduceMotion(true);
    Sequence& shot = camera->PlayShot({{0, 10, 0}, 2.5f, 0.5f, Ease::Linear});
    // Framed before any frame runs: nothing drawn in between.
    ExpectNear(camera->GetNode().WorldPosition(), {0, 10, 0});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
    int done = 0;
    // The cut has already happened, but completion is reported by the next frame, so a callback
    // attached after PlayShot is still called.
    shot.OnComplete([&] { ++done; });
    loop.Frame(0.1f);
    EXPECT_EQ(done, 1);
    ExpectNear(camera->GetNode().WorldPosition(), {0, 10, 0});
}

TEST_F(CameraFixture, GridCellsMapToWorldAndBack) {
    Node& board = scene.CreateNode("board");
    board.GetTransform().position = {100, 0, 50};
    auto& grid = board.AddComponent<GridLayout>();
    grid.cellSize = {2, 2};
    grid.cellGap = {0.5f, 0.5f};
    grid.origin = {-1, 0, -1};
    struct Case {
        zt::Int2 cell;
        Vec3 corner;
    };
    // The step from cell to cell is size plus gap, 2.5. Cell {2, 3} starts at x = 100 - 1 + 5 =
    // 104 and z = 50 - 1 + 7.5 = 56.5.
    const Case cases[] = {{{0, 0}, {99, 0, 49}},
                          {{1, 0}, {101.5f, 0, 49}},
                          {{2, 3}, {104, 0, 56.5f}},
                          {{-1, -1}, {96.5f, 0, 46.5f}}};
    for (const Case& c : cases) {
        ExpectNear(grid.CellToWorld(c.cell), c.corner);
        // The centre is half a cell size from the corner; the gap does not count towards it.
        ExpectNear(grid.CellCenterToWorld(c.cell), c.corner + Vec3{1, 0, 1});
        // Cell -1 shows that the result is rounded down: its centre is 1.5 before the origin, -0.6
        // steps, which truncation would turn into cell 0.
        EXPECT_EQ(grid.WorldToCell(grid.CellCenterToWorld(c.cell)), c.cell);
    }
    grid.plane = Plane::XY;
    // In the XY plane the second cell index moves y, while z keeps the origin's -1. The result is
    // local, so the board's position does not enter.
    ExpectNear(grid.CellToLocal({1, 1}), {1.5f, 2.5f, -1});
}
