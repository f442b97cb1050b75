/*
 * Describes an icon as a list of shapes in unit coordinates and turns that list into pixels or SVG
 * text. IconArt builds the list, and IconPixels and IconSvg each take it and scale it, by the
 * image size or by 256. The order of the list is the painting order in both, with the first shape
 * at the back. IconPixels reaches DrawShapes through Render, twice for each image, to work out the
 * transparency. A new shape kind needs a case both in DrawShapes and in IconSvg.
 */
#include "IconArt.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/render/Canvas.hpp"
#include "platform/headless/SoftwareRenderer.hpp"

namespace zt::icon {
namespace {

using engine::Color;
using engine::PointF;
using Kind = IconShape::Kind;

constexpr float kTile = 0.235f, kGap = 0.02f, kBoard = 0.135f;

// Gives the centre of a cell, not its corner. Neighbouring centres are 0.255 apart: column 0 is at
// 0.2525 and column 2 at 0.7625.
PointF Cell(int x, int y) {
    return {kBoard + (kTile + kGap) * static_cast<float>(x) + kTile * 0.5f,
            kBoard + (kTile + kGap) * static_cast<float>(y) + kTile * 0.5f};
}

std::string Hex(Color c) {
    // Exactly enough for the hash sign, six digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::string Number(float v) {
    char text[24];
    // Four significant digits, with trailing zeros dropped: 0.04 * 256 comes out as 10.24.
    // Coordinates up to 256 keep at least one decimal.
    std::snprintf(text, sizeof text, "%.4g", static_cast<double>(v));
    return text;
}

void DrawShapes(engine::Canvas& canvas, const std::vector<IconShape>& art, float size) {
    std::vector<PointF> scaled;
    for (const IconShape& s : art) {
        scaled.clear();
        // The second point of a RoundedRect is a size and not a position, but since scaling adds
        // no offset the same multiplication is right for both.
        for (const PointF p : s.points) scaled.push_back({p.x * size, p.y * size});
        switch (s.kind) {
            case Kind::RoundedRect:
                // Relies on the shape having two points, as the circle case relies on one; nothing
                // here checks the count.
                canvas.FillRoundedRect({scaled[0].x, scaled[0].y, scaled[1].x, scaled[1].y},
                                       engine::CornerRadii::All(s.radius * size), s.color);
                break;
            case Kind::Polyline: {
                engine::StrokeStyle style;
                style.width = s.width * size;
                style.cap = engine::LineCap::Round;
                canvas.StrokePolyline(scaled, style, s.color);
                break;
            }
            case Kind::Polygon:
                canvas.FillPolygon(scaled, s.color);
                break;
            case Kind::Circle:
                canvas.FillCircle(scaled[0], s.radius * size, s.color);
                break;
        }
    }
}

std::vector<std::uint8_t> Render(const std::vector<IconShape>& art, int size, std::uint8_t back) {
    platform::SoftwareRenderer renderer(size, size);
    engine::Canvas canvas(renderer);
    // The background is a grey with all three channels equal to back. The pixels are read only
    // after both the canvas and the frame have been ended.
    renderer.BeginFrame(back, back, back);
    canvas.Begin();
    DrawShapes(canvas, art, static_cast<float>(size));
    canvas.End();
    renderer.EndFrame();
    std::vector<std::uint8_t> rgba;
    std::int32_t w = 0, h = 0;
    renderer.ReadPixels(rgba, w, h);
    return rgba;
}

}  // namespace

std::vector<IconShape> IconArt() {
    std::vector<IconShape> art;
    // Starts at 0.04 and is 0.92 wide, which leaves a margin of 0.04 on every side.
    art.push_back(
        {Kind::RoundedRect, {{0.04f, 0.04f}, {0.92f, 0.92f}}, 0.2f, 0, Color::Rgb(27, 37, 80)});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const PointF c = Cell(x, y);
            art.push_back({Kind::RoundedRect,
                           {{c.x - kTile * 0.5f, c.y - kTile * 0.5f}, {kTile, kTile}},
                           0.045f,
                           0,
                           Color::Rgb(41, 54, 110)});
        }
    }
    // Runs right along the top row, back along the middle one and right again along the bottom. It
    // is added after the tiles so that it lies over them.
    art.push_back({Kind::Polyline,
                   {Cell(0, 0), Cell(2, 0), Cell(2, 1), Cell(0, 1), Cell(0, 2), Cell(2, 2)},
                   0,
                   0.075f,
                   Color::Rgb(230, 159, 0)});
    // The radius of 0.065 is larger than half the stroke width, 0.0375, so the disc hides the
    // rounded start of the path.
    art.push_back({Kind::Circle, {Cell(0, 0)}, 0.065f, 0, Color::Rgb(255, 255, 255)});
    const PointF end = Cell(2, 2);
    // A diamond 0.13 wide and 0.2 high around the last cell, large enough to cover the rounded end
    // of the path.
    art.push_back({Kind::Polygon,
                   {{end.x, end.y - 0.1f},
                    {end.x + 0.065f, end.y},
                    {end.x, end.y + 0.1f},
                    {end.x - 0.065f, end.y}},
                   0,
                   0,
                   Color::Rgb(190, 236, 255)});
    return art;
}

std::string IconSvg(const std::vector<IconShape>& art) {
    // Must agree with the width, height and viewBox written out as text below.
    constexpr float kSize = 256;
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n";
    const auto pt = [](PointF p) { return Number(p.x * kSize) + "," + Number(p.y * kSize); };
    for (const IconShape& s : art) {
        const std::string fill = Hex(s.color);
        switch (s.kind) {
            case Kind::RoundedRect:
                // The second point supplies the width and height.
                svg += "  <rect x=\"" + Number(s.points[0].x * kSize) + "\" y=\"" +
                       Number(s.points[0].y * kSize) + "\" width=\"" +
                       Number(s.points[1].x * kSize) + "\" height=\"" +
                       Number(s.points[1].y * kSize) + "\" rx=\"" + Number(s.radius * kSize) +
                       "\" fill=\"" + fill + "\"/>\n";
                break;
            case Kind::Polyline: {
                svg += "  <polyline fill=\"none\" stroke=\"" + fill + "\" stroke-width=\"" +
                       Number(s.width * kSize) +
                       "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
                for (std::size_t i = 0; i < s.points.size(); ++i)
                    svg += (i > 0 ? " " : "") + pt(s.points[i]);
                svg += "\"/>\n";
                break;
            }
            case Kind::Polygon: {
                svg += "  <polygon fill=\"" + fill + "\" points=\"";
                for (std::size_t i = 0; i < s.points.size(); ++i)
                    svg += (i > 0 ? " " : "") + pt(s.points[i]);
                svg += "\"/>\n";
                break;
            }
            case Kind::Circle:
                svg += "  <circle cx=\"" + Number(s.points[0].x * kSize) + "\" cy=\"" +
                       Number(s.points[0].y * kSize) + "\" r=\"" + Number(s.radius * kSize) +
                       "\" fill=\"" + fill + "\"/>\n";
                break;
        }
    }
    return svg + "</svg>\n";
}

std::vector<std::uint8_t> IconPixels(const std::vector<IconShape>& art, int size) {
    // Drawn over black and over white: how much the two differ is how much of
    // the background shows, which gives the alpha of the transparent corners.
    const std::vector<std::uint8_t> black = Render(art, size, 0);
    const std::vector<std::uint8_t> white = Render(art, size, 255);
    std::vector<std::uint8_t> out(black.size());
    // Both renders have the same dimensions, so one index addresses the same pixel in each.
    for (std::size_t i = 0; i + 3 < black.size(); i += 4) {
        int seen = 0;
        for (std::size_t c = 0; c < 3; ++c) seen += white[i + c] - black[i + c];
        // An opaque pixel looks the same in both renders, so seen is 0 and alpha is 1. An
        // untouched one differs by 255 in each of three channels, 765 in all, and gets alpha 0.
        const float alpha = std::clamp(1.0f - static_cast<float>(seen) / (3 * 255.0f), 0.0f, 1.0f);
        for (std::size_t c = 0; c < 3; ++c) {
            // Over black, a pixel holds its colour multiplied by alpha, so dividing restores the
            // straight colour: 20 at alpha 0.5 becomes 40. Where alpha is 0 there is no colour to
            // restore, and black avoids the division.
            const float v = alpha > 0 ? static_cast<float>(black[i + c]) / alpha : 0.0f;
            // The clamp comes before the rounding: at most 255.5 is cut to 255, which still fits
            // in a byte.
            out[i + c] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
        }
        out[i + 3] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
    }
    return out;
}

}  // namespace zt::icon
