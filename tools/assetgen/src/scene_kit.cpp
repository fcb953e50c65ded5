/*
 * Paints reusable scenery pieces such as planks, papers, books, windows, trees and fog, and builds
 * a level's whole background from its location and level numbers. The pieces draw straight onto
 * the caller's cairo context, later shapes covering earlier ones. The random ones advance the
 * caller's generator, so adding, dropping or reordering a draw changes what is painted after it
 * from the same generator. For a level, the location table supplies the painter, and the painter
 * receives the icon kinds left over once the level's own objects are taken out.
 */
#include "scene_kit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/game_state.h"

namespace assetgen {

void woodPlanks(cairo_t* cr, Box a, Rgb base, bool vertical, Rng& rng) {
    const double plank = 64;
    // Planks are laid side by side across this measure and run along the other one. The last keeps
    // its full 64 pixels: a box 100 across gets planks at 0 and 64, the second ending at 128.
    const double length = vertical ? a.w : a.h;
    for (double p = 0; p < length; p += plank) {
        const Rgb c = mix(base, darker(base, 0.3), rng.unit() * 0.6);
        if (vertical)
            cairo_rectangle(cr, a.x + p, a.y, plank, a.h);
        else
            cairo_rectangle(cr, a.x, a.y + p, a.w, plank);
        setColor(cr, c);
        cairo_fill(cr);
        // Grain: long wavy lines along the plank.
        for (int g = 0; g < 6; ++g) {
            // The margin of 4 matches the largest amplitude, so a wave never leaves its own plank.
            const double off = p + rng.uniform(4, plank - 4);
            const double amp = rng.uniform(1, 4), phase = rng.uniform(0, 6.28);
            const double run = vertical ? a.h : a.w;
            // The fill above emptied the path, so the first cairo_line_to acts as a move and
            // starts the line.
            for (double t = 0; t <= run; t += 16) {
                const double wave = off + amp * std::sin(t / 60 + phase);
                if (vertical)
                    cairo_line_to(cr, a.x + wave, a.y + t);
                else
                    cairo_line_to(cr, a.x + t, a.y + wave);
            }
            setColor(cr, darker(c, 0.25), 0.5);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        // The seam is centred on the edge shared with the previous plank. Drawn after both fills,
        // it keeps its full width there.
        if (vertical)
            strokeLine(cr, a.x + p, a.y, a.x + p, a.y + a.h, darker(base, 0.55), 2);
        else
            strokeLine(cr, a.x, a.y + p, a.x + a.w, a.y + p, darker(base, 0.55), 2);
    }
}

void paperSheet(cairo_t* cr, double cx, double cy, double w, double h, double degrees, Rgb paper, Rng& rng) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    // The shadow's offset is applied after the rotation, so it turns with the sheet.
    cairo_rectangle(cr, -w / 2 + 3, -h / 2 + 4, w, h);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    fillAndOutline(cr, paper, darker(paper, 0.35), 1);
    // A headline and lines of writing.
    cairo_rectangle(cr, -w / 2 + 8, -h / 2 + 8, w * rng.uniform(0.4, 0.8), 7);
    setColor(cr, darker(paper, 0.6));
    cairo_fill(cr);
    // The lines gather in one path and are filled together below. A sheet 100 high has them from
    // -26 to 38, nine in all; one of 32 or less has none.
    for (double y = -h / 2 + 24; y < h / 2 - 8; y += 8) {
        cairo_rectangle(cr, -w / 2 + 8, y, (w - 16) * rng.uniform(0.55, 1.0), 2.5);
    }
    setColor(cr, darker(paper, 0.4), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void photo(cairo_t* cr, double cx, double cy, double w, double h, double degrees, Rng& rng) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_rectangle(cr, -w / 2 + 3, -h / 2 + 4, w, h);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    fillAndOutline(cr, hex(0xF4F0E6), hex(0x8A8478), 1);
    // The print's border is 5 pixels at the top and sides and 19 at the bottom, so w must exceed
    // 10 and h 24.
    const double iw = w - 10, ih = h - 24;
    verticalGradientRect(cr, -iw / 2, -h / 2 + 5, iw, ih, hex(0x8A9AA8), hex(0x4A5058));
    // A person's head and shoulders in silhouette.
    const double px = rng.uniform(-iw / 5, iw / 5), base = -h / 2 + 5 + ih;
    // Head and shoulders are sized from the picture's height but shifted by its width, and nothing
    // clips them. They stay inside while ih is at most three quarters of iw: the shift reaches iw
    // / 5 and a shoulder 0.4 * ih.
    ellipsePath(cr, px, base - ih * 0.55, ih * 0.17, ih * 0.2);
    cairo_move_to(cr, px - ih * 0.4, base);
    cairo_curve_to(cr, px - ih * 0.38, base - ih * 0.3, px + ih * 0.38, base - ih * 0.3, px + ih * 0.4, base);
    cairo_close_path(cr);
    setColor(cr, hex(0x24262A));
    cairo_fill(cr);
    cairo_restore(cr);
}

void pin(cairo_t* cr, double x, double y, Rgb c) {
    ellipsePath(cr, x + 2, y + 3, 6, 6);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    ellipsePath(cr, x, y, 6, 6);
    fillAndOutline(cr, c, darker(c, 0.6), 1.2);
    ellipsePath(cr, x - 2, y - 2, 2, 2);
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
}

void bookRow(cairo_t* cr, double x0, double x1, double shelfY, double maxHeight, Rng& rng) {
    double x = x0;
    while (x < x1 - 12) {
        if (rng.chance(0.12)) {  // gaps where a decoy can stand
            x += rng.uniform(30, 70);
            continue;
        }
        // The loop condition leaves more than 12 pixels here, so trimming the last book to x1
        // never makes it thinner than 12.
        const double w = std::min(rng.uniform(12, 26), x1 - x), h = maxHeight * rng.uniform(0.7, 1.0);
        const Rgb c = randomHsv(rng, {0, 360}, {0.35, 0.7}, {0.3, 0.65});
        cairo_rectangle(cr, x, shelfY - h, w, h);
        fillAndOutline(cr, c, darker(c, 0.6), 1.2);
        cairo_rectangle(cr, x + 2, shelfY - h + 8, w - 4, 3);
        cairo_rectangle(cr, x + 2, shelfY - 14, w - 4, 3);
        setColor(cr, hex(0xD9B84A), 0.8);
        cairo_fill(cr);
        x += w + 1;
    }
}

// A dark window takes no draws from rng, a lit one takes one, and one with a curtain three, so
// changing `lit` also alters later random details.
void litWindow(cairo_t* cr, Box b, bool lit, Rng& rng) {
    cairo_rectangle(cr, b.x - 3, b.y - 3, b.w + 6, b.h + 6);
    setColor(cr, hex(0x1A1A22));
    cairo_fill(cr);
    if (lit) {
        verticalGradientRect(cr, b.x, b.y, b.w, b.h, hex(0xFFE08A), hex(0xE89A3A));
        if (rng.chance(0.5)) {  // a curtain half drawn
            cairo_rectangle(cr, b.x, b.y, b.w * rng.uniform(0.25, 0.45), b.h);
            setColor(cr, hsv(rng.uniform(0, 360), 0.6, 0.55), 0.85);
            cairo_fill(cr);
        }
    } else {
        verticalGradientRect(cr, b.x, b.y, b.w, b.h, hex(0x2A3450), hex(0x181C2C));
    }
    strokeLine(cr, b.x + b.w / 2, b.y, b.x + b.w / 2, b.y + b.h, hex(0x1A1A22), 2);
    strokeLine(cr, b.x, b.y + b.h / 2, b.x + b.w, b.y + b.h / 2, hex(0x1A1A22), 2);
}

// (x, baseY) is the middle of the foot and the trunk rises h from there, narrowing from w to 0.4 *
// w. Roots come first so that the trunk covers their inner ends.
void treeTrunk(cairo_t* cr, double x, double baseY, double w, double h, Rgb bark, Rng& rng) {
    // Roots spreading at the foot, a tapering trunk, and a couple of branches.
    for (int side : {-1, 1}) {
        for (int r = 0; r < 2; ++r) {
            const double reach = w * rng.uniform(0.8, 1.6);
            cairo_move_to(cr, x + side * w * 0.2, baseY - h * 0.06);
            cairo_curve_to(cr, x + side * w * 0.5, baseY - 6, x + side * reach, baseY - 4, x + side * (reach + w * 0.5),
                           baseY + 6 + r * 8);
            cairo_line_to(cr, x + side * w * 0.3, baseY + 4);
            cairo_close_path(cr);
            fillAndOutline(cr, bark, darker(bark, 0.6), 2);
        }
    }
    cairo_move_to(cr, x - w / 2, baseY);
    cairo_curve_to(cr, x - w * 0.35, baseY - h * 0.5, x - w * 0.25, baseY - h * 0.8, x - w * 0.2, baseY - h);
    cairo_line_to(cr, x + w * 0.2, baseY - h);
    cairo_curve_to(cr, x + w * 0.25, baseY - h * 0.8, x + w * 0.35, baseY - h * 0.5, x + w / 2, baseY);
    cairo_close_path(cr);
    fillAndOutline(cr, bark, darker(bark, 0.6), 2);
    for (int i = 0; i < 7; ++i) {
        const double bx = x + rng.uniform(-w * 0.3, w * 0.3), by = baseY - rng.uniform(0.05, 0.9) * h;
        cairo_move_to(cr, bx, by);
        // Both sways are drawn before the call, which keeps their order fixed whatever the
        // compiler does with arguments.
        const double sway1 = rng.uniform(-6, 6), sway2 = rng.uniform(-6, 6);
        cairo_curve_to(cr, bx + sway1, by - 20, bx + sway2, by - 40, bx, by - 60);
        setColor(cr, darker(bark, 0.45), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int side : {-1, 1}) {
        const double by = baseY - h * rng.uniform(0.45, 0.8);
        cairo_move_to(cr, x + side * w * 0.25, by);
        cairo_curve_to(cr, x + side * w, by - 30, x + side * w * 2, by - 50, x + side * w * 2.6, by - 90);
        setColor(cr, darker(bark, 0.6));
        cairo_set_line_width(cr, w * 0.2 + 3);
        // The path is kept so the bark colour can run along the same curve, 3 pixels narrower,
        // leaving a dark edge of 1.5 on each side.
        cairo_stroke_preserve(cr);
        setColor(cr, bark);
        cairo_set_line_width(cr, w * 0.2);
        cairo_stroke(cr);
    }
}

// y is the middle of the band, where the fog is thickest: y 560 with height 160 covers 480 to 640
// and fades out at both ends.
void fogBand(cairo_t* cr, double y, double height, double alpha, double width) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - height / 2, 0, y + height / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.75, 0.8, 0.85, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.75, 0.8, 0.85, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.75, 0.8, 0.85, 0);
    cairo_rectangle(cr, 0, y - height / 2, width, height);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void scatterDecoys(cairo_t* cr, const SceneInput& in, Rng& rng, const std::vector<Box>& areas, int count,
                   double minSize, double maxSize, Rgb tint, double tintAmount) {
    // Both lists must have an entry before one is picked, since below(0) gives 0, which would
    // index an empty list.
    if (in.decoyKinds.empty() || areas.empty()) return;
    const auto& library = iconLibrary();
    for (int i = 0; i < count; ++i) {
        // Each area is equally likely whatever its size, so a small one ends up more crowded.
        const Box& a = areas[static_cast<std::size_t>(rng.below(static_cast<int>(areas.size())))];
        const IconKind& kind = library[static_cast<std::size_t>(
            in.decoyKinds[static_cast<std::size_t>(rng.below(static_cast<int>(in.decoyKinds.size())))])];
        IconStyle style = variedStyle(kind, rng);
        style.main = mix(style.main, tint, tintAmount);
        style.accent = mix(style.accent, tint, tintAmount);
        // Outlines move towards a darkened tint, so they still stand out from the tinted fills.
        style.line = mix(style.line, darker(tint, 0.7), tintAmount);
        const double size = rng.uniform(minSize, maxSize);
        const double x = a.x + rng.uniform(0, a.w), y = a.y + rng.uniform(0, a.h);
        drawIcon(cr, kind, style, x, y, size, rng.uniform(-35, 35));
    }
}

// The generator is seeded here from the arguments alone, so every call for a level gives the same
// ten distinct kinds. Changing the number of icons in the library reshuffles the levels.
std::vector<int> levelObjectKinds(int bunch, int level) {
    const int n = static_cast<int>(iconLibrary().size());
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    Rng rng(static_cast<std::uint64_t>(bunch), static_cast<std::uint64_t>(level), 11);
    // A Fisher-Yates shuffle: each place from the last down to 1 swaps with one at or below it, so
    // no kind is lost or repeated.
    for (int i = n - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(rng.below(i + 1))]);
    // The library needs at least ten kinds; with fewer, resize would pad the list with kind 0.
    order.resize(10);
    return order;
}

namespace {
// One row a location, in bunch order; app/game_state.h says how many there are.
constexpr LocationArt kLocationArt[] = {
    {"Crime Case", paintCrimeCaseScene},     {"Crime City", paintCityScene},  {"Hotel Mystery", paintHotelScene},
    {"Investigation", paintOfficeScene},     {"Dark Forest", paintForestScene},
};
// Only the number of rows is checked here, not their order.
static_assert(std::size(kLocationArt) == veldmoor::kBunchCount, "a scene and a name for every location");
}  // namespace

// Locations count from 1, so bunch 1 is row 0. Other numbers give null; the pointer refers to the
// static table and must not be freed.
const LocationArt* locationArt(int bunch) {
    if (bunch < 1 || bunch > static_cast<int>(std::size(kLocationArt))) return nullptr;
    return &kLocationArt[bunch - 1];
}

// An unknown location returns false before anything is drawn.
bool paintLevelBackground(cairo_t* cr, int bunch, int level) {
    const LocationArt* art = locationArt(bunch);
    if (art == nullptr) return false;
    SceneInput in{bunch, level, {}};
    const std::vector<int> objects = levelObjectKinds(bunch, level);
    for (int i = 0; i < static_cast<int>(iconLibrary().size()); ++i) {
        // Leaving out the level's own kinds keeps a decoy from passing for one of its objects.
        if (std::find(objects.begin(), objects.end(), i) == objects.end()) in.decoyKinds.push_back(i);
    }
    // The last seed differs from the 11 used for the shuffle, so the scenery does not replay the
    // draws that chose the objects.
    Rng rng(static_cast<std::uint64_t>(bunch), static_cast<std::uint64_t>(level), 23);
    art->paintScene(cr, in, rng);
    return true;
}

}  // namespace assetgen
