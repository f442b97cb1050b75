// render-map: the world map geometry as a PNG, to look at what import-map made
// (and, with --region, a region map's outline fitted to the picture). With
// --layout it draws the region layouts of data/regions/ as well: the level pins
// in their guardian's colours and emblem, the path between them and the
// hotspots; a single region is then shown as its camera opens on it.

#include <png.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

#include "ToolCommand.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/content/RegionLayout.hpp"
#include "rules/content/WorldMap.hpp"
#include "rules/core/Utils.hpp"

namespace zt::tool {
namespace {

using game::MapRegion;
using game::Vec2;

// 4 x 4 samples per pixel smooth the edges well enough to judge shapes.
constexpr int kSamples = 4;
// Bounds width and height alike. The canvas keeps three doubles per pixel, so 8192 x 8192 already
// takes about 1.6 GB.
constexpr int kMaxSide = 8192;

// Channels run from 0 to 1. Blending works on them as doubles and rounding waits until the PNG is
// written.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// Used in two systems: pixels with y down in a Shape, and the unit box with y up in what
// ShapeOutline returns. DrawLayer converts from the second to the first.
struct P {
    double x;
    double y;
};

using Shape = std::vector<P>;  // a ring in pixel coordinates, implicitly closed

// Soft colours spread round the hue circle by the golden angle, so regions with
// neighbouring numbers never look alike.
Rgb SoftColour(int index) {
    // The hue in sixths of the circle; its whole part picks the case below. Index 1 gives 137.508
    // / 60 = 2.29, so case 2, and ends as about (0.63, 0.89, 0.71).
    const double h = std::fmod(index * 137.508, 360.0) / 60.0;
    const double s = 0.55;
    const double l = 0.76;
    // With the fixed saturation and lightness c is 0.264 and m is 0.628, so each channel ends
    // between 0.628 and 0.892. That stays pale enough for the darkened border to stand out.
    const double c = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = l - c / 2.0;
    Rgb out;
    switch (static_cast<int>(h)) {
        case 0:
            out = {c, x, 0};
            break;
        case 1:
            out = {x, c, 0};
            break;
        case 2:
            out = {0, c, x};
            break;
        case 3:
            out = {0, x, c};
            break;
        case 4:
            out = {x, 0, c};
            break;
        default:
            out = {c, 0, x};
            break;
    }
    return {out.r + m, out.g + m, out.b + m};
}

// A picture held as rows from the top left. Fill is the one way to draw on it, so later calls
// cover earlier ones, and WritePng turns the result into bytes.
class Canvas {
public:
    Canvas(int width, int height, Rgb background)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Non-zero fill of all shapes together, blended over what is there.
    void Fill(const std::vector<Shape>& shapes, Rgb colour) {
        // Stored with y0 above y1 whatever way the ring ran; dir keeps the original direction for
        // the winding count.
        struct Edge {
            double x0, y0, x1, y1;
            int dir;
        };
        std::vector<Edge> edges;
        for (const Shape& s : shapes) {
            for (std::size_t i = 0; i < s.size(); ++i) {
                const P a = s[i];
                const P b = s[(i + 1) % s.size()];
                // A level edge crosses no sample line, and its zero height would be a divisor in
                // the crossing formula below.
                if (a.y == b.y) continue;
                edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1}
                                          : Edge{b.x, b.y, a.x, a.y, -1});
            }
        }
        // Needed before front() is used; shapes that are empty or entirely flat end here.
        if (edges.empty()) return;
        // In order of upper end, so one forward-moving index can feed the active list as the rows
        // go down.
        std::sort(edges.begin(), edges.end(),
                  [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
        double top = edges.front().y0;
        double bottom = top;
        for (const Edge& e : edges) bottom = std::max(bottom, e.y1);
        // Clips to the canvas. A shape wholly above or below it gives a first row past the last
        // one, and the loop does not run.
        const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
        const int lastRow = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
        const int samplesWide = width_ * kSamples;
        std::vector<int> hits(static_cast<std::size_t>(width_));
        std::vector<std::pair<double, int>> crossings;
        std::vector<const Edge*> active;
        std::size_t next = 0;
        for (int row = firstRow; row <= lastRow; ++row) {
            // Takes in each edge that begins before the bottom of this row. For a shape starting
            // above the picture, the first pass collects the edges from up there as well.
            while (next < edges.size() && edges[next].y0 < row + 1.0)
                active.push_back(&edges[next++]);
            // Drops edges that ended at or above the top of this row, including those just added
            // from above the canvas.
            std::erase_if(active, [&](const Edge* e) { return e->y1 <= row; });
            if (active.empty()) continue;
            std::fill(hits.begin(), hits.end(), 0);
            for (int sub = 0; sub < kSamples; ++sub) {
                // Four sample lines per row, at 0.125, 0.375, 0.625 and 0.875 of its height.
                const double y = row + (sub + 0.5) / kSamples;
                crossings.clear();
                for (const Edge* e : active) {
                    // The upper end belongs to the edge and the lower end does not. A corner where
                    // one edge hands over to the next is thus crossed once; counting it twice
                    // would upset the winding for the rest of the line.
                    if (e->y0 <= y && y < e->y1) {
                        crossings.emplace_back(
                            e->x0 + (y - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir);
                    }
                }
                std::sort(crossings.begin(), crossings.end());
                int winding = 0;
                // Each pass handles the span between one crossing and the next. The sum of
                // directions so far says how often the shapes wrap round it, and zero means
                // outside.
                for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                    winding += crossings[i].second;
                    if (winding == 0) continue;
                    // Sample columns whose centres fall inside [xa, xb).
                    const double xa = crossings[i].first * kSamples - 0.5;
                    const double xb = crossings[i + 1].first * kSamples - 0.5;
                    // Rounding up at both ends gives touching spans no column in common. A span
                    // from x = 1.0 to 2.5 gives 3.5 and 9.5, so columns 4 to 9: four hits for
                    // pixel 1 and two for pixel 2.
                    const int from = std::max(0, static_cast<int>(std::ceil(xa)));
                    const int to = std::min(samplesWide, static_cast<int>(std::ceil(xb)));
                    for (int c = from; c < to; ++c) ++hits[static_cast<std::size_t>(c / kSamples)];
                }
            }
            for (int x = 0; x < width_; ++x) {
                const int n = hits[static_cast<std::size_t>(x)];
                if (n == 0) continue;
                // The covered share of the pixel's 16 samples. Spans on one line do not overlap,
                // so it cannot exceed 1; 8 hits blend the colour in at one half.
                const double a = static_cast<double>(n) / (kSamples * kSamples);
                Rgb& px = pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(x)];
                px = {px.r + (colour.r - px.r) * a, px.g + (colour.g - px.g) * a,
                      px.b + (colour.b - px.b) * a};
            }
        }
    }

    bool WritePng(const std::string& path) const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(pixels_.size() * 3);
        // Clamped first because a colour from the data could lie outside 0..1 and would wrap round
        // in a byte. Rounding sends 0.5 to 128, where cutting off would give 127.
        const auto byte = [](double v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
        };
        for (const Rgb& p : pixels_) {
            bytes.push_back(byte(p.r));
            bytes.push_back(byte(p.g));
            bytes.push_back(byte(p.b));
        }
        // libpng's simplified API wants the structure zeroed and its version set before any call.
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width_);
        image.height = static_cast<png_uint_32>(height_);
        image.format = PNG_FORMAT_RGB;
        // The first 0 says the samples are 8-bit already; the second lets libpng work out the row
        // length from the width, which fits because the rows are packed without padding.
        const int ok = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr);
        if (!ok) {
            std::cerr << path << ": cannot write PNG: " << image.message << "\n";
            png_image_free(&image);
            return false;
        }
        return true;
    }

private:
    int width_;
    int height_;
    // Width times height entries, row after row; the pixel at column x is at row * width_ + x.
    std::vector<Rgb> pixels_;
};

// Counter-clockwise on screen whatever the input's turn, so overlapping pieces
// of one stroke add up under the non-zero rule instead of cancelling.
Shape Positive(Shape s) {
    // Sums the cross products of neighbouring corners, which gives twice the signed area. The
    // square (0,0) (1,0) (1,1) (0,1) gives 2 and is kept; the same corners in reverse give -2 and
    // are turned round.
    double twice = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const P a = s[i];
        const P b = s[(i + 1) % s.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    if (twice < 0.0) std::reverse(s.begin(), s.end());
    return s;
}

// The angle grows from corner to corner, which gives the positive sum that Positive aims for, so
// discs can join other pieces of a stroke as they are. The corners lie on the circle, so few sides
// make the disc slightly smaller.
Shape Disc(P centre, double radius, int sides) {
    Shape s;
    for (int i = 0; i < sides; ++i) {
        const double t = 2.0 * std::numbers::pi * i / sides;
        s.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    return s;
}

// The outline of a ring as a band `width` pixels wide: a quad per edge and a
// small disc per joint.
std::vector<Shape> Stroke(const Shape& ring, double width) {
    std::vector<Shape> out;
    // Half the width goes to each side, so the band is centred on the outline.
    const double h = width * 0.5;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const P a = ring[i];
        const P b = ring[(i + 1) % ring.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Two equal points have no direction and would divide by zero. The disc at the joint is
        // still added, so a dot remains.
        if (len > 0.0) {
            const double nx = -(b.y - a.y) / len * h;
            const double ny = (b.x - a.x) / len * h;
            // These corners come out with a negative sum, opposite to the discs. Without Positive,
            // a quad at -1 and a disc at +1 would cancel to zero and leave holes at the joints.
            out.push_back(Positive({{a.x + nx, a.y + ny},
                                    {b.x + nx, b.y + ny},
                                    {b.x - nx, b.y - ny},
                                    {a.x - nx, a.y - ny}}));
        }
        // Fills the wedge left open on the outer side of a bend. Eight sides are enough at the
        // width of a line.
        out.push_back(Disc(a, h, 8));
    }
    return out;
}

// Only red, green and blue are taken over, so a colour's alpha has no effect on the picture.
Rgb ToRgb(const game::Color& c) {
    return {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)};
}

// The outline of a drawing-description shape in its -1..1 box, y up. Shapes
// with no outline of their own here are drawn as discs.
std::vector<P> ShapeOutline(const std::string& shape) {
    // A regular polygon whose first corner lies at angle `turn`. With y up, a quarter turn puts
    // that corner at the top, as the triangle and the diamond need.
    const auto polygon = [](int sides, double turn, double radius) {
        std::vector<P> s;
        for (int i = 0; i < sides; ++i) {
            const double t = turn + 2.0 * std::numbers::pi * i / sides;
            s.push_back({radius * std::cos(t), radius * std::sin(t)});
        }
        return s;
    };
    const double pi = std::numbers::pi;
    if (shape == "square") return {{-0.8, -0.8}, {0.8, -0.8}, {0.8, 0.8}, {-0.8, 0.8}};
    if (shape == "triangle") return polygon(3, pi / 2.0, 1.0);
    if (shape == "hexagon") return polygon(6, 0.0, 0.95);
    if (shape == "diamond") return polygon(4, pi / 2.0, 1.0);
    if (shape == "leaf") {
        // Two arcs meeting in points at the tip and the stem, tilted.
        std::vector<P> s;
        // The right-hand arc, from (0, -1) up to (0, 1), widest at 0.55 halfway.
        for (int i = 0; i <= 16; ++i) {
            const double t = pi * i / 16.0;
            s.push_back({0.55 * std::sin(t), -std::cos(t)});
        }
        // The left-hand arc back down. It leaves out both ends, which the first arc already holds,
        // so no point is doubled: 17 + 15 = 32 corners.
        for (int i = 1; i < 16; ++i) {
            const double t = pi * i / 16.0;
            s.push_back({-0.55 * std::sin(t), std::cos(t)});
        }
        // Minus 30 degrees leans the tip to the right, from (0, 1) to about (0.5, 0.87).
        const double a = -pi / 6.0;
        for (P& p : s)
            p = {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
        return s;
    }
    if (shape == "star") {
        std::vector<P> s;
        // Ten corners 36 degrees apart, starting at the top, alternate between the points at 1.0
        // and the notches at 0.45.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? 1.0 : 0.45;
            const double t = pi / 2.0 + pi * i / 5.0;
            s.push_back({r * std::cos(t), r * std::sin(t)});
        }
        return s;
    }
    // Also the route for "circle", which DrawHotspot uses and no branch above names.
    return polygon(32, 0.0, 0.9);
}

// One layer of a drawing description centred at `at`, `radius` pixels to the
// box's edge.
void DrawLayer(Canvas& canvas, const game::DrawingLayer& layer, P at, double radius) {
    // Scale shrinks the shape about its own centre. The layer's offset is measured against the
    // full box instead, so changing the scale does not move the layer.
    const double r = radius * static_cast<double>(layer.scale);
    const P c{at.x + static_cast<double>(layer.x) * radius,
              at.y - static_cast<double>(layer.y) * radius};
    // Degrees to radians. The turn is applied while y still points up, so a positive angle turns
    // anticlockwise on screen.
    const double a = static_cast<double>(layer.rotate) * std::numbers::pi / 180.0;
    Shape s;
    for (const P& p : ShapeOutline(layer.shape)) {
        s.push_back({c.x + r * (p.x * std::cos(a) - p.y * std::sin(a)),
                     c.y - r * (p.x * std::sin(a) + p.y * std::cos(a))});
    }
    // Flipping y reversed the turn of the outline, so it is set right again here.
    s = Positive(std::move(s));
    // Fill first, so that the inner half of the stroke stays visible on top of it. A layer may
    // have either or both.
    if (layer.fill) canvas.Fill({s}, ToRgb(*layer.fill));
    if (layer.stroke)
        canvas.Fill(Stroke(s, static_cast<double>(layer.width) * r), ToRgb(*layer.stroke));
}

// Hotspot markers: a dark symbol on a white disc, its shape telling the kind.
void DrawHotspot(Canvas& canvas, game::EHotspotKind kind, P at, double radius) {
    using K = game::EHotspotKind;
    // What a kind keeps unless its case says otherwise: the three water kinds, vineyards and
    // islands change only the colour and stay round.
    const char* shape = "circle";
    Rgb colour{0.2, 0.2, 0.25};
    switch (kind) {
        case K::City:
            shape = "square";
            break;
        case K::Monument:
            shape = "diamond";
            break;
        case K::Mountain:
            shape = "triangle";
            colour = {0.35, 0.3, 0.25};
            break;
        case K::Volcano:
            shape = "triangle";
            colour = {0.75, 0.2, 0.1};
            break;
        case K::Forest:
            shape = "triangle";
            colour = {0.1, 0.45, 0.2};
            break;
        case K::Lake:
        case K::Coast:
        case K::Harbour:
            colour = {0.1, 0.35, 0.7};
            break;
        case K::Vineyard:
            colour = {0.45, 0.1, 0.4};
            break;
        case K::Island:
            colour = {0.75, 0.6, 0.3};
            break;
    }
    // Laid down first, to set the symbol off from whatever land or water is underneath.
    canvas.Fill({Disc(at, radius, 20)}, {1.0, 1.0, 1.0});
    game::DrawingLayer symbol;
    symbol.shape = shape;
    symbol.fill = game::Color{static_cast<float>(colour.r), static_cast<float>(colour.g),
                              static_cast<float>(colour.b), 1.0f};
    // Leaves a white rim: the triangle's tip, at 1.0 in its box, reaches 0.6 of the disc's radius.
    symbol.scale = 0.6f;
    DrawLayer(canvas, symbol, at, radius);
}

// The path in dashes, then the pins on top: the guardian's secondary colour
// ringed in its primary, its emblem inside, the first pin ringed twice.
template <typename ToPixel>
void DrawLayout(Canvas& canvas, const game::RegionLayout& layout,
                const game::GeneralSettings& settings, double pixelsPerUnit, ToPixel toPixel) {
    // The diameter is in world units; from here on sizes are in pixels and grow with the picture.
    const double radius = static_cast<double>(layout.pinDiameter) * 0.5 * pixelsPerUnit;
    const Rgb path = ToRgb(layout.colors.path);
    // Joins each pin to the one before it in the list, so the order of the pins is the course of
    // the path. With fewer than two pins nothing is drawn.
    for (std::size_t i = 1; i < layout.pins.size(); ++i) {
        const P a = toPixel(layout.pins[i - 1].position);
        const P b = toPixel(layout.pins[i].position);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // The lower bound keeps the step above zero, so the loop below ends even for tiny pins.
        const double dash = std::max(2.0, radius * 0.35);
        // Dash and gap are equally long. With a dash of 7 and a length of 30 the dashes cover 0-7,
        // 14-21 and 28-30, the last cut short at the pin. Two pins on one spot have length 0 and
        // skip the loop, and with it the division by len.
        for (double t = 0.0; t < len; t += dash * 2.0) {
            const double e = std::min(len, t + dash);
            const Shape seg = {{a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len},
                               {a.x + (b.x - a.x) * e / len, a.y + (b.y - a.y) * e / len}};
            canvas.Fill(Stroke(seg, std::max(1.5, radius * 0.18)), path);
        }
    }
    for (const game::LayoutHotspot& spot : layout.hotspots) {
        DrawHotspot(canvas, spot.kind, toPixel(spot.position), radius * 0.5);
    }
    for (const game::LayoutPin& pin : layout.pins) {
        const P at = toPixel(pin.position);
        // Looked up with find, so a guardian missing from the settings gets the grey fallbacks
        // below and the picture is still drawn.
        const auto primary = settings.guardianPrimaryColors.find(pin.guardian);
        const auto secondary = settings.guardianSecondaryColors.find(pin.guardian);
        const Rgb ring = primary != settings.guardianPrimaryColors.end() ? ToRgb(primary->second)
                                                                         : Rgb{0.3, 0.3, 0.3};
        const Rgb face = secondary != settings.guardianSecondaryColors.end()
                             ? ToRgb(secondary->second)
                             : Rgb{0.9, 0.9, 0.9};
        // This extra band runs from 1.19 to 1.31 of the radius, leaving a gap round the pin
        // itself.
        if (pin.sortOrder == 0)
            canvas.Fill(Stroke(Disc(at, radius * 1.25, 40), radius * 0.12), path);
        canvas.Fill({Disc(at, radius, 40)}, ring);
        // Covers the inner 80 percent of the disc before it, which leaves the ring as a rim.
        canvas.Fill({Disc(at, radius * 0.8, 40)}, face);
        game::Drawing emblem;
        std::string problem;
        const auto icon = settings.guardianIcons.find(pin.guardian);
        // A guardian without an icon, or with one that does not parse, gets a plain pin; the
        // parser's message is not printed.
        if (icon != settings.guardianIcons.end() &&
            game::ParseDrawing(icon->second, emblem, problem)) {
            for (const game::DrawingLayer& layer : emblem)
                DrawLayer(canvas, layer, at, radius * 0.55);
        }
    }
}

// Maps world units to pixels. World y points up and picture rows count down, so y is measured from
// maxY: with minX 10, maxY 50 and scale 2, the point (13, 45) lands on (6, 10).
struct View {
    double minX = 0.0;
    double maxY = 0.0;
    double scale = 1.0;  // pixels per world unit

    P ToPixel(Vec2 v) const {
        return {(static_cast<double>(v.x) - minX) * scale,
                (maxY - static_cast<double>(v.y)) * scale};
    }
};

// Works in a fixed order: arguments, loading, choice of regions and view, then painting from the
// back to the front. Returns 2 for bad input, a failed load or a failed write, and 0 once the
// picture is written.
int Run(const Args& args) {
    std::string output;
    std::string mapPath = "data/map/italy.json";
    std::string regionName;
    int width = 800;
    bool anchors = false;
    bool withLayout = false;
    bool mapGiven = false;
    std::string dataDir = "data";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked once here for the options that take a value, so each ++i below stays inside the
        // arguments.
        if ((a == "--region" || a == "--width" || a == "--map" || a == "--data") &&
            i + 1 >= args.size()) {
            return UsageError("render-map");
        }
        if (a == "--region") {
            regionName = args[++i];
        } else if (a == "--map") {
            mapPath = args[++i];
            mapGiven = true;
        } else if (a == "--data") {
            dataDir = args[++i];
        } else if (a == "--layout") {
            withLayout = true;
        } else if (a == "--width") {
            const std::string& v = args[++i];
            const auto r = std::from_chars(v.data(), v.data() + v.size(), width);
            // The whole text must be a number: "80x" parses as 80 but stops short of the end and
            // is refused.
            if (r.ec != std::errc{} || r.ptr != v.data() + v.size() || width < 16 ||
                width > kMaxSide) {
                std::cerr << "render-map: --width wants 16.." << kMaxSide << ", not '" << v
                          << "'\n";
                return 2;
            }
        } else if (a == "--anchors") {
            anchors = true;
        } else if (!a.empty() && a[0] == '-') {
            return UsageError("render-map");
        } else if (output.empty()) {
            output = a;
        } else {
            return UsageError("render-map");
        }
    }
    if (output.empty()) return UsageError("render-map");

    // Decided after the loop, so --map wins over --data in whichever order they were given.
    if (!mapGiven) mapPath = dataDir + "/" + game::ContentFiles::Map;
    zt::ContentErrors errors;
    const auto map = game::WorldMap::Load(mapPath, errors);
    game::GeneralSettings settings;
    std::vector<game::RegionLayout> layouts;
    if (withLayout) {
        game::LoadGeneralSettings(dataDir + "/" + game::ContentFiles::Settings, settings, errors);
        game::LoadRegionLayouts(dataDir + "/" + game::ContentFiles::RegionLayouts, layouts, errors);
    }
    // The loaders share one error list, so problems in the map, the settings and the layouts are
    // reported together. Any entry stops the command, even if a map came back.
    if (!map || !errors.empty()) {
        for (const auto& e : errors) std::cerr << e.ToString() << "\n";
        return 2;
    }
    // Set only when a region and --layout are given together; from here on a non-null value
    // selects the camera view. It points into `layouts`, which must not change while it is in use.
    const game::RegionLayout* layout = nullptr;
    std::vector<const MapRegion*> shown;
    game::MapBounds bounds = map->bounds;
    if (!regionName.empty()) {
        // "Emilia-Romagna", "Valle d'Aosta" and "EmiliaRomagna" all name a region.
        std::string cleaned = regionName;
        // Only hyphens are removed here; other spellings are left to ParseEnum.
        std::erase(cleaned, '-');
        const auto region = game::Utils::ParseEnum<game::ERegionType>(cleaned);
        const MapRegion* found = region ? map->Find(*region) : nullptr;
        if (!found) {
            std::cerr << "render-map: unknown region '" << regionName << "'\n";
            return 2;
        }
        shown.push_back(found);
        bounds = game::RegionBounds(*found);
        // Without --layout the list is empty, so the pointer stays null and the region is simply
        // fitted to the picture.
        for (const game::RegionLayout& l : layouts) {
            if (l.region == found->region) layout = &l;
        }
        if (withLayout && layout == nullptr) {
            std::cerr << "render-map: no layout for " << game::ToString(found->region) << "\n";
            return 2;
        }
    } else {
        for (const MapRegion& r : map->regions) shown.push_back(&r);
    }
    // The floor keeps a degenerate area from bringing a zero width into the scale below.
    const double spanX =
        std::max(1e-3, static_cast<double>(bounds.max.x) - static_cast<double>(bounds.min.x));
    const double spanY =
        std::max(1e-3, static_cast<double>(bounds.max.y) - static_cast<double>(bounds.min.y));
    const double margin = 0.04 * std::max(spanX, spanY);
    View view;
    view.minX = static_cast<double>(bounds.min.x) - margin;
    view.maxY = static_cast<double>(bounds.max.y) + margin;
    // The width is fixed and the height follows from the proportions. A 10 x 12 area has a margin
    // of 0.48, so at 800 pixels the scale is 800 / 10.96 = 72.99 and the height 946.
    view.scale = width / (spanX + 2.0 * margin);
    int height = static_cast<int>(std::ceil((spanY + 2.0 * margin) * view.scale));
    if (layout != nullptr) {
        // The opening view of the region map on a portrait phone screen.
        const double size = static_cast<double>(layout->camera.startSize);
        const double cx =
            (static_cast<double>(bounds.min.x) + static_cast<double>(bounds.max.x)) / 2.0;
        const double cy =
            (static_cast<double>(bounds.min.y) + static_cast<double>(bounds.max.y)) / 2.0;
        // The start size is half the visible height. A size of 8 shows 16 units by 9, so a picture
        // 900 wide has 100 pixels per unit and is 1600 tall.
        const double halfWidth = size * 1080.0 / 1920.0;
        view.minX = cx - halfWidth;
        view.maxY = cy + size;
        view.scale = width / (2.0 * halfWidth);
        height = static_cast<int>(std::lround(width * 1920.0 / 1080.0));
        // The neighbours show round the region, dimmed.
        shown.clear();
        // Two passes put the region itself last, so its wider border is painted over those of its
        // neighbours.
        for (const MapRegion& r : map->regions) {
            if (r.region != layout->region) shown.push_back(&r);
        }
        for (const MapRegion& r : map->regions) {
            if (r.region == layout->region) shown.push_back(&r);
        }
    }
    // Only the width was checked so far. A long narrow area can still give a huge height, which
    // has to be caught before the canvas is allocated.
    if (height < 1 || height > kMaxSide) {
        std::cerr << "render-map: the picture would be " << height << " pixels tall\n";
        return 2;
    }

    Canvas canvas(width, height,
                  layout != nullptr ? ToRgb(layout->colors.water) : Rgb{0.87, 0.92, 0.96});
    // Lines thicken with the picture, 2 pixels at a width of 1400, and do not go below one.
    const double line = std::max(1.0, width / 700.0);
    for (const MapRegion* region : shown) {
        if (layout != nullptr) {
            const bool own = region->region == layout->region;
            const Rgb land = ToRgb(layout->colors.land);
            // Halving the land colour and adding 0.35 squeezes 0..1 into 0.35..0.85, so neighbours
            // lose contrast: 0.8 becomes 0.75 and 0.2 becomes 0.45.
            const Rgb fill =
                own ? land : Rgb{0.35 + land.r * 0.5, 0.35 + land.g * 0.5, 0.35 + land.b * 0.5};
            const Rgb edge = own ? ToRgb(layout->colors.border) : Rgb{0.6, 0.6, 0.6};
            std::vector<Shape> rings;
            std::vector<Shape> border;
            for (const game::MapRing& ring : region->polygons) {
                Shape s;
                // The last point repeats the first and a Shape closes itself, so it is left out.
                // Comparing i + 1 also copes with an empty ring, where size() - 1 would wrap
                // round.
                for (std::size_t i = 0; i + 1 < ring.size(); ++i)
                    s.push_back(view.ToPixel(ring[i]));
                auto band = Stroke(s, own ? line * 2.0 : line);
                border.insert(border.end(), band.begin(), band.end());
                rings.push_back(std::move(s));
            }
            // The rings go in together and keep their own turn, so one lying inside another and
            // turning the other way sums to zero and stays open as a hole.
            canvas.Fill(rings, fill);
            canvas.Fill(border, edge);
            continue;
        }
        std::vector<Shape> rings;
        for (const game::MapRing& ring : region->polygons) {
            Shape s;
            // The closing repeat adds nothing to a fill.
            for (std::size_t i = 0; i + 1 < ring.size(); ++i) s.push_back(view.ToPixel(ring[i]));
            rings.push_back(std::move(s));
        }
        // The region's enum value picks the colour, so a region looks the same alone and on the
        // full map.
        const Rgb fill = SoftColour(static_cast<int>(region->region));
        canvas.Fill(rings, fill);
        std::vector<Shape> border;
        for (const Shape& s : rings) {
            auto band = Stroke(s, line);
            border.insert(border.end(), band.begin(), band.end());
        }
        // The border is painted in one call, so its overlapping quads and discs do not blend twice
        // at their soft edges.
        canvas.Fill(border, {fill.r * 0.45, fill.g * 0.45, fill.b * 0.45});
    }
    // A separate pass after the land, since a region drawn later could otherwise cover the marks
    // of an earlier one.
    if (anchors) {
        const double r = std::max(2.0, line * 2.0);
        for (const MapRegion* region : shown) {
            canvas.Fill({Disc(view.ToPixel(region->centre), r, 12)}, {0.85, 0.1, 0.1});
            canvas.Fill({Disc(view.ToPixel(region->labelAnchor), r, 12)}, {0.05, 0.05, 0.05});
        }
    }
    const auto toPixel = [&view](Vec2 v) { return view.ToPixel(v); };
    // The camera view draws the pins of its own region alone; the full map draws those of each
    // loaded layout at the common scale.
    if (layout != nullptr) {
        DrawLayout(canvas, *layout, settings, view.scale, toPixel);
    } else if (withLayout) {
        for (const game::RegionLayout& l : layouts)
            DrawLayout(canvas, l, settings, view.scale, toPixel);
    }
    if (!canvas.WritePng(output)) return 2;
    std::cout << "wrote " << output << " (" << width << " x " << height << ", "
              << (regionName.empty() ? std::string("all regions") : regionName) << ")\n";
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND(
    "render-map",
    "render-map OUT.png [--region NAME] [--layout] [--width W] [--data DIR] [--map FILE] "
    "[--anchors]",
    "draw the world map geometry (default data/map/italy.json) as a PNG; --region draws "
    "one region fitted to the picture, --layout adds the pins, path and hotspots of "
    "DIR/regions/ (a region as its map camera opens on it), --anchors marks centres (red) "
    "and label anchors",
    Run);

}  // namespace zt::tool
