// The pieces of `zentaro-tool import-map`: the SVG path parser, Douglas-Peucker
// and the ring repairs, then the command itself on small made-up packages.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/content/WorldMap.hpp"

#include "MapGeometry.hpp"
#include "SvgPath.hpp"

using namespace zt::tool;

namespace {

// ---- SVG path data ---------------------------------------------------------------

std::vector<SvgSubpath> Parse(const std::string& d, double flatness = 0.01) {
    // A fatal ASSERT cannot be used in a function that returns a value, so a parse failure is only
    // recorded here. The caller still gets whatever out holds, and must check its size before
    // indexing.
    std::vector<SvgSubpath> out;
    SvgPathError error;
    EXPECT_TRUE(SvgPath::Parse(d, flatness, out, error)) << d << ": " << error.message;
    return out;
}

// Writes the points of each subpath in brackets, with " z" before the closing bracket of a closed
// one, so that a whole parse compares as one string. The stream prints six significant digits,
// which hides rounding noise: 0.2 - 0.5 shows as -0.3.
std::string Show(const std::vector<SvgSubpath>& paths) {
    std::ostringstream o;
    for (const auto& p : paths) {
        o << "[";
        for (const auto& q : p.points) o << "(" << q.x << "," << q.y << ")";
        o << (p.closed ? " z]" : "]");
    }
    return o.str();
}

// Pairs left over after M or m are read as lines, and relative pairs add up from the running
// point: "m10 20 l5 5 5 5" goes 10,20 then 15,25 then 20,30. A second dot or a sign also starts a
// new number, so ".5.5" is two of them.
TEST(SvgPathParser, LinesAbsoluteRelativeAndImplicit) {
    struct Case {
        const char* d;
        const char* expected;
    };
    const Case cases[] = {
        {"M10 20 L30 40", "[(10,20)(30,40)]"},
        {"m10 20 l5 5 5 5", "[(10,20)(15,25)(20,30)]"},
        {"M0 0 10 0 10 10z", "[(0,0)(10,0)(10,10) z]"},
        {"m1,1 2,0 0,2", "[(1,1)(3,1)(3,3)]"},
        {"M0 0H10V10h-5v-5", "[(0,0)(10,0)(10,10)(5,10)(5,5)]"},
        {"M0,0L10-5", "[(0,0)(10,-5)]"},
        {"M.5.5L1.5.5", "[(0.5,0.5)(1.5,0.5)]"},
        {"M1e1 2E-1l+1-.5", "[(10,0.2)(11,-0.3)]"},
        {"M 1. 2. L 3 4", "[(1,2)(3,4)]"},
        {"  M\t0\n0 ,L 1 , 1  ", "[(0,0)(1,1)]"},
        // After z the current point is the subpath's start: a relative move and
        // a bare drawing command both begin there.
        {"m1,1 2,0 0,2 z m5,0 1,0", "[(1,1)(3,1)(3,3) z][(6,1)(7,1)]"},
        {"M0 0 L10 0 Z L5 5", "[(0,0)(10,0) z][(0,0)(5,5)]"},
        // The closing point is not repeated.
        {"M0 0 L10 0 L10 10 L0 0 Z", "[(0,0)(10,0)(10,10) z]"},
        {"M0 0 M5 5 L6 6", "[(0,0)][(5,5)(6,6)]"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(Parse(c.d)), c.expected) << c.d;
}

// The start value lies above every coordinate used here, so the first point replaces it. A subpath
// without points would return 1e9.
double MinY(const SvgSubpath& p) {
    double y = 1e9;
    for (const auto& q : p.points) y = std::min(y, q.y);
    return y;
}
// Mirrors MinY, starting far below the coordinates in use.
double MaxY(const SvgSubpath& p) {
    double y = -1e9;
    for (const auto& q : p.points) y = std::max(y, q.y);
    return y;
}

// The expected extremes follow from the Bezier formulas. For "S10 10 10 0" the controls are (0,0)
// and (10,10), so y = 30t²(1-t), which peaks at t = 2/3 with 40/9. For the quadratic y = 20t(1-t),
// which peaks at 5; T mirrors the control (5,10) about (10,0) to (15,-10), hence the -5.
TEST(SvgPathParser, CurvesAreFlattenedAndEndWhereTheyShould) {
    struct Case {
        const char* d;
        GeoPoint end;
        double minY;
        double maxY;
    };
    // Arc flags are single digits, so "1020,0" splits into flag 1, flag 0 and the end point 20,0.
    // In the rotated ellipse the 90 degree turn makes the radius of 10 vertical, and half of it
    // spans y from 5 to 25.
    const Case cases[] = {
        // A cubic with both controls 10 up peaks at 7.5.
        {"M0 0 C0 10 10 10 10 0", {10, 0}, 0, 7.5},
        {"m0 0 c0 10 10 10 10 0", {10, 0}, 0, 7.5},
        // S reflects the previous second control: the next arch dips as deep.
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", {20, 0}, -7.5, 7.5},
        {"m0 0 c0 10 10 10 10 0 s10 -10 10 0", {20, 0}, -7.5, 7.5},
        // With no curve before it, S's first control is the current point.
        {"M0 0 S10 10 10 0", {10, 0}, 0, 40.0 / 9.0},
        {"M0 0 Q5 10 10 0", {10, 0}, 0, 5},
        {"M0 0 Q5 10 10 0 T20 0", {20, 0}, -5, 5},
        {"m0 0 q5 10 10 0 t10 0", {20, 0}, -5, 5},
        {"M0 0 Q5 10 10 0 15 10 20 0 T30 0", {30, 0}, -5, 5},  // an implicit Q repeat counts
        // Semicircles of radius 10 about (10, 0); the sweep flag picks the side.
        {"M0 0 A10 10 0 0 1 20 0", {20, 0}, -10, 0},
        {"M0 0 A10 10 0 0 0 20 0", {20, 0}, 0, 10},
        {"M0 0a10,10 0 1020,0", {20, 0}, 0, 10},  // flags written without spaces
        // Radii too small grow until the arc fits.
        {"M0 0 A1 1 0 0 1 20 0", {20, 0}, -10, 0},
        // A zero radius is a straight line.
        {"M0 0 A0 5 0 0 1 20 0", {20, 0}, 0, 0},
        // Rotated ellipse, relative end point.
        {"M5 5 a10 5 90 0 1 0 20", {5, 25}, 5, 25},
    };
    for (const Case& c : cases) {
        const auto paths = Parse(c.d, 0.01);
        // Stops the test before paths[0] is read from an empty result.
        ASSERT_EQ(paths.size(), 1u) << c.d;
        const auto& p = paths[0];
        // The end is compared with == and no tolerance here, since the next segment starts from it
        // and an error would carry on along the path.
        EXPECT_EQ(p.points.back(), c.end) << c.d;
        // Flattened vertices need not hit the exact peak of a curve, so the extremes may be off by
        // 0.02, twice the flatness asked for.
        EXPECT_NEAR(MinY(p), c.minY, 0.02) << c.d;
        EXPECT_NEAR(MaxY(p), c.maxY, 0.02) << c.d;
    }
}

TEST(SvgPathParser, FlattenedArcStaysOnTheCircle) {
    for (const double flatness : {0.5, 0.05, 0.001}) {
        // The ends are 0.001 apart and the large-arc flag is set, so this is almost a full circle
        // of radius 10. Its centre lies halfway between the ends in y, at 0.0005, and at sqrt(100
        // - 0.0005²) in x, which is 10 to within the tolerance below.
        const auto paths = Parse("M0 0 A10 10 0 1 1 0 0.001", flatness);
        ASSERT_EQ(paths.size(), 1u);
        const auto& pts = paths[0].points;
        // Holds even for the coarsest flatness: a chord 0.5 deep on radius 10 spans about 0.635
        // radians, so a full turn takes at least 10 chords.
        EXPECT_GT(pts.size(), 8u);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Vertices on the circle, chord midpoints no deeper than the flatness.
            const GeoPoint c{10.0, 0.0005};
            EXPECT_NEAR(std::hypot(pts[i].x - c.x, pts[i].y - c.y), 10.0, 1e-3);
            // The last point has no chord after it.
            if (i + 1 < pts.size()) {
                const GeoPoint m{(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2};
                // Only a lower bound is needed, because the midpoint of a chord between two points
                // on a circle cannot lie outside it. The extra 1e-3 matches the slack given to the
                // vertices.
                EXPECT_GT(std::hypot(m.x - c.x, m.y - c.y), 10.0 - flatness - 1e-3);
            }
        }
    }
}

// Offsets count characters from 0 and point at what could not be read, or one past the end when
// the text runs out, as 6 does for "M0 0 L". In "M0 0 L1e" the 1 is a complete number, so the
// error sits on the e at 7, where the y value should begin.
TEST(SvgPathParser, RejectsBadDataWithAPosition) {
    struct Case {
        const char* d;
        const char* message;
        std::size_t offset;
    };
    const Case cases[] = {
        {"L10 10", "must start with M", 0},
        {"10 10", "must start with a command", 0},
        {"M10", "expected a number", 3},
        {"M10 10 X", "unexpected character 'X'", 7},
        {"M0 0 A1 1 0 2 0 5 5", "arc flag", 12},
        {"M1e999 0", "out of range", 1},
        {"M0 0 Z 5", "unexpected character '5'", 7},
        {"M0 0 L", "expected a number", 6},
        {"M0 0 L.", "expected a number", 6},
        {"M0 0 L1e", "expected a number", 7},
    };
    for (const Case& c : cases) {
        // Starts with one subpath in the list, so the check for an empty list below proves that a
        // failed parse clears it. Rows such as "M10 10 X" also show that what was read before the
        // error is dropped.
        std::vector<SvgSubpath> out{SvgSubpath{}};
        SvgPathError error;
        EXPECT_FALSE(SvgPath::Parse(c.d, 0.1, out, error)) << c.d;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.d << ": " << error.message;
        EXPECT_EQ(error.offset, c.offset) << c.d;
        EXPECT_TRUE(out.empty()) << c.d;
    }
}

// A flatness of 0 can never be met by straight chords, and the huge radii make the arcs long, so
// only a cap on the number of points ends the subdivision.
TEST(SvgPathParser, HostileCurvesStayBounded) {
    std::string d = "M0 0";
    for (int i = 0; i < 2000; ++i) d += " A1e6 1e6 0 1 1 " + std::to_string(i % 2) + " 0";
    std::vector<SvgSubpath> out;
    SvgPathError error;
    EXPECT_TRUE(SvgPath::Parse(d, 0.0, out, error));
    ASSERT_EQ(out.size(), 1u);
    // Allows 1024 points for each of the 2000 arcs, plus the point set by the M.
    EXPECT_LE(out[0].points.size(), 2000u * 1024u + 1u);
}

// ---- Douglas-Peucker and ring repairs ---------------------------------------------

TEST(DouglasPeucker, KeepsEndsAndPointsBeyondTheTolerance) {
    const std::vector<GeoPoint> line = {{0, 0}, {1, 0.05}, {2, -0.05}, {3, 0},
                                        {4, 1}, {5, 0},    {6, 0}};
    // At 0.1 the point (4,1) is farthest from the chord between the ends and splits the line. Left
    // of it (3,0) is about 0.73 from the new chord and stays, after which the two points 0.05 off
    // the chord to (3,0) go. On the right (5,0) is about 0.45 away and stays.
    EXPECT_EQ(SimplifyPolyline(line, 0.1),
              (std::vector<GeoPoint>{{0, 0}, {3, 0}, {4, 1}, {5, 0}, {6, 0}}));
    // The largest distance from the chord is 1, so a tolerance of 2 leaves just the ends.
    EXPECT_EQ(SimplifyPolyline(line, 2.0), (std::vector<GeoPoint>{{0, 0}, {6, 0}}));
    EXPECT_EQ(SimplifyPolyline(line, 0.0), line);
    // Both ends stay even when they are closer together than the tolerance.
    EXPECT_EQ(SimplifyPolyline({{0, 0}, {1, 1}}, 5.0), (std::vector<GeoPoint>{{0, 0}, {1, 1}}));
}

TEST(DouglasPeucker, EveryDroppedPointStaysWithinTheTolerance) {
    // A deterministic wiggly line with detail at every scale.
    std::vector<GeoPoint> line;
    // Gives 401 points with t from 0 to 20.
    for (int i = 0; i <= 400; ++i) {
        const double t = i * 0.05;
        line.push_back({t, std::sin(t) * 3 + std::sin(t * 7.3) * 0.4 + std::sin(t * 31.0) * 0.05});
    }
    for (const double tolerance : {0.01, 0.1, 0.5, 2.0}) {
        const auto simple = SimplifyPolyline(line, tolerance);
        EXPECT_EQ(simple.front(), line.front());
        EXPECT_EQ(simple.back(), line.back());
        EXPECT_LT(simple.size(), line.size());
        // The result is a subsequence of the input, and no input point strays.
        std::size_t k = 0;
        // Two checks share this loop. The index k moves on when the next kept point turns up, so
        // it reaches simple.size() only if the kept points occur in the input in the same order.
        // The inner loop measures each input point against every segment and takes the nearest,
        // which need not be the one that replaced it.
        for (const GeoPoint& p : line) {
            if (k < simple.size() && p == simple[k]) ++k;
            double best = 1e9;
            for (std::size_t i = 0; i + 1 < simple.size(); ++i) {
                best = std::min(best, SegmentDistance(p, simple[i], simple[i + 1]));
            }
            // The 1e-12 allows for rounding in the distance itself.
            EXPECT_LE(best, tolerance + 1e-12) << tolerance;
        }
        EXPECT_EQ(k, simple.size()) << tolerance;
    }
}

TEST(DouglasPeucker, RingsKeepTheirCornersAndAtLeastATriangle) {
    // Each loop walks one side in steps of 0.1 and stops short of the next corner, which the
    // following loop adds. This gives 40 points with no duplicates, and the first is not repeated
    // at the end. Odd points on the bottom side sit 0.001 off the line, well under the tolerance
    // of 0.01.
    GeoRing square;
    for (int i = 0; i < 10; ++i) square.push_back({i * 0.1, 0.001 * (i % 2)});
    for (int i = 0; i < 10; ++i) square.push_back({1, i * 0.1});
    for (int i = 0; i < 10; ++i) square.push_back({1 - i * 0.1, 1});
    for (int i = 0; i < 10; ++i) square.push_back({0, 1 - i * 0.1});
    EXPECT_EQ(SimplifyRing(square, 0.01), (GeoRing{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // The positive sign shows that simplifying kept the counter-clockwise direction.
    EXPECT_NEAR(SignedArea(SimplifyRing(square, 0.01)), 1.0, 1e-12);

    // A sliver far thinner than the tolerance still keeps three points in order.
    const GeoRing sliver = {{0, 0}, {5, 0.01}, {10, 0}, {5, 0.02}};
    // The two far tips (0,0) and (10,0) stay, and the third place goes to the point farther from
    // the line between them: (5,0.02) rather than (5,0.01).
    const GeoRing kept = SimplifyRing(sliver, 1.0);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], sliver[0]);
    EXPECT_EQ(kept[1], sliver[2]);
    EXPECT_EQ(kept[2], sliver[3]);
    // A triangle smaller than the tolerance is returned whole, since fewer points would no longer
    // be a ring.
    EXPECT_EQ(SimplifyRing({{0, 0}, {1, 0}, {0, 1}}, 10.0).size(), 3u);
}

TEST(RingRepair, CutsOffSmallLoopsAndFolds) {
    // A square whose bottom edge runs a little too far and doubles back across itself.
    GeoRing ring = {{0, 0}, {2.2, 0}, {2.1, -0.1}, {2.1, 0.1}, {4, 0}, {4, 4}, {0, 4}};
    // The ring is changed in place and the cuts are returned. The edge from (2.1,-0.1) to
    // (2.1,0.1) crosses the bottom edge at (2.1,0), so the loop through (2.2,0) and (2.1,-0.1) is
    // cut off; its area is 0.5 * 0.1 * 0.1 = 0.005.
    auto cuts = RemoveSelfCrossings(ring);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_GT(cuts[0].area, 0.0);
    EXPECT_LT(cuts[0].area, 0.01);
    EXPECT_NEAR(cuts[0].at.x, 2.1, 1e-9);
    // What remains of the doubling back is a triangle with base 1.9, from x = 2.1 to 4, and height
    // 0.1. It takes 0.095 off the square's 16.
    EXPECT_NEAR(SignedArea(ring), 16.0 - 0.5 * 1.9 * 0.1, 1e-9);  // the notch left stays

    // The game's ring type uses floats and repeats the first point at the end, while GeoRing
    // leaves the closing edge implied. Checking the converted ring shows that narrowing the
    // coordinates does not bring a crossing back.
    zt::game::MapRing closed;
    for (const GeoPoint& p : ring)
        closed.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    closed.push_back(closed.front());
    EXPECT_FALSE(zt::game::RingSelfIntersects(closed));

    GeoRing folded = {{0, 0}, {4, 0}, {4, 4}, {4, 2}, {0, 4}};  // runs up, then back down
    // The edge to (4,2) runs back over the edge that led to (4,4). The spike encloses nothing, so
    // its cut has an area of exactly 0 and only its tip is removed.
    cuts = RemoveSelfCrossings(folded);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].area, 0.0);
    EXPECT_EQ(folded, (GeoRing{{0, 0}, {4, 0}, {4, 2}, {0, 4}}));

    GeoRing clean = {{0, 0}, {1, 0}, {1, 1}};
    // A ring without crossings reports no cuts.
    EXPECT_TRUE(RemoveSelfCrossings(clean).empty());
}

TEST(LabelAnchor, FallsDeepInsideConcaveShapesAndOutsideHoles) {
    // A U: the centroid lies in the gap between the arms.
    const GeoRing u = {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}};
    // The full square has area 100 and its gap 48, centred at y = 6, so the centroid is at x = 5
    // and y = (500 - 288) / 52, about 4.08. That is above the bar, which ends at y = 2.
    const GeoPoint centroid = Centroid(u);
    EXPECT_FALSE(PointInRing(u, centroid));
    const GeoPoint pole = PoleOfInaccessibility({u}, 0);
    EXPECT_TRUE(PointInRing(u, pole));
    double edge = 1e9;
    // The modulo adds the edge from the last point back to the first, which the ring does not
    // store.
    for (std::size_t i = 0; i < u.size(); ++i) {
        edge = std::min(edge, SegmentDistance(pole, u[i], u[(i + 1) % u.size()]));
    }
    EXPECT_GT(edge, 0.95);  // the arms are 2 wide: the best is 1 from both sides

    // A square with a hole in the middle: the label goes beside the hole.
    const GeoRing outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const GeoRing hole = {{3, 3}, {3, 7}, {7, 7}, {7, 3}};
    // The outline comes first in the list and the hole after it, turning the other way.
    const GeoPoint beside = PoleOfInaccessibility({outer, hole}, 0);
    EXPECT_TRUE(PointInRing(outer, beside));
    EXPECT_FALSE(PointInRing(hole, beside));

    // A rectangle with a corner at the origin has its centroid at half its width and height.
    const GeoPoint c = Centroid({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    EXPECT_NEAR(c.x, 2.0, 1e-12);
    EXPECT_NEAR(c.y, 1.0, 1e-12);
}

// ---- the import-map command -------------------------------------------------------

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the X characters in place, so it needs a writable string of its own.
        // It returns null on failure, which leaves path_ empty for Ok() to report.
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-map-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        // The overload with an error code does not throw when a file cannot be removed, which
        // matters in a destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would make two destructors remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // If the folder could not be made, this would name a file in the root directory, so tests
    // assert Ok() first.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    bool Ok() const { return !path_.empty(); }

private:
    std::string path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// the bytes as they are, which the PNG and byte-for-byte checks need.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text has been flushed
    // before a tool is started. Write errors are not reported.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct ToolRun {
    // Stays outside the range of real exit codes, so a run that did not end normally matches
    // neither 0 nor 2.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool through the shell with its output sent to two files in dir, which the next run
// overwrites. Single quotes keep spaces in paths together, so an argument must not contain a
// single quote itself.
ToolRun RunTool(const TempDir& dir, const std::vector<std::string>& args) {
    std::string command = "'" + std::string(ZT_TOOL_PATH) + "'";
    for (const auto& a : args) command += " '" + a + "'";
    command += " >'" + dir.File("stdout") + "' 2>'" + dir.File("stderr") + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system returns a wait status, not the exit code, so the code has to be unpacked.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(dir.File("stdout"));
    run.err = ReadAll(dir.File("stderr"));
    return run;
}

struct FakeLocation {
    std::string id;
    std::string name;
    std::string path;
};

// The package's own ids and names, in region order; each region a 14-unit
// square in a 5 x 4 grid, with a few of the features real outlines have.
std::vector<FakeLocation> FakeLocations() {
    // The order matters beyond this function: tests change entries by index, such as 8 for Tuscany
    // and 3 for Lombardy, remove Lazio as the last one, and the loop below picks its special
    // shapes by index.
    const char* ids[20][2] = {{"veneto", "Veneto"},
                              {"friuli-venezia-giulia", "Friuli-Venezia Giulia"},
                              {"trentino-south-tyrol", "Trentino-South Tyrol"},
                              {"lombardy", "Lombardy"},
                              {"piedmont", "Piedmont"},
                              {"aosta-valley", "Aosta Valley"},
                              {"liguria", "Liguria"},
                              {"emilia-romagna", "Emilia-Romagna"},
                              {"tuscany", "Tuscany"},
                              {"marche", "Marche"},
                              {"umbria", "Umbria"},
                              {"abruzzo", "Abruzzo"},
                              {"molise", "Molise"},
                              {"campania", "Campania"},
                              {"apulia", "Apulia"},
                              {"basilicata", "Basilicata"},
                              {"calabria", "Calabria"},
                              {"sicily", "Sicily"},
                              {"sardinia", "Sardinia"},
                              {"lazio", "Lazio"}};
    std::vector<FakeLocation> out;
    // Cells are 20 units apart and squares 14 wide, so neighbours are 6 apart and never touch.
    // Index 7 lands in column 2 of row 1, at (40,20).
    for (int k = 0; k < 20; ++k) {
        const int x = (k % 5) * 20;
        const int y = (k / 5) * 20;
        std::string d = "M" + std::to_string(x) + "," + std::to_string(y) + " h14 v14 h-14 z";
        // Both controls lie 4 above the edge, and such a cubic reaches three quarters of that, so
        // the outline tops out at y = -3.
        if (k == 0) d = "M0,0 C4,-4 10,-4 14,0 v14 h-14 z";  // Veneto: a curved edge
        // After z the current point is the corner again, so the hole starts at (45,25) and ends at
        // (49,29), around the square's centre (47,27). It is drawn in the same direction as the
        // outline.
        if (k == 7) d += " m5,5 h4 v4 h-4 z";                // Emilia-Romagna: a hole
        // The square here starts at (40,60), which puts the island at (56,76) to (58,78), clear of
        // it by 2 units both ways.
        if (k == 17)
            d += " M" + std::to_string(x + 16) + "," + std::to_string(y + 16) + " h2 v2 h-2 z";
        // Its area is 0.0001 square units, before scaling.
        if (k == 19) d += " M90,70 h0.01 v0.01 h-0.01 z";  // Lazio: a speck
        out.push_back({ids[k][0], ids[k][1], d});
    }
    return out;
}

// Wraps the JSON as a JavaScript module. The leading "export default " is 15 characters long, a
// length that the test of bad packages relies on when it cuts the prefix off.
std::string ModuleText(const std::vector<FakeLocation>& locations) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& l : locations)
        list.push_back({{"name", l.name}, {"id", l.id}, {"path", l.path}});
    return "export default " +
           nlohmann::json{{"label", "Map"}, {"viewBox", "0 0 100 80"}, {"locations", list}}.dump() +
           ";\n";
}

std::string SvgText(const std::vector<FakeLocation>& locations) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 80\">\n";
    // A reader that did not skip XML comments would meet an extra location here with an unknown
    // id.
    svg += "  <!-- <path id=\"ignored\" d=\"M0 0\"/> -->\n";
    for (const auto& l : locations) {
        svg += "  <path\n    id=\"" + l.id + "\"\n    aria-label=\"" + l.name + "\"\n    d=\"" +
               l.path + "\"\n  />\n";
    }
    return svg + "</svg>\n";
}

// The import test looks for these values in the map, with two changes: the author loses the
// address in angle brackets, and the licence is spelled with spaces instead of hyphens.
const char* kPackageJson = R"({"name": "@svg-maps/italy", "version": "9.9.9",
  "author": "Victor Cazanave <victor@example.org>", "license": "CC-BY-4.0",
  "repository": {"type": "git", "url": "https://example.org/svg-maps"}})";

class ImportMapTool : public ::testing::Test {
protected:
    // The tool looks for package.json beside its input, so both go into the same folder. A failed
    // assertion here makes googletest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(dir_.Ok());
        WriteAll(dir_.File("package.json"), kPackageJson);
    }
    // Writes the locations as index.js and imports them to out.json, replacing the files of any
    // earlier call in the same test. Options in extra follow the two paths.
    ToolRun Import(const std::vector<FakeLocation>& locations,
                   std::vector<std::string> extra = {}) {
        WriteAll(dir_.File("index.js"), ModuleText(locations));
        std::vector<std::string> args = {"import-map", dir_.File("index.js"),
                                         dir_.File("out.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTool(dir_, args);
    }
    // Googletest builds a new fixture for each test, so no test sees the files of another.
    TempDir dir_;
};

TEST_F(ImportMapTool, WritesWorldUnitsNorthUpWithHolesAndIslands) {
    const ToolRun run = Import(FakeLocations());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("tolerance 0.05 world units"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Lazio: dropped a ring"), std::string::npos) << run.out;

    zt::ContentErrors errors;
    // Reads the result with the game's own loader, so the test fails if the tool writes a format
    // that the game does not accept.
    const auto map = zt::game::WorldMap::Load(dir_.File("out.json"), errors);
    ASSERT_TRUE(map.has_value()) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_EQ(map->source.version, "9.9.9");
    EXPECT_EQ(map->source.author, "Victor Cazanave");
    EXPECT_EQ(map->source.license, "CC BY 4.0");
    EXPECT_EQ(map->source.url, "https://example.org/svg-maps");
    EXPECT_FLOAT_EQ(map->tolerance, 0.05f);
    // The height sets the scale and the width follows: a picture 94 wide and 81 high becomes about
    // 116 by 100, centred on the origin in both directions.
    EXPECT_NEAR(map->bounds.max.y - map->bounds.min.y, 100.0f, 0.002f);
    EXPECT_NEAR(map->bounds.max.y + map->bounds.min.y, 0.0f, 0.002f);
    EXPECT_NEAR(map->bounds.max.x + map->bounds.min.x, 0.0f, 0.002f);

    using zt::game::ERegionType;
    const auto& veneto = *map->Find(ERegionType::Veneto);  // top row of the picture
    const auto& lazio = *map->Find(ERegionType::Lazio);    // bottom row, right
    const auto& er = *map->Find(ERegionType::EmiliaRomagna);
    const auto& sicily = *map->Find(ERegionType::Sicilia);
    // SVG y grows downwards and world y upwards, so the top row of the picture must end up with
    // the larger y.
    EXPECT_GT(veneto.centre.y, lazio.centre.y);
    EXPECT_LT(veneto.centre.x, lazio.centre.x);
    // A plain square has only 5 points here, counting the repeated first one.
    EXPECT_GT(veneto.polygons[0].size(), 10u);  // the curve, flattened
    EXPECT_EQ(lazio.polygons.size(), 1u);       // the speck is gone
    ASSERT_EQ(sicily.polygons.size(), 2u);      // the island stays
    ASSERT_EQ(er.polygons.size(), 2u);
    EXPECT_GT(zt::game::RingSignedArea(er.polygons[0]), 0.0f);
    // Both rings were drawn the same way round, so the tool has turned this one.
    EXPECT_LT(zt::game::RingSignedArea(er.polygons[1]), 0.0f);  // the hole turns clockwise
    // The outlines span y = -3 (the top of Veneto's curve) to 78 (Sicily's island).
    const float s = 100.0f / 81.0f;
    // The square less its 4 by 4 hole is 180 square units. Areas scale by s twice, which gives
    // about 274.3.
    EXPECT_NEAR(er.area, (14.0f * 14.0f - 16.0f) * s * s, 0.01f);
    EXPECT_FALSE(zt::game::PointInRegion(er, er.centre));  // the centre of the square is the hole
    EXPECT_TRUE(zt::game::PointInRegion(er, er.labelAnchor));
    for (const auto& region : map->regions) {
        for (const auto& ring : region.polygons) {
            EXPECT_TRUE(zt::game::RingIsClosed(ring));
            EXPECT_FALSE(zt::game::RingSelfIntersects(ring));
        }
    }
}

TEST_F(ImportMapTool, IsDeterministicAndReadsTheSvgTheSame) {
    ASSERT_EQ(Import(FakeLocations()).exitCode, 0);
    const std::string first = ReadAll(dir_.File("out.json"));
    ASSERT_EQ(Import(FakeLocations()).exitCode, 0);
    // Compares the files byte for byte, so even a change in number formatting or order would show.
    EXPECT_EQ(ReadAll(dir_.File("out.json")), first);

    WriteAll(dir_.File("italy.svg"), SvgText(FakeLocations()));
    const ToolRun svg =
        RunTool(dir_, {"import-map", dir_.File("italy.svg"), dir_.File("svg.json")});
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    // Expects the same bytes from the SVG as from the module, so nothing in the output may depend
    // on the kind or name of the input.
    EXPECT_EQ(ReadAll(dir_.File("svg.json")), first);

    ASSERT_EQ(Import(FakeLocations(), {"--tolerance", "0.5"}).exitCode, 0);
    // The comma after the number keeps a longer one, such as 0.55, from matching.
    EXPECT_NE(ReadAll(dir_.File("out.json")).find("\"tolerance\": 0.5,"), std::string::npos);
}

TEST_F(ImportMapTool, RefusesWhatItCannotMatch) {
    struct Case {
        const char* name;
        // Each case edits a good list in one place. The lambdas capture nothing, which lets them
        // convert to a plain function pointer.
        void (*breakIt)(std::vector<FakeLocation>&);
        const char* message;
    };
    // "twice" copies Veneto over index 1, so the error names location 0 as the first use. "no area
    // left" is valid path data, but its two points enclose nothing.
    const Case cases[] = {
        {"unknown name", [](auto& l) { l[8].name = "Corsica"; }, "not a region this game knows"},
        {"unknown id", [](auto& l) { l[8].id = "corsica"; }, "not a region this game knows"},
        {"missing region", [](auto& l) { l.pop_back(); }, "region Lazio is missing"},
        {"twice", [](auto& l) { l[1] = l[0]; }, "Veneto already given by location 0"},
        {"id and name disagree", [](auto& l) { l[0].name = "Lazio"; }, "different regions"},
        {"bad path data", [](auto& l) { l[3].path = "M0 0 L1"; }, "path data at character"},
        {"empty path", [](auto& l) { l[3].path = ""; }, "no path data"},
        {"no area left", [](auto& l) { l[3].path = "M0 0 L5 5"; }, "no ring left with any area"},
    };
    for (const Case& c : cases) {
        auto locations = FakeLocations();
        c.breakIt(locations);
        // Removes any earlier output, so the check at the end of the loop speaks for this case
        // alone. A file that is not there is no error.
        std::filesystem::remove(dir_.File("out.json"));
        const ToolRun run = Import(locations);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        // rfind with position 0 tests for a prefix: the message has to open with the path of the
        // input file.
        EXPECT_EQ(run.err.rfind(dir_.File("index.js"), 0), 0u) << c.name << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir_.File("out.json"))) << c.name;
    }
}

TEST_F(ImportMapTool, RefusesBadPackagesAndUsage) {
    // Expects exit code 2 and the given text on stderr. It uses the files as they stand, so each
    // one is prepared before the call.
    const auto expectFailure = [&](const std::vector<std::string>& args, const char* message) {
        const ToolRun run = RunTool(dir_, args);
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    };
    WriteAll(dir_.File("index.js"), ModuleText(FakeLocations()));
    const std::string in = dir_.File("index.js");
    const std::string out = dir_.File("out.json");
    expectFailure({"import-map"}, "usage: zentaro-tool import-map");
    expectFailure({"import-map", in}, "usage:");
    expectFailure({"import-map", in, out, "--tolerance"}, "usage:");
    // The -1 must be taken as the value of --tolerance and refused for its sign, not read as
    // another option.
    expectFailure({"import-map", in, out, "--tolerance", "-1"}, "wants a number >= 0");
    expectFailure({"import-map", in, out, "--min-area", "x"}, "wants a number >= 0");
    expectFailure({"import-map", in, out, "--bogus"}, "usage:");

    // Drops the 15 characters of "export default " and puts an assignment in their place, leaving
    // the JSON itself intact.
    WriteAll(dir_.File("index.js"), "module.foo = " + ModuleText(FakeLocations()).substr(15));
    expectFailure({"import-map", in, out}, "unexpected text before the map object");
    WriteAll(dir_.File("index.js"), "export default {\"locations\": [}");
    expectFailure({"import-map", in, out}, "not plain JSON");
    WriteAll(dir_.File("index.js"), "export default {\"label\": 1}");
    expectFailure({"import-map", in, out}, "no \"locations\" array");
    WriteAll(dir_.File("index.js"), "");
    expectFailure({"import-map", in, out}, "empty file");

    // Restores a good module, so that package.json is the only thing wrong in the last two
    // failures.
    WriteAll(dir_.File("index.js"), ModuleText(FakeLocations()));
    WriteAll(dir_.File("package.json"), R"({"name": "x", "version": "1", "license": "MIT"})");
    expectFailure({"import-map", in, out}, "refusing to import");
    std::filesystem::remove(dir_.File("package.json"));
    expectFailure({"import-map", in, out}, "package.json: cannot read");
    // No call in this test succeeds, so no output may exist at its end.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The PNG's size from its header (width and height are big-endian after "IHDR").
bool PngSize(const std::string& png, unsigned& width, unsigned& height) {
    // The 24 bytes are the 8 of the signature, 4 of chunk length, 4 of "IHDR" and 4 each for width
    // and height. When this check fails, width and height are left unchanged.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        png.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    const auto be = [&](std::size_t at) {
        unsigned v = 0;
        // The cast matters where char is signed: the 0xC8 in a width of 200 would turn negative
        // and set all the higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    width = be(16);
    height = be(20);
    return true;
}

TEST(RenderMapTool, DrawsTheMapAndOneRegionFitted) {
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    // Draws the shipped map, so the proportions checked below are those of the real outlines.
    const std::string map = std::string(ZT_SOURCE_DIR) + "/data/map/italy.json";
    unsigned w = 0, h = 0;

    ToolRun run =
        RunTool(dir, {"render-map", dir.File("italy.png"), "--map", map, "--width", "200"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(PngSize(ReadAll(dir.File("italy.png")), w, h));
    EXPECT_EQ(w, 200u);
    EXPECT_GT(h, 240u);  // Italy is taller than wide
    EXPECT_LT(h, 270u);

    // With --region the picture is fitted to that region, so the height for a given width follows
    // its shape and not that of the whole map.
    run = RunTool(dir, {"render-map", dir.File("puglia.png"), "--map", map, "--region", "Puglia",
                        "--width", "300", "--anchors"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(PngSize(ReadAll(dir.File("puglia.png")), w, h));
    EXPECT_EQ(w, 300u);
    EXPECT_LT(h, 300u);  // Puglia alone is wider than tall

    // Each row breaks one thing: no arguments, an unknown region, a width that is too small, a
    // missing map, and an output folder that does not exist and is not created.
    const std::pair<std::vector<std::string>, const char*> failures[] = {
        {{"render-map"}, "usage:"},
        {{"render-map", dir.File("x.png"), "--map", map, "--region", "Corsica"}, "unknown region"},
        {{"render-map", dir.File("x.png"), "--map", map, "--width", "9"}, "--width wants"},
        {{"render-map", dir.File("x.png"), "--map", dir.File("none.json")}, "cannot read"},
        {{"render-map", dir.File("no/such/dir/x.png"), "--map", map}, "cannot write PNG"},
    };
    for (const auto& [args, message] : failures) {
        run = RunTool(dir, args);
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

}  // namespace
