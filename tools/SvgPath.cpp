/*
 * Turns SVG path data into polylines in one pass from left to right. Run reads a command letter
 * and calls Step for each set of arguments; Step reads the numbers, draws into the current subpath
 * and remembers the control point that smooth curves reflect. Drawn points go through Emit, which
 * also moves the current point, and Flush hands a finished subpath to the output. Curves are
 * halved until flat, and arcs are cut into equal angles. An error clears the output through Fail.
 * A Parser serves one Run, since nothing resets its position.
 */
#include "SvgPath.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>

namespace zt::tool {
namespace {

// A curve is split at most this deep (1024 pieces), and a whole path may not
// grow past this many points: hostile input stays cheap.
constexpr int kMaxDepth = 10;
// Also the number of pieces used when the flatness is zero or negative and no step can be worked
// out from it.
constexpr int kMaxArcPieces = 1024;
// Compared after each set of arguments, so the count can pass it by one curve before parsing
// stops.
constexpr std::size_t kMaxPoints = 4'000'000;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Tells Run whether another set of arguments follows. A lone sign or dot passes here and is then
// refused by Number.
bool StartsNumber(char c) {
    return IsDigit(c) || c == '-' || c == '+' || c == '.';
}
// Keep in step with the switch in Step, which covers these letters except Z and z; Run handles
// those two itself.
bool IsCommand(char c) {
    switch (c) {
        case 'M':
        case 'm':
        case 'L':
        case 'l':
        case 'H':
        case 'h':
        case 'V':
        case 'v':
        case 'C':
        case 'c':
        case 'S':
        case 's':
        case 'Q':
        case 'q':
        case 'T':
        case 't':
        case 'A':
        case 'a':
        case 'Z':
        case 'z':
            return true;
        default:
            return false;
    }
}

class Parser {
public:
    // Keeps a view of the data and a reference to the output, so both must outlive the parser.
    Parser(std::string_view data, double flatness, std::vector<SvgSubpath>& out)
        : data_(data), flatness_(flatness), out_(out) {}

    bool Run(SvgPathError& error) {
        char command = 0;
        while (true) {
            SkipSeparators();
            if (AtEnd()) break;
            const char c = data_[pos_];
            // Also reached when a number follows Z, which takes no arguments.
            if (!IsCommand(c)) {
                return Fail(error, command == 0 ? "path data must start with a command"
                                                : std::string("unexpected character '") + c + "'");
            }
            if (command == 0 && c != 'M' && c != 'm') {
                return Fail(error, "path data must start with M or m");
            }
            command = c;
            ++pos_;
            if (command == 'Z' || command == 'z') {
                Close();
                continue;
            }
            // One set of arguments, then more sets for as long as numbers follow.
            do {
                if (!Step(command, error)) return false;
                // Further pairs after a move are lines: "M0 0 10 0 10 10" is one move and two
                // lines. Without the switch each pair would start a new subpath.
                if (command == 'M') command = 'L';
                if (command == 'm') command = 'l';
                if (points_ > kMaxPoints) return Fail(error, "path has too many points");
                SkipSeparators();
            } while (!AtEnd() && StartsNumber(data_[pos_]));
        }
        // A last subpath without Z is handed over here, still marked open.
        Flush();
        return true;
    }

private:
    bool AtEnd() const { return pos_ >= data_.size(); }

    void SkipSeparators() {
        while (!AtEnd() && (IsSpace(data_[pos_]) || data_[pos_] == ',')) ++pos_;
    }

    // The error offset is the current position, which for a bad number is its start, because
    // Number moves on only after success. Returning false lets callers pass the result straight
    // on.
    bool Fail(SvgPathError& error, std::string message) {
        error.offset = pos_;
        error.message = std::move(message);
        out_.clear();
        return false;
    }

    // Finds the end of the number first, so neighbours need no separator: "10-5" reads as 10 and
    // -5, and "1.5.5" as 1.5 and .5.
    bool Number(double& out, SvgPathError& error) {
        SkipSeparators();
        const std::size_t start = pos_;
        std::size_t end = pos_;
        if (end < data_.size() && (data_[end] == '-' || data_[end] == '+')) ++end;
        // Counts digits on both sides of the dot, so "5." and ".5" pass while "." and "-" fail.
        std::size_t digits = 0;
        while (end < data_.size() && IsDigit(data_[end])) ++end, ++digits;
        if (end < data_.size() && data_[end] == '.') {
            ++end;
            while (end < data_.size() && IsDigit(data_[end])) ++end, ++digits;
        }
        if (digits == 0) return Fail(error, "expected a number");
        // The exponent is taken only if a digit follows it; otherwise the 'e' stays unread.
        if (end < data_.size() && (data_[end] == 'e' || data_[end] == 'E')) {
            std::size_t e = end + 1;
            if (e < data_.size() && (data_[e] == '-' || data_[e] == '+')) ++e;
            if (e < data_.size() && IsDigit(data_[e])) {
                while (e < data_.size() && IsDigit(data_[e])) ++e;
                end = e;
            }
        }
        // from_chars takes no leading '+'.
        const std::size_t from = data_[start] == '+' ? start + 1 : start;
        const auto result = std::from_chars(data_.data() + from, data_.data() + end, out);
        if (result.ec != std::errc{} || result.ptr != data_.data() + end || !std::isfinite(out)) {
            return Fail(error, "number out of range");
        }
        pos_ = end;
        return true;
    }

    // Reads exactly one character, because flags may be packed against what follows: "0110" is
    // flag 0, flag 1 and then the number 10.
    bool Flag(bool& out, SvgPathError& error) {
        SkipSeparators();
        if (AtEnd() || (data_[pos_] != '0' && data_[pos_] != '1')) {
            return Fail(error, "expected an arc flag (0 or 1)");
        }
        out = data_[pos_] == '1';
        ++pos_;
        return true;
    }

    // The current point moves only when something is drawn, so the relative pairs of one curve are
    // all measured from the point where that curve starts.
    bool Pair(bool relative, GeoPoint& out, SvgPathError& error) {
        double x = 0.0;
        double y = 0.0;
        if (!Number(x, error) || !Number(y, error)) return false;
        out = relative ? GeoPoint{current_.x + x, current_.y + y} : GeoPoint{x, y};
        return true;
    }

    void Emit(GeoPoint p) {
        if (!open_) {
            // Drawing right after a close starts a new subpath at the closed one's start.
            subpath_ = {};
            subpath_.points.push_back(current_);
            open_ = true;
        }
        subpath_.points.push_back(p);
        ++points_;
        current_ = p;
    }

    void Flush() {
        if (open_ && !subpath_.points.empty()) out_.push_back(std::move(subpath_));
        // The closed mark survives the move, so this fresh value is what keeps it from leaking
        // into the next subpath.
        subpath_ = {};
        open_ = false;
    }

    void Close() {
        if (open_) {
            subpath_.closed = true;
            // Drops a drawn return to the start: "M0 0 10 0 10 10 0 0 Z" keeps three points. One
            // point is left even if they all coincide.
            auto& pts = subpath_.points;
            while (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
            Flush();
        }
        // Later commands continue from the start of the closed subpath, and a smooth curve has
        // nothing to reflect.
        current_ = start_;
        lastCubic_ = lastQuad_ = false;
    }

    void Cubic(GeoPoint p0, GeoPoint c1, GeoPoint c2, GeoPoint p3, int depth) {
        // A curve stays inside the hull of its four points, so when both control points are close
        // to the chord, the chord can stand in for it.
        const double bend = std::max(SegmentDistance(c1, p0, p3), SegmentDistance(c2, p0, p3));
        if (depth >= kMaxDepth || bend <= flatness_) {
            // The start is left out because it is already the current point.
            Emit(p3);
            return;
        }
        // de Casteljau halves.
        const auto mid = [](GeoPoint a, GeoPoint b) {
            return GeoPoint{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
        };
        // For (0,0), (0,4), (4,4), (4,0) this gives a (0,2), b (2,4), c (4,2), d (1,3), e (3,3)
        // and the split point m (2,3).
        const GeoPoint a = mid(p0, c1), b = mid(c1, c2), c = mid(c2, p3);
        const GeoPoint d = mid(a, b), e = mid(b, c);
        const GeoPoint m = mid(d, e);
        // The first half goes first, so points come out in drawing order.
        Cubic(p0, a, d, m, depth + 1);
        Cubic(m, e, c, p3, depth + 1);
    }

    // Raises the curve to an equal cubic, with control points two thirds of the way from each end
    // to q. Ends (0,0) and (6,0) with q (3,3) give (2,2) and (4,2).
    void Quadratic(GeoPoint p0, GeoPoint q, GeoPoint p3) {
        const GeoPoint c1{p0.x + 2.0 / 3.0 * (q.x - p0.x), p0.y + 2.0 / 3.0 * (q.y - p0.y)};
        const GeoPoint c2{p3.x + 2.0 / 3.0 * (q.x - p3.x), p3.y + 2.0 / 3.0 * (q.y - p3.y)};
        Cubic(p0, c1, c2, p3, 0);
    }

    // Signed angle from u to v, from -pi to pi; from (1,0) to (0,1) it is pi/2.
    static double Angle(double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    }

    // Endpoint to centre form, as in the SVG implementation notes.
    void Arc(GeoPoint p1, double rx, double ry, double degrees, bool large, bool sweep,
             GeoPoint p2) {
        if (p1 == p2) return;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (rx == 0.0 || ry == 0.0) {
            Emit(p2);
            return;
        }
        const double phi = degrees * std::numbers::pi / 180.0;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        // Half the distance between the ends, turned into the axes of the ellipse; the centre is
        // worked out in those axes.
        const double hx = (p1.x - p2.x) * 0.5;
        const double hy = (p1.y - p2.y) * 0.5;
        const double x1 = cosPhi * hx + sinPhi * hy;
        const double y1 = -sinPhi * hx + cosPhi * hy;
        // Above 1 the radii are too small to reach both ends, and both grow by the same factor.
        // Radii of 1 with ends 4 apart give 4, so they become 2.
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1.0) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // Rounding can push the quotient just below zero, which would make the root NaN.
        double coef = den > 0.0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
        // Two ellipses fit the same ends, and the two flags together pick the centre.
        if (large == sweep) coef = -coef;
        const double cx1 = coef * rx * y1 / ry;
        const double cy1 = -coef * ry * x1 / rx;
        const double cx = cosPhi * cx1 - sinPhi * cy1 + (p1.x + p2.x) * 0.5;
        const double cy = sinPhi * cx1 + cosPhi * cy1 + (p1.y + p2.y) * 0.5;
        // Directions from the centre to both ends, scaled to a unit circle so that the angles fit
        // the formula for the points below.
        const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
        const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
        const double theta = Angle(1.0, 0.0, ux, uy);
        double delta = Angle(ux, uy, vx, vy);
        // The turn must have the sign that sweep asks for: pi/2 without sweep becomes -3pi/2, the
        // other way round.
        if (!sweep && delta > 0.0) delta -= 2.0 * std::numbers::pi;
        if (sweep && delta < 0.0) delta += 2.0 * std::numbers::pi;

        const double r = std::max(rx, ry);
        int pieces = kMaxArcPieces;
        if (flatness_ > 0.0 && flatness_ < r) {
            // A chord over this angle strays from a circle of radius r by exactly the flatness.
            // With r 10 and flatness 0.1 the step is about 0.283, so a half turn takes 12 pieces.
            const double step = 2.0 * std::acos(1.0 - flatness_ / r);
            pieces = static_cast<int>(std::ceil(std::fabs(delta) / step));
        } else if (flatness_ >= r) {
            pieces = 2;
        }
        pieces = std::clamp(pieces, 1, kMaxArcPieces);
        for (int k = 1; k < pieces; ++k) {
            const double t = theta + delta * k / pieces;
            Emit({cx + rx * cosPhi * std::cos(t) - ry * sinPhi * std::sin(t),
                  cy + rx * sinPhi * std::cos(t) + ry * cosPhi * std::sin(t)});
        }
        // The end is emitted as given, not computed, so rounding does not carry into the next
        // command.
        Emit(p2);
    }

    // Reads a full set of arguments before drawing, so a failed set adds no points. Lower-case
    // letters are relative.
    bool Step(char command, SvgPathError& error) {
        const bool rel = command >= 'a' && command <= 'z';
        const GeoPoint from = current_;
        bool cubic = false;
        bool quad = false;
        switch (command) {
            case 'M':
            case 'm': {
                GeoPoint p;
                if (!Pair(rel, p, error)) return false;
                // A move ends the previous subpath without closing it. The start is pushed
                // directly, as Emit would first add the old current point.
                Flush();
                subpath_.points.push_back(p);
                ++points_;
                open_ = true;
                current_ = start_ = p;
                break;
            }
            case 'L':
            case 'l': {
                GeoPoint p;
                if (!Pair(rel, p, error)) return false;
                Emit(p);
                break;
            }
            case 'H':
            case 'h': {
                double x = 0.0;
                if (!Number(x, error)) return false;
                Emit({rel ? from.x + x : x, from.y});
                break;
            }
            case 'V':
            case 'v': {
                double y = 0.0;
                if (!Number(y, error)) return false;
                Emit({from.x, rel ? from.y + y : y});
                break;
            }
            case 'C':
            case 'c': {
                GeoPoint c1, c2, p;
                if (!Pair(rel, c1, error) || !Pair(rel, c2, error) || !Pair(rel, p, error)) {
                    return false;
                }
                Cubic(from, c1, c2, p, 0);
                lastControl_ = c2;
                cubic = true;
                break;
            }
            case 'S':
            case 's': {
                GeoPoint c2, p;
                if (!Pair(rel, c2, error) || !Pair(rel, p, error)) return false;
                // Mirrors the last control point through the current one: (8,7) seen from (10,10)
                // gives (12,13). After anything but C or S the current point itself is used.
                const GeoPoint c1 = lastCubic_ ? GeoPoint{2.0 * from.x - lastControl_.x,
                                                          2.0 * from.y - lastControl_.y}
                                               : from;
                Cubic(from, c1, c2, p, 0);
                lastControl_ = c2;
                cubic = true;
                break;
            }
            case 'Q':
            case 'q': {
                GeoPoint q, p;
                if (!Pair(rel, q, error) || !Pair(rel, p, error)) return false;
                Quadratic(from, q, p);
                lastControl_ = q;
                quad = true;
                break;
            }
            case 'T':
            case 't': {
                GeoPoint p;
                if (!Pair(rel, p, error)) return false;
                // The mirrored point is stored in turn, so a chain of T keeps reflecting. Without
                // a quadratic before it, T draws a straight line.
                const GeoPoint q = lastQuad_ ? GeoPoint{2.0 * from.x - lastControl_.x,
                                                        2.0 * from.y - lastControl_.y}
                                             : from;
                Quadratic(from, q, p);
                lastControl_ = q;
                quad = true;
                break;
            }
            case 'A':
            case 'a': {
                double rx = 0.0, ry = 0.0, rotation = 0.0;
                bool large = false, sweep = false;
                GeoPoint p;
                if (!Number(rx, error) || !Number(ry, error) || !Number(rotation, error) ||
                    !Flag(large, error) || !Flag(sweep, error) || !Pair(rel, p, error)) {
                    return false;
                }
                Arc(from, rx, ry, rotation, large, sweep, p);
                current_ = p;  // even when the arc was empty
                break;
            }
            default:
                return Fail(error, "unknown command");
        }
        // Set after each command, so a line or arc in between ends the reflection.
        lastCubic_ = cubic;
        lastQuad_ = quad;
        return true;
    }

    std::string_view data_;
    double flatness_;
    std::vector<SvgSubpath>& out_;
    std::size_t pos_ = 0;
    std::size_t points_ = 0;
    SvgSubpath subpath_;
    // True while subpath_ has a start point and has not been flushed.
    bool open_ = false;
    GeoPoint current_;
    GeoPoint start_;
    // In absolute coordinates, and meaningful only while one of the two flags below is set.
    GeoPoint lastControl_;
    bool lastCubic_ = false;
    bool lastQuad_ = false;
};

}  // namespace

bool SvgPath::Parse(std::string_view data, double flatness, std::vector<SvgSubpath>& out,
                    SvgPathError& error) {
    out.clear();
    error = {};
    // A NaN or infinite flatness counts as 0, which gives the finest split.
    Parser parser(data, std::isfinite(flatness) ? flatness : 0.0, out);
    return parser.Run(error);
}

}  // namespace zt::tool
