/*
 * Draws a solved stage curve as six stacked line charts over one stage axis and saves the picture
 * as a PNG. Write builds a Plotter, whose Draw picks the scales and calls DrawPanel once per
 * chart; X and Y turn a point's index and value into pixels for it. The image is painted from back
 * to front, so the order of the drawing steps decides what stays visible.
 */
#include "tools/levels/CurvePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PngWriter.h"

namespace roadmend::levels {

namespace {

using assetgen::BitmapFont;
using assetgen::Hex;
using assetgen::Image;

constexpr int kWidth = 1280, kLeft = 64, kRight = 16, kTop = 40, kPanelH = 200, kGap = 36;
constexpr int kPanels = 6;
constexpr double kAttemptsTop = 10;  // expected attempts above this are drawn at the top
// 40 + 6 * (200 + 36) + 8 = 1464 pixels; the gap under a panel holds its stage numbers and the
// next panel's title.
constexpr int kHeight = kTop + kPanels * (kPanelH + kGap) + 8;

// `top` must be above 0, since Y divides by it.
struct Panel {
    const char* title;
    double top;  // value at the panel's top edge
    uint32_t colour;
    std::function<double(const CurvePoint&)> value;  // negative: no value
};

// The right and bottom edges are excluded, and whatever lies outside the image is clipped, so
// callers may pass coordinates beyond its borders.
void Rect(Image& img, int x0, int y0, int x1, int y1, engine::Color c) {
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) img.Blend(x, y, c, 1.0f);
}

// A line two pixels thick, stepped along its longer axis.
void Line(Image& img, double x0, double y0, double x1, double y1, engine::Color c) {
    // The added 1 keeps `steps` above 0 for a line of no length, where the division below would
    // otherwise fail.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        Rect(img, x - 1, y - 1, x + 1, y + 1, c);
    }
}

// Whole values lose their decimals: a scale of 10 is labelled 0, 2.5, 5, 7.5 and 10.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v == std::floor(v) ? "%.0f" : "%.1f", v);
    return buf;
}

class Plotter {
  public:
    // The curve is held by reference and must outlive the plotter.
    explicit Plotter(const StageCurve& curve) : _curve(curve), _img(kWidth, kHeight) {}

    Image Draw() {
        _img.Fill(Hex(0xFFFFFF));
        BitmapFont::Draw(_img, kLeft, 10, "STAGE CURVE - DIFFICULTY TAPS SLACK AND A NORMAL PLAYER PER STAGE",
                         Hex(0x222222), 2);
        // Starting at 4 keeps both scales above zero when no stage needs a tap. The tops are
        // rounded up to a multiple of 4 so the quarter lines fall on whole numbers: 9 taps give a
        // top of 12 and lines at 0, 3, 6, 9 and 12.
        double maxTaps = 4, maxSlack = 4;
        for (const CurvePoint& p : _curve.points()) {
            maxTaps = std::max(maxTaps, static_cast<double>(p.stats.tapsNeeded));
            maxSlack = std::max(maxSlack, p.stats.slackSeconds);
        }
        const Panel panels[kPanels] = {
            {"DIFFICULTY (1-10)", 10, 0x3366CC,
             [](const CurvePoint& p) { return p.stats.difficulty; }},
            {"TAPS OF ONE SOLUTION", std::ceil(maxTaps / 4) * 4, 0x2E9E5B,
             [](const CurvePoint& p) { return static_cast<double>(p.stats.tapsNeeded); }},
            {"SLACK OF THE LAST TAP (S)", std::ceil(maxSlack / 4) * 4, 0xD9822B,
             [](const CurvePoint& p) { return p.stats.slackSeconds; }},
            {"NORMAL PLAYER - CHANCE ON THE FIRST TRY (0-1)", 1, 0xB8336A,
             [](const CurvePoint& p) { return p.human.firstTry; }},
            {"NORMAL PLAYER - EXPECTED ATTEMPTS", kAttemptsTop, 0x7A4FBF,
             [](const CurvePoint& p) { return std::min(kAttemptsTop, p.human.expectedAttempts); }},
            {"TIGHTEST TAP RHYTHM (S PER TAP)", 4, 0x1F8A8A,
             [](const CurvePoint& p) { return p.human.rhythmSeconds; }},
        };
        // Index 2 is the slack panel, the one that gets the fairness floor; reordering `panels`
        // means changing this number too.
        for (int i = 0; i < kPanels; ++i) DrawPanel(panels[i], kTop + i * (kPanelH + kGap), i == 2);
        return _img;
    }

  private:
    // The middle of the stage's column: with 100 stages a column is 1200 / 100 = 12 pixels wide,
    // and index 0 lands at 64 + 6 = 70.
    double X(size_t index) const {
        const size_t n = std::max<size_t>(1, _curve.points().size());
        return kLeft + (index + 0.5) * (kWidth - kLeft - kRight) / static_cast<double>(n);
    }
    // Pixel rows grow downwards, so the height is subtracted from the panel's bottom edge. Values
    // beyond the scale stick to the edge instead of running into a neighbouring panel.
    double Y(const Panel& panel, int y0, double v) const {
        return y0 + kPanelH - std::clamp(v / panel.top, 0.0, 1.0) * kPanelH;
    }

    void DrawPanel(const Panel& panel, int y0, bool slackFloor) {
        const auto& points = _curve.points();
        const double cellW = (kWidth - kLeft - kRight) / std::max<double>(1, points.size());
        // Episodes as alternating bands, each named at its top.
        size_t start = 0;
        // The loop runs one step past the last point so that the final band is closed as well.
        // With episodes A, A, A, B, B the bands are drawn at i = 3 and i = 5, each covering
        // `start` to i - 1.
        for (size_t i = 0, band = 0; i <= points.size(); ++i) {
            if (i < points.size() && points[i].episodeID == points[start].episodeID) continue;
            const int x0 = static_cast<int>(X(start) - cellW / 2);
            const int x1 = static_cast<int>(X(i - 1) + cellW / 2);
            Rect(_img, x0, y0, x1, y0 + kPanelH, Hex(band++ % 2 ? 0xEEF1F6 : 0xF8F9FB));
            BitmapFont::Draw(_img, x0 + 3, y0 + 3, points[start].episodeID, Hex(0x7A8194));
            start = i;
        }
        for (int k = 0; k <= 4; ++k) {
            const double v = panel.top * k / 4;
            const int y = static_cast<int>(Y(panel, y0, v));
            Rect(_img, kLeft, y, kWidth - kRight, y + 1, Hex(0xC9CED8));
            BitmapFont::Draw(_img, 6, y - 3, Number(v), Hex(0x555B66));
        }
        BitmapFont::Draw(_img, kLeft, y0 - 12, panel.title, Hex(0x222222));
        if (slackFloor) {
            const int y = static_cast<int>(Y(panel, y0, StageCurve::kMinSlackSeconds));
            // Dashes of 5 pixels with gaps of 3.
            for (int x = kLeft; x < kWidth - kRight; x += 8)
                Rect(_img, x, y - 1, x + 5, y + 1, Hex(0xCC3333));
            const std::string label = "DASHED LINE - FAIRNESS FLOOR 0.8 S";
            BitmapFont::Draw(_img, kWidth - kRight - BitmapFont::Width(label), y0 - 12, label,
                             Hex(0xCC3333));
        }
        const engine::Color colour = Hex(panel.colour);
        // Empty at the start and after a stage without a value, so the line breaks there instead
        // of bridging the gap.
        std::optional<std::pair<double, double>> last;
        for (size_t i = 0; i < points.size(); ++i) {
            const double v = points[i].solvable ? panel.value(points[i]) : -1;
            if (v < 0) {
                last.reset();
                continue;
            }
            const double x = X(i), y = Y(panel, y0, v);
            if (last) Line(_img, last->first, last->second, x, y, colour);
            Rect(_img, static_cast<int>(x) - 2, static_cast<int>(y) - 2, static_cast<int>(x) + 3,
                 static_cast<int>(y) + 3, colour);
            last = {x, y};
        }
        // Stage numbers along the axis, every tenth.
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].stage % 10 == 0)
                BitmapFont::Draw(_img, static_cast<int>(X(i)) - 6, y0 + kPanelH + 4,
                                 std::to_string(points[i].stage), Hex(0x555B66));
    }

    const StageCurve& _curve;
    Image _img;
};

}  // namespace

bool CurvePlot::Write(const StageCurve& curve, const std::string& path, std::string& error) {
    const std::vector<uint8_t> png = assetgen::PngWriter::Encode(Plotter(curve).Draw());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open leaves the stream in a failed state and the write then does nothing, so this
    // one test covers both.
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace roadmend::levels
